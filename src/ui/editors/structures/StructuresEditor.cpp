/*
 * The Structures editor window for two item families, structures (family 7) and features (family
 * 14), whose plain fields the framework binds from the field tables while this code adds the
 * pieces it cannot bind. The constructor registers both families, builds the tabbed pages and the
 * menus, then hooks AfterRefresh so each structure refresh also redraws the specials: the type
 * list, the turret pickers, the build time, the sight range and the armour chart row. The turret
 * pickers bypass the bound form and write one "Turret" edit only once a turret is picked. The
 * build time depends on a builder rate that SetBuildRate keeps in step with the checked entry of
 * the build menu, and Initialize sets it before the first show.
 */
#include "ui/editors/structures/StructuresEditor.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/StructureFieldTable.h"
#include "model/EffectiveTables.h"
#include "model/StructureFields.h"
#include "model/Vocabulary.h"
#include "projectfiles/FamilyExport.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/ChartBar.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/ListCombo.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/ReferencesPanel.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using namespace formwidgets;

// Family codes as the model, the import command and the AfterRefresh hook use them.
constexpr int kStructures = 7;
constexpr int kFeatures = 14;
constexpr int kTurretPickerOptions = 1;  // turret systems only
namespace sp = structure_parm;
namespace ss = structure_stri;

// Maps agreement with the default record onto a field state: Default when equal, Modified when the
// value differs.
FieldState Agrees(bool same) { return same ? FieldState::Default : FieldState::Modified; }

// The item an entry of an item drop-down stands for: its key less the
// family's key code ("- None -" gives "").
std::string ChosenId(const QComboBox* picker) {
  const QString key = picker->currentData().toString();
  // mid(2) drops the two-character family code and converts the rest back to the project's code
  // page; a key of two characters or fewer yields an empty ID.
  return key.size() > 2 ? ui::ToCp1252(key.mid(2)) : std::string();
}

}  // namespace

StructuresEditor::StructuresEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formStrucs"), QStringLiteral("Structures Editor"));
  // Both families are added before the form tables and the tabs, since the tab builder and the
  // page builders use the panes held in structures_ and features_.
  structures_ = AddFamily(StructureFieldTable::StructuresFamily());
  features_ = AddFamily(StructureFieldTable::FeaturesFamily());
  form().Add(StructureFieldTable::Structures());
  form().Add(StructureFieldTable::Features());
  // The order of these pages fixes the tab numbers; the Import command treats tab 5 and above as
  // the features family.
  BuildFamilyTabs({{structures_,
                    QStringLiteral("&Structures ->"),
                    {{QStringLiteral("&Edit"), [this] { return BuildEditPage(); }},
                     {QStringLiteral("&Construction"), [this] { return BuildConstructionPage(); }},
                     {QStringLiteral("&Systems"), [this] { return BuildSystemsPage(); }}}},
                   {features_,
                    QStringLiteral("&Features ->"),
                    {{QStringLiteral("Edit"), [this] { return BuildFeaturePage(); }}}}},
                  220);
  BuildMenus();
  // Only the structures family has specials to redraw after the framework refreshes its bound
  // fields; features have none.
  form().AfterRefresh = [this](int family) {
    if (family == kStructures) RefreshStructureSpecials();
  };
}

// ---------------------------------------------------------------- building

QToolButton* StructuresEditor::UpButton(const char* name, StructureUpgradeField field) {
  auto* b = Named(this, name, new QToolButton);
  b->setText(QStringLiteral(">"));
  b->setToolTip(QStringLiteral("Show upgraded value"));
  b->setFixedSize(20, 20);
  // Each click recomputes the upgrade entry from the current record and project data and rebuilds
  // the menu with that one entry, disabled when the entry says so; with no structure shown the
  // click does nothing.
  connect(b, &QToolButton::clicked, this, [this, field] {
    if (!Structure()) return;
    const UpgradeEntry e = UpgradeEntryFor(field);
    upgradeMenu_->clear();
    QAction* a = upgradeMenu_->addAction(ui::FromCp1252(e.Text));
    a->setEnabled(e.Enabled);
    upgradeMenu_->popup(QCursor::pos());
  });
  return b;
}

QWidget* StructuresEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtID", structures_, 101), 0, 1, 1, 3);
  g.Row(1, 0, "txtName", 260, 3);
  typeCaption_ = g.Caption(2, 0, "cboType");
  auto* typeRow = new QHBoxLayout;
  // Kept so ShowTypeList can refill or lock it; qobject_cast gives null if the bound field is not
  // a combo box.
  type_ = qobject_cast<QComboBox*>(AddField(typeRow, form(), page, "cboType", Width::AtLeast(160), false));
  typeRow->addSpacing(8);
  AddField(typeRow, form(), page, "txtWidth", 24, false);
  AddField(typeRow, form(), page, "txtBreadth", 24);
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 3);
  auto* checks = new QGridLayout;
  FieldGrid c(form(), checks, page);
  c.Check(0, 0, "chkTech1");
  c.Check(1, 0, "chkTech2");
  c.Check(2, 0, "chkTech3");
  c.Check(0, 1, "chkAddWDG");
  c.Check(1, 1, "chkAutoEnable");
  // Kept from the layout users know; it has no function.
  auto* limits = Check(page, "chkLimitsScreen", QStringLiteral("Limits Screen"));
  limits->setEnabled(false);
  checks->addWidget(limits, 2, 1);
  checks->setColumnStretch(2, 1);
  g->addLayout(checks, 3, 0, 1, 4);
  g.Row(4, 0, "cboFunction", Width::AtLeast(260), 3);
  // Filled in ShowItem each time a structure is shown, never for features.
  references_ = new ReferencesPanel(QStringLiteral("Other Items Using This Structure"), page);
  references_->SetModel(&model(), &loading());
  references_->setMinimumHeight(170);
  g->addWidget(references_, 5, 0, 1, 4);
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* StructuresEditor::BuildConstructionPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);

  auto* costs = new QGroupBox(QStringLiteral("Construction"), page);
  FieldGrid g(form(), costs);
  g.Row(0, 0, "txtCost");
  g.Box(0, 3, "txtBuildPoints");
  g->addWidget(Caption(QStringLiteral("Build Time:"), costs), 1, 0);
  // The build time is computed, not a bound field, so it is marked NotApplicable and its text
  // comes only from RefreshBuildTime.
  buildTime_ = Figure(costs, "txtBuildTime");
  SetFieldState(buildTime_, FieldState::NotApplicable);
  g->addWidget(buildTime_, 1, 1);
  auto* times = Named(costs, "cmdBuildTimes", new QToolButton);
  times->setText(QStringLiteral(">"));
  times->setToolTip(QStringLiteral("Choose the builder"));
  times->setFixedSize(20, 20);
  connect(times, &QToolButton::clicked, this, [this] { buildMenu_->popup(QCursor::pos()); });
  g->addWidget(times, 1, 2);
  g.Row(2, 0, "txtLimit", 40);
  g.Caption(3, 0, "txtWidth2");
  auto* size = new QHBoxLayout;
  AddField(size, form(), costs, "txtWidth2", 24, false);
  AddField(size, form(), costs, "txtBreadth2", 24);
  size->addStretch();
  g->addLayout(size, 3, 1, 1, 2);
  g.Row(3, 3, "txtHeight", 24);
  g->setColumnStretch(5, 1);
  v->addWidget(costs);

  auto* armour = new QGroupBox(QStringLiteral("Armor"), page);
  FieldGrid a(form(), armour);
  a.Row(0, 0, "cboArmorType", Width::AtLeast(110), 2);
  a.Row(1, 0, "txtArmor", 50);
  a->addWidget(UpButton("cmdUpArmor", StructureUpgradeField::Armour), 1, 2);
  a.Row(2, 0, "txtDurability", 50);
  a->addWidget(UpButton("cmdUpDurability", StructureUpgradeField::Durability), 2, 2);
  a.Row(3, 0, "txtResistance", 50);
  a->addWidget(UpButton("cmdUpResistance", StructureUpgradeField::Resistance), 3, 2);
  a.Row(1, 3, "txtDiameter", 24);
  a.Row(2, 3, "txtMisc", 24);

  ChartBarSource chart;
  chart.Cells = kWarheadRows;
  // Only columns 10 up to kWarheadColumns are armour columns that have a row to draw; any other
  // column shows nothing.
  chart.ValidRow = [](int column) { return column >= 10 && column <= kWarheadColumns; };
  // The label index is w - 1, so the warhead number the chart passes here starts at 1 while the
  // vocabulary starts at 0.
  chart.Label = [](int w) { return ui::FromCp1252(VocabText(WarheadRowHeads(), w - 1)); };
  chart.Value = [this](int column, int w) {
    // The value drawn is the effective one, the project's cell over the defaults; Default reads
    // the defaults table alone for comparison.
    return EffectiveWarheadValue(env().project->Data, *env().defaults, w, column);
  };
  chart.Default = [this](int column, int w) { return WarheadValue(env().defaults->Warheads, w, column); };
  chart.Store = [this](int column, int w, int value) {
    // Stores nothing while loading, so redraws cannot write; the value is clamped to the int16
    // range, e.g. 40000 is stored as 32767 and -5 as 0.
    if (!IsLoading()) model().SetWarheadCell(w, column, static_cast<std::int16_t>(std::clamp(value, 0, 32767)));
  };
  // The row the strip draws is set per structure in RefreshStructureSpecials from the structure's
  // chart column.
  strip_ = new ChartBar(std::move(chart), armour);
  strip_->setObjectName(QStringLiteral("picArmorStrip"));
  strip_->setToolTip(QStringLiteral("Damage of each warhead against this armour type (double click to edit)"));
  a->addWidget(Caption(QStringLiteral("Damage taken:"), armour), 4, 0);
  a->addWidget(strip_, 4, 1, 1, 5, Qt::AlignLeft);
  a->setColumnStretch(5, 1);
  v->addWidget(armour);

  auto* gfx = new QGroupBox(QStringLiteral("Graphics"), page);
  FieldGrid gg(form(), gfx);
  gg.Caption(0, 0, "txtStructGfx");
  gg->addWidget(FileRow(form(), gfx, "txtStructGfx", Width::AtLeast(200), 170), 0, 1);
  gg.Caption(1, 0, "txtMatGfx");
  gg->addWidget(FileRow(form(), gfx, "txtMatGfx", Width::AtLeast(200), 170), 1, 1);
  gg->setColumnStretch(2, 1);
  v->addWidget(gfx);
  return page;
}

QWidget* StructuresEditor::BuildSystemsPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Turret:"), page), 0, 0);
  // Both turret pickers are left out of the bound form; activated fires only on user choice, so
  // the refills in ShowTurret do not trigger edits.
  turretFamily_ = Unfilled(Combo(page, "cboTurretType", 100, 118));
  // Entries follow the vocabulary order, so the combo index is the stored turret family number.
  for (std::string_view w : StructureTurretEditor()) turretFamily_->addItem(ui::FromCp1252(w));
  connect(turretFamily_, QOverload<int>::of(&QComboBox::activated), this, &StructuresEditor::OnTurretFamilyChosen);
  g->addWidget(turretFamily_, 0, 1);
  turret_ = Unfilled(Combo(page, "cboTurret", 260, 118));
  connect(turret_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTurretChosen(); });
  g->addWidget(turret_, 0, 2);
  auto* secondary = new QGroupBox(QStringLiteral("Secondary systems:"), page);
  FieldGrid s(form(), secondary);
  s.Row(0, 0, "cboSensor", Width::AtLeast(260));
  s.Row(1, 0, "cboECM", Width::AtLeast(260));
  s->addWidget(Caption(QStringLiteral("Sight Range:"), secondary), 2, 0);
  // Read-only label; its text is derived from the project's data in RefreshStructureSpecials.
  sightRange_ = Named(secondary, "lblSightRange", new QLabel);
  s->addWidget(sightRange_, 2, 1);
  s->setColumnStretch(2, 1);
  g->addWidget(secondary, 1, 0, 1, 4);
  auto* note = new QLabel(
      QStringLiteral("Note:  Assigning a sensor/ECM type of turret will override the secondary sensor/ECM."), page);
  note->setWordWrap(true);
  g->addWidget(note, 2, 0, 1, 4);
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* StructuresEditor::BuildFeaturePage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Feature ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtFeatID", features_, 121), 0, 1, 1, 3);
  g.Row(1, 0, "txtFeatName", 260, 3);
  g.Caption(2, 0, "cboFeatType");
  auto* typeRow = new QHBoxLayout;
  AddField(typeRow, form(), page, "cboFeatType", Width::AtLeast(140), false);
  typeRow->addSpacing(8);
  AddField(typeRow, form(), page, "txtFeatWidth", 24, false);
  AddField(typeRow, form(), page, "txtFeatBreadth", 24);
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 3);
  g.Row(3, 0, "txtFeatArmor");
  g.Row(4, 0, "txtFeatDurability");
  auto* checks = new QGridLayout;
  FieldGrid c(form(), checks, page);
  c.Check(0, 0, "chkIndestructible");
  c.Check(1, 0, "chkObstacle");
  c.Check(2, 0, "chkFeatMisc");
  c.Check(0, 1, "chkFeatAddWDG");
  checks->setColumnStretch(2, 1);
  g->addLayout(checks, 3, 2, 3, 2);
  g.Caption(6, 0, "txtAppearance");
  g->addWidget(FileRow(form(), page, "txtAppearance", Width::AtLeast(200), 170), 6, 1, 1, 3);
  g->setColumnStretch(3, 1);
  return page;
}

void StructuresEditor::BuildMenus() {
  // The pop-ups of the ">" buttons.
  buildMenu_ = new QMenu(QStringLiteral("Build Times"), this);
  // Paired by index with kStructureBuildRates: entry i sets rate i, and SetBuildRate checks
  // entries by the same index, so both must stay in the same order.
  const std::array<const char*, 3> builders{"Engineer Cyborg (5)", "Truck (10)", "Upgraded Truck (15)"};
  for (std::size_t i = 0; i < builders.size(); ++i) {
    QAction* a = buildMenu_->addAction(QString::fromLatin1(builders[i]));
    a->setCheckable(true);
    const int rate = kStructureBuildRates[i];
    connect(a, &QAction::triggered, this, [this, rate] { SetBuildRate(rate); });
  }
  // Left empty here; each ">" button fills it just before showing it.
  upgradeMenu_ = new QMenu(QStringLiteral("Upgrades"), this);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin &New Project"), env().newProject);
  AddCommand(file, QStringLiteral("Begin Ne&w Structures"), &StructuresEditor::DeleteAllStructures);
  AddProjectCommands(file);
  AddCommand(file, QStringLiteral("&Export Structures..."), &StructuresEditor::ExportStructures);
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("Duplicate This Structure"), &StructuresEditor::DuplicateSelected)
      ->setObjectName(QStringLiteral("mnuDuplicate"));
  AddCommand(edit, QStringLiteral("Reset Structure To Defaults"), &StructuresEditor::ResetSelected)
      ->setObjectName(QStringLiteral("mnuReset"));
  std::function<void()> import;
  // Without an importItems callback the command gets an empty function.
  if (env().importItems) import = [this] { env().importItems(CurrentTab() >= 5 ? kFeatures : kStructures); };
  AddMasterCommand(edit, QStringLiteral("&Import Data..."), import)->setObjectName(QStringLiteral("mnuImport"));
}

// ---------------------------------------------------------------- lifecycle

void StructuresEditor::Initialize() {
  // Guard so a repeated Initialize does not rebuild sizes or reset the chosen builder rate.
  if (IsInitialized()) return;
  // Sets the rate before the first show so the build time has a value and one builder entry is
  // checked.
  SetBuildRate(kDefaultBuildRate);
  adjustSize();
  // Fixes the window at its natural size but no smaller than 900 by 540.
  setFixedSize(sizeHint().expandedTo(QSize(900, 540)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void StructuresEditor::Reload() {
  EditorWindowBase::Reload();
  // After the framework reloads the project, the window returns to tab 1.
  ChangeTab(1);
}

void StructuresEditor::SetCurStructure(int position) { structures_->SetCurrent(position); }
void StructuresEditor::SetCurFeature(int position) { features_->SetCurrent(position); }

const ItemRecord* StructuresEditor::Structure() const {
  // Null when the current position has no item; every caller checks before use.
  return model().ItemAt(kStructures, structures_->CurrentPosition());
}
const ItemRecord* StructuresEditor::Feature() const { return model().ItemAt(kFeatures, features_->CurrentPosition()); }

// ---------------------------------------------------------------- showing

void StructuresEditor::ShowItem(int family) {
  const bool structure = family == kStructures;
  ShowItemLogged(family, structure ? "formStrucs.ShowStructure" : "formStrucs.ShowFeature",
                 structure ? "structure" : "feature");
  // The references panel lists users of the shown structure only; features leave it untouched.
  if (structure && Structure()) references_->Fill(*Structure());
  ChangeTab(-1);
}

void StructuresEditor::OnProjectChanged(const ProjectChange& change) {
  // Table and whole-project changes can alter warhead cells, so the armour strip is repainted.
  if (change.Scope == ChangeScope::Table || change.Scope == ChangeScope::Whole) strip_->update();
  // The sight range is the project's sensor's.
  if (change.Family == 2 || change.Scope == ChangeScope::Whole) RefreshStructureSpecials();
}

void StructuresEditor::RefreshStructureSpecials() {
  const ItemRecord* rec = Structure();
  if (!rec) return;
  const int pos = structures_->CurrentPosition();
  // The default record is fetched once here and shared with ShowTurret for the Modified/Default
  // comparisons.
  const ItemRecord def = model().DefaultAt(kStructures, pos);
  ShowTypeList(*rec, model().SlotOf(kStructures, pos));
  ShowTurret(*rec, def);
  RefreshBuildTime();
  sightRange_->setText(ui::FromCp1252(StructureFigures::SightRangeText(env().project->Data, *rec)));
  strip_->SetRow(StructureFigures::ChartColumn(*rec));
}

// The demolish structure reads "Demolish" with the list locked; every other
// structure gets the twenty types.
void StructuresEditor::ShowTypeList(const ItemRecord& rec, int slot) {
  const StructureTypeChoice choice = StructureTypeChoices(rec, slot);
  // Suppresses edits from the index changes below; the list is rebuilt only when its length
  // changes, so moving between ordinary structures keeps the same entries.
  LoadingGuard guard(loading());
  if (type_->count() != static_cast<int>(choice.Entries.size())) {
    type_->clear();
    for (const std::string& e : choice.Entries) type_->addItem(ui::FromCp1252(e));
  }
  type_->setCurrentIndex(choice.Selected);
  type_->setEnabled(!choice.Locked);
  typeCaption_->setEnabled(!choice.Locked);
  // A locked list never reads as modified, whatever the record holds.
  if (choice.Locked) SetFieldState(type_, FieldState::Default);
}

void StructuresEditor::RefillTurretPicker(int family) {
  LoadingGuard guard(loading());
  // Any family outside 1 to 3 fills the picker as family 0.
  FillItemPickerAt(turret_, env().project->Data, family >= 1 && family <= 3 ? family : 0, kTurretPickerOptions,
                   DataGeneration());
}

void StructuresEditor::ShowTurret(const ItemRecord& rec, const ItemRecord& def) {
  const int family = rec.Parm(sp::kTurretFamily);
  {
    LoadingGuard guard(loading());
    // A stored family outside 0 to 3 shows as no selection rather than a wrong entry.
    turretFamily_->setCurrentIndex(family >= 0 && family <= 3 ? family : -1);
    RefillTurretPicker(family);
    // The turret is selectable only for a real turret family whose list has entries.
    const bool chosen = family >= 1 && family <= 3 && turret_->count() > 0;
    if (chosen) SelectItemByID(turret_, family, rec.Stri(ss::kTurret));
    turret_->setEnabled(chosen);
  }
  const int defFamily = def.Parm(sp::kTurretFamily);
  SetFieldState(turretFamily_, Agrees(family == defFamily));
  // The tag carries the default's family text and, below, the default turret ID, for comparison
  // with the shown values.
  Tag(turretFamily_, std::string(VocabText(StructureTurretEditor(), defFamily)));
  SetFieldState(turret_, Agrees(family == defFamily && rec.Stri(ss::kTurret) == def.Stri(ss::kTurret)));
  Tag(turret_, def.Stri(ss::kTurret));
}

void StructuresEditor::RefreshBuildTime() {
  const ItemRecord* rec = Structure();
  // With no structure shown the field is emptied.
  buildTime_->setText(rec ? ui::FromCp1252(StructureFigures::BuildTimeText(*rec, buildRate_)) : QString());
}

// ---------------------------------------------------------------- edits

// Choosing "Weapon", "Sensor" or "ECM" only offers that family's turrets:
// the structure changes when a turret is chosen, so it never holds a family
// without its turret.  "None" is stored at once and keeps the turret ID for
// a later choice.
void StructuresEditor::OnTurretFamilyChosen(int family) {
  const int pos = structures_->CurrentPosition();
  const ItemRecord* rec = Structure();
  if (!rec || IsLoading()) return;
  if (family != 0) {
    RefillTurretPicker(family);
    // No turrets in that family: the picker is disabled and nothing is written, so the record
    // keeps its previous family.
    if (turret_->count() == 0) {
      turret_->setEnabled(false);
      return;
    }
    const ItemRecord def = model().DefaultAt(kStructures, pos);
    {
      LoadingGuard guard(loading());
      // When the default already uses this family its turret is preselected, otherwise the first
      // entry; under the guard neither choice writes an edit.
      if (model().HasDefault(kStructures, pos) && def.Parm(sp::kTurretFamily) == family)
        SelectItemByID(turret_, family, def.Stri(ss::kTurret));
      else
        turret_->setCurrentIndex(0);
    }
    turret_->setEnabled(true);
    // A structure with no default record never reads as modified.
    const bool own = !model().HasDefault(kStructures, pos);
    SetFieldState(turretFamily_, Agrees(own || family == def.Parm(sp::kTurretFamily)));
    SetFieldState(turret_, Agrees(own || (family == def.Parm(sp::kTurretFamily) &&
                                          ChosenId(turret_) == def.Stri(ss::kTurret))));
    // Nothing is stored yet; the status line tells the user the choice is pending until a turret
    // is picked.
    SetWindowStatus("3|Choose the turret: the structure changes when a turret is chosen");
    return;
  }
  // Family 0 is written at once as a single undoable "Turret" edit with an empty ID, then the
  // specials are redrawn from the stored record.
  model().EditItem(kStructures, pos, "Turret", [&](ItemRecord& s) { SetStructureTurret(s, family, std::string()); });
  RefreshStructureSpecials();
}

void StructuresEditor::OnTurretChosen() {
  const int pos = structures_->CurrentPosition();
  if (!Structure() || IsLoading()) return;
  // The family comes from the family picker's index, matching the vocabulary order, and the ID
  // from the turret picker.
  const int family = turretFamily_->currentIndex();
  const std::string id = ChosenId(turret_);
  model().EditItem(kStructures, pos, "Turret", [&](ItemRecord& s) { SetStructureTurret(s, family, id); });
}

void StructuresEditor::SetBuildRate(int rate) {
  buildRate_ = rate;
  const auto actions = buildMenu_->actions();
  // Bounded by both the rate table and the menu's action count so a short menu cannot be overrun;
  // every entry whose rate differs is unchecked.
  for (std::size_t i = 0; i < kStructureBuildRates.size() && i < static_cast<std::size_t>(actions.size()); ++i)
    actions[static_cast<int>(i)]->setChecked(kStructureBuildRates[i] == rate);
  RefreshBuildTime();
  // Focus moves to the build time only when the Construction page is visible.
  if (buildTime_->isVisible()) buildTime_->setFocus();
}

UpgradeEntry StructuresEditor::UpgradeEntryFor(StructureUpgradeField field) {
  const ItemRecord* rec = Structure();
  if (!rec) return {};
  // Maxima are recomputed on every call for the structure's upgrade function type and kept in
  // upgrades_.
  upgrades_ = StructureFigures::Maxima(env().project->Data, StructureFigures::UpgradeFunctionType(*rec));
  return StructureFigures::Upgrade(*rec, field, upgrades_);
}

// ---------------------------------------------------------------- commands

void StructuresEditor::AddSelectedDefault() { ShownPane()->Add(); }
// These act on the pane of the family whose tab is shown, structures or features.
void StructuresEditor::RemoveSelected() { ShownPane()->Remove(); }
void StructuresEditor::DuplicateSelected() { ShownPane()->Duplicate(); }
void StructuresEditor::ResetSelected() { ShownPane()->Reset(); }
// Clears only the structures family; features are kept.
void StructuresEditor::DeleteAllStructures() { structures_->DeleteAll(); }

void StructuresEditor::ExportStructures() {
  // The filter is passed as one description|pattern string, and the last argument is the status
  // message.
  ExportFamilyAs(ExportFamily::Structures, QStringLiteral("Export Structures"), "QLMW Binary Data (*.wew)|*.wew",
                 "1|Exported structure data to disk");
}

}  // namespace qlmw
