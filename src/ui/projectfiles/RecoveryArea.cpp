/*
 * Draws recovery lines as a fixed-width character grid on a dark background. SetLines stores the
 * lines, records the longest line's length and resizes the widget to match. paintEvent draws only
 * the characters whose cells fall inside the repaint rectangle, with tag runs in green and other
 * text in white.
 */
#include "ui/projectfiles/RecoveryArea.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

const QColor kBackground{0x40, 0x40, 0x40};
const QColor kTagColour{0x00, 0xFF, 0x00};
const QColor kTextColour{0xFF, 0xFF, 0xFF};

}  // namespace

RecoveryArea::RecoveryArea(QWidget* parent) : QWidget(parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(11);
  setFont(font);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kBackground);
  setPalette(p);
}

void RecoveryArea::SetLines(std::vector<RecoveryLine> lines) {
  lines_ = std::move(lines);
  widest_ = 0;
  for (const RecoveryLine& l : lines_) widest_ = std::max(widest_, l.Length());
  resize(sizeHint());
  update();
}

QSize RecoveryArea::sizeHint() const {
  // The width is one column per character of the longest line plus one spare column. For example,
  // a longest line of 10 characters gives 11 column widths. The width is capped so that it fits an
  // int, and the 200 by 100 floor keeps an empty area visible.
  const auto w = static_cast<int>(std::min<std::size_t>(widest_ * kColumnWidth + kColumnWidth, 1 << 24));
  return {std::max(w, 200), std::max(static_cast<int>(lines_.size()) * kLineHeight + 4, 100)};
}

void RecoveryArea::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), kBackground);
  const QRect r = event->rect();
  // The visible lines and columns come from dividing the dirty rectangle by the cell size. With no
  // lines, lastLine is -1 and the loop draws nothing.
  const int firstLine = std::max(0, r.top() / kLineHeight);
  const int lastLine = std::min(static_cast<int>(lines_.size()) - 1, r.bottom() / kLineHeight);
  const int firstColumn = std::max(0, r.left() / kColumnWidth);
  const int lastColumn = r.right() / kColumnWidth;
  const int ascent = p.fontMetrics().ascent();
  for (int li = firstLine; li <= lastLine; ++li) {
    int column = 0;
    const int y = li * kLineHeight + ascent;
    for (const RecoveryRun& run : lines_[static_cast<std::size_t>(li)].runs) {
      const int runEnd = column + static_cast<int>(run.text.size());
      if (runEnd > firstColumn && column <= lastColumn) {
        p.setPen(run.tag ? kTagColour : kTextColour);
        // Only the part of the run that overlaps the visible columns is converted and drawn.
        const int from = std::max(column, firstColumn);
        const int to = std::min(runEnd, lastColumn + 1);
        const QString shown = ui::FromCp1252(std::string_view(run.text).substr(static_cast<std::size_t>(from - column),
                                                                      static_cast<std::size_t>(to - from)));
        // Each character is drawn at its own column, so every glyph sits in its grid cell.
        for (int i = 0; i < shown.size(); ++i) p.drawText((from + i) * kColumnWidth, y, QString(shown[i]));
      }
      column = runEnd;
      // Later runs start further right, so once this point is past the visible columns the rest of
      // the line can be skipped.
      if (column > lastColumn) break;
    }
  }
}

}  // namespace qlmw
