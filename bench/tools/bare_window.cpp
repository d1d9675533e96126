// The reference for the program's start-up: a bare Qt window that shows one
// widget and quits as soon as its event loop has run once.

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Ready");
  label.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
