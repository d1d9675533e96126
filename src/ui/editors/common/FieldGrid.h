#pragma once
// Pages laid out from the binding table.  Each bound control is made from
// its row (BindingForm::Make: the widget its codec needs, its help topic
// and limits) and placed with the caption and unit the field table gives
// it, so that a page gives only positions:
//
//   FieldGrid g(form(), costs);
//   g.Row(0, 0, "txtCost");         // "Construction Costs:" [    ] "pwr"
//   g.Box(0, 3, "txtBuildPoints");  //                      [    ] "t"

#include <QGridLayout>
#include <string_view>

#include "ui/editors/common/BindingForm.h"

class QBoxLayout;
class QCheckBox;
class QLabel;

namespace qlmw {

class FieldGrid {
 public:
  // A grid on parent with the editors' spacing.
  FieldGrid(BindingForm& form, QWidget* parent, int horizontal = 6, int vertical = 4);
  // Controls made under parent and placed into an existing grid.
  FieldGrid(BindingForm& form, QGridLayout* grid, QWidget* parent);

  QGridLayout* grid() const { return grid_; }
  QGridLayout* operator->() const { return grid_; }

  // The caption at (row, column), the control after it over span columns,
  // the unit after that.
  QWidget* Row(int row, int column, std::string_view control, Width width = 60, int span = 1,
              Qt::Alignment align = {});
  // The control at (row, column) over span columns and its unit, without
  // the caption.
  QWidget* Box(int row, int column, std::string_view control, Width width = 60, int span = 1,
              Qt::Alignment align = {});
  // The control alone (its unit is the page's own, or it is hidden).
  QWidget* Bare(int row, int column, std::string_view control, Width width = 60, int span = 1);
  // A check box at (row, column) over span columns.
  QCheckBox* Check(int row, int column, std::string_view control, int span = 1);
  // The row's caption alone.
  QLabel* Caption(int row, int column, std::string_view control, Qt::Alignment align = {}, int span = 1);
  // A file box in three cells from (row, column): the drop-down of its
  // files, its unit ("GFX File:") and the box.
  FilePicker* File(int row, int column, std::string_view box, Width comboWidth, Width boxWidth);

 private:
  BindingForm& form_;
  QGridLayout* grid_;
  QWidget* parent_;
};

// The same into a row of a box layout: the caption (when asked), the
// control and its unit.
QWidget* AddField(QBoxLayout* layout, BindingForm& form, QWidget* parent, std::string_view control,
                  Width width = 60, bool caption = true);
// A file row as a widget of its own: drop-down, unit and box, then space;
// its picker in *picker when asked.
QWidget* FileRow(BindingForm& form, QWidget* parent, std::string_view box, Width comboWidth, Width boxWidth,
                 FilePicker** picker = nullptr);

}  // namespace qlmw
