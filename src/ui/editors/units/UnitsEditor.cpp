/*
 * Runs the Units editor: one family pane of unit templates with Edit, Composition and Stat Sheet
 * pages. The composition pickers are each tied to a CompositionPicker entry and listed in
 * pickers_. Data moves in one loop. Project changes raise componentChanges_. LoadSystems then
 * refills only the pickers whose last fill was made at an older count. ShowComposition selects the
 * template's current components and colours each box against the default template. Evaluate writes
 * the design totals and the stat sheet. A user's choice goes back through model().EditItem, and
 * the resulting change notice starts the loop again. LoadingGuard marks each programmatic fill, so
 * the choice handlers ignore it.
 */
#include "ui/editors/units/UnitsEditor.h"

#include <QComboBox>
#include <QEvent>
#include <filesystem>
#include <optional>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/Log.h"
#include "editors/UnitEvaluator.h"
#include "editors/UnitFieldTable.h"
#include "model/BodyFields.h"
#include "projectfiles/FamilyExport.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/ListCombo.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using namespace formwidgets;

// Family code of the unit templates, used for the model, the import command and AfterRefresh, and
// compared with ProjectChange::Family to tell template changes from component changes.
constexpr int kUnits = 11;

// The ID of a picker entry: its key without the family code.
std::string ChosenId(const QComboBox* box, int index) {
  // Reads the entry's item data, its key, not its caption.
  return UnitComposition::IdOfKey(ui::ToCp1252(box->itemData(index).toString()));
}

}  // namespace

UnitsEditor::UnitsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formUnits"), QStringLiteral("Units Editor"));
  units_ = AddFamily(UnitFieldTable::UnitsFamily());
  form().Add(UnitFieldTable::Units());
  BuildFamilyTabs({{units_,
                    QStringLiteral("General"),
                    {{QStringLiteral("Edit ->"), [this] { return BuildEditPage(); }},
                     {QStringLiteral("Composition"), [this] { return BuildCompositionPage(); }},
                     {QStringLiteral("Stat Sheet"), [this] { return BuildSheetPage(); }, false}}}},
                  220);
  BuildMenus();
  // The composition boxes are NeverFilled, so the form does not fill them. After the form
  // refreshes the units family, ShowComposition has to put the template's choices back into them.
  form().AfterRefresh = [this](int family) {
    if (family == kUnits) ShowComposition();
  };
}

// ---------------------------------------------------------------- building

QWidget* UnitsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(new QLabel(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtID", units_, 101, Width::AtLeast(260)), 0, 1);
  g.Row(1, 0, "txtName", Width::AtLeast(260));
  g.Row(2, 0, "cboUnitType", Width::AtLeast(180), 1, Qt::AlignLeft);
  g.Row(3, 0, "cboGroup", Width::AtLeast(220), 1, Qt::AlignLeft);
  auto* checks = new QHBoxLayout;
  AddField(checks, form(), page, "chkAddWDG");
  AddField(checks, form(), page, "chkAutoEnable");
  checks->addStretch();
  g->addLayout(checks, 4, 0, 1, 2);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* UnitsEditor::BuildCompositionPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);

  // Each control name given here must be one that UnitComposition::Find knows, because its result
  // is dereferenced at once.
  auto pickerRow = [this](QWidget* frame, QGridLayout* g, int row, const char* caption, const char* control) {
    const CompositionPicker* p = UnitComposition::Find(control);
    auto* box = Combo(frame, control, 240, p->HelpTopic);
    SetFieldState(box, FieldState::NeverFilled);
    g->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, 0);
    g->addWidget(box, row, 1, 1, 2);
    // The pairs kept here are what LoadSystems refills and what ShowComposition selects and
    // colours.
    pickers_.emplace_back(p, box);
    // activated fires only on the user's choice, not when the code sets the index, so programmatic
    // selection never reaches OnComponentChosen.
    connect(box, QOverload<int>::of(&QComboBox::activated), this,
            [this, p, box](int index) { OnComponentChosen(*p, box, index); });
  };

  auto* primary = new QGroupBox(QStringLiteral("Primary Systems"), page);
  auto* pg = Grid(primary);
  pickerRow(primary, pg, 0, "Chassis:", "cboChassis");
  pickerRow(primary, pg, 1, "Propulsion:", "cboPropulsion");
  pg->addWidget(new QLabel(QStringLiteral("Turret:"), primary), 2, 0);
  turretFamily_ = Combo(primary, "cboTurret", 120, 109);
  // The entry's index is the turret family number: ShowComposition selects by rec's family
  // parameter, and OnTurretFamilyChosen stores the chosen index.
  for (std::string_view entry : UnitComposition::TurretFamilies())
    turretFamily_->addItem(ui::FromCp1252(entry));
  SetFieldState(turretFamily_, FieldState::NeverFilled);
  connect(turretFamily_, QOverload<int>::of(&QComboBox::activated), this, &UnitsEditor::OnTurretFamilyChosen);
  pg->addWidget(turretFamily_, 2, 1);
  turretItem_ = Combo(primary, "cboTurretItem", 200, 109);
  // Long turret names ("Overseer Command Turret") show whole.
  turretItem_->setMinimumContentsLength(28);
  turretItem_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  SetFieldState(turretItem_, FieldState::NeverFilled);
  connect(turretItem_, QOverload<int>::of(&QComboBox::activated), this, &UnitsEditor::OnTurretChosen);
  pg->addWidget(turretItem_, 2, 2);
  pg->setColumnStretch(2, 1);
  grid->addWidget(primary, 0, 0);

  auto* secondary = new QGroupBox(QStringLiteral("Secondary (internal) Systems"), page);
  auto* sg = Grid(secondary);
  pickerRow(secondary, sg, 0, "Sensors:", "cboSensor");
  pickerRow(secondary, sg, 1, "ECM:", "cboECM");
  pickerRow(secondary, sg, 2, "Repair:", "cboRepair");
  sg->setColumnStretch(2, 1);
  grid->addWidget(secondary, 1, 0);

  auto* totals = new QGroupBox(QStringLiteral("Total Unit Stats"), page);
  auto* tg = Grid(totals);
  // The order of these rows must match the texts array in Evaluate, which fills totals_ by
  // position.
  const std::pair<const char*, const char*> rows[] = {
      {"Cost:", "txtTotalCost"},     {"Armor:", "txtTotalArmor"}, {"Durability:", "txtTotalDurability"},
      {"Weight:", "txtTotalWeight"}, {"Speed:", "txtTotalSpeed"}, {"Vision:", "txtTotalVision"},
      {"Repair:", "txtTotalRepair"}};
  int row = 0;
  for (const auto& [caption, name] : rows) {
    tg->addWidget(new QLabel(QString::fromLatin1(caption), totals), row, 0);
    auto* box = Figure(totals, name, 150);
    // Lifts any width cap Figure sets, so the box can widen with its column.
    box->setMaximumWidth(QWIDGETSIZE_MAX);
    totals_.push_back(box);
    tg->addWidget(box, row, 1);
    ++row;
  }
  tg->addWidget(new QLabel(QStringLiteral("Unit GFX:"), totals), row, 0, 1, 2);
  graphics_ = Named(totals, "txtUnitGfx", new QPlainTextEdit);
  graphics_->setReadOnly(true);
  graphics_->setLineWrapMode(QPlainTextEdit::NoWrap);
  graphics_->setFixedHeight(90);
  tg->addWidget(graphics_, row + 1, 0, 1, 2);
  tg->setRowStretch(row + 2, 1);
  // The totals box spans three rows of the right-hand column, beside both system boxes.
  grid->addWidget(totals, 0, 1, 3, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  return page;
}

QWidget* UnitsEditor::BuildSheetPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  sheet_ = Named(page, "txtStatSheet", new QPlainTextEdit);
  sheet_->setReadOnly(true);
  sheet_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont bold = sheet_->font();
  bold.setBold(true);
  sheet_->setFont(bold);
  sheet_->setMinimumHeight(380);
  v->addWidget(sheet_);
  return page;
}

void UnitsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin &New Project"), env().newProject);
  AddCommand(file, QStringLiteral("Begin Ne&w Unit Data"), &UnitsEditor::DeleteAllUnits)
      ->setObjectName(QStringLiteral("mnuNewUnits"));
  AddProjectCommands(file, QStringLiteral("&Load Project..."), QStringLiteral("&Save Current Project"));
  AddCommand(file, QStringLiteral("&Export Unit Data..."), &UnitsEditor::ExportUnits)
      ->setObjectName(QStringLiteral("mnuExportUnits"));
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  // Stays an empty function when the environment offers no importer.
  std::function<void()> import;
  if (env().importItems) import = [this] { env().importItems(kUnits); };
  AddMasterCommand(edit, QStringLiteral("&Import Data..."), import);
  AddCommand(edit, QStringLiteral("Duplicate Current Unit"), &UnitsEditor::DuplicateSelected)
      ->setObjectName(QStringLiteral("mnuDuplicate"));
  AddCommand(edit, QStringLiteral("Reset To Defaults"), &UnitsEditor::ResetSelected)
      ->setObjectName(QStringLiteral("mnuReset"));
}

// ---------------------------------------------------------------- lifecycle

void UnitsEditor::Initialize() {
  if (IsInitialized()) return;
  // The pickers are filled before adjustSize, so the computed size sees them with their contents.
  LoadSystems();
  adjustSize();
  // The window is at least 900 by 520 and cannot be resized after this.
  setFixedSize(sizeHint().expandedTo(QSize(900, 520)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
  LogLine("- GUI elements initialized");
}

void UnitsEditor::Reload() {
  // Raising the count makes LoadSystems refill every picker, even if no change notice came.
  ++componentChanges_;
  LoadSystems();
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

void UnitsEditor::changeEvent(QEvent* e) {
  EditorWindowBase::changeEvent(e);
  // Other editors may have added or renamed components meanwhile.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && IsInitialized()) LoadSystems();
}

void UnitsEditor::LoadSystems() {
  {
    // While the guard lives, IsLoading is true and the choice handlers return at once. The braces
    // end it before ShowComposition, which sets its own guard.
    LoadingGuard guard(loading());
    // Refilled only after a change that may touch what they list: each may
    // hold thousands of entries, and the window comes here at every
    // activation.
    const DataSet& data = env().project->Data;
    for (auto& [picker, box] : pickers_) {
      // The entries callback runs only when a refill is due. Each lambda captures its own copy of
      // the picker pointer.
      FillItemPickerAt(
          box, [&, p = picker] { return UnitComposition::Entries(data, *p); }, picker->Family, picker->Options,
          componentChanges_);
    }
  }
  ShowComposition();
}

void UnitsEditor::SetCurUnit(int position) { units_->SetCurrent(position); }

// Returns the list position and writes the slot through the out parameter.
int UnitsEditor::getCurUnit(int& slot) const {
  slot = units_->CurrentSlot();
  return units_->CurrentPosition();
}

// Can be null when no template is selected; every caller returns early in that case.
const ItemRecord* UnitsEditor::Unit() const { return model().ItemAt(kUnits, units_->CurrentPosition()); }

// Tabs 3 and above re-evaluate; Evaluate writes the stat sheet only when tab 4 is current.
void UnitsEditor::TabShown(int tab) {
  if (tab >= 3) Evaluate();
}

// ---------------------------------------------------------------- showing

void UnitsEditor::ShowItem(int family) {
  ShowItemLogged(family, "formUnits.ChangeData", "unit");
  ChangeTab(-1);
}

void UnitsEditor::OnProjectChanged(const ProjectChange& change) {
  // The drop-downs list components, never templates.
  if (change.Family != kUnits || change.Scope == ChangeScope::Whole) ++componentChanges_;
  // A list of components changed: the drop-downs list it again.
  if ((change.Scope == ChangeScope::List && change.Family != kUnits) || change.Scope == ChangeScope::Whole) {
    LoadSystems();
    return;
  }
  // The template's own changes come through the form; any other record
  // may change the totals.
  if (change.Family != kUnits) Evaluate();
}

void UnitsEditor::FillTurretItems(int turretFamily) {
  // Refilled only for another family or after the components changed: the
  // drop-down may list thousands of turrets.
  FillItemPickerAt(
      turretItem_, [&] { return UnitComposition::TurretEntries(env().project->Data, turretFamily); }, turretFamily, -1,
      componentChanges_);
  // Family 0 is "- No Turret -", so its item box is disabled.
  turretItem_->setEnabled(turretFamily > 0);
}

void UnitsEditor::ShowComposition() {
  const ItemRecord* rec = Unit();
  if (!rec) return;
  const ItemRecord def = model().DefaultAt(kUnits, units_->CurrentPosition());
  {
    LoadingGuard guard(loading());
    int family = rec->Parm(template_parm::kTurretFamily);
    // A stored family below 0, or at or past the number of entries, is shown as 0, which means no
    // turret.
    if (family < 0 || family >= turretFamily_->count()) family = 0;
    turretFamily_->setCurrentIndex(family);
    FillTurretItems(family);
    SelectItemByID(turretItem_, family, rec->Stri(template_stri::kTurret));
    for (auto& [picker, box] : pickers_) SelectItemByID(box, picker->Family, rec->Stri(picker->Stri));
  }
  // Colouring and tagging happen after the guard ends. They compare the record with def, the
  // default template at the same position.
  SetFieldState(turretFamily_, UnitComposition::TurretFamilyState(*rec, def));
  Tag(turretFamily_, UnitComposition::TurretFamilyTag(def));
  SetFieldState(turretItem_, UnitComposition::TurretItemState(*rec, def));
  Tag(turretItem_, UnitComposition::TurretItemTag(def));
  for (auto& [picker, box] : pickers_) {
    SetFieldState(box, UnitComposition::PickerState(*picker, *rec, def));
    Tag(box, UnitComposition::PickerTag(*picker, def));
  }
  Evaluate();
}

void UnitsEditor::Evaluate() {
  const ItemRecord* rec = Unit();
  if (!rec) return;
  const UnitEvaluation e = UnitEvaluator::Evaluate(*rec, env().project->Data, *env().defaults);
  const UnitSummary s = UnitEvaluator::Summary(e);
  // Seven texts, in the same order as the rows built on the composition page; totals_ holds one
  // box per row.
  const std::string* texts[] = {&s.Cost, &s.Armour, &s.Durability, &s.Weight, &s.Speed, &s.Vision, &s.Repair};
  for (std::size_t i = 0; i < totals_.size(); ++i) totals_[i]->setText(ui::FromCp1252(*texts[i]));
  graphics_->setPlainText(ui::FromCp1252(s.Graphics));
  // The sheet is built only while tab 4 is showing, so other tabs skip that work.
  if (CurrentTab() == 4) sheet_->setPlainText(ui::FromCp1252(UnitEvaluator::StatSheet(*rec, e)));
}

// ---------------------------------------------------------------- editing

void UnitsEditor::OnTurretFamilyChosen(int index) {
  const ItemRecord* rec = Unit();
  if (!rec || IsLoading()) return;
  const int pos = units_->CurrentPosition();
  // "- No Turret -" removes the turret at once; another family waits for
  // its turret to be chosen.
  if (index == 0 && model().EditItem(kUnits, pos, "Turret",
                                     [](ItemRecord& t) { UnitComposition::ChooseTurretFamily(t, 0); }))
    return;
  {
    LoadingGuard guard(loading());
    FillTurretItems(index);
    // The first turret is only selected here, not stored; the record keeps its old turret until
    // OnTurretChosen runs.
    turretItem_->setCurrentIndex(turretItem_->count() > 0 ? 0 : -1);
  }
  const ItemRecord def = model().DefaultAt(kUnits, pos);
  // A copy holding the pending family colours the family box, while the record itself stays
  // unchanged.
  ItemRecord chosen = *rec;
  chosen.SetParm(template_parm::kTurretFamily, index);
  SetFieldState(turretFamily_, UnitComposition::TurretFamilyState(chosen, def));
}

void UnitsEditor::OnTurretChosen(int index) {
  if (!Unit() || IsLoading() || index < 0) return;
  // This family comes from the family box, which can differ from the record's stored family while
  // a choice is pending.
  const int family = turretFamily_->currentIndex();
  const std::string id = ChosenId(turretItem_, index);
  model().EditItem(kUnits, units_->CurrentPosition(), "Turret",
                   [&](ItemRecord& t) { UnitComposition::ChooseTurret(t, family, id); });
}

void UnitsEditor::OnComponentChosen(const CompositionPicker& picker, QComboBox* box, int index) {
  if (!Unit() || IsLoading() || index < 0) return;
  const std::string id = ChosenId(box, index);
  // The undo label is the control name without its first three characters, so "cboSensor" becomes
  // "Sensor".
  model().EditItem(kUnits, units_->CurrentPosition(), std::string(picker.Control.substr(3)),
                   [&](ItemRecord& t) { UnitComposition::ChooseComponent(t, picker, id); });
}

// ---------------------------------------------------------------- commands

void UnitsEditor::DuplicateSelected() { units_->Duplicate(); }
void UnitsEditor::ResetSelected() { units_->Reset(); }
void UnitsEditor::DeleteAllUnits() { units_->DeleteAll(); }

void UnitsEditor::ExportUnits() {
  ExportFamilyAs(ExportFamily::Units, QStringLiteral("Export Unit Data"), "QLMW Binary Data (*.wew)|*.wew",
                 "1|Exported unit data to disk");
}

}  // namespace qlmw
