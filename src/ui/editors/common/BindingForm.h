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
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/EditorModel.h"
#include "editors/FieldBinding.h"
#include "editors/ProjectChange.h"
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/LoadingFlag.h"

class QLineEdit;
class QWidget;

namespace qlmw {

// How wide a made control is: exactly, or at least (a drop-down that may
// grow with its entries).
struct Width {
  int Pixels = 60;
  bool Fixed = true;
  Width(int pixels) : Pixels(pixels) {}  // NOLINT: a plain number is a fixed width
  static Width AtLeast(int pixels) {
    Width w(pixels);
    w.Fixed = false;
    return w;
  }
  // As wide as its layout makes it.
  static Width Free() { return AtLeast(0); }
};

class BindingForm : public QObject {
  Q_OBJECT
 public:
  BindingForm(EditorModel& model, LoadingFlag& loading, QObject* parent = nullptr);

  // The rows this form shows.  Every row needs a control, made by Make or
  // given by Attach; Unmatched names the rows left without one.
  void Add(std::span<const FieldBinding> rows);
  // Makes the control of an added row under parent and binds it: a text
  // box, a check box with its caption, a drop-down of the row's entries or
  // of the items it picks, by the row's codec, named after the row.  Controls start in the
  // never-filled colour.  A name no added row has is an unmatched binding:
  // the control is made as a plain text box bound to nothing.
  QWidget* Make(std::string_view control, QWidget* parent, Width width = 60);
  // A file box of an added row with the drop-down of its files beside it
  // (named "cbo" + the box's name after its "txt"); choosing a file writes
  // the box, which stores it.
  FilePicker* MakeFile(std::string_view box, QWidget* parent, Width comboWidth, Width boxWidth);
  // Binds a control the editor made itself (an option button, the text box
  // of an editable drop-down) to the added row of that name.
  void Attach(QWidget* control, std::string_view name);
  // Adds the rows and binds those whose control is found under root by
  // object name.
  void Bind(QWidget* root, std::span<const FieldBinding> rows);
  // What is wrong between the added rows and the controls: a row without a
  // control, a control asked for by a name no row has.  Empty when every
  // binding is matched.
  std::vector<std::string> Unmatched() const;
  // Refills every file drop-down with the files FilesOf lists for its row.
  void FillFiles();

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
  // The added row of a control name; null when no added row has it.
  const FieldBinding* RowNamed(std::string_view control) const;
  const FieldBinding* RowOf(const QWidget* w) const;
  std::vector<QWidget*> Controls(int family) const;

  // Repaints what the change touched on the family items on show.
  void OnProjectChanged(const ProjectChange& change);

  // The files a file drop-down lists for its row's choice (filled when it
  // is made and by FillFiles).
  std::function<std::vector<PickerFile>(const FileChoice& choice)> FilesOf;
  // The editor's count of project changes: an item drop-down is filled
  // again only when it has moved on since the last fill.
  std::function<std::uint64_t()> Generation;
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
  void BindWidget(const FieldBinding& row, QWidget* w);
  int Unit(const FieldBinding& row) const;
  void ShowValue(const Bound& b, const ItemRecord& rec);
  void OnUserEdit(QWidget* w);
  void OnLeft(QLineEdit* box);
  void SayStoreNote(const FieldBinding& row, QLineEdit* box);
  const ItemRecord* Item(int family) const;

  EditorModel& model_;
  LoadingFlag& loading_;
  std::vector<std::span<const FieldBinding>> tables_;
  std::vector<std::string> strays_;  // controls asked for by names no row has
  std::vector<std::pair<const FieldBinding*, FilePicker*>> pickers_;
  std::vector<Bound> bound_;
  std::map<const QWidget*, std::size_t> index_;
  std::map<int, int> positions_;
  QWidget* storing_ = nullptr;  // the control whose edit is being stored
  std::map<const QLineEdit*, std::pair<int, std::function<bool(const QString&)>>> idBoxes_;
};

}  // namespace qlmw
