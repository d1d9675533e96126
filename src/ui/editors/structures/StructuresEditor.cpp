#include "ui/editors/structures/StructuresEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Log.h"
#include "base/LogValue.h"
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
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/ReferencesPanel.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using namespace formwidgets;

constexpr int kStructures = 7;
constexpr int kFeatures = 14;
constexpr int kSystemPickerOptions = 2 | 8;  // internal systems, the null item in brackets
constexpr int kTurretPickerOptions = 1;      // turret systems only
namespace sp = structure_parm;
namespace ss = structure_stri;

// Graphics kinds of the standard's list: structure and feature models, mat models.
constexpr int kStructureModels = 9;
constexpr int kMatModels = 10;
constexpr int kFeatureModels = 11;

QComboBox* Combo(QWidget* parent, const char* name, int width, int topic = 0) {
  auto* c = Named(parent, name, new ListCombo);
  c->setMinimumWidth(width);
  if (topic > 0) c->setProperty("helpTopic", topic);
  SetFieldState(c, FieldState::NeverFilled);
  return c;
}

void Tag(QWidget* w, const std::string& text) { w->setProperty("tag", QStringLiteral("def=") + ui::FromCp1252(text)); }

FieldState Agrees(bool same) { return same ? FieldState::Default : FieldState::Modified; }

// The item an entry of an item drop-down stands for: its key less the
// family's key code ("- None -" gives "").
std::string ChosenId(const QComboBox* picker) {
  const QString key = picker->currentData().toString();
  return key.size() > 2 ? ui::ToCp1252(key.mid(2)) : std::string();
}

}  // namespace

StructuresEditor::StructuresEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  setObjectName(QStringLiteral("formStrucs"));
  setWindowTitle(QStringLiteral("Structures Editor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  structures_ = AddFamily(StructureFieldTable::StructuresFamily());
  features_ = AddFamily(StructureFieldTable::FeaturesFamily());
  BuildUi();
  BuildMenus();
  form().Bind(this, StructureFieldTable::Structures());
  form().Bind(this, StructureFieldTable::Features());
  form().BindIdBox(idBox_, kStructures, [this](const QString& id) { return structures_->Rename(id); });
  form().BindIdBox(featIdBox_, kFeatures, [this](const QString& id) { return features_->Rename(id); });
  idBox_->setProperty("helpTopic", 101);
  featIdBox_->setProperty("helpTopic", 121);
  form().AfterRefresh = [this](int family) {
    if (family == kStructures) RefreshStructureSpecials();
    for (FilePicker* p : pickers_) {
      p->SyncToBox();
      SetFieldState(p->combo(), FieldStateOf(p->box()));
    }
  };
}

// ---------------------------------------------------------------- building

void StructuresEditor::BuildUi() {
  auto* central = new QWidget(this);
  auto* h = new QHBoxLayout(central);
  leftStack_ = new QStackedWidget(central);
  leftStack_->setFixedWidth(220);
  leftStack_->addWidget(structures_->CustomPanel());
  leftStack_->addWidget(features_->CustomPanel());
  h->addWidget(leftStack_);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("tabMain"));
  const std::array<QString, 6> captions{QStringLiteral("&Structures ->"), QStringLiteral("&Edit"),
                                        QStringLiteral("&Construction"),  QStringLiteral("&Systems"),
                                        QStringLiteral("&Features ->"),   QStringLiteral("Edit")};
  const std::array<QWidget*, 6> pages{structures_->DefaultPanel(), BuildEditPage(),         BuildConstructionPage(),
                                      BuildSystemsPage(),          features_->DefaultPanel(), BuildFeaturePage()};
  for (int i = 0; i < 6; ++i) {
    auto* holder = new QWidget(tabs_);
    holder->setProperty("helpTopic", i + 1);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(pages[static_cast<std::size_t>(i)]);
    v->addStretch();
    pageContent_[static_cast<std::size_t>(i + 1)] = pages[static_cast<std::size_t>(i)];
    tabs_->addTab(holder, captions[static_cast<std::size_t>(i)]);
  }
  h->addWidget(tabs_, 1);
  setCentralWidget(central);
  tabs_->setTabIcon(0, FamilyIcon(kStructures));
  tabs_->setTabIcon(4, FamilyIcon(kFeatures));
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { ChangeTab(-1); });

  buildMenu_ = new QMenu(QStringLiteral("Build Times"), this);
  const std::array<const char*, 3> builders{"Engineer Cyborg (5)", "Truck (10)", "Upgraded Truck (15)"};
  for (std::size_t i = 0; i < builders.size(); ++i) {
    QAction* a = buildMenu_->addAction(QString::fromLatin1(builders[i]));
    a->setCheckable(true);
    const int rate = kStructureBuildRates[i];
    connect(a, &QAction::triggered, this, [this, rate] { SetBuildRate(rate); });
  }
  upgradeMenu_ = new QMenu(QStringLiteral("Upgrades"), this);
}

QToolButton* StructuresEditor::UpButton(const char* name) {
  auto* b = Named(this, name, new QToolButton);
  b->setText(QStringLiteral(">"));
  b->setToolTip(QStringLiteral("Show upgraded value"));
  b->setFixedSize(20, 20);
  connect(b, &QToolButton::clicked, this, [this, b] {
    if (!Structure()) return;
    const UpgradeEntry e = UpgradeEntryFor(b->objectName());
    upgradeMenu_->clear();
    QAction* a = upgradeMenu_->addAction(ui::FromCp1252(e.Text));
    a->setEnabled(e.Enabled);
    upgradeMenu_->popup(QCursor::pos());
  });
  return b;
}

// A graphics drop-down with its file box; choosing an entry writes the
// box, which stores it.
QWidget* StructuresEditor::FileRow(QWidget* parent, const char* comboName, const char* boxName) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto* combo = Combo(w, comboName, 200);
  auto* box = Box(w, boxName, 170);
  h->addWidget(combo);
  h->addWidget(new QLabel(QStringLiteral("GFX File:"), w));
  h->addWidget(box);
  h->addStretch();
  auto* picker = new FilePicker(combo, box, this);
  pickers_.push_back(picker);
  connect(picker, &FilePicker::fileChosen, this, [this, box] { form().UserEdited(box); });
  return w;
}

QWidget* StructuresEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  idBox_ = Box(page, "txtID", 260);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(idBox_, 0, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Structure Name:"), page), 1, 0);
  g->addWidget(Box(page, "txtName", 260), 1, 1, 1, 3);
  typeCaption_ = Caption(QStringLiteral("Structure Type:"), page);
  g->addWidget(typeCaption_, 2, 0);
  auto* typeRow = new QHBoxLayout;
  type_ = Combo(page, "cboType", 160);
  typeRow->addWidget(type_);
  typeRow->addSpacing(8);
  typeRow->addWidget(Box(page, "txtWidth", 24));
  typeRow->addWidget(Caption(QStringLiteral("x"), page));
  typeRow->addWidget(Box(page, "txtBreadth", 24));
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 3);
  auto* checks = new QGridLayout;
  checks->addWidget(Check(page, "chkTech1", QStringLiteral("Tech Lev. 1")), 0, 0);
  checks->addWidget(Check(page, "chkTech2", QStringLiteral("Tech Lev. 2")), 1, 0);
  checks->addWidget(Check(page, "chkTech3", QStringLiteral("Tech Lev. 3")), 2, 0);
  checks->addWidget(Check(page, "chkAddWDG", QStringLiteral("Add to WDG")), 0, 1);
  checks->addWidget(Check(page, "chkAutoEnable", QStringLiteral("Auto Enable")), 1, 1);
  // Kept from the layout users know; it has no function.
  auto* limits = Check(page, "chkLimitsScreen", QStringLiteral("Limits Screen"));
  limits->setEnabled(false);
  checks->addWidget(limits, 2, 1);
  checks->setColumnStretch(2, 1);
  g->addLayout(checks, 3, 0, 1, 4);
  g->addWidget(Caption(QStringLiteral("Function:"), page), 4, 0);
  function_ = Combo(page, "cboFunction", 260, 107);
  connect(function_, QOverload<int>::of(&QComboBox::activated), this,
          [this] { OnPickerChosen(function_, ss::kFunction, "Function"); });
  g->addWidget(function_, 4, 1, 1, 3);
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
  auto* g = Grid(costs);
  g->addWidget(Caption(QStringLiteral("Construction Costs:"), costs), 0, 0);
  g->addWidget(Box(costs, "txtCost"), 0, 1);
  g->addWidget(Caption(QStringLiteral("pwr"), costs), 0, 2);
  g->addWidget(Box(costs, "txtBuildPoints"), 0, 3);
  g->addWidget(Caption(QStringLiteral("t"), costs), 0, 4);
  g->addWidget(Caption(QStringLiteral("Build Time:"), costs), 1, 0);
  buildTime_ = Box(costs, "txtBuildTime", 80);
  buildTime_->setReadOnly(true);
  buildTime_->setFocusPolicy(Qt::ClickFocus);
  SetFieldState(buildTime_, FieldState::NotApplicable);
  g->addWidget(buildTime_, 1, 1);
  auto* times = Named(costs, "cmdBuildTimes", new QToolButton);
  times->setText(QStringLiteral(">"));
  times->setToolTip(QStringLiteral("Choose the builder"));
  times->setFixedSize(20, 20);
  connect(times, &QToolButton::clicked, this, [this] {
    buildMenu_->popup(QCursor::pos());
  });
  g->addWidget(times, 1, 2);
  g->addWidget(Caption(QStringLiteral("Qty. Limit:"), costs), 2, 0);
  g->addWidget(Box(costs, "txtLimit", 40), 2, 1);
  g->addWidget(Caption(QStringLiteral("Size (sq):"), costs), 3, 0);
  auto* size = new QHBoxLayout;
  size->addWidget(Box(costs, "txtWidth2", 24));
  size->addWidget(Caption(QStringLiteral("x"), costs));
  size->addWidget(Box(costs, "txtBreadth2", 24));
  size->addStretch();
  g->addLayout(size, 3, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Height:"), costs), 3, 3);
  g->addWidget(Box(costs, "txtHeight", 24), 3, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(costs);

  auto* armour = new QGroupBox(QStringLiteral("Armor"), page);
  auto* a = Grid(armour);
  a->addWidget(Caption(QStringLiteral("Armor Type:"), armour), 0, 0);
  a->addWidget(Combo(armour, "cboArmorType", 110), 0, 1, 1, 2);
  const struct {
    const char* caption;
    const char* box;
    const char* button;
    int width;
  } rows[] = {{"Armor:", "txtArmor", "cmdUpArmor", 50},
              {"Durability:", "txtDurability", "cmdUpDurability", 50},
              {"Resistance:", "txtResistance", "cmdUpResistance", 50}};
  int row = 1;
  for (const auto& r : rows) {
    a->addWidget(Caption(QString::fromLatin1(r.caption), armour), row, 0);
    a->addWidget(Box(armour, r.box, r.width), row, 1);
    a->addWidget(UpButton(r.button), row, 2);
    ++row;
  }
  a->addWidget(Caption(QStringLiteral("Diameter:"), armour), 1, 3);
  a->addWidget(Box(armour, "txtDiameter", 24), 1, 4);
  a->addWidget(Caption(QStringLiteral("Misc:"), armour), 2, 3);
  a->addWidget(Box(armour, "txtMisc", 24), 2, 4);

  ChartBarSource chart;
  chart.Cells = kWarheadRows;
  chart.ValidRow = [](int column) { return column >= 10 && column <= kWarheadColumns; };
  chart.Label = [](int w) { return ui::FromCp1252(VocabText(WarheadRowHeads(), w - 1)); };
  chart.Value = [this](int column, int w) {
    return EffectiveWarheadValue(env().project->Data, *env().defaults, w, column);
  };
  chart.Default = [this](int column, int w) { return WarheadValue(env().defaults->Warheads, w, column); };
  chart.Store = [this](int column, int w, int value) {
    if (!IsLoading()) model().SetWarheadCell(w, column, static_cast<std::int16_t>(std::clamp(value, 0, 32767)));
  };
  strip_ = new ChartBar(std::move(chart), armour);
  strip_->setObjectName(QStringLiteral("picArmorStrip"));
  strip_->setToolTip(QStringLiteral("Damage of each warhead against this armour type (double click to edit)"));
  a->addWidget(Caption(QStringLiteral("Damage taken:"), armour), 4, 0);
  a->addWidget(strip_, 4, 1, 1, 5, Qt::AlignLeft);
  a->setColumnStretch(5, 1);
  v->addWidget(armour);

  auto* gfx = new QGroupBox(QStringLiteral("Graphics"), page);
  auto* gg = Grid(gfx);
  gg->addWidget(Caption(QStringLiteral("Structure GFX:"), gfx), 0, 0);
  gg->addWidget(FileRow(gfx, "cboStructGfx", "txtStructGfx"), 0, 1);
  gg->addWidget(Caption(QStringLiteral("Structure Mat GFX:"), gfx), 1, 0);
  gg->addWidget(FileRow(gfx, "cboMatGfx", "txtMatGfx"), 1, 1);
  findChild<QWidget*>(QStringLiteral("cboStructGfx"))->setProperty("helpTopic", 116);
  findChild<QWidget*>(QStringLiteral("cboMatGfx"))->setProperty("helpTopic", 117);
  gg->setColumnStretch(2, 1);
  v->addWidget(gfx);
  return page;
}

QWidget* StructuresEditor::BuildSystemsPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Turret:"), page), 0, 0);
  turretFamily_ = Combo(page, "cboTurretType", 100, 118);
  for (std::string_view w : StructureTurretEditor()) turretFamily_->addItem(ui::FromCp1252(w));
  connect(turretFamily_, QOverload<int>::of(&QComboBox::activated), this, &StructuresEditor::OnTurretFamilyChosen);
  g->addWidget(turretFamily_, 0, 1);
  turret_ = Combo(page, "cboTurret", 260, 118);
  connect(turret_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTurretChosen(); });
  g->addWidget(turret_, 0, 2);
  auto* secondary = new QGroupBox(QStringLiteral("Secondary systems:"), page);
  auto* s = Grid(secondary);
  s->addWidget(Caption(QStringLiteral("Sensors:"), secondary), 0, 0);
  sensor_ = Combo(secondary, "cboSensor", 260, 119);
  connect(sensor_, QOverload<int>::of(&QComboBox::activated), this,
          [this] { OnPickerChosen(sensor_, ss::kSensor, "Sensor"); });
  s->addWidget(sensor_, 0, 1);
  s->addWidget(Caption(QStringLiteral("ECM:"), secondary), 1, 0);
  ecm_ = Combo(secondary, "cboECM", 260, 120);
  connect(ecm_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnPickerChosen(ecm_, ss::kEcm, "ECM"); });
  s->addWidget(ecm_, 1, 1);
  s->addWidget(Caption(QStringLiteral("Sight Range:"), secondary), 2, 0);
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
  auto* g = Grid(page);
  featIdBox_ = Box(page, "txtFeatID", 260);
  g->addWidget(Caption(QStringLiteral("Feature ID:"), page), 0, 0);
  g->addWidget(featIdBox_, 0, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Feature Name:"), page), 1, 0);
  g->addWidget(Box(page, "txtFeatName", 260), 1, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Feature Type:"), page), 2, 0);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(Combo(page, "cboFeatType", 140));
  typeRow->addSpacing(8);
  typeRow->addWidget(Box(page, "txtFeatWidth", 24));
  typeRow->addWidget(Caption(QStringLiteral("x"), page));
  typeRow->addWidget(Box(page, "txtFeatBreadth", 24));
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Armor:"), page), 3, 0);
  g->addWidget(Box(page, "txtFeatArmor", 60), 3, 1);
  g->addWidget(Caption(QStringLiteral("Durability:"), page), 4, 0);
  g->addWidget(Box(page, "txtFeatDurability", 60), 4, 1);
  auto* checks = new QGridLayout;
  checks->addWidget(Check(page, "chkIndestructible", QStringLiteral("Indestructible")), 0, 0);
  checks->addWidget(Check(page, "chkObstacle", QStringLiteral("Obstacle")), 1, 0);
  checks->addWidget(Check(page, "chkFeatMisc", QStringLiteral("Misc.")), 2, 0);
  checks->addWidget(Check(page, "chkFeatAddWDG", QStringLiteral("Add to WDG")), 0, 1);
  checks->setColumnStretch(2, 1);
  g->addLayout(checks, 3, 2, 3, 2);
  g->addWidget(Caption(QStringLiteral("Appearance:"), page), 6, 0);
  g->addWidget(FileRow(page, "cboAppearance", "txtAppearance"), 6, 1, 1, 3);
  findChild<QWidget*>(QStringLiteral("cboAppearance"))->setProperty("helpTopic", 128);
  g->setColumnStretch(3, 1);
  return page;
}

void StructuresEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin &New Project"), env().newProject);
  AddCommand(file, QStringLiteral("Begin Ne&w Structures"), &StructuresEditor::DeleteAllStructures);
  AddMasterCommand(file, QStringLiteral("&Load Project..."), env().loadProject);
  AddMasterCommand(file, QStringLiteral("&Save Current Project!"), env().saveProject, QKeySequence(Qt::CTRL | Qt::Key_S));
  AddMasterCommand(file, QStringLiteral("Sa&ve Project As..."), env().saveProjectAs);
  AddCommand(file, QStringLiteral("&Export Structures..."), &StructuresEditor::ExportStructures);
  AddCommand(file, QStringLiteral("&Close"), &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_W));
  AddMasterCommand(file, QStringLiteral("E&xit QLMW 2.0"), env().exitProgram);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("Duplicate This Structure"), &StructuresEditor::DuplicateSelected)
      ->setObjectName(QStringLiteral("mnuDuplicate"));
  AddCommand(edit, QStringLiteral("Reset Structure To Defaults"), &StructuresEditor::ResetSelected)
      ->setObjectName(QStringLiteral("mnuReset"));
  std::function<void()> import;
  if (env().importItems) import = [this] { env().importItems(CurrentTab() >= 5 ? kFeatures : kStructures); };
  AddMasterCommand(edit, QStringLiteral("&Import Data..."), import)->setObjectName(QStringLiteral("mnuImport"));
}

// ---------------------------------------------------------------- lifecycle

void StructuresEditor::Initialize() {
  if (IsInitialized()) return;
  SetBuildRate(kDefaultBuildRate);
  FillPickers();
  FillSystemPickers();
  adjustSize();
  setFixedSize(sizeHint().expandedTo(QSize(900, 540)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void StructuresEditor::Reload() {
  FillPickers();
  FillSystemPickers();
  EditorWindowBase::Reload();
  ChangeTab(1);
}

void StructuresEditor::FillPickers() {
  auto byKinds = [this](int a, int b) {
    std::vector<PickerFile> out;
    for (const auto& g : env().graphics)
      if (g.Kind == a || g.Kind == b) out.push_back({g.File, g.Description});
    return out;
  };
  for (FilePicker* picker : pickers_) {
    if (picker->box()->objectName() == QLatin1String("txtMatGfx")) picker->SetFiles(byKinds(kMatModels, kMatModels));
    else picker->SetFiles(byKinds(kStructureModels, kFeatureModels));
  }
}

void StructuresEditor::FillSystemPickers() {
  LoadingGuard guard(loading());
  const DataSet& data = env().project->Data;
  FillItemPickerAt(sensor_, data, 2, kSystemPickerOptions, DataGeneration());
  FillItemPickerAt(ecm_, data, 3, kSystemPickerOptions, DataGeneration());
  FillItemPickerAt(function_, data, 10, kSystemPickerOptions, DataGeneration());
}

ItemListView* StructuresEditor::customStructures() const { return structures_->customList(); }
ItemListView* StructuresEditor::defaultStructures() const { return structures_->defaultList(); }
ItemListView* StructuresEditor::customFeatures() const { return features_->customList(); }
ItemListView* StructuresEditor::defaultFeatures() const { return features_->defaultList(); }

void StructuresEditor::SetCurStructure(int position) { structures_->SetCurrent(position); }
void StructuresEditor::SetCurFeature(int position) { features_->SetCurrent(position); }

const ItemRecord* StructuresEditor::Structure() const {
  return model().ItemAt(kStructures, structures_->CurrentPosition());
}
const ItemRecord* StructuresEditor::Feature() const { return model().ItemAt(kFeatures, features_->CurrentPosition()); }

FamilyPane* StructuresEditor::ShownPane() const { return CurrentTab() >= 5 ? features_ : structures_; }

void StructuresEditor::ChangeTab(int tab) {
  if (tab == -1) tab = tabs_->currentIndex() + 1;
  if (tab < 1 || tab > 6) return;
  if (tabs_->currentIndex() != tab - 1) {
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab - 1);
  }
  leftStack_->setCurrentIndex(tab <= 4 ? 0 : 1);
  for (int i = 2; i <= 4; ++i) pageContent_[static_cast<std::size_t>(i)]->setVisible(Structure() != nullptr);
  pageContent_[6]->setVisible(Feature() != nullptr);
  tabs_->tabBar()->setProperty("helpTopic", tab);
  FollowFamily(ShownPane()->Family());
}

// ---------------------------------------------------------------- showing

void StructuresEditor::ShowItem(int family) {
  const ItemRecord* rec = family == kStructures ? Structure() : Feature();
  if (rec) {
    LogLine(family == kStructures ? "formStrucs.ShowStructure[" : "formStrucs.ShowFeature[");
    if (family == kStructures) FillSystemPickers();
    EditorWindowBase::ShowItem(family);
    if (family == kStructures) references_->Fill(*rec);
    LogLine("]Now editing " + std::string(family == kStructures ? "structure" : "feature") + " #" +
            std::to_string(model().SlotOf(family, form().Position(family))) + ", {\\cf2 " + LogValue(rec->Name) + "}");
  }
  ChangeTab(-1);
}

void StructuresEditor::OnProjectChanged(const ProjectChange& change) {
  if (change.Scope == ChangeScope::Table || change.Scope == ChangeScope::Whole) strip_->update();
  // The drop-downs list the project's sensors, ECMs and functions.
  if (change.Family == 2 || change.Family == 3 || change.Family == 10 || change.Scope == ChangeScope::Whole) {
    FillSystemPickers();
    RefreshStructureSpecials();
  }
}

void StructuresEditor::RefreshStructureSpecials() {
  const ItemRecord* rec = Structure();
  if (!rec) return;
  const int pos = structures_->CurrentPosition();
  const ItemRecord def = model().DefaultAt(kStructures, pos);
  ShowTypeList(*rec, model().SlotOf(kStructures, pos));
  ShowPickers(*rec, def);
  ShowTurret(*rec, def);
  RefreshBuildTime();
  sightRange_->setText(ui::FromCp1252(StructureFigures::SightRangeText(env().project->Data, *rec)));
  strip_->SetRow(StructureFigures::ChartColumn(*rec));
}

// The demolish structure reads "Demolish" with the list locked; every other
// structure gets the twenty types.
void StructuresEditor::ShowTypeList(const ItemRecord& rec, int slot) {
  const StructureTypeChoice choice = StructureTypeChoices(rec, slot);
  LoadingGuard guard(loading());
  if (type_->count() != static_cast<int>(choice.Entries.size())) {
    type_->clear();
    for (const std::string& e : choice.Entries) type_->addItem(ui::FromCp1252(e));
  }
  type_->setCurrentIndex(choice.Selected);
  type_->setEnabled(!choice.Locked);
  typeCaption_->setEnabled(!choice.Locked);
  if (choice.Locked) SetFieldState(type_, FieldState::Default);
}

void StructuresEditor::ShowPickers(const ItemRecord& rec, const ItemRecord& def) {
  LoadingGuard guard(loading());
  const std::array<std::tuple<QComboBox*, int, int>, 3> pickers{
      {{sensor_, 2, ss::kSensor}, {ecm_, 3, ss::kEcm}, {function_, 10, ss::kFunction}}};
  for (const auto& [picker, family, stri] : pickers) {
    SelectItemByID(picker, family, rec.Stri(stri));
    SetFieldState(picker, Agrees(rec.Stri(stri) == def.Stri(stri)));
    Tag(picker, def.Stri(stri));
  }
}

void StructuresEditor::RefillTurretPicker(int family) {
  LoadingGuard guard(loading());
  FillItemPickerAt(turret_, env().project->Data, family >= 1 && family <= 3 ? family : 0, kTurretPickerOptions,
                   DataGeneration());
}

void StructuresEditor::ShowTurret(const ItemRecord& rec, const ItemRecord& def) {
  const int family = rec.Parm(sp::kTurretFamily);
  {
    LoadingGuard guard(loading());
    turretFamily_->setCurrentIndex(family >= 0 && family <= 3 ? family : -1);
    RefillTurretPicker(family);
    const bool chosen = family >= 1 && family <= 3 && turret_->count() > 0;
    if (chosen) SelectItemByID(turret_, family, rec.Stri(ss::kTurret));
    turret_->setEnabled(chosen);
  }
  const int defFamily = def.Parm(sp::kTurretFamily);
  SetFieldState(turretFamily_, Agrees(family == defFamily));
  Tag(turretFamily_, std::string(VocabText(StructureTurretEditor(), defFamily)));
  SetFieldState(turret_, Agrees(family == defFamily && rec.Stri(ss::kTurret) == def.Stri(ss::kTurret)));
  Tag(turret_, def.Stri(ss::kTurret));
}

void StructuresEditor::RefreshBuildTime() {
  const ItemRecord* rec = Structure();
  buildTime_->setText(rec ? ui::FromCp1252(StructureFigures::BuildTimeText(*rec, buildRate_)) : QString());
}

// ---------------------------------------------------------------- edits

void StructuresEditor::OnPickerChosen(QComboBox* picker, int stri, const char* label) {
  const int pos = structures_->CurrentPosition();
  const ItemRecord* rec = Structure();
  if (!rec || IsLoading()) return;
  const std::string id = ChosenId(picker);
  if (id == rec->Stri(stri)) return;
  model().Apply(ItemEdit{kStructures, pos, {FieldPart::Stri, stri, 0}, {0, id}}, label);
}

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
    if (turret_->count() == 0) {
      turret_->setEnabled(false);
      return;
    }
    const ItemRecord def = model().DefaultAt(kStructures, pos);
    {
      LoadingGuard guard(loading());
      if (model().HasDefault(kStructures, pos) && def.Parm(sp::kTurretFamily) == family)
        SelectItemByID(turret_, family, def.Stri(ss::kTurret));
      else
        turret_->setCurrentIndex(0);
    }
    turret_->setEnabled(true);
    const bool own = !model().HasDefault(kStructures, pos);
    SetFieldState(turretFamily_, Agrees(own || family == def.Parm(sp::kTurretFamily)));
    SetFieldState(turret_, Agrees(own || (family == def.Parm(sp::kTurretFamily) &&
                                          ChosenId(turret_) == def.Stri(ss::kTurret))));
    SetWindowStatus("3|Choose the turret: the structure changes when a turret is chosen");
    return;
  }
  model().EditItem(kStructures, pos, "Turret", [&](ItemRecord& s) { SetStructureTurret(s, family, std::string()); });
  RefreshStructureSpecials();
}

void StructuresEditor::OnTurretChosen() {
  const int pos = structures_->CurrentPosition();
  if (!Structure() || IsLoading()) return;
  const int family = turretFamily_->currentIndex();
  const std::string id = ChosenId(turret_);
  model().EditItem(kStructures, pos, "Turret", [&](ItemRecord& s) { SetStructureTurret(s, family, id); });
}

void StructuresEditor::SetBuildRate(int rate) {
  buildRate_ = rate;
  const auto actions = buildMenu_->actions();
  for (std::size_t i = 0; i < kStructureBuildRates.size() && i < static_cast<std::size_t>(actions.size()); ++i)
    actions[static_cast<int>(i)]->setChecked(kStructureBuildRates[i] == rate);
  RefreshBuildTime();
  if (buildTime_->isVisible()) buildTime_->setFocus();
}

UpgradeEntry StructuresEditor::UpgradeEntryFor(const QString& button) {
  const ItemRecord* rec = Structure();
  if (!rec) return {};
  StructureUpgradeField field = StructureUpgradeField::Armour;
  if (button == QLatin1String("cmdUpDurability")) field = StructureUpgradeField::Durability;
  if (button == QLatin1String("cmdUpResistance")) field = StructureUpgradeField::Resistance;
  upgrades_ = StructureFigures::Maxima(env().project->Data, StructureFigures::UpgradeFunctionType(*rec));
  return StructureFigures::Upgrade(*rec, field, upgrades_);
}

// ---------------------------------------------------------------- commands

void StructuresEditor::AddSelectedDefault() { ShownPane()->Add(); }
void StructuresEditor::RemoveSelected() { ShownPane()->Remove(); }
void StructuresEditor::DuplicateSelected() { ShownPane()->Duplicate(); }
void StructuresEditor::ResetSelected() { ShownPane()->Reset(); }
void StructuresEditor::DeleteAllStructures() { structures_->DeleteAll(); }

void StructuresEditor::ExportStructures() {
  std::optional<std::filesystem::path> path;
  if (env().chooseExportFile) {
    path = env().chooseExportFile("QLMW Binary Data (*.wew)|*.wew");
  } else {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Structures"), QString(),
                                                      QStringLiteral("QLMW Binary Data (*.wew)"));
    if (!file.isEmpty()) path = ui::ToPath(file);
  }
  if (!path || path->empty()) return;
  if (ExportFamilyFile(*env().project, ExportFamily::Structures, *path, *env().prompter) > 0)
    SetWindowStatus("1|Exported structure data to disk");
}

}  // namespace qlmw
