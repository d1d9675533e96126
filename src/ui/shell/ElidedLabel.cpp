/*
 * Keeps the whole text in QLabel's text() but paints only its elided form at the current contents
 * width, and recomputes the tool tip on each new text and each resize.
 */
#include "ui/shell/ElidedLabel.h"

#include <QPainter>

namespace qlmw::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // The ignored horizontal policy lets the layout shrink the label below its text's width, which
  // is what makes the eliding happen.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
  setText(text);
  UpdateToolTip();
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
  // Room for the ellipsis only: the panel beside it decides the width.
  return {fontMetrics().horizontalAdvance(QStringLiteral("...")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void ElidedLabel::UpdateToolTip() { setToolTip(ShownText() == text() ? QString() : text()); }

}  // namespace qlmw::ui
