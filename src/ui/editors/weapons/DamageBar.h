#pragma once
// The "Warhead Specs:" bar: thirteen cells of the project's warheads chart
// row of the weapon's warhead, each compared with the standard's chart; a
// double click opens a small edit box over the cell.

#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "model/WarheadTerrain.h"

namespace qlmw {

class DamageBar : public QWidget {
  Q_OBJECT
 public:
  explicit DamageBar(QWidget* parent = nullptr);

  // The charts to show (project and standard) and the row (1..6); row 0
  // means no weapon selected: nothing is painted and nothing opens.
  void SetCharts(const WarheadChart* project, const WarheadChart* standard);
  void SetRow(int row);
  int Row() const { return row_; }

  // Opens the edit box over a column (1..13) as a double click there does.
  void OpenEditor(int column);
  // Hides the edit box (Enter, or a click on the bar).
  void CloseEditor();
  QLineEdit* editor() const { return edit_; }
  int HoverColumn() const { return hover_; }
  int EditColumn() const { return editColumn_; }

  // Column (1..13) under an x position, as the mouse sets it.
  static int ColumnAt(double x);

  // Called with (row, column, value) when a number is typed into the box.
  std::function<void(int row, int column, int value)> OnCellTyped;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void StyleEditor();

  const WarheadChart* project_ = nullptr;
  const WarheadChart* standard_ = nullptr;
  int row_ = 0;
  int hover_ = 1;
  int editColumn_ = 0;
  bool filling_ = false;
  QLineEdit* edit_;
};

}  // namespace qlmw
