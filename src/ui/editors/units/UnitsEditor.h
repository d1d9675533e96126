#pragma once
// The Units editor (`formUnits`, editor code 4): the unit template lists,
// the template's identity, its composition with the design totals, and the
// full stat sheet.  The framework does the lists, the bound boxes and
// undo; the core evaluates the design; this window lays them out and binds
// the composition drop-downs.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "editors/UnitComposition.h"
#include "ui/editors/common/EditorWindowBase.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qlmw {

class UnitsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit UnitsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;

  // Selects and shows the custom template at a list position.
  void SetCurUnit(int position);
  // List position of the selected custom row (0: none) and its slot.
  int getCurUnit(int& slot) const;
  int IndexCK() const { return 4; }
  // Brings the composition drop-downs up to date with the project (they
  // are refilled only when a change since their last fill may have changed
  // what they list) and shows the template's choices in them again.
  void LoadSystems();

  // Commands of the menus.
  void DuplicateSelected();
  void ResetSelected();
  void DeleteAllUnits();
  void ExportUnits();

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  void changeEvent(QEvent* e) override;
  void TabShown(int tab) override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildCompositionPage();
  QWidget* BuildSheetPage();
  void BuildMenus();

  const ItemRecord* Unit() const;
  // Shows the template's composition, colours and tags every drop-down
  // against the default and evaluates the design.
  void ShowComposition();
  // Fills the turret item drop-down for a turret family.
  void FillTurretItems(int turretFamily);
  void Evaluate();

  void OnTurretFamilyChosen(int index);
  void OnTurretChosen(int index);
  void OnComponentChosen(const CompositionPicker& picker, QComboBox* box, int index);

  FamilyPane* units_ = nullptr;
  QComboBox* turretFamily_ = nullptr;
  QComboBox* turretItem_ = nullptr;
  std::vector<std::pair<const CompositionPicker*, QComboBox*>> pickers_;
  std::vector<QLineEdit*> totals_;
  QPlainTextEdit* graphics_ = nullptr;
  QPlainTextEdit* sheet_ = nullptr;
  // Counts the reloads and the project changes not confined to a template:
  // the drop-downs filled at the same count still list what they would now.
  std::uint64_t componentChanges_ = 0;
};

}  // namespace qlmw
