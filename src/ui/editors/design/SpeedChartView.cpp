/*
 * Paints the speed chart from the SpeedChartData handed to SetData, which stores it and schedules
 * a repaint. Every number (grid lines and labels, axis top, limit, curve points, the pixel mapping
 * and the hover text) comes from the core SpeedChart functions; this code only lays them out and
 * draws them. paintEvent draws in layers: the weight grid with labels under the floor, the speed
 * grid with labels shrunk to fit the left margin, the limit line and axis label, the axes, then
 * the curves. Mouse movement turns the selected chassis's hover text into a tooltip.
 */
#include "ui/editors/design/SpeedChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

const QColor kGrid(0xC0, 0xC0, 0xC0);
const QColor kSelected(0x00, 0x00, 0xFF);
const QColor kLimit(0xFF, 0x00, 0x00);

// Project strings are code page 1252; every label and hover text passes through here.
QString Text(const std::string& s) { return ui::FromCp1252(s); }

}  // namespace

SpeedChartView::SpeedChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picSpeedChart"));
  // The size is fixed because ExtraWeightStep, PixelX and PixelY all work from the widget's width
  // and height.
  setFixedSize(kWidth, kHeight);
  // Tracking delivers mouseMoveEvent with no button held, which the hover text needs.
  setMouseTracking(true);
  QFont small = font();
  small.setPixelSize(9);
  setFont(small);
}

void SpeedChartView::SetData(SpeedChartData data) {
  data_ = std::move(data);
  update();
}

int SpeedChartView::AxisTop() const {
  // The axis is sized over the others and the selected chassis together, so no drawn curve can
  // rise above it; without a selection only the others count.
  std::vector<ChartChassis> shown = data_.Others;
  if (data_.Selected) shown.push_back(*data_.Selected);
  return SpeedChart::AxisTop(shown, data_.Factors, SpeedChart::ExtraWeightStep(width()));
}

QString SpeedChartView::HoverTextAt(int x) const {
  // With no selected chassis there is no hover text, and the empty string makes mouseMoveEvent
  // hide any tooltip.
  if (!data_.Selected) return {};
  return Text(SpeedChart::HoverText(*data_.Selected, data_.Factors, width(), x));
}

void SpeedChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setFont(font());
  const int w = width();
  const int h = height();
  const int left = SpeedChart::kMargin;
  const int right = w - SpeedChart::kMargin;
  const int top = SpeedChart::kTopMargin;
  const int bottom = h - SpeedChart::kBottomMargin;
  const int limit = SpeedChart::ChartLimit(data_.Factors);
  const int step = SpeedChart::ExtraWeightStep(w);
  // The axis ends where the curves do (never above the limit), so a slow
  // chassis fills the chart instead of hugging its floor.
  const int axisTop = AxisTop();
  const QFontMetrics fm(font());
  const std::vector<GridLine> speedGrid = SpeedChart::SpeedGrid(axisTop, h);
  // The speed labels fit left of the axis: a smaller font for wide ones.
  QFont labelFont = font();
  // Measures the widest speed label and shrinks the font one pixel at a time until it fits in the
  // left margin less 3 pixels, stopping at 6 pixels whatever the width. Starting from the 9 pixels
  // set in the constructor, labels 34 wide against a 30-pixel room try 8, then 7, until they fit.
  for (int widest = 0;;) {
    const QFontMetrics lm(labelFont);
    widest = 0;
    for (const GridLine& g : speedGrid) widest = std::max(widest, lm.horizontalAdvance(Text(g.Label)));
    if (widest <= left - 3 || labelFont.pixelSize() <= 6) break;
    labelFont.setPixelSize(labelFont.pixelSize() - 1);
  }
  const QFontMetrics lfm(labelFont);

  // Grid and labels.
  for (const GridLine& g : SpeedChart::WeightGrid(w)) {
    p.setPen(kGrid);
    p.drawLine(g.Pixel, top, g.Pixel, bottom);
    // Unlabelled weight lines still get their grid line.
    if (g.Label.empty()) continue;
    const QString label = Text(g.Label);
    const int tw = fm.horizontalAdvance(label);
    // Centres the label on its line but keeps it inside the widget: a line at pixel 2 with a
    // 20-wide label gives 2 - 10 = -8, clamped to 0.
    const int x = std::clamp(g.Pixel - tw / 2, 0, w - tw - 1);
    p.setPen(Qt::black);
    p.drawText(QRect(x, bottom + 1, tw + 1, h - bottom - 1), Qt::AlignLeft | Qt::AlignVCenter, label);
  }
  p.setFont(labelFont);
  for (const GridLine& g : speedGrid) {
    p.setPen(kGrid);
    p.drawLine(left, g.Pixel, right, g.Pixel);
    // The top line carries the axis' own label.
    if (g.Label.empty() || g.Pixel <= top) continue;
    p.setPen(Qt::black);
    p.drawText(QRect(0, g.Pixel - lfm.height() / 2, left - 2, lfm.height()), Qt::AlignRight | Qt::AlignVCenter,
               Text(g.Label));
  }
  p.setFont(font());
  // The limit line, where the axis reaches it.
  if (axisTop >= limit) {
    p.setPen(kLimit);
    p.drawLine(left, top, right, top);
  }
  p.setPen(Qt::black);
  // The axis label sits in the top margin strip, in the default font restored just above.
  p.drawText(QRect(1, 0, w - 2, top + 2), Qt::AlignLeft | Qt::AlignVCenter,
             Text(SpeedChart::AxisLabel(axisTop, data_.Factors)));

  // Axes.
  p.drawLine(left, top, left, bottom);
  p.drawLine(left, bottom, right, bottom);

  // Curves: the others first, so that the selected chassis is never hidden.
  auto curve = [&](const ChartChassis& c, const QColor& colour) {
    QPolygon line;
    for (const SpeedPoint& pt : SpeedChart::Curve(c, data_.Factors, step))
      line << QPoint(SpeedChart::PixelX(pt.ExtraWeight, step), SpeedChart::PixelY(pt.Speed, axisTop, h));
    p.setPen(colour);
    // A curve of one point is drawn as a point so that it still shows.
    if (line.size() == 1) p.drawPoint(line.front());
    else p.drawPolyline(line);
  };
  for (const ChartChassis& c : data_.Others) curve(c, Qt::black);
  if (data_.Selected) curve(*data_.Selected, kSelected);
}

void SpeedChartView::mouseMoveEvent(QMouseEvent* e) {
  // The column is the cursor's x truncated to an integer; the text is also set as the widget's
  // tooltip.
  const QString text = HoverTextAt(static_cast<int>(e->position().x()));
  setToolTip(text);
  if (text.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(e->globalPosition().toPoint(), text, this);
  QWidget::mouseMoveEvent(e);
}

}  // namespace qlmw
