#pragma once
// A drawn grid over one of the project's two tables (the warheads chart,
// the terrain table): a check box per row that makes the row custom,
// captions that light up under the mouse, optional share labels and
// colour swatches, the values coloured by the chart scale and outlined
// where they differ from the standard's, and a small edit box over a cell
// of a custom row on a double click.  What the rows and columns are, and
// where values come from and go to, is the source's business; rows and
// columns are numbered from 0 here.

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "editors/ChartFigures.h"

namespace qlmw {

struct TableGridSource {
  ChartKind Kind = ChartKind::Warheads;
  int Rows = 0;
  int Columns = 0;
  QSize Cell{36, 24};
  QSize EditBox{35, 23};
  std::function<QString(int row)> RowCaption;
  std::function<QString(int column)> ColumnCaption;
  std::function<QString(int column)> ColumnTip;         // optional
  std::function<QColor(int column)> Swatch;              // optional: a colour under the caption
  std::function<QString(int row)> RowShare;              // optional: a label left of the row
  std::function<QString(int column)> ColumnShare;        // optional: a label above the column
  std::function<bool(int row)> Custom;
  std::function<int(int row, int column)> Value;         // the value in force
  std::function<int(int row, int column)> Standard;      // the standard's value
  std::function<bool(int row, int column)> Impassable;   // optional
  std::function<bool(int row, int column)> WhiteCell;    // the cell looks editable
  std::function<void(int row, bool custom)> SetCustom;
  std::function<void(int row, int column, int value)> Store;
  int DoubleLineAfter = -1;  // a double line after this column
};

class TableGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TableGrid(TableGridSource source, QWidget* parent = nullptr);

  // Shows the source's state again (check boxes, shares, cells).
  void Refresh();

  // Opens the edit box over a cell as a double click does: only on a
  // custom row.  Returns whether it opened.
  bool OpenEditor(int row, int column);
  void CloseEditor();
  QLineEdit* editor() const { return edit_; }
  int EditRow() const { return editRow_; }
  int EditColumn() const { return editColumn_; }
  QCheckBox* RowCheck(int row) const { return checks_.at(static_cast<std::size_t>(row)); }

  // The impassable cells show "- N/A -" while this is on.
  void SetImpassableView(bool on);
  bool ImpassableView() const { return impassable_; }

  // What a cell shows, as it is painted.
  QString CellText(int row, int column) const;
  QColor CellTextColour(int row, int column) const;
  QColor CellBackground(int row, int column) const;
  bool CellOutlined(int row, int column) const;
  // The caption colours the mouse left.
  QColor RowCaptionColour(int row) const;
  QColor ColumnCaptionColour(int column) const;
  int HoverRow() const { return hoverRow_; }
  int HoverColumn() const { return hoverColumn_; }

  // The cell rectangle and the cell under a point (-1 outside).
  QRect CellRect(int row, int column) const;
  int RowAt(int y) const;
  int ColumnAt(int x) const;

 signals:
  // A caption or cell is under the mouse (for the help box).
  void hovered(int row, int column);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void Layout();
  void StyleEditor();
  int ColumnX(int column) const;

  TableGridSource source_;
  QSize cell_;  // source_.Cell, widened to the texts at the font
  std::vector<QCheckBox*> checks_;
  QLineEdit* edit_;
  bool filling_ = false;
  bool impassable_ = true;
  int hoverRow_ = -1;
  int hoverColumn_ = -1;
  int editRow_ = -1;
  int editColumn_ = -1;
  // Geometry.
  int left_ = 0;       // x of the first cell
  int top_ = 0;        // y of the first cell
  int captionY_ = 0;   // y of the column captions
  int swatchY_ = 0;    // y of the swatches
  int shareY_ = 0;     // y of the column shares
  int rowCaptionX_ = 0;
  int rowShareX_ = 0;
  int rowCaptionWidth_ = 0;
  int rowShareWidth_ = 0;
  int lineHeight_ = 14;
};

}  // namespace qlmw
