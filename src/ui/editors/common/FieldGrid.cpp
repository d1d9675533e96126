/*
 * Places controls made by a BindingForm into a grid or a box layout, with a caption label before
 * each one and a unit label after it, both taken from the control's binding row. Each method first
 * asks the form to make the control under the stored parent. It then looks the new widget up again
 * with RowOf to find its caption and unit. An empty text adds no label and leaves that cell free,
 * and the column positions follow from the span.
 */
#include "ui/editors/common/FieldGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "editors/FieldCodec.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// The row's caption or unit as a label; null when the text is empty.
QLabel* Label(const std::string& text, QWidget* parent) {
  return text.empty() ? nullptr : new QLabel(ui::FromCp1252(text), parent);
}

// Empty when the widget has no binding row, which Label turns into no label at all.
std::string CaptionOf(const BindingForm& form, const QWidget* control) {
  const FieldBinding* row = form.RowOf(control);
  return row ? FieldCodec::Caption(*row) : std::string();
}

std::string UnitOf(const BindingForm& form, const QWidget* control) {
  const FieldBinding* row = form.RowOf(control);
  return row ? FieldCodec::Unit(*row) : std::string();
}

}  // namespace

// The grid is created with parent, so it becomes that widget's layout; the other constructor fills
// a grid the page already owns.
FieldGrid::FieldGrid(BindingForm& form, QWidget* parent, int horizontal, int vertical)
    : form_(form), grid_(new QGridLayout(parent)), parent_(parent) {
  grid_->setHorizontalSpacing(horizontal);
  grid_->setVerticalSpacing(vertical);
}

FieldGrid::FieldGrid(BindingForm& form, QGridLayout* grid, QWidget* parent)
    : form_(form), grid_(grid), parent_(parent) {}

// Takes three cells from column: Row(2, 0, name, 60, 2) puts the caption at column 0, the control
// over columns 1 and 2, and the unit at column 3.
QWidget* FieldGrid::Row(int row, int column, std::string_view control, Width width, int span, Qt::Alignment align) {
  QWidget* w = form_.Make(control, parent_, width);
  if (QLabel* caption = Label(CaptionOf(form_, w), parent_)) grid_->addWidget(caption, row, column);
  grid_->addWidget(w, row, column + 1, 1, span, align);
  if (QLabel* unit = Label(UnitOf(form_, w), parent_)) grid_->addWidget(unit, row, column + 1 + span);
  return w;
}

QWidget* FieldGrid::Box(int row, int column, std::string_view control, Width width, int span, Qt::Alignment align) {
  QWidget* w = form_.Make(control, parent_, width);
  grid_->addWidget(w, row, column, 1, span, align);
  if (QLabel* unit = Label(UnitOf(form_, w), parent_)) grid_->addWidget(unit, row, column + span);
  return w;
}

QWidget* FieldGrid::Bare(int row, int column, std::string_view control, Width width, int span) {
  QWidget* w = form_.Make(control, parent_, width);
  grid_->addWidget(w, row, column, 1, span);
  return w;
}

QCheckBox* FieldGrid::Check(int row, int column, std::string_view control, int span) {
  QWidget* w = form_.Make(control, parent_);
  grid_->addWidget(w, row, column, 1, span);
  // Null when the form made some other kind of widget for this name, though that widget is still
  // placed.
  return qobject_cast<QCheckBox*>(w);
}

QLabel* FieldGrid::Caption(int row, int column, std::string_view control, Qt::Alignment align, int span) {
  const FieldBinding* binding = form_.RowNamed(control);
  // An unknown name still puts an empty label in the cell.
  auto* label = new QLabel(binding ? ui::FromCp1252(FieldCodec::Caption(*binding)) : QString(), parent_);
  grid_->addWidget(label, row, column, 1, span, align);
  return label;
}

FilePicker* FieldGrid::File(int row, int column, std::string_view box, Width comboWidth, Width boxWidth) {
  FilePicker* picker = form_.MakeFile(box, parent_, comboWidth, boxWidth);
  // The unit comes from the text box, not the drop-down, and sits between the two.
  grid_->addWidget(picker->combo(), row, column);
  if (QLabel* unit = Label(UnitOf(form_, picker->box()), parent_)) grid_->addWidget(unit, row, column + 1);
  grid_->addWidget(picker->box(), row, column + 2);
  return picker;
}

QWidget* AddField(QBoxLayout* layout, BindingForm& form, QWidget* parent, std::string_view control, Width width,
                  bool caption) {
  QWidget* w = form.Make(control, parent, width);
  // A check box's caption is its own text.
  if (caption && !qobject_cast<QCheckBox*>(w))
    if (QLabel* label = Label(CaptionOf(form, w), parent)) layout->addWidget(label);
  layout->addWidget(w);
  if (QLabel* unit = Label(UnitOf(form, w), parent)) layout->addWidget(unit);
  return w;
}

QWidget* FileRow(BindingForm& form, QWidget* parent, std::string_view box, Width comboWidth, Width boxWidth,
                 FilePicker** picker) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  // Zero margins keep the row flush with the layout it goes into; the stretch after the box pushes
  // the three widgets to the left.
  h->setContentsMargins(0, 0, 0, 0);
  FilePicker* made = form.MakeFile(box, w, comboWidth, boxWidth);
  h->addWidget(made->combo());
  if (QLabel* unit = Label(UnitOf(form, made->box()), w)) h->addWidget(unit);
  h->addWidget(made->box());
  h->addStretch();
  if (picker) *picker = made;
  return w;
}

}  // namespace qlmw
