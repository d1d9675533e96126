#pragma once
// The splash window: the display picture and, in debug mode, a text area.

#include <QImage>
#include <QWidget>

class QLabel;
class QTextEdit;

namespace qlmw::ui {

class FormSplash : public QWidget {
  Q_OBJECT
 public:
  explicit FormSplash(bool debug, QWidget* parent = nullptr);

  // Sizes the picture area and places the window at 50 % / 40 % of the free screen.
  void SetDisplaySize(int width, int height);
  void SetPicture(const QImage& picture);
  QTextEdit* DebugArea() const { return debugArea_; }

  // True once the window has been clicked since the last ResetClick().
  bool Clicked() const { return clicked_; }
  void ResetClick() { clicked_ = false; }
  bool Closed() const { return closed_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Clicks on the debug text area count as clicks on the splash.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceOnScreen();

  QLabel* picture_ = nullptr;
  QTextEdit* debugArea_ = nullptr;
  bool clicked_ = false;
  bool closed_ = false;
};

}  // namespace qlmw::ui
