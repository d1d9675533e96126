#pragma once
// A one-line label for a place of fixed width (a status bar panel): a text
// that does not fit ends in "..." instead of being cut off mid-letter, and
// its tool tip shows it whole.  text() is always the whole text.

#include <QLabel>

namespace qlmw::ui {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // Sets the text (plain) and its tool tip when it does not fit.
  void SetFullText(const QString& text);
  // The text as drawn at the current width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateToolTip();
};

}  // namespace qlmw::ui
