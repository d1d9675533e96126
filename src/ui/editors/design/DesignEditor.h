#pragma once
// The Design editor (`formBody`, editor code 3): the chassis and
// propulsion lists, the chassis pages (identity, specifications with
// upgraded values, the speed table, the data line) and the propulsion
// pages (identity, mobility with the weakness and effectiveness bars,
// graphics per chassis).  The framework does the lists, the values and
// undo; this window adds the layout and its specials.

#include <array>
#include <vector>

#include "editors/ChassisUpgrades.h"
#include "editors/DesignFieldTable.h"
#include "projectfiles/FamilyExport.h"
#include "ui/editors/common/EditorWindowBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace qlmw {

class ChartBar;
class FilePicker;
class ReferencesPanel;
class SpeedChartView;

class DesignEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit DesignEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;

  int IndexCK() const { return 3; }

  // Commands of the buttons and menus, on the family of the shown tab.
  void AddSelectedDefault();
  void RemoveSelected();
  void DuplicateSelected();
  // "Duplicate" > "Current Chassis": the copy, then the offer to copy the
  // source chassis's propulsion graphics to it.
  void DuplicateChassis();
  void ResetSelected();
  void DeleteAllChassis();
  void DeleteAllPropulsions();
  void ExportChassis();
  void ExportPropulsions();

  // The upgrade class of the upgraded values ("Use Tank Upgrades" /
  // "Use Cyborg Upgrades").
  void SetUpgradeClass(UpgradeClass cls);
  UpgradeClass CurrentUpgradeClass() const { return upgradeClass_; }

  // "Add GFX" and "Remove GFX" (the latter asks first).
  void AddGfx();
  void RemoveGfx();
  // Selects a row of the graphics list (0-based; -1 none) as a click does.
  void SelectGfxRow(int row);
  // The triple of the selected graphics row (1-based; 0 none).
  int SelectedGfxTriple() const;
  // The chassis ID of the selected graphics row.
  QString R_e_f_BodyName() const;

  ChartBar* weaknessBar() const { return weakness_; }
  ChartBar* effectivenessBar() const { return effectiveness_; }
  SpeedChartView* speedChart() const { return chart_; }
  QListWidget* gfxList() const { return gfxList_; }
  QWidget* gfxPanel() const { return gfxPanel_; }
  QCheckBox* weightLock() const { return lock_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void TabShown(int tab) override;

 private:
  void BuildPopups();
  QWidget* BuildChassisEditPage();
  QWidget* BuildSpecsPage();
  QWidget* BuildSpeedPage();
  QWidget* BuildChassisMiscPage();
  QWidget* BuildPropEditPage();
  QWidget* BuildMobilityPage();
  QWidget* BuildGraphicsPage();
  void BuildMenus();
  QWidget* SegmentRow(QWidget* parent, const char* side, FilePicker*& picker);
  QToolButton* UpgradeButton(QWidget* parent, const char* name);

  const ItemRecord* Body() const;
  const ItemRecord* Prop() const;

  bool StoreWeight(std::int32_t weight);
  void RefreshChassisSpecials();
  void RefreshSpeedChart();
  void RefreshDataLine();
  void RefreshPropSpecials();
  void RefreshDurability();
  void FillGfxList();
  void ShowGfxPanel();
  void OnGfxChassisChosen(int index);
  void CommitSegment(bool left);
  void PopupUpgradeClass(QToolButton* anchor);

  FamilyPane* bodies_ = nullptr;
  FamilyPane* props_ = nullptr;
  UpgradeClass upgradeClass_ = UpgradeClass::Tanks;
  QString comparisonKey_;

  QCheckBox* lock_ = nullptr;
  // The raw speed and the upgraded engine, kinetic, thermal and durability.
  std::array<QLineEdit*, 5> specFigures_{};
  QLineEdit* loadRating_ = nullptr;
  QLineEdit* speedRating_ = nullptr;
  ReferencesPanel* bodyRefs_ = nullptr;
  ReferencesPanel* propRefs_ = nullptr;
  QComboBox* comparison_ = nullptr;
  SpeedChartView* chart_ = nullptr;
  QLineEdit* dataLine_ = nullptr;
  ChartBar* weakness_ = nullptr;
  ChartBar* effectiveness_ = nullptr;
  QLineEdit* avgDurability_ = nullptr;
  QLineEdit* overallDurability_ = nullptr;
  QListWidget* gfxList_ = nullptr;
  QWidget* gfxPanel_ = nullptr;
  QComboBox* gfxChassis_ = nullptr;
  FilePicker* leftPicker_ = nullptr;
  FilePicker* rightPicker_ = nullptr;
  QMenu* classMenu_ = nullptr;
  QAction* useTanks_ = nullptr;
  QAction* useCyborgs_ = nullptr;
  QMenu* speedRatings_ = nullptr;
  QMenu* loadRatings_ = nullptr;
  int purgedProp_ = 0;  // the propulsion position last shown (its empty graphics purged)
};

}  // namespace qlmw
