/*
 * Shows the values of the function record returned by the Current callback as a grid of rows,
 * numbered from 1, each with a label cell and a value cell; 0 means no row for both the selected
 * and the hovered row. The row count is the record's kValueCount. One hidden line edit or combo
 * box is moved over the clicked value cell, and every edit goes straight to the Store callback.
 * Values that differ from the Default callback's record get a yellow background. Redraw reconciles
 * the selection and the editor with a changed record; Reset clears both.
 */
#include "ui/editors/functions/FunctionValueGrid.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

#include "editors/FunctionTexts.h"
#include "model/StructureFields.h"
#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

constexpr int kWidth = 300;
const QColor kBorder{160, 160, 160};
const QColor kHover{230, 240, 255};

}  // namespace

// Tracking feeds mouseMoveEvent for the hover highlight without a button held.
FunctionValueGrid::FunctionValueGrid(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("txtValue"));
  text_->hide();
  // Both editors are filtered so that Escape, and Enter on the combo box, close them.
  text_->installEventFilter(this);
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("cboValue"));
  choice_->hide();
  choice_->installEventFilter(this);
  connect(text_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const ItemRecord* f = Current ? Current() : nullptr;
    // Nothing is stored while the grid fills the editor itself, with no record, or with no
    // selected row.
    if (filling_ || !f || selected_ == 0) return;
    // The typed text is decoded by the row's value kind; after a store the style is refreshed so
    // the background follows the modified state.
    const auto value = DecodeFunctionValue(FunctionValueKindOf(*f, selected_), ui::ToCp1252(typed));
    if (!value) return;  // a number box holding something else stores nothing
    if (Store) Store(selected_, *value);
    StyleEditor();
    update();
  });
  connect(text_, &QLineEdit::returnPressed, this, &FunctionValueGrid::CloseEditor);
  // The stored value is the entry's index as decimal text: the third entry stores "2".
  connect(choice_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (filling_ || selected_ == 0 || index < 0) return;
    if (Store) Store(selected_, std::to_string(index));
    StyleEditor();
    update();
  });
  Resize();
}

int FunctionValueGrid::Rows() const {
  const ItemRecord* f = Current ? Current() : nullptr;
  // A negative count, a missing callback or a missing record all give 0 rows.
  return f ? std::max(0, f->Parm(function_parm::kValueCount)) : 0;
}

// The height keeps at least one row even with none to show, plus one pixel for the bottom border:
// 3 rows give 3 * kRowHeight + 1.
void FunctionValueGrid::Resize() { setFixedSize(kWidth, std::max(1, Rows()) * kRowHeight + 1); }

void FunctionValueGrid::Reset() {
  selected_ = 0;
  hover_ = 0;
  CloseEditor();
  Resize();
  update();
}

void FunctionValueGrid::Redraw() {
  // When the value count has shrunk below the selected row, the selection and the editor go.
  if (selected_ > Rows()) {
    selected_ = 0;
    CloseEditor();
  }
  Resize();
  // The text box is refilled only while it lacks focus, so the store that typing triggers never
  // rewrites the text being typed.
  if (selected_ > 0 && !text_->isHidden() && !text_->hasFocus()) {
    const ItemRecord* f = Current();
    filling_ = true;
    text_->setText(ui::FromCp1252(f->Stri(selected_)));
    filling_ = false;
  }
  if (selected_ > 0 && !choice_->isHidden()) {
    filling_ = true;
    choice_->setCurrentIndex(FunctionChoiceIndex(*Current(), selected_));
    filling_ = false;
  }
  StyleEditor();
  update();
}

QRect FunctionValueGrid::ValueRect(int row) const {
  return QRect(kValueX, (row - 1) * kRowHeight, kWidth - kValueX, kRowHeight);
}

int FunctionValueGrid::RowAt(int y) const {
  // Rows start at y 0, so y from 0 to kRowHeight - 1 is row 1. Negative y is tested separately
  // because integer division would also give row 1 for it.
  const int row = y / kRowHeight + 1;
  return y >= 0 && row <= Rows() ? row : 0;
}

QString FunctionValueGrid::ValueText(int row) const {
  const ItemRecord* f = Current ? Current() : nullptr;
  return f ? ui::FromCp1252(FunctionValueText(*f, row).Text) : QString();
}

QColor FunctionValueGrid::ValueColour(int row) const {
  const ItemRecord* f = Current ? Current() : nullptr;
  return f && FunctionValueText(*f, row).Grey ? QColor(Qt::gray) : QColor(Qt::black);
}

QColor FunctionValueGrid::ValueBackground(int row) const {
  const ItemRecord* f = Current ? Current() : nullptr;
  // Without a record or a Default callback nothing is marked as modified.
  if (!f || !Default) return Qt::white;
  return FunctionValueModified(*f, Default(), row) ? QColor(Qt::yellow) : QColor(Qt::white);
}

QColor FunctionValueGrid::LabelBackground(int row) const {
  // Selection outranks hover, which outranks the window colour.
  if (row == selected_) return Qt::yellow;
  if (row == hover_) return kHover;
  return palette().color(QPalette::Window);
}

void FunctionValueGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ItemRecord* f = Current ? Current() : nullptr;
  // With no record the grid paints nothing.
  if (!f) return;
  const int type = f->Parm(function_parm::kType);
  for (int row = 1; row <= Rows(); ++row) {
    const int y = (row - 1) * kRowHeight;
    const QRect label(0, y, kLabelWidth, kRowHeight);
    p.fillRect(label, LabelBackground(row));
    p.setPen(kBorder);
    p.drawRect(label);
    p.setPen(Qt::black);
    p.drawText(label.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
               ui::FromCp1252(FunctionValueLabel(type, row)));
    const QRect value = ValueRect(row);
    // The fill is inset to leave the cell's border lines visible.
    p.fillRect(value.adjusted(0, 1, -1, -1), ValueBackground(row));
    if (row == hover_) {
      p.setPen(kBorder);
      p.drawRect(value.adjusted(0, 0, -1, 0));
    }
    p.setPen(ValueColour(row));
    p.drawText(value.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, ValueText(row));
  }
}

void FunctionValueGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // Only the value column hovers; the label column clears the hover.
  const int row = pt.x() >= kLabelWidth ? RowAt(pt.y()) : 0;
  if (row != hover_) {
    hover_ = row;
    update();
  }
  QWidget::mouseMoveEvent(e);
}

void FunctionValueGrid::leaveEvent(QEvent* e) {
  hover_ = 0;
  update();
  QWidget::leaveEvent(e);
}

void FunctionValueGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // A click on the labels closes the editor but keeps the selected row.
  if (pt.x() < kLabelWidth) {
    CloseEditor();
    return;
  }
  const int row = RowAt(pt.y());
  if (row > 0) OpenEditor(row);
}

bool FunctionValueGrid::OpenEditor(int row) {
  const ItemRecord* f = Current ? Current() : nullptr;
  // Out-of-range rows and a missing record leave the selection and the editors untouched.
  if (!f || row < 1 || row > Rows()) return false;
  CloseEditor();
  selected_ = row;
  const QRect cell = ValueRect(row);
  const std::vector<std::string> entries = FunctionChoiceEntries(*f, row);
  filling_ = true;
  // Rows with choice entries get the combo box; the others get the line edit.
  if (!entries.empty()) {
    choice_->clear();
    for (const std::string& e : entries) choice_->addItem(ui::FromCp1252(e));
    choice_->setCurrentIndex(FunctionChoiceIndex(*f, row));
    choice_->setGeometry(cell);
    choice_->show();
    choice_->setFocus();
  } else {
    const int max = FunctionValueMaxLength(*f, row);
    // A maximum length of 0 or less means no limit, given as 32767.
    text_->setMaxLength(max > 0 ? max : 32767);
    text_->setText(ui::FromCp1252(f->Stri(row)));
    text_->setGeometry(cell);
    text_->show();
    text_->setFocus();
    text_->selectAll();
  }
  filling_ = false;
  StyleEditor();
  update();
  return true;
}

void FunctionValueGrid::CloseEditor() {
  // Only a visible editor needs a repaint; the selection stays.
  const bool had = !text_->isHidden() || !choice_->isHidden();
  text_->hide();
  choice_->hide();
  if (had) update();
}

void FunctionValueGrid::StyleEditor() {
  if (selected_ == 0) return;
  const QColor base = ValueBackground(selected_);
  const QString sheet = QStringLiteral("background: %1;").arg(base.name());
  text_->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(sheet));
  // The list that drops down keeps readable colours: black on white, the
  // highlighted entry in the system's selection colours.
  choice_->setStyleSheet(QStringLiteral("QComboBox { %1 color: #000000; }\n%2").arg(sheet, DropDownListStyle()));
}

bool FunctionValueGrid::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == text_ || watched == choice_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return in the line edit is left to returnPressed, which closes it too; a handled key returns
    // true so the editor never sees it.
    if (key == Qt::Key_Escape || ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == choice_)) {
      CloseEditor();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qlmw
