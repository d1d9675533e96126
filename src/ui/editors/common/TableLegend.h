#pragma once
// The legends under the table grids: a caption and a coloured meaning
// ("Blue =" "Defensive Bonus"), and the yellow-outlined "Custom Data" swatch.

#include <QColor>
#include <QString>

class QWidget;

namespace qlmw {

QWidget* LegendEntry(const QString& caption, const QString& meaning, const QColor& colour, QWidget* parent);

// The swatch with "Custom Data" beside it, after `caption` when not empty.
QWidget* CustomDataSwatch(const QString& caption, QWidget* parent);

}  // namespace qlmw
