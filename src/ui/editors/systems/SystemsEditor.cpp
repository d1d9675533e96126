/*
 * Builds the Systems editor window: a vertical tab bar picks one of four system families (repair,
 * truck, sensor, ECM), a stack shows that family's item list, and a page tab bar (General, Edit
 * ->, Settings, Advanced) drives a second stack of pages. The constructor registers every family
 * and its field rows with the form before the pages are laid out from those rows. ChangeTab is the
 * one place that brings both tab bars and both stacks into step; the tab signals and most commands
 * end by calling it, with 0 meaning "keep the current one". The default-type check boxes and the
 * Advanced page's pickers both edit the project's default systems, and OnProjectChanged refreshes
 * both.
 */
#include "ui/editors/systems/SystemsEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <iterator>

#include "base/Log.h"
#include "editors/BindingRows.h"
#include "editors/SystemDefaults.h"
#include "editors/SystemFieldTable.h"
#include "model/Family.h"
#include "model/SystemFields.h"
#include "projectfiles/FamilyExport.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/ListCombo.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using formwidgets::Box;
using formwidgets::Named;
using namespace binding_row;

// Family codes of the four system families; they key Pane(), pages_ and defaultTypes_.
constexpr int kSensors = 2;
constexpr int kEcms = 3;
constexpr int kRepairs = 4;
constexpr int kTrucks = 5;

// The family tabs, top to bottom: family, key, tool tip, help topic.
struct FamilyTab {
  int family;
  const char* key;
  const char* tip;
  int topic;
};
// Array order is tab order: FamilyAt and TabOf map tab index to family through it, and the first
// entry is the family shown at start-up.
constexpr FamilyTab kFamilyTabs[] = {{kRepairs, "Repair", "Repair Turrets/Systems", 11},
                                     {kTrucks, "Truck", "Construction Turrets (Trucks)", 12},
                                     {kSensors, "Sensor", "Sensor Turrets/Systems", 13},
                                     {kEcms, "ECM", "ECM Turrets/Systems", 14}};
// Indexed by page minus one, so General is entry 0 and Advanced entry 3.
constexpr int kPageTopics[] = {21, 22, 23, 24};

QString Stem(int family) {
  const std::string_view s = SystemFieldTable::Stem(family);
  // The explicit size lets the stem come from a view that need not end in a null character.
  return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

// "txt" + "Sensor" + "Range".
QString Name(const char* prefix, int family, const char* rest) {
  return QString::fromLatin1(prefix) + Stem(family) + QString::fromLatin1(rest);
}

// The control of the family's row that writes the field; empty when none.
std::string_view ControlOf(int family, const FieldRef& field) {
  // The first row whose field matches wins; a family with no such row gives an empty view, which
  // the Edit page uses to leave out the type row.
  for (const FieldBinding& row : SystemFieldTable::Rows(family))
    if (row.Field == field) return row.Control;
  return {};
}

// A value box of the "Settings" page, its figure centred.
QLineEdit* Amount(QWidget* parent, const QString& name) {
  auto* box = Box(parent, name, 80);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// The pages of this editor are spaced wider than the others.
QGridLayout* Grid(QWidget* w) { return formwidgets::Grid(w, 8, 6); }

// Trucks get nullptr, so no default-type box is built for them and defaultTypes_ never holds a
// truck entry.
const char* DefaultTypeCaption(int family) {
  switch (family) {
    case kRepairs: return "Default Repair Type";
    case kSensors: return "Default Sensor Type";
    case kEcms: return "Default ECM Type";
    default: return nullptr;
  }
}

}  // namespace

// Each family is added and its rows registered before BuildUi, which asks Pane(family) for panels
// and lays out rows by control name.
SystemsEditor::SystemsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formRepair"), QStringLiteral("Systems Editor"));
  for (const FamilyTab& t : kFamilyTabs) {
    AddFamily(*SystemFieldTable::Outline(t.family));
    form().Add(SystemFieldTable::Rows(t.family));
  }
  BuildUi();
  BuildMenus();
  // The default-type box is not a field-table row, so after each refresh of a family it is set
  // again from the project data.
  form().AfterRefresh = [this](int family) { ShowDefaultType(family); };
}

// ---------------------------------------------------------------- building

void SystemsEditor::BuildUi() {
  auto* central = new QWidget(this);
  auto* h = new QHBoxLayout(central);

  familyTabs_ = Named(central, QStringLiteral("tabFamily"), new QTabBar);
  familyTabs_->setShape(QTabBar::RoundedWest);
  familyTabs_->setIconSize(QSize(24, 24));
  familyTabs_->setExpanding(false);
  for (const FamilyTab& t : kFamilyTabs) {
    // The tabs show only icons; the tab data holds the family key, which ChangeTab copies onto the
    // first page tab.
    const int i = familyTabs_->addTab(FamilyIcon(t.family), QString());
    familyTabs_->setTabToolTip(i, QString::fromLatin1(t.tip));
    familyTabs_->setTabData(i, QString::fromLatin1(t.key));
  }
  h->addWidget(familyTabs_, 0, Qt::AlignTop);

  customStack_ = new QStackedWidget(central);
  customStack_->setFixedWidth(230);
  // One custom list panel per family, added in kFamilyTabs order.
  for (const FamilyTab& t : kFamilyTabs) customStack_->addWidget(Pane(t.family)->CustomPanel());
  h->addWidget(customStack_);

  auto* right = new QVBoxLayout;
  pageTabs_ = Named(central, QStringLiteral("tabPage"), new QTabBar);
  pageTabs_->setExpanding(false);
  for (const char* caption : {"General", "Edit ->", "Settings", "Advanced"}) pageTabs_->addTab(QString::fromLatin1(caption));
  // Seeds the first page tab with the first family's key; ChangeTab rewrites it whenever the
  // family changes.
  pageTabs_->setTabData(0, QStringLiteral("Repair"));
  right->addWidget(pageTabs_);
  pageStack_ = new QStackedWidget(central);
  pageStack_->setObjectName(QStringLiteral("stkPages"));
  // Controls without a help topic of their own explain their page.
  auto holder = [this](QWidget* page, int topic) {
    auto* w = new QWidget(pageStack_);
    w->setProperty("helpTopic", topic);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(page);
    v->addStretch();
    pageStack_->addWidget(w);
    return w;
  };
  // Each family keeps three wrapped pages, General, Edit and Settings, indexed by page minus one;
  // the Advanced page is shared by all families.
  for (const FamilyTab& t : kFamilyTabs) {
    pages_[t.family] = {holder(Pane(t.family)->DefaultPanel(), kPageTopics[0]),
                        holder(BuildEditPage(t.family), kPageTopics[1]),
                        holder(BuildSettingsPage(t.family), kPageTopics[2])};
  }
  advanced_ = holder(BuildAdvancedPage(), kPageTopics[3]);
  // Shown in place of a page that needs a selected item when none is selected; it carries help
  // topic 0.
  empty_ = holder(new QWidget, 0);
  right->addWidget(pageStack_, 1);
  h->addLayout(right, 1);
  setCentralWidget(central);

  // ChangeTab(0, 0) keeps the tabs the user just picked and only syncs the stacks; ChangeTab
  // blocks these signals when it moves a tab itself.
  connect(familyTabs_, &QTabBar::currentChanged, this, [this](int i) {
    // currentChanged reports -1 when the bar has no current tab, which must not index the table.
    if (i >= 0) familyTabs_->setProperty("helpTopic", kFamilyTabs[i].topic);
    ChangeTab(0, 0);
  });
  connect(pageTabs_, &QTabBar::currentChanged, this, [this](int i) {
    if (i >= 0) pageTabs_->setProperty("helpTopic", kPageTopics[i]);
    ChangeTab(0, 0);
  });
  familyTabs_->setProperty("helpTopic", kFamilyTabs[0].topic);
  pageTabs_->setProperty("helpTopic", kPageTopics[0]);
}

QWidget* SystemsEditor::BuildEditPage(int family) {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page, 8, 6);
  g->addWidget(new QLabel(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, Name("txt", family, "ID"), Pane(family), 101, 280), 0, 1, 1, 2);
  // The name row spans two columns at width 280.
  g.Row(1, 0, ControlOf(family, kName), 280, 2);
  int row = 2;
  // Only a family whose table has a kind row gets the type drop-down; otherwise row stays 2 and
  // the check group moves up one row.
  if (const std::string_view type = ControlOf(family, Parm(system_parm::kKind)); !type.empty())
    g.Row(row++, 0, type, Width::AtLeast(180), 1, Qt::AlignLeft);
  auto* checks = new QGroupBox(page);
  FieldGrid c(form(), checks, 8, 6);
  // Column 0 holds the three tech flags; column 1 holds excluded, auto-enable and designable, with
  // the default-type box under them in row 3.
  c.Check(0, 0, ControlOf(family, Flag(kFlagTechOne)));
  c.Check(1, 0, ControlOf(family, Flag(kFlagTechTwo)));
  c.Check(2, 0, ControlOf(family, Flag(kFlagTechThree)));
  c.Check(0, 1, ControlOf(family, kExcluded));
  c.Check(1, 1, ControlOf(family, kAutoEnable));
  c.Check(2, 1, ControlOf(family, Flag(kFlagDesignable)));
  if (const char* caption = DefaultTypeCaption(family)) {
    auto* box = Named(checks, Name("chk", family, "DefaultType"), new QCheckBox(QString::fromLatin1(caption)));
    defaultTypes_[family] = box;
    box->setProperty("helpTopic", 117);
    // clicked fires only on user action, so setChecked calls in ShowDefaultType do not reach the
    // handler.
    connect(box, &QCheckBox::clicked, this, [this, family](bool ticked) { OnDefaultTypeClicked(family, ticked); });
    c->addWidget(box, 3, 1);
  }
  c->setColumnStretch(2, 1);
  g->addWidget(checks, row, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

// A model file: its caption above the drop-down, "GFX File:" and the box.
QWidget* SystemsEditor::GfxRow(QWidget* parent, std::string_view box) {
  auto* w = new QWidget(parent);
  FieldGrid g(form(), w, 8, 6);
  g->setContentsMargins(0, 0, 0, 0);
  // The caption spans three columns above the file row.
  g.Caption(0, 0, box, {}, 3);
  g.File(1, 0, box, 220, 180);
  g->setColumnStretch(3, 1);
  return w;
}

QWidget* SystemsEditor::BuildSettingsPage(int family) {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* figures = new QGroupBox(page);
  FieldGrid g(form(), figures, 8, 6);
  // Every number of the family, in the order of its table.
  int row = 0;
  // Only parameter fields not coded as choices get a centred box, one row each; row advances only
  // on a match, so rows stay packed.
  for (const FieldBinding& b : SystemFieldTable::Rows(family))
    if (b.Field.Part == FieldPart::Parm && b.Kind != Codec::Choice)
      qobject_cast<QLineEdit*>(g.Row(row++, 0, b.Control, 80))->setAlignment(Qt::AlignCenter);
  if (family == kSensors) {
    // Shown for the layout; the sensor records carry no such values.
    row = 0;
    for (const auto& [caption, stem] : {std::pair{"Resolution:", "Resolution"}, std::pair{"Detection:", "Detection"}}) {
      g->addWidget(new QLabel(QString::fromLatin1(caption), figures), row, 3);
      auto* box = Amount(figures, Name("txt", family, stem));
      box->setReadOnly(true);
      box->setFocusPolicy(Qt::NoFocus);
      SetFieldState(box, FieldState::NotApplicable);
      g->addWidget(box, row, 4);
      ++row;
    }
  }
  // Column 2 is the gap between the two columns of boxes.
  g->setColumnMinimumWidth(2, 24);
  g->setColumnStretch(5, 1);
  v->addWidget(figures);
  auto* models = new QGroupBox(page);
  auto* m = new QVBoxLayout(models);
  m->addWidget(GfxRow(models, ControlOf(family, Stri(system_stri::kMountModel))));
  m->addWidget(GfxRow(models, ControlOf(family, Stri(system_stri::kModel))));
  v->addWidget(models);
  return page;
}

QWidget* SystemsEditor::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  auto* text = new QLabel(
      QStringLiteral("When the player designs a new Quarsel unit mid-game, these internal systems will be assigned "
                     "to it automatically."),
      page);
  text->setWordWrap(true);
  g->addWidget(text, 0, 0, 1, 3);
  // Index i of these arrays and of pickers_ is the default-system index handed to OnPickerChosen;
  // SystemDefaults::FamilyOf(i) gives its family.
  const char* captions[] = {"Default Sensor:", "Default ECM:", "Default Repair:"};
  const char* names[] = {"cboDefaultSensor", "cboDefaultECM", "cboDefaultRepair"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QString::fromLatin1(captions[i]), page), i + 1, 0);
    auto* picker = Named(page, QString::fromLatin1(names[i]), new ListCombo);
    picker->setMinimumWidth(300);
    // Marked as never filled until FillDefaultPickers sets each picker's state.
    SetFieldState(picker, FieldState::NeverFilled);
    // activated fires only on a user choice, not when FillDefaultPickers selects an item.
    connect(picker, QOverload<int>::of(&QComboBox::activated), this, [this, i] { OnPickerChosen(i); });
    pickers_[static_cast<std::size_t>(i)] = picker;
    g->addWidget(picker, i + 1, 1, Qt::AlignLeft);
  }
  g->setColumnStretch(2, 1);
  return page;
}

void SystemsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  AddMasterCommand(begin, QStringLiteral("New &Project"), env().newProject);
  const std::pair<const char*, int> resets[] = {
      {"New &Repairs", kRepairs}, {"New &Trucks", kTrucks}, {"New &Sensors", kSensors}, {"New &ECMs", kEcms}};
  for (const auto& [text, family] : resets) {
    // Each "Begin New" family entry clears only that family through DeleteAll.
    QAction* a = AddCommand(begin, QString::fromLatin1(text), [this, f = family] { DeleteAll(f); });
    a->setObjectName(Name("mnuNew", family, ""));
  }
  AddProjectCommands(file);
  AddCommand(file, QStringLiteral("&Export Repairs..."), &SystemsEditor::ExportRepairs)
      ->setObjectName(QStringLiteral("mnuExportRepairs"));
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
}

// ---------------------------------------------------------------- lifecycle

void SystemsEditor::Initialize() {
  // A second call does nothing once the base class has marked the window initialized.
  if (IsInitialized()) return;
  // Repairs is tab 0, so at start only the page tab may move, to General.
  ChangeTab(kGeneral, kRepairs);
  adjustSize();
  // The window keeps its size hint but is never smaller than 860 by 470.
  setFixedSize(sizeHint().expandedTo(QSize(860, 470)));
  EditorWindowBase::Initialize();
}

// The log keeps this editor's old name for its activation line.
void SystemsEditor::OnActivated() { LogLine("- Repairs Editor now active"); }

void SystemsEditor::Reload() {
  EditorWindowBase::Reload();
  ChangeTab(0, 0);
}

int SystemsEditor::FamilyAt(int tab) const {
  // An index outside the table, such as -1 from a bar with no current tab, falls back to Repairs.
  if (tab < 0 || tab >= static_cast<int>(std::size(kFamilyTabs))) return kRepairs;
  return kFamilyTabs[tab].family;
}

int SystemsEditor::TabOf(int family) const {
  for (int i = 0; i < static_cast<int>(std::size(kFamilyTabs)); ++i)
    if (kFamilyTabs[i].family == family) return i;
  // -1 for an unknown family, which makes ChangeTab leave the family tab alone.
  return -1;
}

// Pages are numbered from 1, matching the page - 1 indexing in ChangeTab; with no current tab this
// gives 0.
int SystemsEditor::CurrentPage() const { return pageTabs_->currentIndex() + 1; }
int SystemsEditor::CurrentFamily() const { return FamilyAt(familyTabs_->currentIndex()); }

// Example: ChangeTab(3, kEcms) with Repairs shown moves the family tab to 3 and the page tab to
// index 2 (Settings); if the ECM list has position 0, empty_ is shown instead.
void SystemsEditor::ChangeTab(int page, int family) {
  if (family != 0 && TabOf(family) >= 0 && TabOf(family) != familyTabs_->currentIndex()) {
    // Blocking keeps currentChanged from re-entering ChangeTab, so the help topic the blocked
    // lambda would set is set here.
    QSignalBlocker block(familyTabs_);
    familyTabs_->setCurrentIndex(TabOf(family));
    familyTabs_->setProperty("helpTopic", kFamilyTabs[TabOf(family)].topic);
  }
  if (page >= kGeneral && page <= kAdvanced && page != CurrentPage()) {
    QSignalBlocker block(pageTabs_);
    pageTabs_->setCurrentIndex(page - 1);
    pageTabs_->setProperty("helpTopic", kPageTopics[page - 1]);
  }
  // Reread from the bars so the rest follows what is actually shown, including when both arguments
  // were 0 or out of range.
  family = CurrentFamily();
  page = CurrentPage();
  FamilyPane* pane = Pane(family);
  customStack_->setCurrentWidget(pane->CustomPanel());
  pageTabs_->setTabIcon(0, FamilyIcon(family));
  pageTabs_->setTabData(0, familyTabs_->tabData(familyTabs_->currentIndex()));
  if (page == kAdvanced) {
    // The pickers are refilled each time Advanced is shown, since edits on other pages may have
    // changed the lists.
    FillDefaultPickers();
    pageStack_->setCurrentWidget(advanced_);
    return;
  }
  // "Edit ->" and "Settings" show only while an item of the family is selected.
  const bool shown = page == kGeneral || pane->CurrentPosition() > 0;
  pageStack_->setCurrentWidget(shown ? pages_[family][static_cast<std::size_t>(page - 1)] : empty_);
}

void SystemsEditor::ShowPageOf(QWidget* widget) {
  for (const auto& [family, pages] : pages_) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // The stored pages are the wrappers, so isAncestorOf also matches any control inside them; a
      // widget on the Advanced page matches nothing and leaves the tabs as they are.
      if (pages[i] == widget || pages[i]->isAncestorOf(widget)) {
        ChangeTab(static_cast<int>(i) + 1, family);
        return;
      }
    }
  }
}

// ---------------------------------------------------------------- showing

void SystemsEditor::ShowItem(int family) {
  ShowItemLogged(family, "formRepair.ChangeData_" + std::string(SystemFieldTable::Stem(family)),
                 std::string(SystemFieldTable::Outline(family)->ItemWord));
  // A family that is not on show only gets its data shown; the stacks are re-synced only for the
  // current family.
  if (family == CurrentFamily()) ChangeTab(0, 0);
}

void SystemsEditor::ShowDefaultType(int family) {
  auto it = defaultTypes_.find(family);
  if (it == defaultTypes_.end()) return;
  // A null record, when nothing is selected, leaves the box unticked.
  const ItemRecord* rec = model().ItemAt(family, form().Position(family));
  LoadingGuard guard(loading());
  it->second->setChecked(rec && SystemDefaults::IsDefault(env().project->Data, family, rec->ID));
}

void SystemsEditor::OnDefaultTypeClicked(int family, bool ticked) {
  // Ignores clicks while the editor is loading.
  if (IsLoading()) return;
  const ItemRecord* rec = model().ItemAt(family, Pane(family)->CurrentPosition());
  if (!rec) return;
  // An empty result means the record cannot be a default, so the box is unticked again under the
  // guard with a beep.
  const auto value = SystemDefaults::TickedValue(*rec, ticked);
  if (!value) {
    // Only an internal system can be a default.
    QApplication::beep();
    LoadingGuard guard(loading());
    defaultTypes_[family]->setChecked(false);
    return;
  }
  // The family is turned into its default-system index, the same index the Advanced pickers use.
  model().SetDefaultSystem(SystemDefaults::IndexOf(family), *value);
}

void SystemsEditor::FillDefaultPickers() {
  LoadingGuard guard(loading());
  const DataSet& data = env().project->Data;
  for (int i = 0; i < 3; ++i) {
    QComboBox* picker = pickers_[static_cast<std::size_t>(i)];
    const int family = SystemDefaults::FamilyOf(i);
    // Internal systems only, headed by the null item's ID.
    FillItemPicker(picker, data, family, 2 | 8);
    // Selects the project's current default for this index by its ID.
    SelectItemByID(picker, family, data.DefaultSystems[static_cast<std::size_t>(i)]);
    SetFieldState(picker, SystemDefaults::PickerState(data, *env().defaults, i));
    // The tag records the framework's default ID for this index, prefixed "def=".
    picker->setProperty("tag", QStringLiteral("def=") +
                                   ui::FromCp1252(env().defaults->DefaultSystems[static_cast<std::size_t>(i)]));
  }
}

void SystemsEditor::OnPickerChosen(int index) {
  if (IsLoading()) return;
  QComboBox* picker = pickers_[static_cast<std::size_t>(index)];
  const std::string key = ui::ToCp1252(picker->currentData().toString());
  // The first two characters of the item data are dropped to get the ID; data of two characters or
  // fewer clears the default.
  model().SetDefaultSystem(index, key.size() > 2 ? key.substr(2) : std::string());
}

void SystemsEditor::OnProjectChanged(const ProjectChange& change) {
  // Only these scopes can change what the default boxes and pickers show; any other change returns
  // at once.
  if (change.Scope != ChangeScope::DefaultSystems && change.Scope != ChangeScope::Whole &&
      change.Scope != ChangeScope::List)
    return;
  for (const auto& entry : defaultTypes_) ShowDefaultType(entry.first);
  // Hidden pickers are skipped, since ChangeTab refills them on entering Advanced.
  if (CurrentPage() == kAdvanced) FillDefaultPickers();
}

// ---------------------------------------------------------------- commands

void SystemsEditor::AddSelectedDefault(int family) {
  // A family with no pane is ignored.
  if (FamilyPane* pane = Pane(family)) pane->Add();
}

void SystemsEditor::RemoveSelected(int family) {
  FamilyPane* pane = Pane(family);
  if (!pane) return;
  // The loading state is read before Remove; focus moves to the page tabs only for a removal made
  // outside loading.
  const bool loading = IsLoading();
  pane->Remove();
  if (!loading) pageTabs_->setFocus();
}

void SystemsEditor::DeleteAll(int family) {
  FamilyPane* pane = Pane(family);
  if (!pane) return;
  pane->DeleteAll();
  // With the shown family emptied, nothing is left selected, so the General page is shown; for
  // another family the current page is kept.
  if (family == CurrentFamily()) ChangeTab(kGeneral);
  else ChangeTab(0, 0);
}

// Whatever family is on show, the file holds the listed repair systems.
void SystemsEditor::ExportRepairs() {
  ExportFamilyAs(ExportFamily::Repairs, QStringLiteral("Export Repairs"), "QLMW Binary Data (*.wew)|*.wew|",
                 "1|Exported Repairs data to disk");
}

}  // namespace qlmw
