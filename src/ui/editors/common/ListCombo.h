#pragma once
// A drop-down for long lists (items, graphics and sound files) that takes
// the size a QComboBox fitted to its contents takes, without measuring the
// text of every entry each time its size is asked for.  QComboBox lays out
// the text of every entry whenever its size hint is invalidated (a change of
// style does that, and the editors restyle their fields often): tens of
// milliseconds per drop-down at a few thousand entries.  This one estimates
// every entry's width from its characters' advances, lays out only the few
// entries with the widest estimates (so its width may differ from a
// QComboBox's by the pixel or two of kerning), and keeps the result until
// the entries, the style or the font change.

#include <QComboBox>

namespace qlmw {

class ListCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit ListCombo(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  bool FitsContents() const;
  QSize Compute() const;
  void Forget();

  mutable QSize hint_;
};

}  // namespace qlmw
