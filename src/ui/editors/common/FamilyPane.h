#pragma once
// The two lists of one family in an editor: the standard's items (default
// list, with the sort options and the add and remove buttons) and the
// project's items (custom list), kept in step with the project, and the
// family commands with their questions: add, remove, duplicate, reset,
// rename and delete-all.  The editor places the two panels the pane makes.

#include <QObject>
#include <cstdint>
#include <functional>

#include "editors/EditorModel.h"
#include "editors/FamilyOutline.h"
#include "editors/ProjectChange.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qlmw {

class EditorWindowBase;
class ItemListView;

class FamilyPane : public QObject {
  Q_OBJECT
 public:
  FamilyPane(const FamilyOutline& outline, EditorWindowBase& editor);

  const FamilyOutline& outline() const { return outline_; }
  int Family() const { return outline_.Family; }

  // The caption, "Info" check, default list, sort options and the add and
  // remove buttons; and the caption, "Info" check and custom list.
  QWidget* DefaultPanel() const { return defaultPanel_; }
  QWidget* CustomPanel() const { return customPanel_; }
  ItemListView* defaultList() const { return defaultList_; }
  ItemListView* customList() const { return customList_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* removeButton() const { return remove_; }
  QCheckBox* defaultInfo() const { return defaultInfo_; }
  QCheckBox* customInfo() const { return customInfo_; }
  // The filter boxes above the two lists.
  QLineEdit* defaultFilter() const { return defaultFilter_; }
  QLineEdit* customFilter() const { return customFilter_; }

  // Shows the "Info" checks only while the debug functions are on.
  void SetInfoAllowed(bool allowed);
  // Refills the default list when the standard changed since the last
  // fill, or when forced.  Keys another row already has are reported and
  // left out.
  void LoadDefaults(bool force);
  // Refills the custom list from the project, keeping the selected item.
  void LoadCustom();

  // List position of the selected custom row (0: none) and its slot.
  int CurrentPosition() const;
  int CurrentSlot() const;
  // Selects the custom row of a position (0 or outside: none) and tells
  // the editor.
  void SetCurrent(int position);
  // Clears the custom list's filter when it hides the selected item (a new
  // item is always shown).
  void RevealCurrent();

  // The commands.  Each asks its question first, acts through the editor
  // model (one undo step), refreshes the lists, selects the item the
  // operation ends on and shows its status texts.
  void Add();
  void Remove();
  // Duplicate's result tells the position of the copy (Changed false: none).
  FlowResult Duplicate();
  void Reset();
  void DeleteAll();
  // "Internal ID:" committed; false when refused (with the refusal status).
  bool Rename(const QString& id);

  // Follows a project change (lists, marks, row texts).
  void OnProjectChanged(const ProjectChange& change);

  // Identity of the standard the default list shows.
  std::function<std::uint64_t()> StandardStamp;

 signals:
  // The selected custom item changed (0: none).
  void currentChanged(int position);

 private:
  void BuildPanels();
  QLineEdit* MakeFilter(QWidget* panel, ItemListView* list, std::string_view stem);
  void RefreshMarks();
  void Status(const FlowResult& r);
  void SelectAfterChange(int position);

  const FamilyOutline& outline_;
  EditorWindowBase& editor_;
  EditorModel& model_;
  QWidget* defaultPanel_ = nullptr;
  QWidget* customPanel_ = nullptr;
  ItemListView* defaultList_ = nullptr;
  ItemListView* customList_ = nullptr;
  QCheckBox* defaultInfo_ = nullptr;
  QCheckBox* customInfo_ = nullptr;
  QLineEdit* defaultFilter_ = nullptr;
  QLineEdit* customFilter_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  std::uint64_t lastStandard_ = 0;
  bool defaultsFilled_ = false;
  int shown_ = -1;  // the position last told to the editor
};

}  // namespace qlmw
