#pragma once
// The Weapons editor (`formMain`, editor code 1): default and custom weapon
// lists, six pages of weapon values with their figures, the damage bar, and
// the three commander pages.

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <map>
#include <memory>

#include "editors/EditorModel.h"
#include "editors/FieldBinding.h"
#include "editors/WeaponFieldTable.h"
#include "editors/WeaponUpgrades.h"
#include "ui/editors/common/EditorEnv.h"
#include "ui/editors/common/EditorWindowBase.h"

class QCheckBox;
class QLabel;

namespace qlmw {

class ItemListView;
class FilePicker;
class ReferencesPanel;
class DamageBar;
class ClickableLabel;

class WeaponsEditor : public EditorWindowBase, public HelpInfoSource {
  Q_OBJECT
 public:
  explicit WeaponsEditor(EditorEnv env, QWidget* parent = nullptr);
  ~WeaponsEditor() override;

  // One-time set-up; a second call does nothing.
  void Initialize();
  // Refills the default weapons and commanders lists when the standard
  // changed since the last fill, or when forced.
  void LoadDefItems(bool force);
  // Refills the custom weapons list and reselects the selected position.
  void LoadItems();
  // The same for the custom commanders list.
  void LoadBrains();
  // Selects and shows the custom weapon at a list position (1..K).
  void SetCurWeapon(int position);
  // Selects and shows the custom commander at a list position; clears the
  // selection for a position outside 1..K.
  void SetCurBrain(int position);
  // List position of the selected custom row of family 1 or 6 and its slot.
  int getCurItem(int family, int& slot) const;
  // Shows a tab (1..10; -1 the selected tab).
  void ChangeTab(int tab);
  // Shows the weapon's values (position 0: the selected weapon).
  void ChangeWepnData(int position = 0, int tab = 0);
  // Sets the default tags and colours of every weapon control.
  void ChangeDef(int position = 0);
  // Shows a commander on the three commander pages.
  void ChangeCmdrData(int position = 0);
  // Help box answer for the focused control.
  void getHelpInfo(QString& section, int& topic, QString& defaultValue) const override;
  int IndexCK() const { return 1; }

  // Commands of the buttons and menus.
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

  EditorModel& model() { return *model_; }
  ItemListView* customWeapons() const { return customWeapons_; }
  ItemListView* defaultWeapons() const { return defaultWeapons_; }
  ItemListView* customBrains() const { return customBrains_; }
  ItemListView* defaultBrains() const { return defaultBrains_; }
  QTabWidget* tabs() const { return tabs_; }
  DamageBar* damageBar() const { return damageBar_; }
  int CurrentTab() const { return tabs_->currentIndex() + 1; }

 protected:
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Binding {
    const FieldBinding* binding;
    QWidget* widget;
  };

  // Fills the services the environment leaves empty with the core's own.
  void UseDefaultServices();
  void BuildUi();
  QWidget* BuildWeaponsPage();
  QWidget* BuildEditPage();
  QWidget* BuildDesignPage();
  QWidget* BuildTargetPage();
  QWidget* BuildDamagePage();
  QWidget* BuildVisualsPage();
  QWidget* BuildMiscPage();
  QWidget* BuildBrainsPage();
  QWidget* BuildBrainEditPage();
  QWidget* BuildBrainSpecsPage();
  void BuildMenus();

  QLineEdit* Box(const char* name, int width = 60);
  QCheckBox* Check(const char* name, const QString& caption);
  QComboBox* Choice(const char* name, WordList (*vocab)());
  QLineEdit* Figure(const char* name, int width = 80);
  ClickableLabel* UnitLabel(int box);
  QToolButton* UpButton(const char* name, const QString& tip);
  void Bind(QWidget* w);

  // The selected weapon / commander record and its default.
  ItemRecord* Weapon();
  ItemRecord* Brain();
  int WeaponPos() const;
  int BrainPos() const;
  const Binding* BindingOf(const QWidget* w) const;
  QWidget* Control(std::string_view name) const;

  // Value display and colours.
  void ShowField(const Binding& b, const ItemRecord& rec);
  void Recolour(const Binding& b);
  void RecolourWeaponSpecials();
  void RefreshFigures();
  void RefreshDataLine();
  void RefreshBlastEnables();
  void RefreshTypeDependents();
  void UpdateCustomRow(int family, int position);

  // Edits.
  void OnUserEdit(QWidget* w);
  void StoreNumber(const Binding& b, std::int32_t value);
  bool StoreText(const Binding& b, const std::string& text);
  void OnIdEdited(int family, QLineEdit* box);
  void OnBoxLeft(QLineEdit* box);
  void ChooseSalvo(bool salvo);
  void ChooseAircraft(bool aircraft);
  void OnCmdrWeaponChosen(int index);
  void OnCmdrFactoryClicked(bool ticked);
  void ShowCmdrWeaponFigures();
  void ShowFlow(const FlowResult& r);
  void PopupUpgrades(QToolButton* button);
  void PopupUnits(int box, QWidget* anchor);
  void PopupFactory(QWidget* anchor);

  EditorEnv env_;
  std::unique_ptr<EditorModel> model_;
  bool initialised_ = false;
  std::uint64_t lastStandard_ = 0;
  bool listsFilled_ = false;
  std::array<int, kDistanceUnitBoxes> units_{128, 128, 128, 128, 128};
  int factoryIndex_ = 0;
  int factoryRate_ = 10;

  std::vector<Binding> bindings_;
  std::map<const QWidget*, std::size_t> bindingIndex_;

  QTabWidget* tabs_ = nullptr;
  QStackedWidget* leftStack_ = nullptr;
  std::array<QWidget*, 11> pageContent_{};
  ItemListView* customWeapons_ = nullptr;
  ItemListView* defaultWeapons_ = nullptr;
  ItemListView* customBrains_ = nullptr;
  ItemListView* defaultBrains_ = nullptr;
  QCheckBox* infoCustomWeapons_ = nullptr;
  QCheckBox* infoDefaultWeapons_ = nullptr;
  QCheckBox* infoCustomBrains_ = nullptr;
  QCheckBox* infoDefaultBrains_ = nullptr;
  QPushButton* addWeapon_ = nullptr;
  QPushButton* removeWeapon_ = nullptr;
  QPushButton* addBrain_ = nullptr;
  QPushButton* removeBrain_ = nullptr;
  QLineEdit* idBox_ = nullptr;
  QLineEdit* cmdrIdBox_ = nullptr;
  QRadioButton* optSingle_ = nullptr;
  QRadioButton* optSalvo_ = nullptr;
  QRadioButton* optGround_ = nullptr;
  QRadioButton* optAircraft_ = nullptr;
  QRadioButton* optKinetic_ = nullptr;
  QRadioButton* optThermal_ = nullptr;
  std::array<ClickableLabel*, kDistanceUnitBoxes> unitLabels_{};
  QStackedWidget* turretStack_ = nullptr;
  QStackedWidget* explosionStack_ = nullptr;
  QStackedWidget* soundStack_ = nullptr;
  std::vector<FilePicker*> pickers_;
  ReferencesPanel* references_ = nullptr;
  DamageBar* damageBar_ = nullptr;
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
