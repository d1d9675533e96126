#pragma once
// The Structures editor (`formStrucs`, editor code 5): structures on four
// tabs and map features on two.  The framework does the lists, the values
// and undo; this window adds the layout and its specials: the item
// drop-downs, the demolish structure's type list, the build time, the
// upgrade pop-ups, the sight range and the armour strip of the warheads
// chart.

#include <array>

#include "editors/StructureFigures.h"
#include "ui/editors/common/EditorWindowBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace qlmw {

class ChartBar;
class FilePicker;
class ReferencesPanel;

class StructuresEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit StructuresEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;
  int IndexCK() const { return 5; }

  // Selects and shows the custom structure / feature at a list position.
  void SetCurStructure(int position);
  void SetCurFeature(int position);

  // Commands on the family of the shown tab.
  void AddSelectedDefault();
  void RemoveSelected();
  void DuplicateSelected();
  void ResetSelected();
  void DeleteAllStructures();
  void ExportStructures();

  // The "Build Times" choice: 5, 10 or 15.
  void SetBuildRate(int rate);
  int BuildRate() const { return buildRate_; }
  // The one entry of the "Upgrades" pop-up of a ">" button.
  UpgradeEntry UpgradeEntryFor(StructureUpgradeField field);

  ChartBar* armourStrip() const { return strip_; }
  ReferencesPanel* references() const { return references_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;

 private:
  QWidget* BuildEditPage();
  QWidget* BuildConstructionPage();
  QWidget* BuildSystemsPage();
  QWidget* BuildFeaturePage();
  void BuildMenus();
  QToolButton* UpButton(const char* name, StructureUpgradeField field);

  const ItemRecord* Structure() const;
  const ItemRecord* Feature() const;

  // Specials of the structure pages, from the record on show.
  void RefreshStructureSpecials();
  void ShowTypeList(const ItemRecord& rec, int slot);
  void ShowTurret(const ItemRecord& rec, const ItemRecord& def);
  void RefillTurretPicker(int family);
  void RefreshBuildTime();
  // Edits of the item drop-downs.
  void OnTurretFamilyChosen(int family);
  void OnTurretChosen();

  FamilyPane* structures_ = nullptr;
  FamilyPane* features_ = nullptr;
  int buildRate_ = kDefaultBuildRate;
  StructureUpgradeMaxima upgrades_{};

  QLabel* typeCaption_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* turretFamily_ = nullptr;
  QComboBox* turret_ = nullptr;
  QLabel* sightRange_ = nullptr;
  QLineEdit* buildTime_ = nullptr;
  ReferencesPanel* references_ = nullptr;
  ChartBar* strip_ = nullptr;
  QMenu* buildMenu_ = nullptr;
  QMenu* upgradeMenu_ = nullptr;
};

}  // namespace qlmw
