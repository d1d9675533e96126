/*
 * Builds the small widgets shown as legends under the table grids. Each function returns a new
 * unlaid-out QWidget, owned by `parent`, with a zero-margin horizontal row of labels. The "Custom
 * Data" swatch is a pixmap painted here, so its look does not depend on the application style.
 */
#include "ui/editors/common/TableLegend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "ui/shell/HiDpi.h"

namespace qlmw {

QWidget* LegendEntry(const QString& caption, const QString& meaning, const QColor& colour, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  h->addWidget(new QLabel(caption, w));
  auto* m = new QLabel(meaning, w);
  // Only the meaning label takes the colour, through a style sheet using the colour's #rrggbb
  // name; the caption keeps the default text colour.
  m->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  h->addWidget(m);
  return w;
}

QWidget* CustomDataSwatch(const QString& caption, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // An empty caption adds no label at all, so the row starts directly with the swatch.
  if (!caption.isEmpty()) h->addWidget(new QLabel(caption, w));
  QPixmap pm = ui::LogicalPixmap(24, 16, Qt::white);
  {
    QPainter p(&pm);
    p.setPen(Qt::yellow);
    // Two nested one-pixel rectangles give a two-pixel yellow frame inside the 24 by 16 pixmap,
    // leaving white in the middle.
    p.drawRect(0, 0, 23, 15);
    p.drawRect(1, 1, 21, 13);
  }
  auto* swatch = new QLabel(w);
  swatch->setPixmap(pm);
  h->addWidget(swatch);
  h->addWidget(new QLabel(QStringLiteral("Custom Data"), w));
  return w;
}

}  // namespace qlmw
