#pragma once
// A label that reports clicks (the distance unit captions "sq." / "dst").

#include <QLabel>
#include <QMouseEvent>

namespace qlmw {

class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(e);
  }
};

}  // namespace qlmw
