// The reference for the program's start-up: a bare Qt window that shows one
// widget, prints the monotonic clock once its event loop has run (as the
// program does under QLMW_QUIT_WHEN_READY) and quits.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Ready");
  label.show();
  QTimer::singleShot(0, &app, [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("ready_ns=%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return app.exec();
}
