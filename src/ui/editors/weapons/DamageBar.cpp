/*
 * Paints one row of a warheads chart as thirteen percentage cells under their target labels, and
 * lets a double click open an edit box laid over one cell. SetCharts and SetRow supply the project
 * chart, the standard chart and the row. paintEvent and StyleEditor read values straight from
 * those pointers, so the caller must keep both charts alive while the bar shows them. A typed
 * number goes out only through OnCellTyped. The bar never writes a chart itself; its colours
 * follow whatever the callback leaves in the project chart.
 */
#include "ui/editors/weapons/DamageBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

// Pixel pitch of one cell: 13 cells × 23 = 299 pixels, which fits the bar's fixed width of 300.
constexpr int kCell = 23;
// Height of the label strip; the divider line, the value boxes and the edit box all start at this
// y.
constexpr int kLabelHeight = 9;

// A value of exactly 100 is black, anything above is red and anything below is blue: 150 paints
// red and 75 paints blue.
QColor ValueColour(int v) {
  if (v == 100) return Qt::black;
  if (v > 100) return Qt::red;
  return Qt::blue;
}

}  // namespace

DamageBar::DamageBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picDamageBar"));
  setFixedSize(300, 26);
  setMouseTracking(true);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("txtDamageCell"));
  edit_->setMaxLength(3);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setFixedSize(kCell - 1, 16);
  edit_->hide();
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Nothing is sent for an emptied box, for text typed while OpenEditor is filling the box, or
    // when no row or cell is open. Text that does not parse as an integer is dropped without a
    // callback.
    if (text.isEmpty() || filling_ || row_ == 0 || editColumn_ == 0) return;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return;
    if (OnCellTyped) OnCellTyped(row_, editColumn_, v);
    // Restyles from the chart rather than from the typed text, so the colours show what the
    // callback actually stored.
    StyleEditor();
    update();
  });
  connect(edit_, &QLineEdit::returnPressed, this, &DamageBar::CloseEditor);
}

void DamageBar::SetCharts(const WarheadChart* project, const WarheadChart* standard) {
  project_ = project;
  standard_ = standard;
  update();
}

void DamageBar::SetRow(int row) {
  // Any row outside 1..kWarheadRows becomes 0, which closes an open editor and stops painting the
  // cells.
  row_ = (row >= 1 && row <= kWarheadRows) ? row : 0;
  if (row_ == 0) CloseEditor();
  update();
}

int DamageBar::ColumnAt(double x) {
  // Worked example: x = 50 gives px 49 and 49 / 23 = 2, so column 3. Any x below 1 gives column 1,
  // and positions past the last cell are clamped to kWarheadColumns.
  const int px = static_cast<int>(std::lround(x - 1));
  int c = (px < 0 ? 0 : px / kCell) + 1;
  return std::min(c, kWarheadColumns);
}

void DamageBar::OpenEditor(int column) {
  if (row_ == 0 || !project_ || column < 1 || column > kWarheadColumns) return;
  editColumn_ = column;
  filling_ = true;
  // The box starts with the project chart's value, not the standard's.
  edit_->setText(QString::number(project_->Rows[static_cast<std::size_t>(row_)].Values[static_cast<std::size_t>(column)]));
  filling_ = false;
  // 23·column − 22 is one pixel inside the cell's left edge, matching the value box: column 1
  // lands at x 1 and column 3 at x 47.
  edit_->move(kCell * column - 22, kLabelHeight);
  StyleEditor();
  edit_->show();
  edit_->setFocus();
  edit_->selectAll();
}

void DamageBar::CloseEditor() {
  edit_->hide();
  editColumn_ = 0;
  update();
}

void DamageBar::StyleEditor() {
  if (!project_ || row_ == 0 || editColumn_ == 0) return;
  const int v = project_->Rows[static_cast<std::size_t>(row_)].Values[static_cast<std::size_t>(editColumn_)];
  const int d = standard_ ? standard_->Rows[static_cast<std::size_t>(row_)].Values[static_cast<std::size_t>(editColumn_)] : v;
  // The background is white when the value equals the standard's, or when no standard is set. It
  // is light yellow when the value differs.
  const QColor bg = v == d ? QColor(Qt::white) : kLightYellow;
  edit_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; border: 1px solid black; padding: 0; }")
                           .arg(ValueColour(v).name(), bg.name()));
}

void DamageBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  QFont small = font();
  small.setPixelSize(7);
  small.setStretch(QFont::Condensed);
  p.setFont(small);
  if (project_) {
    // Target labels above the cells.
    for (int c = 1; c <= kWarheadColumns; ++c) {
      QString label = ToQt(project_->Columns[static_cast<std::size_t>(c)].Label);
      if (label.isEmpty()) label = QString::number(c);
      p.setPen(Qt::darkGray);
      p.drawText(QRect(kCell * (c - 1), 0, kCell, kLabelHeight), Qt::AlignCenter, label);
    }
  }
  // Labels are drawn even with no row. The grid and the values appear only when there is a row and
  // a project chart and the bar is visible.
  if (row_ == 0 || !project_ || !isVisible()) return;
  p.setPen(Qt::black);
  p.drawLine(0, kLabelHeight - 1, width() - 1, kLabelHeight - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  for (int c = 0; c <= kWarheadColumns; ++c) p.drawLine(kCell * c, kLabelHeight - 1, kCell * c, height() - 1);
  QFont valueFont = font();
  valueFont.setPixelSize(8);
  valueFont.setStretch(QFont::SemiCondensed);
  p.setFont(valueFont);
  for (int c = 1; c <= kWarheadColumns; ++c) {
    const int v = project_->Rows[static_cast<std::size_t>(row_)].Values[static_cast<std::size_t>(c)];
    const int d = standard_ ? standard_->Rows[static_cast<std::size_t>(row_)].Values[static_cast<std::size_t>(c)] : v;
    // A 21×15 box sits inside the 23-pixel cell, one pixel right of the cell's left line.
    const QRect box(kCell * (c - 1) + 1, kLabelHeight, 21, 15);
    p.fillRect(box, v == d ? QColor(Qt::white) : kLightYellow);
    p.setPen(ValueColour(v));
    p.drawText(box, Qt::AlignCenter, QString::number(v) + QLatin1Char('%'));
  }
}

void DamageBar::mouseMoveEvent(QMouseEvent* e) {
  hover_ = ColumnAt(e->position().x());
  QWidget::mouseMoveEvent(e);
}

void DamageBar::mouseDoubleClickEvent(QMouseEvent* e) {
  hover_ = ColumnAt(e->position().x());
  OpenEditor(hover_);
}

void DamageBar::mousePressEvent(QMouseEvent* e) {
  // Any press on the bar hides an open editor. This commits nothing extra, because every edit was
  // already sent as it was typed.
  if (edit_->isVisible()) CloseEditor();
  QWidget::mousePressEvent(e);
}

}  // namespace qlmw
