#pragma once
// The Design editor's speed table: a white 289 x 153 area plotting speed
// against extra weight for every designable chassis of the project (black)
// and the selected chassis (blue) on the chosen propulsion, with the hover
// text of the selected chassis.  The numbers come from core SpeedChart.

#include <QWidget>
#include <optional>
#include <vector>

#include "editors/SpeedChart.h"

namespace qlmw {

struct SpeedChartData {
  PropulsionFactors Factors;
  std::vector<ChartChassis> Others;     // drawn in black
  std::optional<ChartChassis> Selected;  // drawn in blue, over the others
};

class SpeedChartView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 289;
  static constexpr int kHeight = 153;

  explicit SpeedChartView(QWidget* parent = nullptr);

  void SetData(SpeedChartData data);
  const SpeedChartData& Data() const { return data_; }
  // The top of the speed axis as drawn: the curves' highest speed rounded
  // up, at most the limit.
  int AxisTop() const;
  // The hover text at a pixel column (empty outside the plot area).
  QString HoverTextAt(int x) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  SpeedChartData data_;
};

}  // namespace qlmw
