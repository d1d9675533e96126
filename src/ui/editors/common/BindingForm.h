#pragma once
// Binds a page's widgets to binding rows by object name and keeps them in
// step with the project: it shows the values of the item on show, colours
// every control against the item's default, keeps the "def=" help text and
// help topic of each control, reads typed values back and stores them as
// undoable edits (while typing, or when the box is left, as the row says),
// applies the on-leaving bounds, and repaints whatever a project change
// (an edit, an undo, a redo) touched.  Rows of several families may share
// one form; each family has its own item on show.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/EditorModel.h"
#include "editors/FieldBinding.h"
#include "editors/ProjectChange.h"
#include "ui/editors/common/LoadingFlag.h"

class QLineEdit;
class QWidget;

namespace qlmw {

class BindingForm : public QObject {
  Q_OBJECT
 public:
  BindingForm(EditorModel& model, LoadingFlag& loading, QObject* parent = nullptr);

  // Binds every row whose control is found under root; rows without a
  // control are skipped.  Controls start in the never-filled colour.
  void Bind(QWidget* root, std::span<const FieldBinding> rows);

  // The list position of the item the family's rows show (0: none).
  void SetPosition(int family, int position);
  int Position(int family) const;

  // Fills every control of the family from the record (without storing)
  // and refreshes their states.
  void Show(int family);
  // Colours, "def=" texts and enables of every control of the family.
  void Refresh(int family);
  // Shows one control's value again from the record.
  void Redisplay(QWidget* w);

  // Stores a value for a row of the family's item as one edit; false when
  // no item is on show or the row does not store now.
  bool Store(const FieldBinding& row, const FieldValue& value);
  // Reads a bound control as the user left it and stores it (a file picker
  // that wrote its box).
  void UserEdited(QWidget* control) { OnUserEdit(control); }

  // An ID box: what is typed is committed when the box is left or Enter is
  // pressed; `commit` returns false when the ID was refused, and the box
  // then shows the stored ID again.
  void BindIdBox(QLineEdit* box, int family, std::function<bool(const QString&)> commit);

  QWidget* Control(std::string_view name) const;
  const FieldBinding* RowOf(const QWidget* w) const;
  std::vector<QWidget*> Controls(int family) const;

  // Repaints what the change touched on the family items on show.
  void OnProjectChanged(const ProjectChange& change);

  // The distance unit of a unit box (128 squares, 1 distance units).
  std::function<int(int unitBox)> UnitOf;
  // Told after a typed value was stored (specials follow the edit).
  std::function<void(const FieldBinding& row, QWidget* control)> AfterStore;
  // Asked before a user edit is stored; true when the editor stored it
  // itself (an edit that writes more than its field, as one step).
  std::function<bool(const FieldBinding& row, QWidget* control, const FieldValue& value)> StoreInstead;
  // Told after Show and Refresh of a family (specials of the family).
  std::function<void(int family)> AfterRefresh;
  // Shows a status text (icon code, bar, text): why a typed value was
  // clamped or refused, why a control is read-only, or that a text box is
  // full.
  std::function<void(const std::string& status)> Status;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    const FieldBinding* row;
    QPointer<QWidget> widget;
  };
  int Unit(const FieldBinding& row) const;
  void ShowValue(const Bound& b, const ItemRecord& rec);
  void OnUserEdit(QWidget* w);
  void OnLeft(QLineEdit* box);
  void SayStoreNote(const FieldBinding& row, QLineEdit* box);
  const ItemRecord* Item(int family) const;

  EditorModel& model_;
  LoadingFlag& loading_;
  std::vector<Bound> bound_;
  std::map<const QWidget*, std::size_t> index_;
  std::map<int, int> positions_;
  QWidget* storing_ = nullptr;  // the control whose edit is being stored
  std::map<const QLineEdit*, std::pair<int, std::function<bool(const QString&)>>> idBoxes_;
};

}  // namespace qlmw
