#pragma once
// The Weapons editor (`formMain`, editor code 1): the weapons and
// commanders lists, six pages of weapon values with their figures and the
// damage bar, and the three commander pages.  The framework does the lists,
// the values and undo; this window adds the layout and its specials.

#include <QTabWidget>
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
class ClickableLabel;
class FilePicker;
class ItemListView;
class ReferencesPanel;

class WeaponsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit WeaponsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;

  // Selects and shows the custom weapon / commander at a list position.
  void SetCurWeapon(int position);
  void SetCurBrain(int position);
  // List position of the selected custom row of family 1 or 6 and its slot.
  int getCurItem(int family, int& slot) const;
  // Shows a tab (1..10; -1 the selected tab).
  void ChangeTab(int tab);
  int CurrentTab() const { return tabs_->currentIndex() + 1; }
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
  // Entries of an upgrade pop-up by its button's object name.
  std::vector<UpgradeEntry> UpgradeEntries(const QString& button) const;

  ItemListView* customWeapons() const;
  ItemListView* defaultWeapons() const;
  ItemListView* customBrains() const;
  ItemListView* defaultBrains() const;
  QTabWidget* tabs() const { return tabs_; }
  ChartBar* damageBar() const { return damageBar_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  QWidget* BuildEditPage();
  QWidget* BuildDesignPage();
  QWidget* BuildTargetPage();
  QWidget* BuildDamagePage();
  QWidget* BuildVisualsPage();
  QWidget* BuildMiscPage();
  QWidget* BuildBrainEditPage();
  QWidget* BuildBrainSpecsPage();
  void BuildMenus();
  // The graphics and sound drop-downs from the standard's lists.
  void FillPickers();
  QWidget* FileRow(QWidget* parent, const char* box, const QString& caption);
  ClickableLabel* UnitLabel(int box);
  QToolButton* UpButton(const char* name, const QString& tip);

  const ItemRecord* Weapon() const;
  const ItemRecord* Brain() const;
  FamilyPane* ShownPane() const;

  // Specials of the weapon pages.
  void RefreshWeaponSpecials();
  void RefreshFigures();
  void RefreshDataLine();
  void ChooseSalvo(bool salvo);
  void ChooseAircraft(bool aircraft);
  // Specials of the commander pages.
  void RefreshBrainSpecials();
  void OnCmdrWeaponChosen(int index);
  bool OnCmdrFactoryClicked(bool ticked);

  void PopupUpgrades(QToolButton* button);
  void PopupUnits(int box, QWidget* anchor);
  void PopupFactory(QWidget* anchor);

  FamilyPane* weapons_ = nullptr;
  FamilyPane* brains_ = nullptr;
  std::array<int, kDistanceUnitBoxes> units_{128, 128, 128, 128, 128};
  int factoryIndex_ = 0;
  int factoryRate_ = 10;

  QTabWidget* tabs_ = nullptr;
  QStackedWidget* leftStack_ = nullptr;
  std::array<QWidget*, 11> pageContent_{};
  QLineEdit* idBox_ = nullptr;
  QLineEdit* cmdrIdBox_ = nullptr;
  QRadioButton* optSingle_ = nullptr;
  QRadioButton* optSalvo_ = nullptr;
  QRadioButton* optGround_ = nullptr;
  QRadioButton* optAircraft_ = nullptr;
  QRadioButton* optKinetic_ = nullptr;
  QRadioButton* optThermal_ = nullptr;
  std::array<ClickableLabel*, kDistanceUnitBoxes> unitLabels_{};
  std::vector<FilePicker*> pickers_;
  ReferencesPanel* references_ = nullptr;
  ChartBar* damageBar_ = nullptr;
  QPlainTextEdit* dataLine_ = nullptr;
  QComboBox* cmdrWeapon_ = nullptr;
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
