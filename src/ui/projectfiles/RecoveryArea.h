#pragma once
// The dark viewing area of the Recover Data window: the lines of a file's
// raw view, eight pixels a column and twelve a line, tags in green.

#include <QWidget>
#include <vector>

#include "projectfiles/RecoveryText.h"

namespace qlmw {

class RecoveryArea : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 8;
  static constexpr int kLineHeight = 12;

  explicit RecoveryArea(QWidget* parent = nullptr);

  // Shows these lines; an empty list clears the area.
  void SetLines(std::vector<RecoveryLine> lines);
  const std::vector<RecoveryLine>& Lines() const { return lines_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<RecoveryLine> lines_;
  std::size_t widest_ = 0;
};

}  // namespace qlmw
