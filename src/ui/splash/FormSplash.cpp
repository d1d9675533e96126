/*
 * Builds the splash window: a picture label in a zero-margin vertical layout and, in debug mode
 * only, a read-only text area below it. Mouse presses on the window or on the text area's
 * viewport, and closing the window, only set flags; the splash host polls them while it waits
 * instead of getting signals. SetDisplaySize fixes the picture size, lets the window shrink or
 * grow to fit, and then centres it on the primary screen.
 */
#include "ui/splash/FormSplash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qlmw::ui {

FormSplash::FormSplash(bool debug, QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setWindowTitle("Quarsel Modwright");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  picture_ = new QLabel(this);
  picture_->setObjectName("picDisplay");
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(picture_);
  if (debug) {
    // Debug mode is a normal window so that it can be moved and closed.
    setWindowFlags(Qt::Window);
    // Debug lines go here; the height stays fixed whatever the text holds, so the picture area
    // keeps its size.
    debugArea_ = new QTextEdit(this);
    debugArea_->setObjectName("txtDebug");
    debugArea_->setReadOnly(true);
    debugArea_->setFixedHeight(72);
    // A QTextEdit receives mouse presses on its viewport rather than on itself, so the filter sits
    // on the viewport.
    debugArea_->viewport()->installEventFilter(this);
    layout->addWidget(debugArea_);
  }
}

void FormSplash::SetDisplaySize(int width, int height) {
  picture_->setFixedSize(width, height);
  // The window must take its new size before PlaceOnScreen measures it.
  adjustSize();
  PlaceOnScreen();
}

void FormSplash::SetPicture(const QImage& picture) { picture_->setPixmap(QPixmap::fromImage(picture)); }

void FormSplash::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // Falls back to the size hint while the frame size is not yet valid.
  const QSize size = frameSize().isValid() ? frameSize() : sizeHint();
  // For a free area of 1920 x 1040 at (0, 0) and a 600 x 400 window: x = 1320 / 2 = 660 and y =
  // 640 * 2 / 5 = 256.
  move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) * 2 / 5);
}

void FormSplash::mousePressEvent(QMouseEvent* event) {
  clicked_ = true;
  QWidget::mousePressEvent(event);
}

bool FormSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) clicked_ = true;
  // The press is only noted, never consumed, so the text area still handles it.
  return QWidget::eventFilter(watched, event);
}

void FormSplash::closeEvent(QCloseEvent* event) {
  closed_ = true;
  // A close also counts as a click, so that any wait in progress ends.
  clicked_ = true;
  QWidget::closeEvent(event);
}

}  // namespace qlmw::ui
