/*
 * Draws one row of a chart as a strip of labelled cells and lets a cell be edited in place. Every
 * label, value, default, colour and store goes through the ChartBarSource callbacks, read afresh
 * at each paint, so the bar keeps no copy of the data. SetRow picks the row, and row 0 means
 * nothing is shown. A double click runs OpenEditor, which lays a small line edit over one cell.
 * Each parsed keystroke in that box goes straight to Store. Enter, a click on the bar or a refused
 * row runs CloseEditor.
 */
#include "ui/editors/common/ChartBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

// The colour of a percentage: exactly 100 is black, above it red, below it blue. The edit box
// always uses this colour, and the cells use it when the source has no Colour.
QColor ValueColour(int v) {
  if (v == 100) return Qt::black;
  if (v > 100) return Qt::red;
  return Qt::blue;
}

}  // namespace

// The edit box is a child of the bar and stays hidden until OpenEditor places it over a cell.
// Mouse tracking lets hover_ follow the pointer without a button held.
ChartBar::ChartBar(ChartBarSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setObjectName(QStringLiteral("picDamageBar"));
  setMouseTracking(true);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("txtDamageCell"));
  edit_->setMaxLength(3);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->hide();
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Nothing is stored while the box is filled by OpenEditor, while no row or cell is set, or for
    // empty text. Every keystroke that parses is stored at once, so typing "12" stores 1 and then
    // 12. Text such as "x" fails toInt and stores nothing.
    if (text.isEmpty() || filling_ || row_ == 0 || editCell_ == 0) return;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return;
    if (source_.Store) source_.Store(row_, editCell_, v);
    // The background is restyled against the stored value, so it turns light yellow as soon as the
    // value leaves its default.
    StyleEditor();
    update();
  });
  connect(edit_, &QLineEdit::returnPressed, this, &ChartBar::CloseEditor);
  Layout();
}

// Cells are as wide as the widest label or value needs at the window's
// font, so the labels stay readable.
void ChartBar::Layout() {
  // Example: if "+999%" measures 30 pixels, the minimum cell width is 36. A longer label widens
  // every cell, and no cell is ever narrower than 23.
  const QFontMetrics fm(font());
  // Figures may carry a sign: "+100%".
  int widest = fm.horizontalAdvance(source_.Text ? QStringLiteral("+999%") : QStringLiteral("999%")) + 6;
  for (int c = 1; c <= source_.Cells; ++c)
    if (source_.Label) widest = std::max(widest, fm.horizontalAdvance(source_.Label(c)) + 6);
  cellWidth_ = std::max(23, widest);
  labelHeight_ = fm.height() + 2;
  valueHeight_ = fm.height() + 4;
  // The extra pixel on each axis holds the right and bottom grid lines. For example, 10 cells of
  // 36 pixels give a width of 361.
  setFixedSize(cellWidth_ * source_.Cells + 1, labelHeight_ + valueHeight_ + 1);
  // One pixel narrower than the cell, so the box sits between the vertical grid lines.
  edit_->setFixedSize(cellWidth_ - 1, valueHeight_);
}

void ChartBar::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Cell sizes depend on the font, so a font change lays the bar out again.
  if (e->type() == QEvent::FontChange) Layout();
}

void ChartBar::SetRow(int row) {
  // A row is kept only when ValidRow exists and accepts it. Without ValidRow every row becomes 0.
  row_ = source_.ValidRow && source_.ValidRow(row) ? row : 0;
  if (row_ == 0) CloseEditor();
  update();
}

int ChartBar::CellAt(double x) const {
  // The 1 subtracted skips the left grid line. With 30-pixel cells, x 0.4 rounds to -1 and gives
  // cell 1, and x 31 gives pixel 30 and cell 2. Positions past the right end are clamped to the
  // last cell.
  const int px = static_cast<int>(std::lround(x - 1));
  const int c = (px < 0 ? 0 : px / cellWidth_) + 1;
  return std::min(c, source_.Cells);
}

QString ChartBar::CellText(int cell) const {
  if (row_ == 0 || cell < 1 || cell > source_.Cells || !source_.Value) return {};
  if (source_.Text) return source_.Text(row_, cell);
  // Without a Text callback a cell reads its value followed by "%", for example "85%".
  return QString::number(source_.Value(row_, cell)) + QLatin1Char('%');
}

QColor ChartBar::CellColour(int cell) const {
  if (row_ == 0 || cell < 1 || cell > source_.Cells || !source_.Value) return {};
  return source_.Colour ? source_.Colour(row_, cell) : ValueColour(source_.Value(row_, cell));
}

void ChartBar::OpenEditor(int cell) {
  // A read-only bar, a bar with no row, a cell outside 1..Cells or a source with no Value opens
  // nothing.
  if (source_.ReadOnly || row_ == 0 || cell < 1 || cell > source_.Cells || !source_.Value) return;
  editCell_ = cell;
  // filling_ makes the textEdited handler ignore this fill.
  filling_ = true;
  edit_->setText(QString::number(source_.Value(row_, cell)));
  filling_ = false;
  // Cell 3 with 30-pixel cells puts the box at x 61, just right of the grid line at 60, and
  // directly below the labels.
  edit_->move(cellWidth_ * (cell - 1) + 1, labelHeight_);
  StyleEditor();
  edit_->show();
  edit_->setFocus();
  edit_->selectAll();
}

void ChartBar::CloseEditor() {
  edit_->hide();
  editCell_ = 0;
  update();
}

void ChartBar::StyleEditor() {
  if (row_ == 0 || editCell_ == 0 || !source_.Value) return;
  const int v = source_.Value(row_, editCell_);
  const int d = source_.Default ? source_.Default(row_, editCell_) : v;
  // The background is white when the value equals its default, and also when there is no Default
  // callback, because the value is then its own default.
  const QColor bg = v == d ? QColor(Qt::white) : kLightYellow;
  edit_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; border: 1px solid black; padding: 0; }")
                           .arg(ValueColour(v).name(), bg.name()));
}

void ChartBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  for (int c = 1; c <= source_.Cells; ++c) {
    QString label = source_.Label ? source_.Label(c) : QString();
    // An empty or missing label falls back to the cell number.
    if (label.isEmpty()) label = QString::number(c);
    p.drawText(QRect(cellWidth_ * (c - 1), 0, cellWidth_, labelHeight_), Qt::AlignCenter, label);
  }
  // The labels always show; the grid and the values only while a row with a Value callback is set.
  if (row_ == 0 || !source_.Value || !isVisible()) return;
  // The top line lies one pixel above the value boxes, on the last pixel of the label strip.
  const int top = labelHeight_ - 1;
  const int bottom = height() - 1;
  p.setPen(Qt::black);
  p.drawLine(0, top, cellWidth_ * source_.Cells, top);
  p.drawLine(0, bottom, cellWidth_ * source_.Cells, bottom);
  for (int c = 0; c <= source_.Cells; ++c) p.drawLine(cellWidth_ * c, top, cellWidth_ * c, bottom);
  for (int c = 1; c <= source_.Cells; ++c) {
    const int v = source_.Value(row_, c);
    const int d = source_.Default ? source_.Default(row_, c) : v;
    const QRect box(cellWidth_ * (c - 1) + 1, labelHeight_, cellWidth_ - 1, bottom - labelHeight_);
    // The same white or light yellow rule as StyleEditor, so a cell and its edit box match.
    p.fillRect(box, v == d ? QColor(Qt::white) : kLightYellow);
    p.setPen(CellColour(c));
    p.drawText(box, Qt::AlignCenter, CellText(c));
  }
}

void ChartBar::mouseMoveEvent(QMouseEvent* e) {
  hover_ = CellAt(e->position().x());
  QWidget::mouseMoveEvent(e);
}

void ChartBar::mouseDoubleClickEvent(QMouseEvent* e) {
  hover_ = CellAt(e->position().x());
  OpenEditor(hover_);
}

void ChartBar::mousePressEvent(QMouseEvent* e) {
  // A press inside the visible edit box goes to the box, so only a press on the bar itself closes
  // it.
  if (edit_->isVisible()) CloseEditor();
  QWidget::mousePressEvent(e);
}

}  // namespace qlmw
