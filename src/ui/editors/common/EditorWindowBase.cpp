#include "ui/editors/common/EditorWindowBase.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

#include "shell/StatusText.h"
#include "ui/editors/common/EditorStyle.h"

namespace qlmw {
namespace {

// 16 x 16 status pictures drawn at run time: 1 done, 3 information, 4
// warning, 5 error; the busy icon is an hourglass.
QPixmap StatusPicture(int code) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c;
  switch (code) {
    case 1: c = QColor(0, 150, 0); break;
    case 2: c = QColor(0, 90, 200); break;
    case 3: c = QColor(0, 90, 200); break;
    case 4: c = QColor(220, 160, 0); break;
    case 5: c = QColor(200, 0, 0); break;
    default: return QPixmap();
  }
  p.setBrush(c);
  p.setPen(Qt::NoPen);
  p.drawEllipse(1, 1, 14, 14);
  p.setPen(QPen(Qt::white, 2));
  if (code == 1) {
    p.drawLine(4, 8, 7, 11);
    p.drawLine(7, 11, 12, 5);
  } else if (code == 5) {
    p.drawLine(5, 5, 11, 11);
    p.drawLine(11, 5, 5, 11);
  } else {
    p.drawLine(8, 4, 8, 9);
    p.drawPoint(8, 12);
  }
  return pm;
}

QPixmap BusyPicture() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(230, 200, 120));
  p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(13, 1), QPoint(8, 8)}));
  p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(13, 15), QPoint(8, 8)}));
  return pm;
}

}  // namespace

EditorWindowBase::EditorWindowBase(QWidget* parent) : QMainWindow(parent) {
  setStyleSheet(EditorStyleSheet());
  statusIconLabel_ = new QLabel(this);
  statusIconLabel_->setFixedSize(18, 18);
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("lblStatus"));
  fileLabel_ = new QLabel(this);
  fileLabel_->setObjectName(QStringLiteral("lblFilePanel"));
  busyLabel_ = new QLabel(this);
  busyLabel_->setObjectName(QStringLiteral("picBusy"));
  busyLabel_->setFixedSize(20, 18);
  busyLabel_->setToolTip(QStringLiteral("Click to clear"));
  busyLabel_->installEventFilter(this);
  statusBar()->addWidget(statusIconLabel_);
  statusBar()->addWidget(statusLabel_, 1);
  statusBar()->addPermanentWidget(fileLabel_);
  statusBar()->addPermanentWidget(busyLabel_);
  statusBar()->setSizeGripEnabled(false);

  busyTimer_.setInterval(500);
  connect(&busyTimer_, &QTimer::timeout, this, &EditorWindowBase::CheckBusy);
  busyTimer_.start();
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, [this] {
    statusLabel_->clear();
    statusIconLabel_->clear();
    statusIcon_ = 0;
  });
}

void EditorWindowBase::SetWindowStatus(const std::string& raw) {
  const StatusMessage m = ParseStatusText(raw);
  statusLabel_->setText(ToQt(m.Text));
  statusIcon_ = m.Icon;
  statusIconLabel_->setPixmap(StatusPicture(m.Icon));
  expiry_.stop();
  if (m.Expires && m.Seconds > 0) expiry_.start(m.Seconds * 1000);
  if (ForwardStatus) ForwardStatus(this, raw);
}

void EditorWindowBase::ShowWindowStatus(const QString& filePanel, int seconds) {
  SetFilePanel(filePanel);
  expiry_.stop();
  if (seconds > 0) expiry_.start(seconds * 1000);
}

QString EditorWindowBase::StatusText() const { return statusLabel_->text(); }

void EditorWindowBase::SetFilePanel(const QString& text) { fileLabel_->setText(text); }

bool EditorWindowBase::BusyIconShown() const { return !busyLabel_->pixmap().isNull(); }

void EditorWindowBase::ClearBusy() {
  loading_.Clear();
  busyLabel_->clear();
}

void EditorWindowBase::CheckBusy() {
  if (loading_.IsSet()) {
    if (busyLabel_->pixmap().isNull()) busyLabel_->setPixmap(BusyPicture());
  } else if (!busyLabel_->pixmap().isNull()) {
    busyLabel_->clear();
  }
}

void EditorWindowBase::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QSize size = frameGeometry().size();
  const int x = avail.x() + std::max(0, avail.width() - size.width()) / 2;
  const int y = avail.y() + std::max(0, avail.height() - size.height()) * 2 / 5;
  move(x, y);
}

bool EditorWindowBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == busyLabel_ && event->type() == QEvent::MouseButtonPress) {
    ClearBusy();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace qlmw
