#pragma once
// A bar of table cells (the weapons editor's "Warhead Specs:", the design
// editor's speed bars): one row of a chart, a label over every cell, each
// value coloured against the standard's, and a small edit box over a cell
// on a double click.  Where the row, the labels and the values come from,
// and how many cells there are, is the source's business.

#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace qlmw {

struct ChartBarSource {
  int Cells = 0;                                     // cells across, numbered from 1
  std::function<bool(int row)> ValidRow;             // a row the bar can show
  std::function<QString(int cell)> Label;            // the caption over a cell
  std::function<int(int row, int cell)> Value;       // the value in force
  std::function<int(int row, int cell)> Default;     // the standard's value
  std::function<void(int row, int cell, int value)> Store;  // a typed value
  // What a cell shows and in which colour; empty: the value + "%", blue
  // below 100, black at 100, red above.
  std::function<QString(int row, int cell)> Text;
  std::function<QColor(int row, int cell)> Colour;
  bool ReadOnly = false;  // a bar of figures: no edit box opens
};

class ChartBar : public QWidget {
  Q_OBJECT
 public:
  explicit ChartBar(ChartBarSource source, QWidget* parent = nullptr);

  // The row shown; a row the source refuses shows nothing and opens nothing.
  void SetRow(int row);
  int Row() const { return row_; }

  // Opens the edit box over a cell (1..Cells) as a double click there does.
  void OpenEditor(int cell);
  // Hides the edit box (Enter, or a click on the bar).
  void CloseEditor();
  QLineEdit* editor() const { return edit_; }
  int HoverCell() const { return hover_; }
  int EditCell() const { return editCell_; }

  // What a cell of the shown row reads and its colour ("" when no row).
  QString CellText(int cell) const;
  QColor CellColour(int cell) const;

  // The cell (1..Cells) under an x position, as the mouse sets it.
  int CellAt(double x) const;
  int CellWidth() const { return cellWidth_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Layout();
  void StyleEditor();

  ChartBarSource source_;
  int row_ = 0;
  int hover_ = 1;
  int editCell_ = 0;
  bool filling_ = false;
  int cellWidth_ = 23;
  int labelHeight_ = 12;
  int valueHeight_ = 16;
  QLineEdit* edit_;
};

}  // namespace qlmw
