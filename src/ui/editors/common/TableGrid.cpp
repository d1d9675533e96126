/*
 * Draws a fixed-size grid of numbers whose values, captions, shares and colours come from the
 * TableGridSource callbacks, with a checkbox per row that switches the row to custom values.
 * Layout computes every coordinate once from the small font and the source's sizes, and
 * paintEvent, the hit tests RowAt and ColumnAt and the editor placement all read those
 * coordinates. Double-clicking a cell of a custom row opens one shared line edit over it. Each
 * keystroke that parses as a number is stored through source_.Store at once, so closing the editor
 * never has to commit. Refresh brings the checkboxes and the open editor back in line with the
 * source.
 */
#include "ui/editors/common/TableGrid.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

// Width of the checkbox column at the left edge; the row shares start right after it.
constexpr int kCheckWidth = 20;
constexpr int kGap = 4;
// Extra pixels added before every column after DoubleLineAfter, making room for the second line of
// the double rule.
constexpr int kDoubleLine = 3;
const QColor kDefaultCell{224, 224, 224};
const QColor kRowHover = Qt::red;
const QColor kColumnHover = Qt::blue;
const QColor kRowShareHover{128, 0, 0};
const QColor kColumnShareHover{0, 0, 128};

QColor ToQColor(const Rgb& c) { return QColor(c.R, c.G, c.B); }

QFont SmallFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(10);
  return f;
}

}  // namespace

TableGrid::TableGrid(TableGridSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  for (int r = 0; r < source_.Rows; ++r) {
    auto* check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("chkRow%1").arg(r));
    check->setToolTip(QStringLiteral("Enable custom values for this row"));
    // A click writes the custom flag through the source and then refreshes, which also closes an
    // open editor whose row stopped being custom.
    connect(check, &QCheckBox::clicked, this, [this, r](bool on) {
      if (source_.SetCustom) source_.SetCustom(r, on);
      Refresh();
    });
    checks_.push_back(check);
  }
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("txtCell"));
  edit_->setMaxLength(3);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setFrame(false);
  edit_->hide();
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // filling_ is set whenever the code itself writes the text, so only typed text reaches the
    // store.
    if (filling_ || editRow_ < 0 || editColumn_ < 0) return;
    const auto value = ChartTypedValue(ui::ToCp1252(text));
    if (!value) return;  // not a number: nothing stored
    if (source_.Store) source_.Store(editRow_, editColumn_, *value);
    // For example, typing -0 stores 0, and the box is rewritten to 0 so that it shows what was
    // stored.
    if (*value == 0 && text.trimmed().startsWith(QLatin1Char('-'))) {
      filling_ = true;
      edit_->setText(QStringLiteral("0"));
      filling_ = false;
    }
    StyleEditor();
    update();
  });
  connect(edit_, &QLineEdit::returnPressed, this, &TableGrid::CloseEditor);
  Layout();
  Refresh();
}

void TableGrid::Layout() {
  const QFontMetrics fm(SmallFont(font()));
  // Cells grow to the widest column caption and share at the font, so that
  // neighbouring texts never run into each other.
  cell_ = source_.Cell;
  int widest = 0;
  for (int c = 0; c < source_.Columns; ++c) {
    if (source_.ColumnCaption) widest = std::max(widest, fm.horizontalAdvance(source_.ColumnCaption(c)));
    if (source_.ColumnShare) widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("00.00%")));
  }
  // Example: a source cell 20 pixels wide and a widest caption of 30 pixels give 34; a wider
  // source cell is kept as it is.
  cell_.setWidth(std::max(cell_.width(), widest + kGap));
  lineHeight_ = fm.height() + 2;
  rowCaptionWidth_ = 0;
  for (int r = 0; r < source_.Rows; ++r)
    if (source_.RowCaption) rowCaptionWidth_ = std::max(rowCaptionWidth_, fm.horizontalAdvance(source_.RowCaption(r)));
  // The row captions get a kGap of padding on each side.
  rowCaptionWidth_ += 2 * kGap;
  rowShareWidth_ = source_.RowShare ? fm.horizontalAdvance(QStringLiteral("100.00%")) + kGap : 0;
  rowShareX_ = kCheckWidth;
  rowCaptionX_ = rowShareX_ + rowShareWidth_;
  // left_ is where the first cell starts, after the checkbox column, the row shares and the row
  // captions; for example, no shares and a 50-pixel widest caption give 20 + 0 + 58 = 78.
  left_ = rowCaptionX_ + rowCaptionWidth_;

  int y = 0;
  shareY_ = y;
  if (source_.ColumnShare) y += lineHeight_;
  captionY_ = y;
  y += lineHeight_;
  swatchY_ = y;
  if (source_.Swatch) y += 8;
  // The rows start one pixel below the header lines: an optional share line, the caption line, and
  // an 8-pixel swatch strip when swatches exist.
  top_ = y + 1;

  const int width = ColumnX(source_.Columns) + 1;
  const int height = top_ + cell_.height() * source_.Rows + 1;
  // The widget takes exactly the grid's size, so it never stretches and the coordinates hold until
  // Layout runs again.
  setFixedSize(width, height);
  for (int r = 0; r < source_.Rows; ++r) {
    QCheckBox* check = checks_[static_cast<std::size_t>(r)];
    const QSize hint = check->sizeHint();
    // Each checkbox is centred vertically in its row and kept within the checkbox column.
    check->setGeometry(2, top_ + r * cell_.height() + (cell_.height() - hint.height()) / 2,
                       std::min(hint.width(), kCheckWidth - 2), hint.height());
  }
  edit_->setFixedSize(source_.EditBox);
}

int TableGrid::ColumnX(int column) const {
  int x = left_ + column * cell_.width();
  // Example: with left_ 78, cells 34 wide and DoubleLineAfter 2, column 2 starts at 146 and column
  // 3 at 78 + 102 + 3 = 183.
  if (source_.DoubleLineAfter >= 0 && column > source_.DoubleLineAfter) x += kDoubleLine;
  return x;
}

QRect TableGrid::CellRect(int row, int column) const {
  return QRect(ColumnX(column), top_ + row * cell_.height(), cell_.width(), cell_.height());
}

int TableGrid::RowAt(int y) const {
  if (y < top_) return -1;
  // Integer division maps y to a row; points above top_ or below the last row give -1.
  const int r = (y - top_) / cell_.height();
  return r < source_.Rows ? r : -1;
}

int TableGrid::ColumnAt(int x) const {
  // A linear scan, so the double-line gap between two columns hits no column and gives -1.
  for (int c = 0; c < source_.Columns; ++c) {
    const int x0 = ColumnX(c);
    if (x >= x0 && x < x0 + cell_.width()) return c;
  }
  return -1;
}

void TableGrid::Refresh() {
  for (int r = 0; r < source_.Rows; ++r) {
    QCheckBox* check = checks_[static_cast<std::size_t>(r)];
    // The blocker keeps setChecked from firing the click handler, which would write the flag back
    // to the source.
    const QSignalBlocker block(check);
    check->setChecked(source_.Custom && source_.Custom(r));
  }
  // An editor left open on a row that is no longer custom is closed.
  if (editRow_ >= 0 && !(source_.Custom && source_.Custom(editRow_))) {
    CloseEditor();
  } else if (editRow_ >= 0 && !edit_->hasFocus()) {
    // An undo or another window changed the cell: show what is stored.
    filling_ = true;
    edit_->setText(QString::number(source_.Value(editRow_, editColumn_)));
    filling_ = false;
    StyleEditor();
  }
  update();
}

void TableGrid::SetImpassableView(bool on) {
  impassable_ = on;
  update();
}

QString TableGrid::CellText(int row, int column) const {
  // The impassable text replaces the value only while the impassable view is on and the source
  // marks that cell.
  if (impassable_ && source_.Impassable && source_.Impassable(row, column))
    return QString::fromLatin1(kImpassableText.data(), static_cast<int>(kImpassableText.size()));
  return QString::fromStdString(ChartCellText(source_.Value(row, column)));
}

QColor TableGrid::CellTextColour(int row, int column) const {
  if (impassable_ && source_.Impassable && source_.Impassable(row, column)) return Qt::gray;
  return ToQColor(ChartValueColour(source_.Kind, source_.Value(row, column)));
}

QColor TableGrid::CellBackground(int row, int column) const {
  // A WhiteCell callback decides alone when it is given; otherwise custom rows are white and the
  // other rows grey.
  const bool white = source_.WhiteCell ? source_.WhiteCell(row, column) : (source_.Custom && source_.Custom(row));
  return white ? QColor(Qt::white) : kDefaultCell;
}

bool TableGrid::CellOutlined(int row, int column) const {
  // Cells whose value differs from the Standard callback's get a yellow double outline; without
  // that callback no cell does.
  return source_.Standard && source_.Value(row, column) != source_.Standard(row, column);
}

QColor TableGrid::RowCaptionColour(int row) const { return row == hoverRow_ ? kRowHover : QColor(Qt::black); }

QColor TableGrid::ColumnCaptionColour(int column) const {
  return column == hoverColumn_ ? kColumnHover : QColor(Qt::black);
}

void TableGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont small = SmallFont(font());
  p.setFont(small);
  const int cw = cell_.width();
  const int ch = cell_.height();

  // Column shares, captions and swatches.
  for (int c = 0; c < source_.Columns; ++c) {
    const int x = ColumnX(c);
    if (source_.ColumnShare) {
      p.setPen(c == hoverColumn_ ? kColumnShareHover : QColor(Qt::black));
      // The share text box reaches 4 pixels past each side of the column, so a wide percentage is
      // not cut off at the cell's edges.
      p.drawText(QRect(x - 4, shareY_, cw + 8, lineHeight_), Qt::AlignCenter, source_.ColumnShare(c));
    }
    p.setPen(ColumnCaptionColour(c));
    p.drawText(QRect(x, captionY_, cw, lineHeight_), Qt::AlignCenter, source_.ColumnCaption(c));
    if (source_.Swatch) {
      const QColor swatch = source_.Swatch(c);
      if (swatch.isValid()) {
        p.setPen(Qt::black);
        p.setBrush(swatch);
        p.drawRect(x + 4, swatchY_ + 1, cw - 9, 5);
        p.setBrush(Qt::NoBrush);
      }
    }
  }
  // Row shares and captions.
  for (int r = 0; r < source_.Rows; ++r) {
    const int y = top_ + r * ch;
    if (source_.RowShare) {
      p.setPen(r == hoverRow_ ? kRowShareHover : QColor(Qt::black));
      p.drawText(QRect(rowShareX_, y, rowShareWidth_ - kGap, ch), Qt::AlignVCenter | Qt::AlignRight,
                 source_.RowShare(r));
    }
    p.setPen(RowCaptionColour(r));
    p.drawText(QRect(rowCaptionX_ + kGap, y, rowCaptionWidth_ - kGap, ch), Qt::AlignVCenter | Qt::AlignLeft,
               source_.RowCaption(r));
  }
  // Cells.
  for (int r = 0; r < source_.Rows; ++r) {
    for (int c = 0; c < source_.Columns; ++c) {
      const QRect cell = CellRect(r, c);
      // Backgrounds are inset by a pixel so that they leave room for the grid lines drawn
      // afterwards.
      p.fillRect(cell.adjusted(1, 1, -1, -1), CellBackground(r, c));
      if (CellOutlined(r, c)) {
        p.setPen(QPen(Qt::yellow, 1));
        p.drawRect(cell.adjusted(1, 1, -2, -2));
        p.drawRect(cell.adjusted(2, 2, -3, -3));
      }
      p.setPen(CellTextColour(r, c));
      p.drawText(cell, Qt::AlignCenter, CellText(r, c));
    }
  }
  // Grid lines.
  p.setPen(Qt::black);
  // right is the last column's right edge, which already includes any double-line offset.
  const int right = ColumnX(source_.Columns - 1) + cw;
  const int bottom = top_ + source_.Rows * ch;
  for (int r = 0; r <= source_.Rows; ++r) p.drawLine(left_, top_ + r * ch, right, top_ + r * ch);
  for (int c = 0; c <= source_.Columns; ++c) {
    const int x = c == source_.Columns ? right : ColumnX(c);
    p.drawLine(x, top_, x, bottom);
    // The second line of the double rule lies kDoubleLine pixels left of the column's start, at
    // the previous column's right edge.
    if (source_.DoubleLineAfter >= 0 && c == source_.DoubleLineAfter + 1) p.drawLine(x - kDoubleLine, top_, x - kDoubleLine, bottom);
  }
}

void TableGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // A row is hovered only right of the checkbox column, and hovered is emitted only when the
  // hovered row or column changes.
  const int row = pt.x() >= rowShareX_ ? RowAt(pt.y()) : -1;
  const int column = pt.y() >= shareY_ ? ColumnAt(pt.x()) : -1;
  if (row != hoverRow_ || column != hoverColumn_) {
    hoverRow_ = row;
    hoverColumn_ = column;
    emit hovered(row, column);
    update();
  }
  QWidget::mouseMoveEvent(e);
}

void TableGrid::leaveEvent(QEvent* e) {
  hoverRow_ = -1;
  hoverColumn_ = -1;
  update();
  QWidget::leaveEvent(e);
}

void TableGrid::mousePressEvent(QMouseEvent* e) {
  // Values are stored as they are typed, so a click anywhere can close the editor without losing
  // input.
  CloseEditor();
  setFocus();
  QWidget::mousePressEvent(e);
}

void TableGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  const int row = RowAt(pt.y());
  const int column = ColumnAt(pt.x());
  // A double-click outside the cells or on a row that is not custom closes any open editor
  // instead.
  if (row < 0 || column < 0 || !OpenEditor(row, column)) CloseEditor();
}

bool TableGrid::OpenEditor(int row, int column) {
  if (row < 0 || row >= source_.Rows || column < 0 || column >= source_.Columns) return false;
  if (!source_.Custom || !source_.Custom(row)) return false;
  editRow_ = row;
  editColumn_ = column;
  filling_ = true;
  edit_->setText(QString::number(source_.Value(row, column)));
  filling_ = false;
  edit_->setProperty("tag", QStringLiteral("def=%1%").arg(source_.Standard ? source_.Standard(row, column) : 0));
  const QRect cell = CellRect(row, column);
  // The box is centred on the cell and moved one pixel right and down.
  edit_->move(cell.center() - QPoint(edit_->width() / 2, edit_->height() / 2) + QPoint(1, 1));
  StyleEditor();
  edit_->show();
  edit_->raise();
  edit_->setFocus();
  edit_->selectAll();
  update();
  return true;
}

void TableGrid::CloseEditor() {
  // Nothing to do when no cell is being edited and the box is already hidden.
  if (editRow_ < 0 && edit_->isHidden()) return;
  editRow_ = -1;
  editColumn_ = -1;
  const bool hadFocus = edit_->hasFocus();
  edit_->hide();
  // Focus returns to the grid only if the box had it, so closing does not take focus from another
  // widget.
  if (hadFocus) setFocus();
  update();
}

void TableGrid::StyleEditor() {
  if (editRow_ < 0) return;
  const int value = source_.Value(editRow_, editColumn_);
  // As with the cell outline, the box turns light yellow when the value differs from the standard,
  // and its text takes the value's chart colour.
  const bool same = !source_.Standard || value == source_.Standard(editRow_, editColumn_);
  const QColor text = ToQColor(ChartValueColour(source_.Kind, value));
  const QColor base = same ? QColor(Qt::white) : kLightYellow;
  edit_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: none; }")
                           .arg(text.name(), base.name()));
}

bool TableGrid::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int column = ColumnAt(help->pos().x());
    // Tips show only over the caption line; the event is always consumed, so anywhere else any tip
    // is hidden.
    const bool onCaption = help->pos().y() >= captionY_ && help->pos().y() < captionY_ + lineHeight_;
    const QString tip = onCaption && column >= 0 && source_.ColumnTip ? source_.ColumnTip(column) : QString();
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(e);
}

bool TableGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape only hides the box; the value typed so far is already stored and stays.
    if (key->key() == Qt::Key_Escape) {
      CloseEditor();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qlmw
