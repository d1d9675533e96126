/*
 * Keeps the printed text as a list of lines whose last entry holds the print position, draws them
 * top to bottom inside a fixed margin, and only ever lengthens or widens the fixed window size to
 * fit them; Clear empties the lines but keeps the size.
 */
#include "ui/shell/FormMisc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "base/Cp1252.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

constexpr int kMargin = 6;

}  // namespace

FormMisc::FormMisc(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("formMisc");
  setWindowTitle(caption);
  // Starts with room for three lines.
  setFixedSize(320, 2 * kMargin + 3 * LineHeight());
  setAutoFillBackground(true);
  lines_.append(QString());
}

int FormMisc::LineHeight() const { return QFontMetrics(font()).height(); }

void FormMisc::Clear() {
  lines_ = QStringList{QString()};
  update();
}

void FormMisc::DrawText(std::string_view text) {
  QString t = ui::FromCp1252(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList parts = t.split('\n');
  for (int i = 0; i < parts.size(); ++i) {
    // Each newline opens a new line, and text before the first one joins the unfinished last line:
    // "a\nb" printed on {"x"} gives {"xa", "b"}.
    if (i > 0) lines_.append(QString());
    lines_.last() += parts[i];
  }
  // Room for every line that holds text or the print position.
  int needed = 2 * kMargin + static_cast<int>(lines_.size()) * LineHeight();
  if (needed > height()) setFixedSize(width(), needed);
  int widest = 0;
  QFontMetrics fm(font());
  for (const auto& l : lines_) widest = std::max(widest, fm.horizontalAdvance(l));
  if (widest + 2 * kMargin > width()) setFixedSize(widest + 2 * kMargin, height());
  update();
  // Repaints at once while the window shows, without handling clicks or keys, so the progress is
  // seen during a long blocking step.
  if (isVisible()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormMisc::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFontMetrics fm(font());
  int y = kMargin + fm.ascent();
  for (const auto& l : lines_) {
    p.drawText(kMargin, y, l);
    y += fm.height();
  }
}

}  // namespace qlmw
