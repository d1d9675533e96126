#include "ui/editors/weapons/WeaponsEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <set>

#include "base/Log.h"
#include "base/LogValue.h"
#include "compile/WeaponsLineReader.h"
#include "compile/WeaponsWriter.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/PlainTextExport.h"
#include "projectfiles/ProjectSaver.h"
#include "base/StringUtil.h"
#include "editors/CommanderTexts.h"
#include "editors/FieldCodec.h"
#include "editors/ListPairModel.h"
#include "editors/WeaponFigures.h"
#include "editors/FamilyQuestions.h"
#include "editors/FieldAccess.h"
#include "model/ItemTraits.h"
#include "model/Vocabulary.h"
#include "model/Family.h"
#include "shell/ItemPicker.h"
#include "ui/editors/common/ClickableLabel.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/ReferencesPanel.h"
#include "ui/editors/weapons/DamageBar.h"
#include "ui/master/EditorHelpers.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {
namespace {

constexpr int kWeapons = 1;
constexpr int kBrains = 6;

const char* const kDeleteWeaponsQuestion =
    "Delete all customized weapons?  (Other data in this project will remain intact)";
const char* const kDeleteBrainsQuestion =
    "Delete all customized commander data?  (Other data in this project will remain intact)";

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  return l;
}

QGridLayout* Grid(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(4);
  return g;
}

bool IsCommanderControl(std::string_view name) { return name.rfind("txtCmdr", 0) == 0 || name.rfind("chkCmdr", 0) == 0; }

}  // namespace

WeaponsEditor::WeaponsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(parent), env_(std::move(env)) {
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Weapons Editor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  model_ = std::make_unique<EditorModel>(*env_.project, *env_.defaults, *env_.clock, env_.autosave);
  UseDefaultServices();
  ForwardStatus = env_.setStatus;
  BuildUi();
  BuildMenus();
}

WeaponsEditor::~WeaponsEditor() = default;

// ---------------------------------------------------------------- building

void WeaponsEditor::UseDefaultServices() {
  Project* project = env_.project;
  if (!env_.weaponDataLine) {
    // The stats line with the blast and incendiary values written whatever
    // their flags, so that the line shows every stored value.
    env_.weaponDataLine = [](const ItemRecord& weapon, const Project& p) {
      ItemRecord shown = weapon;
      shown.Flags |= 0x40000 | 0x80000;
      std::string line;
      if (WeaponsWriter::Line(shown, false, p.Data.Warheads, line).Failed()) return std::string();
      // The editor's line differs from the stats file in two columns: the
      // warhead in capitals and the share of aerial targets.
      std::vector<std::string> cols;
      std::size_t start = 0;
      for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        cols.push_back(line.substr(start, comma - start));
      cols.push_back(line.substr(start));
      if (cols.size() != 52) return line;
      cols[39] = ToUpperAscii(cols[39]);
      const bool air = (weapon.Flags & 0x4000) != 0, ground = (weapon.Flags & 0x2000) != 0;
      cols[49] = air && ground ? "100" : air ? "50" : "0";
      std::string out;
      for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + cols[i];
      return out;
    };
  }
  if (!env_.readWeaponDataLine) {
    env_.readWeaponDataLine = [project](ItemRecord& weapon, const std::string& line, Prompter& prompter) {
      return WeaponsLineReader::Read(weapon, line, project->Data.Warheads, &prompter);
    };
  }
  if (!env_.exportWeapons) {
    // A ".txt" name gets the plain-text export, any other a project file
    // holding only the listed weapons.
    Prompter* prompter = env_.prompter;
    const DataSet* defaults = env_.defaults;
    env_.exportWeapons = [project, defaults, prompter](const std::filesystem::path& path) {
      if (ToLowerAscii(path.extension().string()) == ".txt") {
        const std::string text = PlainTextExport(project->Data, defaults ? *defaults : DataSet{}, TextExportScope::Weapons);
        return WriteTextExport(path, text, *prompter) > 0 ? 0 : -1;
      }
      return ExportFamilyFile(*project, ExportFamily::Weapons, path, *prompter) > 0 ? 0 : -1;
    };
  }
  if (!env_.chooseExportFile) {
    env_.chooseExportFile = [this](const std::string&) -> std::optional<std::filesystem::path> {
      const QString text = QStringLiteral("QLMW Plain-Text Data (*.txt)");
      QString chosen;
      QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Weapons"), QString(),
                                                  QStringLiteral("QLMW Binary Data (*.wew);;") + text, &chosen);
      if (file.isEmpty()) return std::nullopt;
      if (chosen == text && !file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) file += QStringLiteral(".txt");
      return std::filesystem::path(file.toStdString());
    };
  }
}

void WeaponsEditor::Bind(QWidget* w) {
  const FieldBinding* binding = WeaponFieldTable::Find(w->objectName().toStdString());
  if (!binding) return;
  bindingIndex_[w] = bindings_.size();
  bindings_.push_back({binding, w});
  SetFieldState(w, FieldState::NeverFilled);
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    if (binding->MaxLength > 0) box->setMaxLength(binding->MaxLength);
    connect(box, &QLineEdit::textEdited, this, [this, box] { OnUserEdit(box); });
    box->installEventFilter(this);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    connect(check, &QCheckBox::clicked, this, [this, check] { OnUserEdit(check); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo] { OnUserEdit(combo); });
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    connect(radio, &QRadioButton::clicked, this, [this, radio] { OnUserEdit(radio); });
  }
}

QLineEdit* WeaponsEditor::Box(const char* name, int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setFixedWidth(width);
  Bind(box);
  return box;
}

QCheckBox* WeaponsEditor::Check(const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, this);
  c->setObjectName(QString::fromLatin1(name));
  Bind(c);
  return c;
}

QComboBox* WeaponsEditor::Choice(const char* name, WordList (*vocab)()) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  for (auto e : vocab()) c->addItem(ToQt(e));
  Bind(c);
  return c;
}

QLineEdit* WeaponsEditor::Figure(const char* name, int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFixedWidth(width);
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

ClickableLabel* WeaponsEditor::UnitLabel(int box) {
  auto* l = new ClickableLabel(QStringLiteral("sq."), this);
  l->setObjectName(QStringLiteral("lblUnit%1").arg(box));
  l->setToolTip(QStringLiteral("Click to change"));
  l->setCursor(Qt::PointingHandCursor);
  l->setFixedWidth(24);
  unitLabels_[static_cast<std::size_t>(box)] = l;
  connect(l, &ClickableLabel::clicked, this, [this, box, l] { PopupUnits(box, l); });
  return l;
}

QToolButton* WeaponsEditor::UpButton(const char* name, const QString& tip) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QStringLiteral(">"));
  b->setToolTip(tip);
  b->setFixedSize(20, 20);
  connect(b, &QToolButton::clicked, this, [this, b] { PopupUpgrades(b); });
  return b;
}

void WeaponsEditor::BuildUi() {
  auto* central = new QWidget(this);
  auto* h = new QHBoxLayout(central);

  // Left: the custom list of the family of the shown tab.
  leftStack_ = new QStackedWidget(central);
  leftStack_->setFixedWidth(220);
  auto makeCustom = [this](const QString& caption, bool withType, ItemListView*& list, QCheckBox*& info,
                           const char* listName, const char* infoName) {
    auto* panel = new QWidget(leftStack_);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(caption, panel));
    top->addStretch();
    info = new QCheckBox(QStringLiteral("Info"), panel);
    info->setObjectName(QString::fromLatin1(infoName));
    top->addWidget(info);
    v->addLayout(top);
    list = new ItemListView(withType, panel);
    list->setObjectName(QString::fromLatin1(listName));
    v->addWidget(list);
    connect(info, &QCheckBox::toggled, list, &ItemListView::SetInfoView);
    leftStack_->addWidget(panel);
  };
  makeCustom(QStringLiteral("Custom Weapons:"), true, customWeapons_, infoCustomWeapons_, "lstCustomWeapons",
             "chkInfoCustomWeapons");
  makeCustom(QStringLiteral("Custom Systems:"), false, customBrains_, infoCustomBrains_, "lstCustomBrains",
             "chkInfoCustomBrains");
  h->addWidget(leftStack_);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("tabMain"));
  const std::array<QString, 10> captions{QStringLiteral("&Weapons"), QStringLiteral("&Edit"),
                                         QStringLiteral("&Design"), QStringLiteral("&Targetting"),
                                         QStringLiteral("&Damage"), QStringLiteral("&Visuals / SFX"),
                                         QStringLiteral("Misc."), QStringLiteral("Commanders"),
                                         QStringLiteral("Edit"), QStringLiteral("Specs.")};
  std::array<QWidget*, 10> pages{BuildWeaponsPage(), BuildEditPage(),   BuildDesignPage(),    BuildTargetPage(),
                                 BuildDamagePage(),  BuildVisualsPage(), BuildMiscPage(),     BuildBrainsPage(),
                                 BuildBrainEditPage(), BuildBrainSpecsPage()};
  for (int i = 0; i < 10; ++i) {
    auto* holder = new QWidget(tabs_);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(pages[static_cast<std::size_t>(i)]);
    v->addStretch();
    pageContent_[static_cast<std::size_t>(i + 1)] = pages[static_cast<std::size_t>(i)];
    tabs_->addTab(holder, captions[static_cast<std::size_t>(i)]);
  }
  h->addWidget(tabs_, 1);
  setCentralWidget(central);
  tabs_->setTabIcon(0, FamilyIcon(kWeapons));
  tabs_->setTabIcon(7, FamilyIcon(kBrains));
  for (ItemListView* list : {customWeapons_, defaultWeapons_}) list->SetRowIcon(FamilyIcon(kWeapons));
  for (ItemListView* list : {customBrains_, defaultBrains_}) list->SetRowIcon(FamilyIcon(kBrains));

  connect(tabs_, &QTabWidget::currentChanged, this, [this] { ChangeTab(-1); });

  connect(customWeapons_, &QTreeWidget::itemSelectionChanged, this, [this] {
    const bool any = customWeapons_->SelectedNumber() > 0;
    removeWeapon_->setEnabled(any);
    if (removeItemAction_) removeItemAction_->setEnabled(any);
    if (any) ChangeWepnData(0, 0);
    ChangeTab(-1);
  });
  connect(defaultWeapons_, &QTreeWidget::itemSelectionChanged, this,
          [this] { addWeapon_->setEnabled(defaultWeapons_->SelectedNumber() > 0); });
  // A click on the row already selected enables the buttons again.
  connect(defaultWeapons_, &QTreeWidget::itemClicked, this, [this] { addWeapon_->setEnabled(true); });
  connect(customWeapons_, &QTreeWidget::itemClicked, this, [this] {
    removeWeapon_->setEnabled(true);
    if (removeItemAction_) removeItemAction_->setEnabled(true);
  });
  connect(defaultBrains_, &QTreeWidget::itemClicked, this, [this] { addBrain_->setEnabled(true); });
  connect(customBrains_, &QTreeWidget::itemClicked, this, [this] { removeBrain_->setEnabled(true); });
  connect(customBrains_, &QTreeWidget::itemSelectionChanged, this, [this] {
    const bool any = customBrains_->SelectedNumber() > 0;
    removeBrain_->setEnabled(any);
    if (any) ChangeCmdrData(0);
    ChangeTab(-1);
  });
  connect(defaultBrains_, &QTreeWidget::itemSelectionChanged, this,
          [this] { addBrain_->setEnabled(defaultBrains_->SelectedNumber() > 0); });

  // Menus shown as pop-ups.
  unitMenu_ = new QMenu(QStringLiteral("Measurement Units"), this);
  unitSquares_ = unitMenu_->addAction(QStringLiteral("Map squares"));
  unitDistance_ = unitMenu_->addAction(QStringLiteral("Distance Units"));
  unitSquares_->setCheckable(true);
  unitDistance_->setCheckable(true);
  connect(unitSquares_, &QAction::triggered, this, [this] { SetDistanceUnit(unitMenuBox_, 128); });
  connect(unitDistance_, &QAction::triggered, this, [this] { SetDistanceUnit(unitMenuBox_, 1); });
  factoryMenu_ = new QMenu(QStringLiteral("Factory Speeds"), this);
  const char* factories[] = {"Basic Factory", "Heavy Factory", "Heavy Factory +T1", "Heavy Factory +T2",
                             "Heavy Factory +T3"};
  for (int i = 0; i < 5; ++i) {
    QAction* a = factoryMenu_->addAction(QString::fromLatin1(factories[i]));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { SetFactory(i); });
  }
  upgradeMenu_ = new QMenu(QStringLiteral("Weapon's upgrades"), this);
}

QWidget* WeaponsEditor::BuildWeaponsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Default Quarsel Weapons:"), page));
  top->addStretch();
  infoDefaultWeapons_ = new QCheckBox(QStringLiteral("Info"), page);
  infoDefaultWeapons_->setObjectName(QStringLiteral("chkInfoDefaultWeapons"));
  top->addWidget(infoDefaultWeapons_);
  v->addLayout(top);
  defaultWeapons_ = new ItemListView(true, page);
  defaultWeapons_->setObjectName(QStringLiteral("lstDefaultWeapons"));
  defaultWeapons_->setMinimumHeight(300);
  v->addWidget(defaultWeapons_);
  connect(infoDefaultWeapons_, &QCheckBox::toggled, defaultWeapons_, &ItemListView::SetInfoView);
  auto* sorts = new QHBoxLayout;
  auto* alpha = new QRadioButton(QStringLiteral("Sort Alphabetically"), page);
  alpha->setObjectName(QStringLiteral("optSortAlpha"));
  auto* none = new QRadioButton(QStringLiteral("No Sort"), page);
  none->setObjectName(QStringLiteral("optSortNone"));
  auto* type = new QRadioButton(QStringLiteral("Sort by Type"), page);
  type->setObjectName(QStringLiteral("optSortType"));
  alpha->setChecked(true);
  auto sortBy = [this](SortColumn c) {
    defaultWeapons_->SetSortColumn(c);
    customWeapons_->SetSortColumn(c);
  };
  connect(alpha, &QRadioButton::clicked, this, [sortBy] { sortBy(SortColumn::Name); });
  connect(none, &QRadioButton::clicked, this, [sortBy] { sortBy(SortColumn::Index); });
  connect(type, &QRadioButton::clicked, this, [sortBy] { sortBy(SortColumn::Type); });
  sorts->addWidget(alpha);
  sorts->addWidget(none);
  sorts->addWidget(type);
  sorts->addStretch();
  v->addLayout(sorts);
  auto* buttons = new QHBoxLayout;
  addWeapon_ = new QPushButton(QStringLiteral("<- Add Weapon"), page);
  addWeapon_->setObjectName(QStringLiteral("cmdAddWeapon"));
  removeWeapon_ = new QPushButton(QStringLiteral("Remove Weapon ->"), page);
  removeWeapon_->setObjectName(QStringLiteral("cmdRemoveWeapon"));
  addWeapon_->setEnabled(false);
  removeWeapon_->setEnabled(false);
  connect(addWeapon_, &QPushButton::clicked, this, &WeaponsEditor::AddSelectedDefault);
  connect(removeWeapon_, &QPushButton::clicked, this, &WeaponsEditor::RemoveSelected);
  buttons->addWidget(addWeapon_);
  buttons->addStretch();
  buttons->addWidget(removeWeapon_);
  v->addLayout(buttons);
  return page;
}

QWidget* WeaponsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  idBox_ = new QLineEdit(page);
  idBox_->setObjectName(QStringLiteral("txtID"));
  idBox_->setMaxLength(63);
  SetFieldState(idBox_, FieldState::NeverFilled);
  connect(idBox_, &QLineEdit::textEdited, this, [this] { OnIdEdited(kWeapons, idBox_); });
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(idBox_, 0, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Name:"), page), 1, 0);
  auto* name = Box("txtName", 260);
  g->addWidget(name, 1, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Type:"), page), 2, 0);
  auto* typeRow = new QHBoxLayout;
  auto* type = Choice("cboType", &WeaponSubclassEditor);
  type->setFixedWidth(160);
  typeRow->addWidget(type);
  typeRow->addWidget(UpButton("cmdUpType", QStringLiteral("Show upgrades for this weapon type")));
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 2);
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check("chkAddToWdg", QStringLiteral("Add to WDG")));
  checks->addWidget(Check("chkAutoEnable", QStringLiteral("Auto Enable")));
  checks->addWidget(Check("chkDesign", QStringLiteral("Show on Design Screen")));
  checks->addStretch();
  g->addLayout(checks, 3, 0, 1, 3);
  references_ = new ReferencesPanel(QStringLiteral("Other references to this weapon:"), page);
  references_->SetModel(model_.get(), &loading());
  references_->setMinimumHeight(180);
  g->addWidget(references_, 4, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* WeaponsEditor::BuildDesignPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* costs = new QGroupBox(QStringLiteral("Production"), page);
  auto* g = Grid(costs);
  g->addWidget(Caption(QStringLiteral("Production Costs:"), costs), 0, 0);
  g->addWidget(Box("txtCost"), 0, 1);
  g->addWidget(Caption(QStringLiteral("pwr,"), costs), 0, 2);
  g->addWidget(Box("txtBuildPoints"), 0, 3);
  g->addWidget(Caption(QStringLiteral("t"), costs), 0, 4);
  g->addWidget(Caption(QStringLiteral("Build Time:"), costs), 1, 0);
  g->addWidget(Figure("txtBuildTime"), 1, 1);
  auto* fac = new QToolButton(costs);
  fac->setObjectName(QStringLiteral("cmdFactory"));
  fac->setText(QStringLiteral(">"));
  fac->setToolTip(QStringLiteral("Choose the factory"));
  fac->setFixedSize(20, 20);
  connect(fac, &QToolButton::clicked, this, [this, fac] { PopupFactory(fac); });
  g->addWidget(fac, 1, 2);
  g->addWidget(Caption(QStringLiteral("Durability "), costs), 2, 0);
  g->addWidget(Box("txtDurability"), 2, 1);
  g->addWidget(Caption(QStringLiteral("Weight"), costs), 3, 0);
  g->addWidget(Box("txtWeight"), 3, 1);
  g->addWidget(Caption(QStringLiteral("Turret Rotation:"), costs), 3, 2, 1, 2);
  g->addWidget(Figure("txtTurretRotation", 50), 3, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(costs);

  auto* fire = new QGroupBox(QStringLiteral("Firing"), page);
  auto* f = Grid(fire);
  f->addWidget(Caption(QStringLiteral("Shot Reload:"), fire), 0, 0);
  f->addWidget(Box("txtShotReload"), 0, 1);
  f->addWidget(Caption(QStringLiteral("sec"), fire), 0, 2);
  f->addWidget(UpButton("cmdUpShotReload", QStringLiteral("Show upgraded value")), 0, 3);
  f->addWidget(Caption(QStringLiteral("Rate of Fire:"), fire), 0, 4);
  f->addWidget(Figure("txtRateOfFire"), 0, 5);
  optSingle_ = new QRadioButton(QStringLiteral("Single Fire"), fire);
  optSingle_->setObjectName(QStringLiteral("optSingle"));
  optSalvo_ = new QRadioButton(QStringLiteral("Salvo Fire"), fire);
  optSalvo_->setObjectName(QStringLiteral("optSalvo"));
  auto* group = new QButtonGroup(fire);
  group->addButton(optSingle_);
  group->addButton(optSalvo_);
  connect(optSingle_, &QRadioButton::clicked, this, [this] { ChooseSalvo(false); });
  connect(optSalvo_, &QRadioButton::clicked, this, [this] { ChooseSalvo(true); });
  f->addWidget(optSingle_, 1, 0);
  f->addWidget(optSalvo_, 2, 0);
  f->addWidget(Caption(QStringLiteral("# Shots"), fire), 2, 1, Qt::AlignRight);
  f->addWidget(Box("txtSalvoSize", 40), 2, 2, 1, 2);
  f->addWidget(Caption(QStringLiteral("Reload:"), fire), 3, 1, Qt::AlignRight);
  f->addWidget(Box("txtSalvoReload"), 3, 2, 1, 2);
  f->addWidget(Caption(QStringLiteral("sec"), fire), 3, 4);
  f->addWidget(UpButton("cmdUpSalvoReload", QStringLiteral("Show upgraded value")), 3, 5, Qt::AlignLeft);
  f->setColumnStretch(6, 1);
  v->addWidget(fire);

  auto* vtol = new QGroupBox(QStringLiteral("Aircraft"), page);
  auto* a = Grid(vtol);
  optGround_ = new QRadioButton(QStringLiteral("Ground Weapon"), vtol);
  optGround_->setObjectName(QStringLiteral("optGround"));
  optAircraft_ = new QRadioButton(QStringLiteral("Aircraft Weapon"), vtol);
  optAircraft_->setObjectName(QStringLiteral("optAircraft"));
  auto* vg = new QButtonGroup(vtol);
  vg->addButton(optGround_);
  vg->addButton(optAircraft_);
  connect(optGround_, &QRadioButton::clicked, this, [this] { ChooseAircraft(false); });
  connect(optAircraft_, &QRadioButton::clicked, this, [this] { ChooseAircraft(true); });
  a->addWidget(optGround_, 0, 0);
  a->addWidget(optAircraft_, 1, 0);
  a->addWidget(Caption(QStringLiteral("Payload:"), vtol), 1, 1, Qt::AlignRight);
  a->addWidget(Box("txtPayload", 50), 1, 2);
  a->addWidget(Caption(QStringLiteral("salvoes"), vtol), 1, 3);
  a->addWidget(Figure("txtVtolShots", 90), 1, 4);
  a->addWidget(Caption(QStringLiteral("total"), vtol), 1, 5);
  a->addWidget(Caption(QStringLiteral("Time:"), vtol), 2, 1, Qt::AlignRight);
  a->addWidget(Figure("txtVtolTime"), 2, 2, 1, 2);
  a->setColumnStretch(6, 1);
  v->addWidget(vtol);
  return page;
}

QWidget* WeaponsEditor::BuildTargetPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Trajectory:"), page), 0, 0);
  auto* traj = Choice("cboTrajectory", &FlightPathEditor);
  traj->setFixedWidth(140);
  g->addWidget(traj, 0, 1, 1, 3);

  auto* ranges = new QGroupBox(QStringLiteral("Ranges"), page);
  auto* r = Grid(ranges);
  const struct {
    const char* caption;
    const char* box;
    int unit;
  } rangeRows[] = {{"Min. Range", "txtMinRange", kUnitMinRange},
                   {"Short Range", "txtShortRange", kUnitShortRange},
                   {"Max. Range", "txtLongRange", kUnitLongRange}};
  int row = 0;
  for (const auto& rr : rangeRows) {
    r->addWidget(Caption(QString::fromLatin1(rr.caption), ranges), row, 0);
    r->addWidget(Box(rr.box), row, 1);
    r->addWidget(UnitLabel(rr.unit), row, 2);
    ++row;
  }
  r->addWidget(Caption(QStringLiteral("Hit %"), ranges), 1, 3);
  r->addWidget(Box("txtHitShort", 40), 1, 4);
  r->addWidget(UpButton("cmdUpHitShort", QStringLiteral("Show upgraded value")), 1, 5);
  r->addWidget(Caption(QStringLiteral("Hit %"), ranges), 2, 3);
  r->addWidget(Box("txtHitLong", 40), 2, 4);
  r->addWidget(UpButton("cmdUpHitLong", QStringLiteral("Show upgraded value")), 2, 5);
  r->setColumnStretch(6, 1);
  g->addWidget(ranges, 1, 0, 1, 4);

  auto* fov = new QGroupBox(QStringLiteral("- Field of View -"), page);
  auto* fv = Grid(fov);
  fv->addWidget(Caption(QStringLiteral("Uphill"), fov), 0, 0);
  fv->addWidget(Box("txtUphill", 40), 0, 1);
  fv->addWidget(Caption(QStringLiteral("Downhill"), fov), 1, 0);
  fv->addWidget(Box("txtDownhill", 40), 1, 1);
  fv->addWidget(Check("chkFixedTurret", QStringLiteral("Fixed Turret (no rotation)")), 2, 0, 1, 2);
  fv->addWidget(Check("chkMoving", QStringLiteral("Usable while Moving")), 3, 0, 1, 2);
  g->addWidget(fov, 2, 0, 1, 2);

  auto* targets = new QGroupBox(QStringLiteral("Usable against:"), page);
  auto* t = Grid(targets);
  t->addWidget(Check("chkGroundTargets", QStringLiteral("Ground Targets")), 0, 0);
  t->addWidget(Check("chkAerialTargets", QStringLiteral("Aerial Targets")), 1, 0);
  t->addWidget(Caption(QStringLiteral("Muzzle Recoil"), targets), 2, 0);
  t->addWidget(Box("txtRecoil", 50), 2, 1);
  t->addWidget(Caption(QStringLiteral("Flight Speed:"), targets), 3, 0);
  t->addWidget(Box("txtFlightSpeed", 50), 3, 1);
  g->addWidget(targets, 2, 2, 1, 2);

  auto* figures = new QGroupBox(QStringLiteral("Figures"), page);
  auto* fg = Grid(figures);
  fg->addWidget(Caption(QStringLiteral("Sensor Coverage:"), figures), 0, 0);
  fg->addWidget(Figure("txtCoverage", 60), 0, 1);
  fg->addWidget(Caption(QStringLiteral("Shot ETA:"), figures), 0, 2);
  fg->addWidget(Figure("txtShotEta", 80), 0, 3);
  fg->addWidget(Caption(QStringLiteral("Shot Overkill:"), figures), 0, 4);
  fg->addWidget(Figure("txtOverkill", 50), 0, 5);
  fg->setColumnStretch(6, 1);
  g->addWidget(figures, 3, 0, 1, 4);
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* WeaponsEditor::BuildDamagePage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Firepower"), page), 0, 0);
  auto* fpRow = new QHBoxLayout;
  fpRow->addWidget(Box("txtFirepower"));
  fpRow->addWidget(UpButton("cmdUpFirepower", QStringLiteral("Show upgraded value")));
  optKinetic_ = new QRadioButton(QStringLiteral("Kinetic"), page);
  optKinetic_->setObjectName(QStringLiteral("optKinetic"));
  optThermal_ = new QRadioButton(QStringLiteral("Thermal"), page);
  optThermal_->setObjectName(QStringLiteral("optThermal"));
  auto* cg = new QButtonGroup(page);
  cg->addButton(optKinetic_);
  cg->addButton(optThermal_);
  Bind(optThermal_);
  connect(optKinetic_, &QRadioButton::clicked, this, [this] {
    if (IsLoading() || !Weapon()) return;
    model_->Apply(ItemEdit{kWeapons, WeaponPos(), {FieldPart::Flag, 0, 0x400}, {0, ""}});
    RecolourWeaponSpecials();
    RefreshDataLine();
  });
  fpRow->addSpacing(12);
  fpRow->addWidget(optKinetic_);
  fpRow->addWidget(optThermal_);
  fpRow->addStretch();
  g->addLayout(fpRow, 0, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Warhead Type:"), page), 1, 0);
  auto* warhead = Choice("cboWarhead", &WarheadEditor);
  warhead->setFixedWidth(150);
  g->addWidget(warhead, 1, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Warhead Specs:"), page), 2, 0);
  damageBar_ = new DamageBar(page);
  damageBar_->SetCharts(&env_.project->Data.Warheads, &env_.defaults->Warheads);
  damageBar_->OnCellTyped = [this](int row, int column, int value) {
    if (IsLoading()) return;
    model_->SetWarheadCell(row, column, static_cast<std::int16_t>(std::clamp(value, 0, 32767)));
  };
  g->addWidget(damageBar_, 2, 1, 1, 3, Qt::AlignLeft);

  auto* blast = new QGroupBox(page);
  auto* b = Grid(blast);
  b->addWidget(Check("chkBlast", QStringLiteral("Blast Radius")), 0, 0, 1, 3);
  b->addWidget(Caption(QStringLiteral("Size"), blast), 1, 0);
  b->addWidget(Box("txtBlastSize", 50), 1, 1);
  b->addWidget(UnitLabel(kUnitBlastSize), 1, 2);
  b->addWidget(Caption(QStringLiteral("Hit %%"), blast), 2, 0);
  b->addWidget(Box("txtBlastHit", 50), 2, 1);
  b->addWidget(Caption(QStringLiteral("Firepower"), blast), 3, 0);
  b->addWidget(Box("txtBlastDamage", 50), 3, 1);
  g->addWidget(blast, 3, 0, 1, 2);

  auto* inc = new QGroupBox(page);
  auto* i = Grid(inc);
  i->addWidget(Check("chkIncendiary", QStringLiteral("Incendiary Effect")), 0, 0, 1, 3);
  i->addWidget(Caption(QStringLiteral("Duration"), inc), 1, 0);
  i->addWidget(Box("txtIncDuration", 50), 1, 1);
  i->addWidget(Caption(QStringLiteral("Radius"), inc), 2, 0);
  i->addWidget(Box("txtIncRadius", 50), 2, 1);
  i->addWidget(UnitLabel(kUnitIncendiaryRadius), 2, 2);
  i->addWidget(Caption(QStringLiteral("Strength"), inc), 3, 0);
  i->addWidget(Box("txtIncStrength", 50), 3, 1);
  g->addWidget(inc, 3, 2, 1, 2);

  g->addWidget(Caption(QStringLiteral("Impact Visibility"), page), 4, 0);
  g->addWidget(Box("txtImpactVisibility", 40), 4, 1);
  auto* gfx = Box("txtGfxSize", 40);
  gfx->hide();
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* WeaponsEditor::BuildVisualsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto fileRow = [this](QWidget* parent, const char* boxName, const QString& caption) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* combo = new QComboBox(w);
    combo->setObjectName(QStringLiteral("cbo") + QString::fromLatin1(boxName).mid(3));
    combo->setFixedWidth(180);
    auto* box = Box(boxName, 150);
    h->addWidget(combo);
    h->addWidget(new QLabel(caption, w));
    h->addWidget(box);
    h->addStretch();
    auto* picker = new FilePicker(combo, box, this);
    pickers_.push_back(picker);
    connect(picker, &FilePicker::fileChosen, this, [this, box] { OnUserEdit(box); });
    return w;
  };
  auto optionStack = [](QWidget* parent, QGridLayout* g, int row, const std::vector<std::pair<const char*, QString>>& opts,
                        QStackedWidget* stack) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t k = 0; k < opts.size(); ++k) {
      auto* o = new QRadioButton(opts[k].second, parent);
      o->setObjectName(QString::fromLatin1(opts[k].first));
      group->addButton(o, static_cast<int>(k));
      g->addWidget(o, row, static_cast<int>(k));
      if (k == 0) o->setChecked(true);
      QObject::connect(o, &QRadioButton::toggled, stack, [stack, k](bool on) {
        if (on) stack->setCurrentIndex(static_cast<int>(k));
      });
    }
    g->addWidget(stack, row + 1, 0, 1, 4);
  };

  auto* turret = new QGroupBox(QStringLiteral("Turret Graphics"), page);
  auto* tg = Grid(turret);
  turretStack_ = new QStackedWidget(turret);
  turretStack_->addWidget(fileRow(turretStack_, "txtTurretBase", QStringLiteral("GFX File:")));
  turretStack_->addWidget(fileRow(turretStack_, "txtTurretMuzzle", QStringLiteral("GFX File:")));
  turretStack_->addWidget(fileRow(turretStack_, "txtTurretFiring", QStringLiteral("GFX File:")));
  optionStack(turret, tg, 0,
              {{"optTurretBase", QStringLiteral("Turret Base")},
               {"optTurretMuzzle", QStringLiteral("Turret Muzzle")},
               {"optTurretFiring", QStringLiteral("Weapon Firing")}},
              turretStack_);
  tg->addWidget(new QLabel(QStringLiteral("Projectile Graphic:"), turret), 2, 0);
  tg->addWidget(fileRow(turret, "txtProjectile", QStringLiteral("GFX File:")), 3, 0, 1, 4);
  tg->addWidget(Check("chkFaceTarget", QStringLiteral("Face Target")), 4, 0);
  v->addWidget(turret);

  auto* expl = new QGroupBox(QStringLiteral("Explosion Graphics"), page);
  auto* eg = Grid(expl);
  explosionStack_ = new QStackedWidget(expl);
  explosionStack_->addWidget(fileRow(explosionStack_, "txtHitExplosion", QStringLiteral("GFX File:")));
  explosionStack_->addWidget(fileRow(explosionStack_, "txtMissExplosion", QStringLiteral("GFX File:")));
  explosionStack_->addWidget(fileRow(explosionStack_, "txtWaterExplosion", QStringLiteral("GFX File:")));
  optionStack(expl, eg, 0,
              {{"optHitExplosion", QStringLiteral("Direct Hit")},
               {"optMissExplosion", QStringLiteral("Missed Target")},
               {"optWaterExplosion", QStringLiteral("Water Splash")}},
              explosionStack_);
  auto* scalarRow = new QHBoxLayout;
  scalarRow->addWidget(new QLabel(QStringLiteral("Scalar:"), expl));
  scalarRow->addWidget(Box("txtScalar", 40));
  scalarRow->addWidget(new QLabel(QStringLiteral("%"), expl));
  scalarRow->addSpacing(12);
  scalarRow->addWidget(Check("chkFaceCamera", QStringLiteral("Face camera")));
  scalarRow->addWidget(Check("chkLightsWorld", QStringLiteral("Lights world")));
  scalarRow->addStretch();
  eg->addLayout(scalarRow, 2, 0, 1, 4);
  v->addWidget(expl);

  auto* sound = new QGroupBox(QStringLiteral("Sound Effects"), page);
  auto* sg = Grid(sound);
  soundStack_ = new QStackedWidget(sound);
  soundStack_->addWidget(fileRow(soundStack_, "txtFiringSound", QStringLiteral("Sound File:")));
  soundStack_->addWidget(fileRow(soundStack_, "txtExplosionSound", QStringLiteral("Sound File:")));
  optionStack(sound, sg, 0,
              {{"optFiringSound", QStringLiteral("Weapon Firing")}, {"optExplosionSound", QStringLiteral("Shot Explosion")}},
              soundStack_);
  v->addWidget(sound);
  return page;
}

QWidget* WeaponsEditor::BuildMiscPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* misc = new QGroupBox(QStringLiteral("Miscellaneous (these options have no effect)"), page);
  auto* g = Grid(misc);
  g->addWidget(Check("chkTech1", QStringLiteral("Tech Lev. 1")), 0, 0);
  g->addWidget(Check("chkTech2", QStringLiteral("Tech Lev. 2")), 1, 0);
  g->addWidget(Check("chkTech3", QStringLiteral("Tech Lev. 3")), 2, 0);
  g->addWidget(Caption(QStringLiteral("System Points"), misc), 0, 1);
  g->addWidget(Box("txtSystemPoints"), 0, 2);
  g->addWidget(Caption(QStringLiteral("Explosions "), misc), 1, 1);
  g->addWidget(Box("txtExplosions"), 1, 2);
  g->addWidget(Caption(QStringLiteral("Hit Points"), misc), 2, 1);
  g->addWidget(Box("txtHitPoints"), 2, 2);
  g->addWidget(Caption(QStringLiteral("Altitude:"), misc), 0, 3);
  g->addWidget(Box("txtAltitude", 40), 0, 4);
  g->addWidget(Caption(QStringLiteral("Projectile Visibility:"), misc), 1, 3);
  g->addWidget(Box("txtProjectileVisibility", 40), 1, 4);
  g->addWidget(Caption(QStringLiteral("Smoke trail GFX"), misc), 3, 0);
  auto* trailRow = new QHBoxLayout;
  auto* combo = new QComboBox(misc);
  combo->setObjectName(QStringLiteral("cboSmokeTrail"));
  combo->setFixedWidth(180);
  auto* box = Box("txtSmokeTrail", 150);
  trailRow->addWidget(combo);
  trailRow->addSpacing(6);
  trailRow->addWidget(new QLabel(QStringLiteral("GFX File:"), misc));
  trailRow->addWidget(box);
  trailRow->addStretch();
  auto* picker = new FilePicker(combo, box, this);
  pickers_.push_back(picker);
  connect(picker, &FilePicker::fileChosen, this, [this, box] { OnUserEdit(box); });
  g->addLayout(trailRow, 3, 1, 1, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(misc);

  auto* line = new QGroupBox(QStringLiteral("Data Line"), page);
  auto* l = new QVBoxLayout(line);
  l->addWidget(new QLabel(QStringLiteral("Weapon data as will be written for use in Quarsel:"), line));
  dataLine_ = new QPlainTextEdit(line);
  dataLine_->setObjectName(QStringLiteral("txtDataLine"));
  dataLine_->setLineWrapMode(QPlainTextEdit::NoWrap);
  dataLine_->setFixedHeight(60);
  dataLine_->viewport()->installEventFilter(this);
  l->addWidget(dataLine_);
  auto* apply = new QPushButton(QStringLiteral("Apply"), line);
  apply->setObjectName(QStringLiteral("cmdApplyDataLine"));
  connect(apply, &QPushButton::clicked, this, &WeaponsEditor::ApplyDataLine);
  l->addWidget(apply, 0, Qt::AlignRight);
  v->addWidget(line);
  return page;
}

QWidget* WeaponsEditor::BuildBrainsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Default Systems:"), page));
  top->addStretch();
  infoDefaultBrains_ = new QCheckBox(QStringLiteral("Info"), page);
  infoDefaultBrains_->setObjectName(QStringLiteral("chkInfoDefaultBrains"));
  top->addWidget(infoDefaultBrains_);
  v->addLayout(top);
  defaultBrains_ = new ItemListView(false, page);
  defaultBrains_->setObjectName(QStringLiteral("lstDefaultBrains"));
  defaultBrains_->setMinimumHeight(300);
  v->addWidget(defaultBrains_);
  connect(infoDefaultBrains_, &QCheckBox::toggled, defaultBrains_, &ItemListView::SetInfoView);
  auto* sorts = new QHBoxLayout;
  auto* alpha = new QRadioButton(QStringLiteral("Sort Alphabetically"), page);
  alpha->setObjectName(QStringLiteral("optBrainSortAlpha"));
  auto* none = new QRadioButton(QStringLiteral("No Sort"), page);
  none->setObjectName(QStringLiteral("optBrainSortNone"));
  alpha->setChecked(true);
  connect(alpha, &QRadioButton::clicked, this, [this] {
    defaultBrains_->SetSortColumn(SortColumn::Name);
    customBrains_->SetSortColumn(SortColumn::Name);
  });
  connect(none, &QRadioButton::clicked, this, [this] {
    defaultBrains_->SetSortColumn(SortColumn::Index);
    customBrains_->SetSortColumn(SortColumn::Index);
  });
  sorts->addWidget(alpha);
  sorts->addWidget(none);
  sorts->addStretch();
  v->addLayout(sorts);
  auto* buttons = new QHBoxLayout;
  addBrain_ = new QPushButton(QStringLiteral("<- Add System"), page);
  addBrain_->setObjectName(QStringLiteral("cmdAddBrain"));
  removeBrain_ = new QPushButton(QStringLiteral("Remove System ->"), page);
  removeBrain_->setObjectName(QStringLiteral("cmdRemoveBrain"));
  addBrain_->setEnabled(false);
  removeBrain_->setEnabled(false);
  connect(addBrain_, &QPushButton::clicked, this, &WeaponsEditor::AddSelectedDefault);
  connect(removeBrain_, &QPushButton::clicked, this, &WeaponsEditor::RemoveSelected);
  buttons->addWidget(addBrain_);
  buttons->addStretch();
  buttons->addWidget(removeBrain_);
  v->addLayout(buttons);
  return page;
}

QWidget* WeaponsEditor::BuildBrainEditPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  cmdrIdBox_ = new QLineEdit(page);
  cmdrIdBox_->setObjectName(QStringLiteral("txtCmdrID"));
  cmdrIdBox_->setMaxLength(63);
  SetFieldState(cmdrIdBox_, FieldState::NeverFilled);
  connect(cmdrIdBox_, &QLineEdit::textEdited, this, [this] { OnIdEdited(kBrains, cmdrIdBox_); });
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(cmdrIdBox_, 0, 1);
  g->addWidget(Caption(QStringLiteral("System Name:"), page), 1, 0);
  g->addWidget(Box("txtCmdrName", 260), 1, 1);
  g->addWidget(Check("chkCmdrTech1", QStringLiteral("Tech Lev. 1")), 2, 0);
  g->addWidget(Check("chkCmdrTech2", QStringLiteral("Tech Lev. 2")), 3, 0);
  g->addWidget(Check("chkCmdrTech3", QStringLiteral("Tech Lev. 3")), 4, 0);
  g->addWidget(Check("chkCmdrAddToWdg", QStringLiteral("Add to WDG")), 2, 1);
  g->addWidget(Check("chkCmdrAutoEnable", QStringLiteral("Auto-Enable (all tech)")), 3, 1);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* WeaponsEditor::BuildBrainSpecsPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  auto* factory = Check("chkCmdrFactory", QStringLiteral("Let QL determine factory settings"));
  g->addWidget(factory, 0, 0, 1, 4);
  g->addWidget(Caption(QStringLiteral("Use Weapon:"), page), 1, 0);
  cmdrWeapon_ = new QComboBox(page);
  cmdrWeapon_->setObjectName(QStringLiteral("cboCmdrWeapon"));
  cmdrWeapon_->setMinimumWidth(240);
  SetFieldState(cmdrWeapon_, FieldState::NeverFilled);
  connect(cmdrWeapon_, QOverload<int>::of(&QComboBox::activated), this, &WeaponsEditor::OnCmdrWeaponChosen);
  g->addWidget(cmdrWeapon_, 1, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Range:"), page), 2, 0);
  cmdrRange_ = Figure("txtCmdrRange", 160);
  g->addWidget(cmdrRange_, 2, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Firepower:"), page), 3, 0);
  cmdrFirepower_ = Figure("txtCmdrFirepower", 240);
  g->addWidget(cmdrFirepower_, 3, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Production Costs:"), page), 4, 0);
  g->addWidget(Box("txtCmdrCost"), 4, 1);
  g->addWidget(Caption(QStringLiteral("pwr,"), page), 4, 2);
  auto* bp = new QHBoxLayout;
  bp->addWidget(Box("txtCmdrBuildPoints", 70));
  bp->addWidget(Caption(QStringLiteral("t"), page));
  bp->addStretch();
  g->addLayout(bp, 4, 3);
  g->addWidget(Caption(QStringLiteral("Weight:"), page), 5, 0);
  g->addWidget(Box("txtCmdrWeight", 70), 5, 1);
  g->setColumnStretch(4, 1);
  return page;
}

void WeaponsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  connect(begin->addAction(QStringLiteral("New &Project")), &QAction::triggered, this, [this] {
    if (env_.newProject) env_.newProject();
  });
  connect(begin->addAction(QStringLiteral("New &Weapons")), &QAction::triggered, this, &WeaponsEditor::DeleteAllWeapons);
  connect(begin->addAction(QStringLiteral("New &Commanders")), &QAction::triggered, this,
          &WeaponsEditor::DeleteAllCommanders);
  connect(file->addAction(QStringLiteral("&Load Project...")), &QAction::triggered, this, [this] {
    if (env_.loadProject) env_.loadProject();
  });
  QAction* save = file->addAction(QStringLiteral("&Save Current Project"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save, &QAction::triggered, this, [this] {
    if (env_.saveProject) env_.saveProject();
  });
  connect(file->addAction(QStringLiteral("Sa&ve Project As...")), &QAction::triggered, this, [this] {
    if (env_.saveProjectAs) env_.saveProjectAs();
  });
  connect(file->addAction(QStringLiteral("&Export Weapons...")), &QAction::triggered, this, &WeaponsEditor::ExportWeapons);
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(file->addAction(QStringLiteral("E&xit QLMW 2.0")), &QAction::triggered, this, [this] {
    if (env_.exitProgram) env_.exitProgram();
  });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  QAction* dup = edit->addAction(QStringLiteral("&Duplicate This Item"));
  dup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(dup, &QAction::triggered, this, &WeaponsEditor::DuplicateSelected);
  QAction* imp = edit->addAction(QStringLiteral("&Import Weapons (from file)..."));
  imp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  connect(imp, &QAction::triggered, this, [this] {
    if (env_.importItems) env_.importItems(kWeapons);
  });
  connect(edit->addAction(QStringLiteral("Re&set This Item")), &QAction::triggered, this, &WeaponsEditor::ResetSelected);
  removeItemAction_ = edit->addAction(QStringLiteral("Re&move This Item"));
  removeItemAction_->setEnabled(false);
  connect(removeItemAction_, &QAction::triggered, this, &WeaponsEditor::RemoveSelected);
  // Kept for the menu layout; they have no function.
  for (const auto& [text, key] : {std::pair{"&Copy Value", Qt::Key_C}, std::pair{"&Paste Value", Qt::Key_V},
                                  std::pair{"&Reset Value", Qt::Key_R}}) {
    QAction* a = edit->addAction(QString::fromLatin1(text));
    a->setShortcut(QKeySequence(Qt::CTRL | key));
    a->setVisible(false);
    a->setEnabled(false);
  }
}

// ---------------------------------------------------------------- lifecycle

void WeaponsEditor::Initialize() {
  if (initialised_) return;
  SetWindowStatus("");
  const bool debug = env_.debugFunctions;
  for (auto [box, list] : {std::pair{infoCustomWeapons_, customWeapons_}, std::pair{infoDefaultWeapons_, defaultWeapons_},
                           std::pair{infoCustomBrains_, customBrains_}, std::pair{infoDefaultBrains_, defaultBrains_}}) {
    box->setVisible(debug);
    list->SetInfoView(box->isChecked());
  }
  units_.fill(128);
  factoryIndex_ = 0;
  factoryRate_ = 10;
  adjustSize();
  setMinimumHeight(std::max(minimumHeight(), 307));  // 4605 twips
  setFixedSize(sizeHint().expandedTo(QSize(1010, 560)));
  PlaceOnScreen();
  ChangeTab(1);
  LoadDefItems(true);
  LoadItems();
  LoadBrains();
  initialised_ = true;
}

void WeaponsEditor::changeEvent(QEvent* e) {
  EditorWindowBase::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && initialised_) {
    if (env_.windowActivated) env_.windowActivated(this, true);
    LoadDefItems(false);
    LoadItems();
    LoadBrains();
  }
}

void WeaponsEditor::LoadDefItems(bool force) {
  const std::uint64_t stamp =
      env_.standardStamp ? env_.standardStamp() : reinterpret_cast<std::uintptr_t>(env_.defaults);
  if (!force && listsFilled_ && stamp == lastStandard_) return;
  LogLine("formMain.LoadDefItems[");
  // Graphics and sound drop-downs.
  auto byKind = [this](int kind) {
    std::vector<PickerFile> out;
    for (const auto& g : env_.graphics)
      if (g.Kind == kind) out.push_back({g.File, g.Description});
    return out;
  };
  // Turret boxes take kinds 1 to 3, the projectile kind 4, explosions and
  // the smoke trail kind 5; the sound boxes every sound.
  for (FilePicker* picker : pickers_) {
    const std::string box = picker->box()->objectName().toStdString();
    int kind = 5;
    if (box == "txtTurretBase") kind = 1;
    else if (box == "txtTurretMuzzle") kind = 2;
    else if (box == "txtTurretFiring") kind = 3;
    else if (box == "txtProjectile") kind = 4;
    if (box == "txtFiringSound" || box == "txtExplosionSound") picker->SetFiles(env_.sounds);
    else picker->SetFiles(byKind(kind));
  }
  auto rows = ListPairModel::DefaultRows(kWeapons, *env_.defaults, env_.project->Data, true);
  std::set<std::string> seen;
  std::vector<ListRow> kept;
  kept.reserve(rows.size());
  for (auto& r : rows) {
    if (!seen.insert(r.Key).second) {
      env_.prompter->Ask("QLMW Internal Error:  Could not create default entry for " + Trim(r.Text) + ".",
                         "Key is not unique in collection", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
      continue;
    }
    kept.push_back(std::move(r));
  }
  defaultWeapons_->SetRows(kept);
  auto brains = ListPairModel::DefaultRows(kBrains, *env_.defaults, env_.project->Data, false, true);
  seen.clear();
  kept.clear();
  for (auto& r : brains) {
    if (!seen.insert(r.Key).second) {
      SetWindowStatus("4|Internal error:  Could not load default entry for " + r.Text);
      LogLine("Could not create default list entry for command system " + LogValue(r.Text));
      continue;
    }
    kept.push_back(std::move(r));
  }
  defaultBrains_->SetRows(kept);
  addWeapon_->setEnabled(false);
  addBrain_->setEnabled(false);
  lastStandard_ = stamp;
  listsFilled_ = true;
  LogLine("]Default list updated");
}

void WeaponsEditor::LoadItems() {
  const int selected = WeaponPos();
  customWeapons_->blockSignals(true);
  customWeapons_->SetRows(ListPairModel::CustomRows(kWeapons, env_.project->Data, true));
  customWeapons_->blockSignals(false);
  SetCurWeapon(selected);
}

void WeaponsEditor::LoadBrains() {
  const int selected = BrainPos();
  customBrains_->blockSignals(true);
  customBrains_->SetRows(ListPairModel::CustomRows(kBrains, env_.project->Data, false));
  customBrains_->blockSignals(false);
  SetCurBrain(selected);
}

void WeaponsEditor::SetCurWeapon(int position) {
  if (position < 1 || position > env_.project->Data.Table(kWeapons).ListCount()) return;
  customWeapons_->blockSignals(true);
  customWeapons_->SelectNumber(position);
  customWeapons_->blockSignals(false);
  ChangeWepnData(position, 0);
  ChangeTab(-1);
}

void WeaponsEditor::SetCurBrain(int position) {
  customBrains_->blockSignals(true);
  const bool inside = position >= 1 && position <= env_.project->Data.Table(kBrains).ListCount();
  customBrains_->SelectNumber(inside ? position : 0);
  customBrains_->blockSignals(false);
  if (inside) ChangeCmdrData(position);
  ChangeTab(-1);
}

int WeaponsEditor::getCurItem(int family, int& slot) const {
  slot = 0;
  int pos = 0;
  if (family == kWeapons) pos = customWeapons_->SelectedNumber();
  else if (family == kBrains) pos = customBrains_->SelectedNumber();
  else return 0;
  slot = model_->SlotOf(family, pos);
  return slot > 0 ? pos : 0;
}

int WeaponsEditor::WeaponPos() const {
  int slot = 0;
  return getCurItem(kWeapons, slot);
}

int WeaponsEditor::BrainPos() const {
  int slot = 0;
  return getCurItem(kBrains, slot);
}

ItemRecord* WeaponsEditor::Weapon() { return model_->ItemAt(kWeapons, WeaponPos()); }
ItemRecord* WeaponsEditor::Brain() { return model_->ItemAt(kBrains, BrainPos()); }

void WeaponsEditor::ChangeTab(int tab) {
  if (tab == -1) tab = tabs_->currentIndex() + 1;
  if (tab < 1 || tab > 10) return;
  if (tabs_->currentIndex() != tab - 1) {
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab - 1);
    tabs_->blockSignals(false);
  }
  leftStack_->setCurrentIndex(tab <= 7 ? 0 : 1);
  for (int i = 2; i <= 7; ++i) pageContent_[static_cast<std::size_t>(i)]->setVisible(WeaponPos() > 0);
  for (int i = 9; i <= 10; ++i) pageContent_[static_cast<std::size_t>(i)]->setVisible(BrainPos() > 0);
  if (tab == 7) RefreshDataLine();
  if (tab == 5) damageBar_->update();
  tabs_->setProperty("helpTopic", tab);
}

// ---------------------------------------------------------------- showing

const WeaponsEditor::Binding* WeaponsEditor::BindingOf(const QWidget* w) const {
  auto it = bindingIndex_.find(w);
  return it == bindingIndex_.end() ? nullptr : &bindings_[it->second];
}

QWidget* WeaponsEditor::Control(std::string_view name) const {
  return findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
}

void WeaponsEditor::ShowField(const Binding& b, const ItemRecord& rec) {
  const FieldBinding& s = *b.binding;
  const int unit = s.UnitBox >= 0 ? units_[static_cast<std::size_t>(s.UnitBox)] : 128;
  if (auto* box = qobject_cast<QLineEdit*>(b.widget)) {
    box->setText(ToQt(FieldCodec::Display(s, rec, unit)));
    box->setCursorPosition(0);
  } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
    const bool v = ReadField(s.Field, rec).Number != 0;
    check->setChecked(s.Inverted ? !v : v);
  } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
    combo->setCurrentIndex(ReadField(s.Field, rec).Number);
  } else if (auto* radio = qobject_cast<QRadioButton*>(b.widget)) {
    const bool v = ReadField(s.Field, rec).Number != 0;
    radio->setChecked(v);
    if (radio == optThermal_) optKinetic_->setChecked(!v);
  }
}

void WeaponsEditor::Recolour(const Binding& b) {
  const std::string_view name = b.binding->Control;
  const bool commander = IsCommanderControl(name);
  const int family = commander ? kBrains : kWeapons;
  const int pos = commander ? BrainPos() : WeaponPos();
  ItemRecord* rec = model_->ItemAt(family, pos);
  if (!rec) return;
  const ItemRecord def = model_->DefaultAt(family, pos);
  const int unit = b.binding->UnitBox >= 0 ? units_[static_cast<std::size_t>(b.binding->UnitBox)] : 128;
  FieldState state = b.binding->Tag == DefFormat::None ? FieldState::Default : FieldCodec::State(*b.binding, *rec, def);
  std::string tag = FieldCodec::DefaultTag(*b.binding, def, unit);
  const bool single = optSingle_->isChecked();
  if (name == "txtSalvoSize" || name == "txtSalvoReload") {
    if (single) {
      state = FieldState::NotApplicable;
      tag = "Non-salvo";
    }
  } else if (name == "txtPayload") {
    if (rec->Parm(19) == 0) state = FieldState::NotApplicable;
  } else if (name == "txtCmdrCost" || name == "txtCmdrBuildPoints" || name == "txtCmdrWeight") {
    if (rec->Flags & kCommanderFactoryFlag) state = FieldState::NotApplicable;
  } else if (name == "chkAddToWdg" || name == "chkCmdrAddToWdg") {
    SetCaptionTone(b.widget, rec->IsExcluded() ? CaptionTone::Red : CaptionTone::Normal);
  } else if (name == "chkAutoEnable") {
    SetCaptionTone(b.widget, (rec->Flags & kFlagDesignable) ? CaptionTone::Normal : CaptionTone::Grey);
  }
  SetFieldState(b.widget, state);
  b.widget->setProperty("tag", tag.empty() ? QString() : QStringLiteral("def=") + ToQt(tag));
}

void WeaponsEditor::RecolourWeaponSpecials() {
  ItemRecord* rec = Weapon();
  if (!rec) return;
  const int pos = WeaponPos();
  const ItemRecord def = model_->DefaultAt(kWeapons, pos);
  SetFieldState(idBox_, model_->HasDefault(kWeapons, pos) ? FieldState::Default : FieldState::Modified);
  // Firing pattern and aircraft options compare the choice with the default.
  const bool salvoChosen = optSalvo_->isChecked();
  const FieldState salvoState = salvoChosen == (def.Parm(18) != 0) ? FieldState::Default : FieldState::Modified;
  for (auto* o : {optSingle_, optSalvo_}) {
    SetFieldState(o, salvoState);
    o->setProperty("tag", def.Parm(18) > 1 ? QStringLiteral("def=Salvo") : QStringLiteral("def=Non-Salvo"));
  }
  const bool air = optAircraft_->isChecked();
  const FieldState airState = air == (def.Parm(19) > 0) ? FieldState::Default : FieldState::Modified;
  for (auto* o : {optGround_, optAircraft_}) {
    SetFieldState(o, airState);
    o->setProperty("tag", def.Parm(19) > 0 ? QStringLiteral("def=VTOL Weapon") : QStringLiteral("def=Ground weapon"));
  }
  const bool thermalDef = (def.Flags & 0x400) != 0;
  const FieldState classState = ((rec->Flags & 0x400) != 0) == thermalDef ? FieldState::Default : FieldState::Modified;
  for (auto* o : {optKinetic_, optThermal_}) {
    SetFieldState(o, classState);
    o->setProperty("tag", thermalDef ? QStringLiteral("def=Thermal") : QStringLiteral("def=Kinetic"));
  }
  // Each file option shows the comparison of its own file.
  const struct {
    const char* option;
    int stri;
  } files[] = {{"optTurretBase", 1},    {"optTurretMuzzle", 2},   {"optTurretFiring", 3},
               {"optHitExplosion", 5},  {"optMissExplosion", 6},  {"optWaterExplosion", 7},
               {"optFiringSound", 8},   {"optExplosionSound", 9}};
  for (const auto& f : files) {
    QWidget* o = Control(f.option);
    if (!o) continue;
    SetFieldState(o, EqualsNoCase(rec->Stri(f.stri), def.Stri(f.stri)) ? FieldState::Default : FieldState::Modified);
  }
  for (auto* p : pickers_) p->SyncToBox();
}

void WeaponsEditor::ChangeDef(int position) {
  if (position == 0) position = WeaponPos();
  if (!model_->ItemAt(kWeapons, position)) return;
  LogLine("formMain.ChangeDef[");
  for (const auto& b : bindings_) {
    if (!IsCommanderControl(b.binding->Control)) Recolour(b);
  }
  RecolourWeaponSpecials();
  LogLine("]");
}

void WeaponsEditor::ChangeWepnData(int position, int tab) {
  LogLine("formMain.ChangeWepnData[");
  if (position == 0) position = WeaponPos();
  ItemRecord* rec = model_->ItemAt(kWeapons, position);
  if (!rec) {
    LogLine("]");
    return;
  }
  if (tab == 0) tab = CurrentTab();
  const int slot = model_->SlotOf(kWeapons, position);
  // The null weapon always belongs to the mod.
  if (slot == 1 && rec->IsExcluded()) model_->Apply(ItemEdit{kWeapons, position, {FieldPart::Excluded, 0, 0}, {0, ""}});
  {
    LoadingGuard guard(loading());
    CheckBusy();
    idBox_->setText(ToQt(rec->ID));
    for (const auto& b : bindings_) {
      if (!IsCommanderControl(b.binding->Control)) ShowField(b, *rec);
    }
    optSalvo_->setChecked(rec->Parm(18) != 0);
    optSingle_->setChecked(rec->Parm(18) == 0);
    optAircraft_->setChecked(rec->Parm(19) != 0);
    optGround_->setChecked(rec->Parm(19) == 0);
    Control("chkAddToWdg")->setEnabled(slot != 1);
    references_->Fill(*rec);
    damageBar_->SetRow(rec->Parm(22) + 1);
  }
  ChangeDef(position);
  RefreshBlastEnables();
  RefreshTypeDependents();
  RefreshFigures();
  if (tab == 7) RefreshDataLine();
  CheckBusy();
  LogLine("]Now editing weapon #" + std::to_string(slot) + ", {\\cf2 " + LogValue(rec->Name) + "}");
}

void WeaponsEditor::RefreshBlastEnables() {
  ItemRecord* rec = Weapon();
  if (!rec) return;
  const bool blast = (rec->Flags & 0x40000) != 0;
  const bool inc = (rec->Flags & 0x80000) != 0;
  for (const char* n : {"txtBlastSize", "txtBlastHit", "txtBlastDamage"}) Control(n)->setEnabled(blast);
  unitLabels_[kUnitBlastSize]->setEnabled(blast);
  for (const char* n : {"txtIncDuration", "txtIncRadius", "txtIncStrength"}) Control(n)->setEnabled(inc);
  unitLabels_[kUnitIncendiaryRadius]->setEnabled(inc);
}

void WeaponsEditor::RefreshTypeDependents() {
  ItemRecord* rec = Weapon();
  if (!rec) return;
  const bool projectile = FiresProjectile(*rec);
  for (const char* n : {"txtProjectile", "cboProjectile", "chkFaceTarget"}) {
    if (QWidget* w = Control(n)) w->setEnabled(projectile);
  }
}

void WeaponsEditor::RefreshFigures() {
  ItemRecord* rec = Weapon();
  if (!rec) return;
  auto set = [this](const char* name, const std::string& text) {
    if (auto* box = qobject_cast<QLineEdit*>(Control(name))) box->setText(ToQt(text));
  };
  set("txtBuildTime", WeaponFigures::BuildTime(*rec, factoryRate_));
  set("txtCoverage", WeaponFigures::SensorCoverage(*rec));
  set("txtVtolTime", WeaponFigures::VtolTime(*rec));
  set("txtShotEta", WeaponFigures::ShotEta(*rec));
  set("txtOverkill", WeaponFigures::ShotOverkill(*rec));
  set("txtRateOfFire", WeaponFigures::RateOfFire(*rec));
  set("txtVtolShots", WeaponFigures::VtolShots(*rec));
  set("txtTurretRotation", WeaponFigures::TurretRotation(*rec));
}

void WeaponsEditor::RefreshDataLine() {
  ItemRecord* rec = Weapon();
  if (!rec || !env_.weaponDataLine) {
    dataLine_->setPlainText(QString());
    return;
  }
  LoadingGuard guard(loading());
  dataLine_->setPlainText(ToQt(env_.weaponDataLine(*rec, *env_.project)));
}

void WeaponsEditor::UpdateCustomRow(int family, int position) {
  ItemListView* list = family == kWeapons ? customWeapons_ : customBrains_;
  const ListRow row = ListPairModel::CustomRow(family, env_.project->Data, position, family == kWeapons);
  if (row.Key.empty()) return;
  // The key may have changed (a new ID): find the row by its position.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = list->topLevelItem(i);
    if (list->NumberOf(it) == position && list->KeyOf(it) != ToQt(row.Key)) {
      it->setData(0, Qt::UserRole, ToQt(row.Key));
    }
  }
  list->blockSignals(true);
  list->PutRow(row);
  list->SelectNumber(position);
  list->blockSignals(false);
}

// ---------------------------------------------------------------- edits

void WeaponsEditor::StoreNumber(const Binding& b, std::int32_t value) {
  const bool commander = IsCommanderControl(b.binding->Control);
  const int family = commander ? kBrains : kWeapons;
  model_->Apply(ItemEdit{family, commander ? BrainPos() : WeaponPos(), b.binding->Field, {value, ""}});
}

bool WeaponsEditor::StoreText(const Binding& b, const std::string& text) {
  const bool commander = IsCommanderControl(b.binding->Control);
  const int family = commander ? kBrains : kWeapons;
  return model_->Apply(ItemEdit{family, commander ? BrainPos() : WeaponPos(), b.binding->Field, {0, text}});
}

void WeaponsEditor::OnUserEdit(QWidget* w) {
  const Binding* b = BindingOf(w);
  if (!b) return;
  const std::string_view name = b->binding->Control;
  const bool commander = IsCommanderControl(name);
  ItemRecord* rec = commander ? Brain() : Weapon();
  if (!rec) return;
  if (IsLoading()) {
    Recolour(*b);
    return;
  }
  const int unit = b->binding->UnitBox >= 0 ? units_[static_cast<std::size_t>(b->binding->UnitBox)] : 128;
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    const std::string text = FromQt(box->text());
    if (name == "txtSalvoReload" && !optSalvo_->isChecked()) return;
    if ((name == "txtCmdrCost" || name == "txtCmdrBuildPoints" || name == "txtCmdrWeight") &&
        (rec->Flags & kCommanderFactoryFlag))
      return;
    if (b->binding->Kind == Codec::Text) {
      const auto v = FieldCodec::Decode(*b->binding, text, unit);
      StoreText(*b, v->Text);
    } else {
      const auto v = FieldCodec::Decode(*b->binding, text, unit);
      if (!v) return;  // not a number: the record keeps its value
      StoreNumber(*b, v->Number);
    }
    if (name == "txtSalvoSize") {
      const bool salvo = rec->Parm(18) != 0;
      optSalvo_->setChecked(salvo);
      optSingle_->setChecked(!salvo);
      Recolour(*BindingOf(Control("txtSalvoReload")));
    } else if (name == "txtPayload") {
      const bool air = rec->Parm(19) != 0;
      optAircraft_->setChecked(air);
      optGround_->setChecked(!air);
    } else if (name == "txtName" || name == "txtCmdrName") {
      UpdateCustomRow(commander ? kBrains : kWeapons, commander ? BrainPos() : WeaponPos());
      if (!commander) references_->Fill(*rec);
    } else if (name == "txtSmokeTrail") {
      RefreshDataLine();
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    const bool ticked = check->isChecked();
    StoreNumber(*b, (b->binding->Inverted ? !ticked : ticked) ? 1 : 0);
    if (name == "chkBlast" || name == "chkIncendiary") RefreshBlastEnables();
    if (name == "chkAddToWdg" || name == "chkCmdrAddToWdg") UpdateCustomRow(commander ? kBrains : kWeapons,
                                                                              commander ? BrainPos() : WeaponPos());
    if (name == "chkDesign") Recolour(*BindingOf(Control("chkAutoEnable")));
    if (name == "chkCmdrFactory") {
      OnCmdrFactoryClicked(ticked);
      return;
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    StoreNumber(*b, combo->currentIndex());
    if (name == "cboType") {
      UpdateCustomRow(kWeapons, WeaponPos());
      RefreshTypeDependents();
    } else if (name == "cboWarhead") {
      damageBar_->SetRow(rec->Parm(22) + 1);
    }
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    StoreNumber(*b, radio->isChecked() ? 1 : 0);
  }
  Recolour(*b);
  if (!commander) {
    RecolourWeaponSpecials();
    RefreshFigures();
    if (CurrentTab() == 7 && name != "txtSmokeTrail") RefreshDataLine();
  }
}

void WeaponsEditor::OnIdEdited(int family, QLineEdit* box) {
  if (IsLoading()) return;
  const int pos = family == kWeapons ? WeaponPos() : BrainPos();
  if (pos == 0) return;
  const FlowResult r = model_->Rename(family, pos, FromQt(box->text()), kRefuseIdStatus);
  ShowFlow(r);
  if (!r.Changed) return;
  UpdateCustomRow(family, pos);
  SetFieldState(box, model_->HasDefault(family, pos) ? FieldState::Default : FieldState::Modified);
  const int cursor = box->cursorPosition();
  if (family == kWeapons) ChangeWepnData(pos, 0);
  else ChangeCmdrData(pos);
  box->setCursorPosition(cursor);
}

void WeaponsEditor::OnBoxLeft(QLineEdit* box) {
  const Binding* b = BindingOf(box);
  if (!b) return;
  const std::string_view name = b->binding->Control;
  ItemRecord* rec = IsCommanderControl(name) ? Brain() : Weapon();
  if (!rec) return;
  // An empty graphics box stands for no file: "0".
  if (box->text().isEmpty() &&
      (name == "txtTurretBase" || name == "txtTurretMuzzle" || name == "txtTurretFiring" || name == "txtHitExplosion" ||
       name == "txtMissExplosion" || name == "txtWaterExplosion")) {
    box->setText(QStringLiteral("0"));
    OnUserEdit(box);
    return;
  }
  const auto bound = FieldCodec::LeaveBound(*b->binding, *rec);
  if (!bound) return;
  StoreNumber(*b, *bound);
  const int unit = b->binding->UnitBox >= 0 ? units_[static_cast<std::size_t>(b->binding->UnitBox)] : 1;
  {
    LoadingGuard guard(loading());
    box->setText(ToQt(b->binding->Kind == Codec::Scaled ? FieldCodec::DisplayInUnit(*bound, unit) : std::to_string(*bound)));
  }
  Recolour(*b);
  RefreshFigures();
}

bool WeaponsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusOut) {
      OnBoxLeft(box);
    } else if (event->type() == QEvent::KeyPress) {
      const Binding* b = BindingOf(box);
      auto* key = static_cast<QKeyEvent*>(event);
      if (b && b->binding->RefuseMinus && key->text() == QLatin1String("-")) return true;
    }
  } else if (dataLine_ && watched == dataLine_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    dataLine_->selectAll();
    return true;
  }
  return EditorWindowBase::eventFilter(watched, event);
}

void WeaponsEditor::ChooseSalvo(bool salvo) {
  ItemRecord* rec = Weapon();
  if (!rec || IsLoading()) return;
  const ItemRecord def = model_->DefaultAt(kWeapons, WeaponPos());
  auto* shots = qobject_cast<QLineEdit*>(Control("txtSalvoSize"));
  auto* reload = qobject_cast<QLineEdit*>(Control("txtSalvoReload"));
  optSalvo_->setChecked(salvo);
  optSingle_->setChecked(!salvo);
  if (salvo) {
    if (shots->text().trimmed() == QLatin1String("0") || shots->text().trimmed().isEmpty()) {
      shots->setText(QString::number(def.Parm(18) > 0 ? def.Parm(18) : 2));
      StoreNumber(*BindingOf(shots), shots->text().toInt());
    }
    if (reload->text().trimmed() == QLatin1String("0") || reload->text().trimmed().isEmpty()) {
      reload->setText(def.Parm(20) > 0 ? ToQt(FieldCodec::Display(*BindingOf(reload)->binding, def)) : QStringLiteral("5.0"));
      if (auto v = FieldCodec::Decode(*BindingOf(reload)->binding, FromQt(reload->text()))) StoreNumber(*BindingOf(reload), v->Number);
    }
  } else {
    shots->setText(QStringLiteral("0"));
    reload->setText(QStringLiteral("0"));
    StoreNumber(*BindingOf(shots), 0);
    StoreNumber(*BindingOf(reload), 0);
  }
  Recolour(*BindingOf(shots));
  Recolour(*BindingOf(reload));
  RecolourWeaponSpecials();
  RefreshFigures();
}

void WeaponsEditor::ChooseAircraft(bool aircraft) {
  ItemRecord* rec = Weapon();
  if (!rec || IsLoading()) return;
  const ItemRecord def = model_->DefaultAt(kWeapons, WeaponPos());
  auto* payload = qobject_cast<QLineEdit*>(Control("txtPayload"));
  if (aircraft) {
    if (payload->text().trimmed() == QLatin1String("0") || payload->text().trimmed().isEmpty()) {
      payload->setText(QString::number(def.Parm(19) != 0 ? def.Parm(19) : 2));
      StoreNumber(*BindingOf(payload), payload->text().toInt());
    }
  } else {
    payload->setText(QStringLiteral("0"));
    StoreNumber(*BindingOf(payload), 0);
  }
  Recolour(*BindingOf(payload));
  RecolourWeaponSpecials();
  RefreshFigures();
}

// ---------------------------------------------------------------- commanders

void WeaponsEditor::ChangeCmdrData(int position) {
  if (position == 0) position = BrainPos();
  if (position == 0) return;
  ItemRecord* rec = model_->ItemAt(kBrains, position);
  if (!rec) {
    LogLine("]{\\cf12 Must first select a commander to edit}");
    return;
  }
  const int slot = model_->SlotOf(kBrains, position);
  {
    LoadingGuard guard(loading());
    CheckBusy();
    cmdrIdBox_->setText(ToQt(rec->ID));
    SetFieldState(cmdrIdBox_, model_->HasDefault(kBrains, position) ? FieldState::Default : FieldState::Modified);
    for (const auto& b : bindings_) {
      if (IsCommanderControl(b.binding->Control)) ShowField(b, *rec);
    }
    Control("chkCmdrAddToWdg")->setEnabled(slot != 1);
    FillItemPicker(cmdrWeapon_, env_.project->Data, kWeapons, 0);
    SelectItemByID(cmdrWeapon_, kWeapons, rec->Stri(1));
    OnCmdrWeaponChosen(cmdrWeapon_->currentIndex());
    OnCmdrFactoryClicked((rec->Flags & kCommanderFactoryFlag) != 0);
  }
  for (const auto& b : bindings_) {
    if (IsCommanderControl(b.binding->Control)) Recolour(b);
  }
  CheckBusy();
}

void WeaponsEditor::OnCmdrWeaponChosen(int index) {
  ItemRecord* rec = Brain();
  if (!rec || index < 0) return;
  const std::string id = FromQt(cmdrWeapon_->itemData(index).toString()).substr(2);
  const int pos = BrainPos();
  if (!IsLoading()) model_->Apply(ItemEdit{kBrains, pos, {FieldPart::Stri, 1, 0}, {0, id}});
  const ItemRecord def = model_->DefaultAt(kBrains, pos);
  const bool differs = model_->HasDefault(kBrains, pos) && def.Stri(1) != rec->Stri(1);
  SetFieldState(cmdrWeapon_, differs ? FieldState::Modified : FieldState::Default);
  cmdrWeapon_->setProperty("tag", QStringLiteral("def=") + ToQt(def.Stri(1)));
  ShowCmdrWeaponFigures();
}

void WeaponsEditor::ShowCmdrWeaponFigures() {
  ItemRecord* rec = Brain();
  if (!rec) return;
  int slot = 0;
  if (FindItem(kWeapons, env_.project->Data, rec->Stri(1), slot) <= 0) {
    if (rec->Stri(1).empty()) return;  // "- None -": the boxes keep their text
    cmdrRange_->clear();
    cmdrFirepower_->clear();
    return;
  }
  const ItemRecord& weapon = env_.project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)];
  cmdrRange_->setText(ToQt(CommanderTexts::Range(weapon)));
  cmdrFirepower_->setText(ToQt(CommanderTexts::Firepower(weapon)));
  if (rec->Flags & kCommanderFactoryFlag) OnCmdrFactoryClicked(true);
}

void WeaponsEditor::OnCmdrFactoryClicked(bool ticked) {
  ItemRecord* rec = Brain();
  if (!rec) return;
  const int pos = BrainPos();
  if (!IsLoading() && ((rec->Flags & kCommanderFactoryFlag) != 0) != ticked) {
    model_->Apply(ItemEdit{kBrains, pos, {FieldPart::Flag, 0, kCommanderFactoryFlag}, {ticked ? 1 : 0, ""}});
  }
  const bool set = (rec->Flags & kCommanderFactoryFlag) != 0;
  if (set) {
    int slot = 0;
    if (FindItem(kWeapons, env_.project->Data, rec->Stri(1), slot) > 0) {
      const auto values =
          CommanderTexts::FactoryValues(env_.project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)]);
      for (int i = 1; i <= 3; ++i) {
        if (rec->Parm(i) != values[static_cast<std::size_t>(i)])
          model_->Apply(ItemEdit{kBrains, pos, {FieldPart::Parm, i, 0}, {values[static_cast<std::size_t>(i)], ""}});
      }
    }
  }
  LoadingGuard guard(loading());
  for (const char* n : {"txtCmdrCost", "txtCmdrBuildPoints", "txtCmdrWeight"}) {
    auto* box = qobject_cast<QLineEdit*>(Control(n));
    box->setReadOnly(set);
    const Binding* b = BindingOf(box);
    ShowField(*b, *rec);
    Recolour(*b);
  }
  if (auto* check = qobject_cast<QCheckBox*>(Control("chkCmdrFactory"))) check->setChecked(set);
}

// ---------------------------------------------------------------- commands

void WeaponsEditor::ShowFlow(const FlowResult& r) {
  for (const auto& s : r.Statuses) SetWindowStatus(s);
}

void WeaponsEditor::AddSelectedDefault() {
  const bool brains = CurrentTab() >= 8;
  const int family = brains ? kBrains : kWeapons;
  ItemListView* defaults = brains ? defaultBrains_ : defaultWeapons_;
  QPushButton* button = brains ? addBrain_ : addWeapon_;
  auto sel = defaults->selectedItems();
  if (sel.isEmpty()) {
    button->setEnabled(false);
    return;
  }
  QTreeWidgetItem* row = sel.front();
  AddMode mode = AddMode::Duplicate;
  if (model_->IsListedDefault(family, defaults->NumberOf(row))) {
    const PromptAnswer a = FamilyQuestions::AddExisting().Ask(*env_.prompter);
    if (a == PromptAnswer::Cancel) return;
    if (a == PromptAnswer::Yes) mode = AddMode::Replace;
  }
  const FlowResult r = model_->AddFromDefault(family, defaults->NumberOf(row), mode, FromQt(row->text(0)));
  if (!r.Changed) return;
  for (int i = 0; i < defaults->columnCount(); ++i) row->setForeground(i, kUsedRowColour);
  button->setEnabled(false);
  ItemListView* custom = brains ? customBrains_ : customWeapons_;
  custom->blockSignals(true);
  custom->PutRow(ListPairModel::CustomRow(family, env_.project->Data, r.Position, !brains));
  custom->blockSignals(false);
  if (brains) SetCurBrain(r.Position);
  else SetCurWeapon(r.Position);
  tabs_->setFocus();
  ShowFlow(r);
}

void WeaponsEditor::RemoveSelected() {
  const bool brains = CurrentTab() >= 8;
  const int family = brains ? kBrains : kWeapons;
  ItemListView* custom = brains ? customBrains_ : customWeapons_;
  ItemListView* defaults = brains ? defaultBrains_ : defaultWeapons_;
  QPushButton* button = brains ? removeBrain_ : removeWeapon_;
  const int pos = custom->SelectedNumber();
  if (pos == 0) {
    button->setEnabled(false);
    return;
  }
  ItemRecord* rec = model_->ItemAt(family, pos);
  if (!rec) return;
  const QString key = ToQt(std::string(GetFamilyInfo(family)->keyCode) + rec->ID);
  const bool hadDefault = model_->HasDefault(family, pos);
  const bool loadingNow = IsLoading();
  if (!loadingNow && FamilyQuestions::Remove(rec->Name).Ask(*env_.prompter) != PromptAnswer::Yes) return;
  const FlowResult r = model_->Remove(family, pos);
  if (!r.Changed) {
    ShowFlow(r);
    return;
  }
  if (hadDefault) {
    if (QTreeWidgetItem* d = defaults->RowByKey(key))
      for (int i = 0; i < defaults->columnCount(); ++i) d->setForeground(i, Qt::black);
  }
  custom->blockSignals(true);
  custom->RemovePosition(pos);
  custom->blockSignals(false);
  ShowFlow(r);
  if (!loadingNow) {
    tabs_->setFocus();
    button->setEnabled(false);
  }
  if (brains) SetCurBrain(r.Position);
  else SetCurWeapon(r.Position);
  ChangeTab(-1);
}

void WeaponsEditor::DuplicateSelected() {
  const bool brains = CurrentTab() >= 8;
  const int family = brains ? kBrains : kWeapons;
  const int pos = brains ? BrainPos() : WeaponPos();
  const FlowResult r = model_->Duplicate(family, pos);
  if (!r.Changed) return;
  if (brains) {
    LoadBrains();
    SetCurBrain(r.Position);
  } else {
    LoadItems();
    SetCurWeapon(r.Position);
  }
}

void WeaponsEditor::ResetSelected() {
  const bool brains = CurrentTab() >= 8;
  const int family = brains ? kBrains : kWeapons;
  const int pos = brains ? BrainPos() : WeaponPos();
  if (pos == 0) return;
  ItemRecord* rec = model_->ItemAt(family, pos);
  if (!rec) return;
  if (!model_->HasDefault(family, pos)) {
    FamilyQuestions::NoDefaults().Ask(*env_.prompter);
  } else if (FamilyQuestions::Reset(rec->Name).Ask(*env_.prompter) != PromptAnswer::Yes) {
    return;
  }
  const FlowResult r = model_->ResetItem(family, pos);
  ShowFlow(r);
  if (!r.Changed) return;
  UpdateCustomRow(family, pos);
  if (brains) ChangeCmdrData(pos);
  else ChangeWepnData(pos, 0);
}

void WeaponsEditor::DeleteAllWeapons() {
  if (FamilyQuestions::DeleteAll(kDeleteWeaponsQuestion).Ask(*env_.prompter) != PromptAnswer::Yes) return;
  const FlowResult r = model_->DeleteAll(kWeapons, "1|Deleted all customized weapons");
  if (!r.Changed) return;
  {
    LoadingGuard guard(loading());
    LoadItems();
    LoadDefItems(true);
  }
  ChangeTab(-1);
  ShowFlow(r);
}

void WeaponsEditor::DeleteAllCommanders() {
  if (FamilyQuestions::DeleteAll(kDeleteBrainsQuestion).Ask(*env_.prompter) != PromptAnswer::Yes) return;
  const FlowResult r = model_->DeleteAll(kBrains, "1|Deleted all custom commander data");
  if (!r.Changed) return;
  {
    LoadingGuard guard(loading());
    LoadBrains();
    LoadDefItems(true);
  }
  ChangeTab(8);
  ShowFlow(r);
}

void WeaponsEditor::ExportWeapons() {
  if (!env_.chooseExportFile || !env_.exportWeapons) return;
  const auto path = env_.chooseExportFile("QLMW Binary Data (*.wew)|*.wew|QLMW Plain-Text Data (*.txt)|*.txt");
  if (!path || path->empty()) return;
  if (env_.exportWeapons(*path) >= 0) SetWindowStatus("1|Exported weapons data to disk");
}

void WeaponsEditor::ApplyDataLine() {
  ItemRecord* rec = Weapon();
  if (!rec || !env_.readWeaponDataLine) return;
  ItemRecord read = *rec;
  if (env_.readWeaponDataLine(read, FromQt(dataLine_->toPlainText()), *env_.prompter) != 0) return;
  // Every changed value goes through the one edit operation.
  const int pos = WeaponPos();
  for (int i = 1; i < static_cast<int>(std::max(read.Parms.size(), rec->Parms.size())); ++i)
    if (read.Parm(i) != rec->Parm(i)) model_->Apply(ItemEdit{kWeapons, pos, {FieldPart::Parm, i, 0}, {read.Parm(i), ""}});
  for (int i = 1; i < static_cast<int>(std::max(read.Stris.size(), rec->Stris.size())); ++i)
    if (read.Stri(i) != rec->Stri(i)) model_->Apply(ItemEdit{kWeapons, pos, {FieldPart::Stri, i, 0}, {0, read.Stri(i)}});
  for (std::uint32_t bit = 1; bit != 0; bit <<= 1)
    if ((read.Flags & bit) != (rec->Flags & bit))
      model_->Apply(ItemEdit{kWeapons, pos, {FieldPart::Flag, 0, bit}, {(read.Flags & bit) ? 1 : 0, ""}});
  if (read.Name != rec->Name) model_->Apply(ItemEdit{kWeapons, pos, {FieldPart::Name, 0, 0}, {0, read.Name}});
  ChangeWepnData(pos, 0);
}

// ---------------------------------------------------------------- pop-ups

void WeaponsEditor::SetDistanceUnit(int box, int unit) {
  if (box < 0 || box >= kDistanceUnitBoxes) return;
  ItemRecord* rec = Weapon();
  if (!rec) return;
  units_[static_cast<std::size_t>(box)] = unit == 1 ? 1 : 128;
  unitLabels_[static_cast<std::size_t>(box)]->setText(unit == 1 ? QStringLiteral("dst") : QStringLiteral("sq."));
  const char* names[] = {"txtBlastSize", "txtIncRadius", "txtMinRange", "txtShortRange", "txtLongRange"};
  auto* edit = qobject_cast<QLineEdit*>(Control(names[box]));
  const Binding* b = BindingOf(edit);
  {
    LoadingGuard guard(loading());
    edit->setText(ToQt(FieldCodec::DisplayInUnit(rec->Parm(b->binding->Field.Index), units_[static_cast<std::size_t>(box)])));
  }
  Recolour(*b);
  if (edit->isEnabled()) edit->setFocus();
}

void WeaponsEditor::PopupUnits(int box, QWidget* anchor) {
  if (!Weapon()) return;
  unitMenuBox_ = box;
  unitSquares_->setChecked(units_[static_cast<std::size_t>(box)] == 128);
  unitDistance_->setChecked(units_[static_cast<std::size_t>(box)] == 1);
  unitMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void WeaponsEditor::SetFactory(int index) {
  factoryIndex_ = std::clamp(index, 0, 4);
  factoryRate_ = FactoryRate(factoryIndex_);
  RefreshFigures();
}

void WeaponsEditor::PopupFactory(QWidget* anchor) {
  if (QWidget* box = Control("txtBuildTime")) box->setFocus();
  const auto actions = factoryMenu_->actions();
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == factoryIndex_);
  factoryMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

std::vector<UpgradeEntry> WeaponsEditor::UpgradeEntries(const QString& button) const {
  auto* self = const_cast<WeaponsEditor*>(this);
  ItemRecord* rec = self->Weapon();
  if (!rec) return {};
  const UpgradeMaxima m = WeaponUpgrades::Maxima(env_.project->Data, rec->Parm(1));
  if (button == QLatin1String("cmdUpShotReload")) return {WeaponUpgrades::Reload(rec->Parm(17), m.RateOfFire)};
  if (button == QLatin1String("cmdUpSalvoReload")) return {WeaponUpgrades::Reload(rec->Parm(20), m.RateOfFire)};
  if (button == QLatin1String("cmdUpHitShort")) return {WeaponUpgrades::Accuracy(rec->Parm(12), m.ShortAccuracy)};
  if (button == QLatin1String("cmdUpHitLong")) return {WeaponUpgrades::Accuracy(rec->Parm(13), m.LongAccuracy)};
  if (button == QLatin1String("cmdUpFirepower")) {
    auto e = WeaponUpgrades::Firepower(rec->Parm(21), m.Firepower);
    if (!e) return {};
    return {*e};
  }
  if (button == QLatin1String("cmdUpType"))
    return WeaponUpgrades::TypeSummary(std::string(VocabText(WeaponSubclassEditor(), rec->Parm(1))), m);
  return {};
}

void WeaponsEditor::PopupUpgrades(QToolButton* button) {
  const auto entries = UpgradeEntries(button->objectName());
  if (entries.empty()) return;
  upgradeMenu_->clear();
  for (const auto& e : entries) upgradeMenu_->addAction(ToQt(e.Text))->setEnabled(e.Enabled);
  upgradeMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void WeaponsEditor::getHelpInfo(QString& section, int& topic, QString& defaultValue) const {
  section = QStringLiteral("formMain");
  QWidget* focus = QApplication::focusWidget();
  topic = focus ? focus->property("helpTopic").toInt() : 0;
  defaultValue.clear();
  if (!focus) return;
  const QString tag = focus->property("tag").toString();
  const int at = tag.indexOf(QLatin1String("def="));
  if (at < 0) return;
  const QString rest = tag.mid(at + 4);
  const int colon = rest.indexOf(QLatin1Char(':'));
  defaultValue = colon < 0 ? rest : rest.left(colon);
}

}  // namespace qlmw
