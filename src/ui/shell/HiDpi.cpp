/*
 * Sizes the pixmap in device pixels, rounded up and never at a ratio below 1, so that it covers
 * the whole logical area.
 */
#include "ui/shell/HiDpi.h"

#include <QGuiApplication>
#include <cmath>

namespace qlmw::ui {

QPixmap LogicalPixmap(int width, int height, const QColor& fill) {
  const qreal ratio = qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
  QPixmap pix(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)));
  pix.setDevicePixelRatio(ratio);
  pix.fill(fill);
  return pix;
}

}  // namespace qlmw::ui
