#pragma once
// The Weapons editor (`formMain`, editor code 1): the weapons and
// commanders lists, six pages of weapon values with their figures and the
// damage bar, and the three commander pages.  The framework does the lists,
// the values and undo; this window adds the layout and its specials.

#include <array>
#include <vector>

#include "editors/WeaponFieldTable.h"
#include "editors/WeaponUpgrades.h"
#include "ui/editors/common/EditorWindowBase.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace qlmw {

class ChartBar;
class FieldGrid;
class ClickableLabel;
class FilePicker;
class ReferencesPanel;

class WeaponsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  // What an upgrade pop-up (a ">" button) shows.
  enum class WeaponUpgrade { Type, ShotReload, SalvoReload, HitShort, HitLong, Firepower };

  explicit WeaponsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;

  // Selects and shows the custom weapon / commander at a list position.
  void SetCurWeapon(int position);
  void SetCurBrain(int position);
  int IndexCK() const { return 1; }

  // Commands of the buttons and menus, on the family of the shown tab.
  void AddSelectedDefault();
  void RemoveSelected();
  void DuplicateSelected();
  void ResetSelected();
  void DeleteAllWeapons();
  void DeleteAllCommanders();
  void ExportWeapons();
  void ApplyDataLine();

  // Distance unit of a box (0..4): 128 squares or 1 distance units.
  int DistanceUnit(int box) const { return units_[static_cast<std::size_t>(box)]; }
  void SetDistanceUnit(int box, int unit);
  // Factory Speeds choice (0..4) for the build time.
  void SetFactory(int index);
  // Entries of an upgrade pop-up.
  std::vector<UpgradeEntry> UpgradeEntries(WeaponUpgrade upgrade) const;

  ChartBar* damageBar() const { return damageBar_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void TabShown(int tab) override;

 private:
  void BuildPopups();
  QWidget* BuildEditPage();
  QWidget* BuildDesignPage();
  QWidget* BuildTargetPage();
  QWidget* BuildDamagePage();
  QWidget* BuildVisualsPage();
  QWidget* BuildMiscPage();
  QWidget* BuildBrainEditPage();
  QWidget* BuildBrainSpecsPage();
  void BuildMenus();
  ClickableLabel* UnitLabel(int box);
  void DistanceRow(FieldGrid& g, int row, std::string_view box, int unit, Width width = 60);
  QToolButton* UpButton(const char* name, WeaponUpgrade upgrade, const QString& tip);

  const ItemRecord* Weapon() const;
  const ItemRecord* Brain() const;

  // Specials of the weapon pages.
  void RefreshWeaponSpecials();
  void RefreshFigures();
  void RefreshDataLine();
  void ChooseSalvo(bool salvo);
  void ChooseAircraft(bool aircraft);
  // Specials of the commander pages.
  void RefreshBrainSpecials();

  void PopupUpgrades(QToolButton* button, WeaponUpgrade upgrade);
  void PopupUnits(int box, QWidget* anchor);
  void PopupFactory(QWidget* anchor);

  FamilyPane* weapons_ = nullptr;
  FamilyPane* brains_ = nullptr;
  std::array<int, kDistanceUnitBoxes> units_{128, 128, 128, 128, 128};
  int factoryIndex_ = 0;
  int factoryRate_ = 10;

  // The figures: build time, sensor coverage, VTOL time, shot ETA, shot
  // overkill, rate of fire, VTOL shots and turret rotation.
  std::array<QLineEdit*, 8> figures_{};
  std::array<QLineEdit*, kDistanceUnitBoxes> unitBoxes_{};
  // The file options and the rows of the files they choose.
  std::vector<std::pair<QRadioButton*, const FieldBinding*>> fileOptions_;
  QWidget* projectileCombo_ = nullptr;
  QWidget* autoEnable_ = nullptr;
  QLineEdit* salvoReload_ = nullptr;
  std::array<QLineEdit*, 3> cmdrCosts_{};  // cost, build points, weight
  QRadioButton* optSingle_ = nullptr;
  QRadioButton* optSalvo_ = nullptr;
  QRadioButton* optGround_ = nullptr;
  QRadioButton* optAircraft_ = nullptr;
  QRadioButton* optKinetic_ = nullptr;
  QRadioButton* optThermal_ = nullptr;
  std::array<ClickableLabel*, kDistanceUnitBoxes> unitLabels_{};
  ReferencesPanel* references_ = nullptr;
  ChartBar* damageBar_ = nullptr;
  QPlainTextEdit* dataLine_ = nullptr;
  QLineEdit* cmdrRange_ = nullptr;
  QLineEdit* cmdrFirepower_ = nullptr;
  QMenu* unitMenu_ = nullptr;
  QAction* unitSquares_ = nullptr;
  QAction* unitDistance_ = nullptr;
  int unitMenuBox_ = 0;
  QMenu* factoryMenu_ = nullptr;
  QMenu* upgradeMenu_ = nullptr;
  QAction* removeItemAction_ = nullptr;
};

}  // namespace qlmw
