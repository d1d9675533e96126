#pragma once
// The Systems editor (`formRepair`, editor code 2): repair systems,
// construction systems, sensors and ECMs, one family at a time, chosen on
// a vertical strip of family tabs and crossed with the pages "General"
// (the default list), "Edit ->", "Settings" and "Advanced" (the project's
// default internal systems).  The framework does the lists, the values and
// undo; this window adds the layout, the default-system boxes and pickers,
// and its menus.

#include <array>
#include <map>
#include <vector>

#include "ui/editors/common/EditorWindowBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace qlmw {

class FilePicker;

class SystemsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  // Pages of the page strip.
  enum Page { kGeneral = 1, kEdit = 2, kSettings = 3, kAdvanced = 4 };

  explicit SystemsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;
  int IndexCK() const { return 2; }

  // Shows a page (0: the selected page tab) of a family (0: the selected
  // family tab; else 2 sensors, 3 ECMs, 4 repair, 5 construction).
  void ChangeTab(int page, int family = 0);
  int CurrentPage() const;
  int CurrentFamily() const;

  // Commands of the buttons and menus.
  void AddSelectedDefault(int family);
  void RemoveSelected(int family);
  void DeleteAll(int family);
  void ExportRepairs();

  QTabBar* familyTabs() const { return familyTabs_; }
  QTabBar* pageTabs() const { return pageTabs_; }
  // The "Advanced" picker of DefaultSystems entry 0 (sensor), 1 (ECM), 2 (repair).
  QComboBox* defaultPicker(int index) const { return pickers_[static_cast<std::size_t>(index)]; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  void OnActivated() override;
  // The family tab and page tab of the page holding the widget.
  void ShowPageOf(QWidget* widget) override;

 private:
  void BuildUi();
  QWidget* BuildEditPage(int family);
  QWidget* BuildSettingsPage(int family);
  QWidget* BuildAdvancedPage();
  void BuildMenus();
  QWidget* GfxRow(QWidget* parent, std::string_view box);

  // The family's "Default ... Type" box was clicked.
  void OnDefaultTypeClicked(int family, bool ticked);
  // Ticks the family's default-type box from the project.
  void ShowDefaultType(int family);
  // Fills, selects and colours the three "Advanced" pickers.
  void FillDefaultPickers();
  void OnPickerChosen(int index);

  FamilyPane* PaneOf(int family) const { return Pane(family); }
  int FamilyAt(int tab) const;
  int TabOf(int family) const;

  QTabBar* familyTabs_ = nullptr;
  QTabBar* pageTabs_ = nullptr;
  QStackedWidget* customStack_ = nullptr;
  QStackedWidget* pageStack_ = nullptr;
  QWidget* advanced_ = nullptr;
  QWidget* empty_ = nullptr;
  // Per family: the "General", "Edit ->" and "Settings" pages.
  std::map<int, std::array<QWidget*, 3>> pages_;
  std::map<int, QCheckBox*> defaultTypes_;
  std::array<QComboBox*, 3> pickers_{};
};

}  // namespace qlmw
