#pragma once
// The Functions editor's value grid: one 20-pixel row per value of the
// function on show, its label in a 120-pixel column and its value beside
// it (yellow where it differs from the default's), the row under the mouse
// marked, and an editor over a value cell when it is clicked: a text box
// for numbers and free text, a drop-down for yes/no and choices.  The
// function and its default are read from the window each time (the
// project's records move when items are added); a changed value goes back
// through Store.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "model/ItemRecord.h"

namespace qlmw {

class FunctionValueGrid : public QWidget {
  Q_OBJECT
 public:
  explicit FunctionValueGrid(QWidget* parent = nullptr);

  static constexpr int kRowHeight = 20;
  static constexpr int kLabelWidth = 120;
  static constexpr int kValueX = 125;

  // The function on show (nullptr: none) and its default.
  std::function<const ItemRecord*()> Current;
  std::function<ItemRecord()> Default;

  // Another function (or type) is on show: the selection and any open
  // editor go, the height follows the number of values.
  void Reset();
  // Paints the values again (after an undo, say); an open editor stays.
  void Redraw();

  // Selects a row (1..n) and opens its editor, as a click on its value does.
  bool OpenEditor(int row);
  void CloseEditor();
  int SelectedRow() const { return selected_; }
  int HoverRow() const { return hover_; }
  QLineEdit* textEditor() const { return text_; }
  QComboBox* choiceEditor() const { return choice_; }

  // What a row shows, as painted.
  QString ValueText(int row) const;
  QColor ValueColour(int row) const;
  QColor ValueBackground(int row) const;
  QColor LabelBackground(int row) const;
  int Rows() const;
  QRect ValueRect(int row) const;

  // A value typed or chosen (row 1..n, the text to store).
  std::function<void(int row, const std::string& value)> Store;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Resize();
  void StyleEditor();
  int RowAt(int y) const;

  int selected_ = 0;
  int hover_ = 0;
  bool filling_ = false;
  QLineEdit* text_;
  QComboBox* choice_;
};

}  // namespace qlmw
