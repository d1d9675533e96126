#pragma once
// Pictures drawn at run time that stay sharp at any screen scale.

#include <QPixmap>

namespace qlmw::ui {

// A pixmap of a size in logical pixels, made at the highest pixel ratio of
// the screens and filled with `fill`; a painter on it draws in logical
// pixels, as on a widget.
QPixmap LogicalPixmap(int width, int height, const QColor& fill = Qt::transparent);

}  // namespace qlmw::ui
