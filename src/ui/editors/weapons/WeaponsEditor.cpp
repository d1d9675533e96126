#include "ui/editors/weapons/WeaponsEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "compile/WeaponsLineReader.h"
#include "editors/CommanderTexts.h"
#include "editors/FieldCodec.h"
#include "editors/WeaponDataLine.h"
#include "editors/WeaponFigures.h"
#include "model/EffectiveTables.h"
#include "model/ItemTraits.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"
#include "model/WeaponFields.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/PlainTextExport.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/ChartBar.h"
#include "ui/editors/common/ClickableLabel.h"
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

constexpr int kWeapons = 1;
constexpr int kBrains = 6;
namespace P = weapon_parm;
namespace F = weapon_flag;

QComboBox* Combo(QWidget* parent, const char* name, int width) {
  auto* c = Named(parent, name, new ListCombo);
  c->setFixedWidth(width);
  return c;
}

QLineEdit* Figure(QWidget* parent, const char* name, int width = 80) {
  auto* box = Box(parent, name, width);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption, int topic) {
  auto* o = Named(parent, name, new QRadioButton(caption));
  o->setProperty("helpTopic", topic);
  return o;
}

void Tag(QWidget* w, const QString& text) { w->setProperty("tag", QStringLiteral("def=") + text); }

FieldState Agrees(bool a, bool b) { return a == b ? FieldState::Default : FieldState::Modified; }

}  // namespace

WeaponsEditor::WeaponsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Weapons Editor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  weapons_ = AddFamily(WeaponFieldTable::WeaponsFamily());
  brains_ = AddFamily(WeaponFieldTable::CommandersFamily());
  BuildUi();
  BuildMenus();
  form().Bind(this, WeaponFieldTable::Weapons());
  form().Bind(this, WeaponFieldTable::Commanders());
  form().BindIdBox(idBox_, kWeapons, [this](const QString& id) { return weapons_->Rename(id); });
  form().BindIdBox(cmdrIdBox_, kBrains, [this](const QString& id) { return brains_->Rename(id); });
  form().UnitOf = [this](int box) { return units_[static_cast<std::size_t>(box)]; };
  form().AfterRefresh = [this](int family) {
    if (family == kWeapons) RefreshWeaponSpecials();
    else RefreshBrainSpecials();
  };
  form().StoreInstead = [this](const FieldBinding& row, QWidget*, const FieldValue& v) {
    return row.Control == "chkCmdrFactory" && OnCmdrFactoryClicked(v.Number != 0);
  };
  form().AfterStore = [this](const FieldBinding& row, QWidget*) {
    if (row.Control == "txtName") references_->Fill(*Weapon());
  };
}

// ---------------------------------------------------------------- building

void WeaponsEditor::BuildUi() {
  auto* central = new QWidget(this);
  auto* h = new QHBoxLayout(central);
  leftStack_ = new QStackedWidget(central);
  leftStack_->setFixedWidth(220);
  leftStack_->addWidget(weapons_->CustomPanel());
  leftStack_->addWidget(brains_->CustomPanel());
  h->addWidget(leftStack_);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("tabMain"));
  const std::array<QString, 10> captions{QStringLiteral("&Weapons"), QStringLiteral("&Edit"),
                                         QStringLiteral("&Design"), QStringLiteral("&Targetting"),
                                         QStringLiteral("&Damage"), QStringLiteral("&Visuals / SFX"),
                                         QStringLiteral("Misc."), QStringLiteral("Commanders"),
                                         QStringLiteral("Edit"), QStringLiteral("Specs.")};
  const std::array<QWidget*, 10> pages{weapons_->DefaultPanel(), BuildEditPage(),    BuildDesignPage(),
                                       BuildTargetPage(),        BuildDamagePage(),  BuildVisualsPage(),
                                       BuildMiscPage(),          brains_->DefaultPanel(), BuildBrainEditPage(),
                                       BuildBrainSpecsPage()};
  for (int i = 0; i < 10; ++i) {
    auto* holder = new QWidget(tabs_);
    holder->setProperty("helpTopic", i + 1);  // controls without a topic of their own explain their tab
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
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { ChangeTab(-1); });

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
  auto* b = Named(this, name, new QToolButton);
  b->setText(QStringLiteral(">"));
  b->setToolTip(tip);
  b->setFixedSize(20, 20);
  connect(b, &QToolButton::clicked, this, [this, b] { PopupUpgrades(b); });
  return b;
}

// A graphics or sound drop-down with its file box; choosing an entry writes
// the box, which stores it.
QWidget* WeaponsEditor::FileRow(QWidget* parent, const char* boxName, const QString& caption) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto* combo = Combo(w, ("cbo" + std::string(boxName + 3)).c_str(), 180);
  auto* box = Box(w, boxName, 150);
  h->addWidget(combo);
  h->addWidget(new QLabel(caption, w));
  h->addWidget(box);
  h->addStretch();
  auto* picker = new FilePicker(combo, box, this);
  pickers_.push_back(picker);
  connect(picker, &FilePicker::fileChosen, this, [this, box] { form().UserEdited(box); });
  return w;
}

QWidget* WeaponsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  idBox_ = Box(page, "txtID", 260);
  idBox_->setProperty("helpTopic", 103);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(idBox_, 0, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Name:"), page), 1, 0);
  g->addWidget(Box(page, "txtName", 260), 1, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Type:"), page), 2, 0);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(Combo(page, "cboType", 160));
  typeRow->addWidget(UpButton("cmdUpType", QStringLiteral("Show upgrades for this weapon type")));
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 2);
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check(page, "chkAddToWdg", QStringLiteral("Add to WDG")));
  checks->addWidget(Check(page, "chkAutoEnable", QStringLiteral("Auto Enable")));
  checks->addWidget(Check(page, "chkDesign", QStringLiteral("Show on Design Screen")));
  checks->addStretch();
  g->addLayout(checks, 3, 0, 1, 3);
  references_ = new ReferencesPanel(QStringLiteral("Other references to this weapon:"), page);
  references_->SetModel(&model(), &loading());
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
  g->addWidget(Box(costs, "txtCost"), 0, 1);
  g->addWidget(Caption(QStringLiteral("pwr,"), costs), 0, 2);
  g->addWidget(Box(costs, "txtBuildPoints"), 0, 3);
  g->addWidget(Caption(QStringLiteral("t"), costs), 0, 4);
  g->addWidget(Caption(QStringLiteral("Build Time:"), costs), 1, 0);
  g->addWidget(Figure(costs, "txtBuildTime"), 1, 1);
  auto* fac = Named(costs, "cmdFactory", new QToolButton);
  fac->setText(QStringLiteral(">"));
  fac->setToolTip(QStringLiteral("Choose the factory"));
  fac->setFixedSize(20, 20);
  connect(fac, &QToolButton::clicked, this, [this, fac] { PopupFactory(fac); });
  g->addWidget(fac, 1, 2);
  g->addWidget(Caption(QStringLiteral("Durability "), costs), 2, 0);
  g->addWidget(Box(costs, "txtDurability"), 2, 1);
  g->addWidget(Caption(QStringLiteral("Weight"), costs), 3, 0);
  g->addWidget(Box(costs, "txtWeight"), 3, 1);
  g->addWidget(Caption(QStringLiteral("Turret Rotation:"), costs), 3, 2, 1, 2);
  g->addWidget(Figure(costs, "txtTurretRotation", 50), 3, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(costs);

  auto* fire = new QGroupBox(QStringLiteral("Firing"), page);
  auto* f = Grid(fire);
  f->addWidget(Caption(QStringLiteral("Shot Reload:"), fire), 0, 0);
  f->addWidget(Box(fire, "txtShotReload"), 0, 1);
  f->addWidget(Caption(QStringLiteral("sec"), fire), 0, 2);
  f->addWidget(UpButton("cmdUpShotReload", QStringLiteral("Show upgraded value")), 0, 3);
  f->addWidget(Caption(QStringLiteral("Rate of Fire:"), fire), 0, 4);
  f->addWidget(Figure(fire, "txtRateOfFire"), 0, 5);
  optSingle_ = Option(fire, "optSingle", QStringLiteral("Single Fire"), 114);
  optSalvo_ = Option(fire, "optSalvo", QStringLiteral("Salvo Fire"), 114);
  auto* group = new QButtonGroup(fire);
  group->addButton(optSingle_);
  group->addButton(optSalvo_);
  connect(optSingle_, &QRadioButton::clicked, this, [this] { ChooseSalvo(false); });
  connect(optSalvo_, &QRadioButton::clicked, this, [this] { ChooseSalvo(true); });
  f->addWidget(optSingle_, 1, 0);
  f->addWidget(optSalvo_, 2, 0);
  f->addWidget(Caption(QStringLiteral("# Shots"), fire), 2, 1, Qt::AlignRight);
  f->addWidget(Box(fire, "txtSalvoSize", 40), 2, 2, 1, 2);
  f->addWidget(Caption(QStringLiteral("Reload:"), fire), 3, 1, Qt::AlignRight);
  f->addWidget(Box(fire, "txtSalvoReload"), 3, 2, 1, 2);
  f->addWidget(Caption(QStringLiteral("sec"), fire), 3, 4);
  f->addWidget(UpButton("cmdUpSalvoReload", QStringLiteral("Show upgraded value")), 3, 5, Qt::AlignLeft);
  f->setColumnStretch(6, 1);
  v->addWidget(fire);

  auto* vtol = new QGroupBox(QStringLiteral("Aircraft"), page);
  auto* a = Grid(vtol);
  optGround_ = Option(vtol, "optGround", QStringLiteral("Ground Weapon"), 117);
  optAircraft_ = Option(vtol, "optAircraft", QStringLiteral("Aircraft Weapon"), 117);
  auto* vg = new QButtonGroup(vtol);
  vg->addButton(optGround_);
  vg->addButton(optAircraft_);
  connect(optGround_, &QRadioButton::clicked, this, [this] { ChooseAircraft(false); });
  connect(optAircraft_, &QRadioButton::clicked, this, [this] { ChooseAircraft(true); });
  a->addWidget(optGround_, 0, 0);
  a->addWidget(optAircraft_, 1, 0);
  a->addWidget(Caption(QStringLiteral("Payload:"), vtol), 1, 1, Qt::AlignRight);
  a->addWidget(Box(vtol, "txtPayload", 50), 1, 2);
  a->addWidget(Caption(QStringLiteral("salvoes"), vtol), 1, 3);
  a->addWidget(Figure(vtol, "txtVtolShots", 90), 1, 4);
  a->addWidget(Caption(QStringLiteral("total"), vtol), 1, 5);
  a->addWidget(Caption(QStringLiteral("Time:"), vtol), 2, 1, Qt::AlignRight);
  a->addWidget(Figure(vtol, "txtVtolTime"), 2, 2, 1, 2);
  a->setColumnStretch(6, 1);
  v->addWidget(vtol);
  return page;
}

QWidget* WeaponsEditor::BuildTargetPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Trajectory:"), page), 0, 0);
  g->addWidget(Combo(page, "cboTrajectory", 140), 0, 1, 1, 3);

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
    r->addWidget(Box(ranges, rr.box), row, 1);
    r->addWidget(UnitLabel(rr.unit), row, 2);
    ++row;
  }
  r->addWidget(Caption(QStringLiteral("Hit %"), ranges), 1, 3);
  r->addWidget(Box(ranges, "txtHitShort", 40), 1, 4);
  r->addWidget(UpButton("cmdUpHitShort", QStringLiteral("Show upgraded value")), 1, 5);
  r->addWidget(Caption(QStringLiteral("Hit %"), ranges), 2, 3);
  r->addWidget(Box(ranges, "txtHitLong", 40), 2, 4);
  r->addWidget(UpButton("cmdUpHitLong", QStringLiteral("Show upgraded value")), 2, 5);
  r->setColumnStretch(6, 1);
  g->addWidget(ranges, 1, 0, 1, 4);

  auto* fov = new QGroupBox(QStringLiteral("- Field of View -"), page);
  auto* fv = Grid(fov);
  fv->addWidget(Caption(QStringLiteral("Uphill"), fov), 0, 0);
  fv->addWidget(Box(fov, "txtUphill", 40), 0, 1);
  fv->addWidget(Caption(QStringLiteral("Downhill"), fov), 1, 0);
  fv->addWidget(Box(fov, "txtDownhill", 40), 1, 1);
  fv->addWidget(Check(fov, "chkFixedTurret", QStringLiteral("Fixed Turret (no rotation)")), 2, 0, 1, 2);
  fv->addWidget(Check(fov, "chkMoving", QStringLiteral("Usable while Moving")), 3, 0, 1, 2);
  g->addWidget(fov, 2, 0, 1, 2);

  auto* targets = new QGroupBox(QStringLiteral("Usable against:"), page);
  auto* t = Grid(targets);
  t->addWidget(Check(targets, "chkGroundTargets", QStringLiteral("Ground Targets")), 0, 0);
  t->addWidget(Check(targets, "chkAerialTargets", QStringLiteral("Aerial Targets")), 1, 0);
  t->addWidget(Caption(QStringLiteral("Muzzle Recoil"), targets), 2, 0);
  t->addWidget(Box(targets, "txtRecoil", 50), 2, 1);
  t->addWidget(Caption(QStringLiteral("Flight Speed:"), targets), 3, 0);
  t->addWidget(Box(targets, "txtFlightSpeed", 50), 3, 1);
  g->addWidget(targets, 2, 2, 1, 2);

  auto* figures = new QGroupBox(QStringLiteral("Figures"), page);
  auto* fg = Grid(figures);
  fg->addWidget(Caption(QStringLiteral("Sensor Coverage:"), figures), 0, 0);
  fg->addWidget(Figure(figures, "txtCoverage", 60), 0, 1);
  fg->addWidget(Caption(QStringLiteral("Shot ETA:"), figures), 0, 2);
  fg->addWidget(Figure(figures, "txtShotEta", 80), 0, 3);
  fg->addWidget(Caption(QStringLiteral("Shot Overkill:"), figures), 0, 4);
  fg->addWidget(Figure(figures, "txtOverkill", 50), 0, 5);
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
  fpRow->addWidget(Box(page, "txtFirepower"));
  fpRow->addWidget(UpButton("cmdUpFirepower", QStringLiteral("Show upgraded value")));
  optKinetic_ = Option(page, "optKinetic", QStringLiteral("Kinetic"), 134);
  optThermal_ = Option(page, "optThermal", QStringLiteral("Thermal"), 134);
  auto* cg = new QButtonGroup(page);
  cg->addButton(optKinetic_);
  cg->addButton(optThermal_);
  // "Thermal" is bound to the flag; "Kinetic" clears it.
  connect(optKinetic_, &QRadioButton::clicked, this, [this] {
    if (const FieldBinding* row = form().RowOf(optThermal_); row && !IsLoading()) form().Store(*row, {0, {}});
  });
  fpRow->addSpacing(12);
  fpRow->addWidget(optKinetic_);
  fpRow->addWidget(optThermal_);
  fpRow->addStretch();
  g->addLayout(fpRow, 0, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Warhead Type:"), page), 1, 0);
  g->addWidget(Combo(page, "cboWarhead", 150), 1, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Warhead Specs:"), page), 2, 0);
  // One row of the warheads chart: the row of the weapon's warhead, a cell
  // per target column, the values in force against the standard's.
  ChartBarSource chart;
  chart.Cells = kWarheadColumns;
  chart.ValidRow = [](int row) { return row >= 1 && row <= kWarheadRows; };
  chart.Label = [this](int c) { return ui::FromCp1252(env().defaults->Warheads.Columns[static_cast<std::size_t>(c)].Label); };
  chart.Value = [this](int row, int c) { return EffectiveWarheadValue(env().project->Data, *env().defaults, row, c); };
  chart.Default = [this](int row, int c) { return WarheadValue(env().defaults->Warheads, row, c); };
  chart.Store = [this](int row, int c, int v) {
    if (!IsLoading()) model().SetWarheadCell(row, c, static_cast<std::int16_t>(std::clamp(v, 0, 32767)));
  };
  damageBar_ = new ChartBar(std::move(chart), page);
  g->addWidget(damageBar_, 2, 1, 1, 3, Qt::AlignLeft);

  auto* blast = new QGroupBox(page);
  auto* b = Grid(blast);
  b->addWidget(Check(blast, "chkBlast", QStringLiteral("Blast Radius")), 0, 0, 1, 3);
  b->addWidget(Caption(QStringLiteral("Size"), blast), 1, 0);
  b->addWidget(Box(blast, "txtBlastSize", 50), 1, 1);
  b->addWidget(UnitLabel(kUnitBlastSize), 1, 2);
  b->addWidget(Caption(QStringLiteral("Hit %%"), blast), 2, 0);
  b->addWidget(Box(blast, "txtBlastHit", 50), 2, 1);
  b->addWidget(Caption(QStringLiteral("Firepower"), blast), 3, 0);
  b->addWidget(Box(blast, "txtBlastDamage", 50), 3, 1);
  g->addWidget(blast, 3, 0, 1, 2);

  auto* inc = new QGroupBox(page);
  auto* i = Grid(inc);
  i->addWidget(Check(inc, "chkIncendiary", QStringLiteral("Incendiary Effect")), 0, 0, 1, 3);
  i->addWidget(Caption(QStringLiteral("Duration"), inc), 1, 0);
  i->addWidget(Box(inc, "txtIncDuration", 50), 1, 1);
  i->addWidget(Caption(QStringLiteral("Radius"), inc), 2, 0);
  i->addWidget(Box(inc, "txtIncRadius", 50), 2, 1);
  i->addWidget(UnitLabel(kUnitIncendiaryRadius), 2, 2);
  i->addWidget(Caption(QStringLiteral("Strength"), inc), 3, 0);
  i->addWidget(Box(inc, "txtIncStrength", 50), 3, 1);
  g->addWidget(inc, 3, 2, 1, 2);

  g->addWidget(Caption(QStringLiteral("Impact Visibility"), page), 4, 0);
  g->addWidget(Box(page, "txtImpactVisibility", 40), 4, 1);
  Box(page, "txtGfxSize", 40)->hide();
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* WeaponsEditor::BuildVisualsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  // Option buttons choosing which file row of a stack shows.
  auto optionStack = [](QWidget* parent, QGridLayout* g, int topic,
                        const std::vector<std::pair<const char*, QString>>& opts, QStackedWidget* stack) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t k = 0; k < opts.size(); ++k) {
      auto* o = Option(parent, opts[k].first, opts[k].second, topic);
      group->addButton(o, static_cast<int>(k));
      g->addWidget(o, 0, static_cast<int>(k));
      if (k == 0) o->setChecked(true);
      QObject::connect(o, &QRadioButton::toggled, stack, [stack, k](bool on) {
        if (on) stack->setCurrentIndex(static_cast<int>(k));
      });
    }
    g->addWidget(stack, 1, 0, 1, 4);
  };

  auto* turret = new QGroupBox(QStringLiteral("Turret Graphics"), page);
  auto* tg = Grid(turret);
  auto* turretStack = new QStackedWidget(turret);
  for (const char* box : {"txtTurretBase", "txtTurretMuzzle", "txtTurretFiring"})
    turretStack->addWidget(FileRow(turretStack, box, QStringLiteral("GFX File:")));
  optionStack(turret, tg, 145,
              {{"optTurretBase", QStringLiteral("Turret Base")},
               {"optTurretMuzzle", QStringLiteral("Turret Muzzle")},
               {"optTurretFiring", QStringLiteral("Weapon Firing")}},
              turretStack);
  tg->addWidget(new QLabel(QStringLiteral("Projectile Graphic:"), turret), 2, 0);
  tg->addWidget(FileRow(turret, "txtProjectile", QStringLiteral("GFX File:")), 3, 0, 1, 4);
  tg->addWidget(Check(turret, "chkFaceTarget", QStringLiteral("Face Target")), 4, 0);
  v->addWidget(turret);

  auto* expl = new QGroupBox(QStringLiteral("Explosion Graphics"), page);
  auto* eg = Grid(expl);
  auto* explosionStack = new QStackedWidget(expl);
  for (const char* box : {"txtHitExplosion", "txtMissExplosion", "txtWaterExplosion"})
    explosionStack->addWidget(FileRow(explosionStack, box, QStringLiteral("GFX File:")));
  optionStack(expl, eg, 148,
              {{"optHitExplosion", QStringLiteral("Direct Hit")},
               {"optMissExplosion", QStringLiteral("Missed Target")},
               {"optWaterExplosion", QStringLiteral("Water Splash")}},
              explosionStack);
  auto* scalarRow = new QHBoxLayout;
  scalarRow->addWidget(new QLabel(QStringLiteral("Scalar:"), expl));
  scalarRow->addWidget(Box(expl, "txtScalar", 40));
  scalarRow->addWidget(new QLabel(QStringLiteral("%"), expl));
  scalarRow->addSpacing(12);
  scalarRow->addWidget(Check(expl, "chkFaceCamera", QStringLiteral("Face camera")));
  scalarRow->addWidget(Check(expl, "chkLightsWorld", QStringLiteral("Lights world")));
  scalarRow->addStretch();
  eg->addLayout(scalarRow, 2, 0, 1, 4);
  v->addWidget(expl);

  auto* sound = new QGroupBox(QStringLiteral("Sound Effects"), page);
  auto* sg = Grid(sound);
  auto* soundStack = new QStackedWidget(sound);
  for (const char* box : {"txtFiringSound", "txtExplosionSound"})
    soundStack->addWidget(FileRow(soundStack, box, QStringLiteral("Sound File:")));
  optionStack(sound, sg, 152,
              {{"optFiringSound", QStringLiteral("Weapon Firing")}, {"optExplosionSound", QStringLiteral("Shot Explosion")}},
              soundStack);
  v->addWidget(sound);
  return page;
}

QWidget* WeaponsEditor::BuildMiscPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* misc = new QGroupBox(QStringLiteral("Miscellaneous (these options have no effect)"), page);
  auto* g = Grid(misc);
  g->addWidget(Check(misc, "chkTech1", QStringLiteral("Tech Lev. 1")), 0, 0);
  g->addWidget(Check(misc, "chkTech2", QStringLiteral("Tech Lev. 2")), 1, 0);
  g->addWidget(Check(misc, "chkTech3", QStringLiteral("Tech Lev. 3")), 2, 0);
  const struct {
    const char* caption;
    const char* box;
    int width, row, column;
  } boxes[] = {{"System Points", "txtSystemPoints", 60, 0, 1},  {"Explosions ", "txtExplosions", 60, 1, 1},
               {"Hit Points", "txtHitPoints", 60, 2, 1},        {"Altitude:", "txtAltitude", 40, 0, 3},
               {"Projectile Visibility:", "txtProjectileVisibility", 40, 1, 3}};
  for (const auto& b : boxes) {
    g->addWidget(Caption(QString::fromLatin1(b.caption), misc), b.row, b.column);
    g->addWidget(Box(misc, b.box, b.width), b.row, b.column + 1);
  }
  g->addWidget(Caption(QStringLiteral("Smoke trail GFX"), misc), 3, 0);
  g->addWidget(FileRow(misc, "txtSmokeTrail", QStringLiteral("GFX File:")), 3, 1, 1, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(misc);

  auto* line = new QGroupBox(QStringLiteral("Data Line"), page);
  auto* l = new QVBoxLayout(line);
  l->addWidget(new QLabel(QStringLiteral("Weapon data as will be written for use in Quarsel:"), line));
  dataLine_ = Named(line, "txtDataLine", new QPlainTextEdit);
  dataLine_->setLineWrapMode(QPlainTextEdit::NoWrap);
  dataLine_->setFixedHeight(60);
  dataLine_->setProperty("helpTopic", 154);
  dataLine_->viewport()->installEventFilter(this);
  l->addWidget(dataLine_);
  auto* apply = Named(line, "cmdApplyDataLine", new QPushButton(QStringLiteral("Apply")));
  connect(apply, &QPushButton::clicked, this, &WeaponsEditor::ApplyDataLine);
  l->addWidget(apply, 0, Qt::AlignRight);
  v->addWidget(line);
  return page;
}

QWidget* WeaponsEditor::BuildBrainEditPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  cmdrIdBox_ = Box(page, "txtCmdrID", 260);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(cmdrIdBox_, 0, 1);
  g->addWidget(Caption(QStringLiteral("System Name:"), page), 1, 0);
  g->addWidget(Box(page, "txtCmdrName", 260), 1, 1);
  g->addWidget(Check(page, "chkCmdrTech1", QStringLiteral("Tech Lev. 1")), 2, 0);
  g->addWidget(Check(page, "chkCmdrTech2", QStringLiteral("Tech Lev. 2")), 3, 0);
  g->addWidget(Check(page, "chkCmdrTech3", QStringLiteral("Tech Lev. 3")), 4, 0);
  g->addWidget(Check(page, "chkCmdrAddToWdg", QStringLiteral("Add to WDG")), 2, 1);
  g->addWidget(Check(page, "chkCmdrAutoEnable", QStringLiteral("Auto-Enable (all tech)")), 3, 1);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* WeaponsEditor::BuildBrainSpecsPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Check(page, "chkCmdrFactory", QStringLiteral("Let QL determine factory settings")), 0, 0, 1, 4);
  g->addWidget(Caption(QStringLiteral("Use Weapon:"), page), 1, 0);
  cmdrWeapon_ = Named(page, "cboCmdrWeapon", new ListCombo);
  cmdrWeapon_->setMinimumWidth(240);
  cmdrWeapon_->setProperty("helpTopic", 155);
  SetFieldState(cmdrWeapon_, FieldState::NeverFilled);
  connect(cmdrWeapon_, QOverload<int>::of(&QComboBox::activated), this, &WeaponsEditor::OnCmdrWeaponChosen);
  g->addWidget(cmdrWeapon_, 1, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Range:"), page), 2, 0);
  cmdrRange_ = Figure(page, "txtCmdrRange", 160);
  g->addWidget(cmdrRange_, 2, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Firepower:"), page), 3, 0);
  cmdrFirepower_ = Figure(page, "txtCmdrFirepower", 240);
  g->addWidget(cmdrFirepower_, 3, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Production Costs:"), page), 4, 0);
  g->addWidget(Box(page, "txtCmdrCost"), 4, 1);
  g->addWidget(Caption(QStringLiteral("pwr,"), page), 4, 2);
  auto* bp = new QHBoxLayout;
  bp->addWidget(Box(page, "txtCmdrBuildPoints", 70));
  bp->addWidget(Caption(QStringLiteral("t"), page));
  bp->addStretch();
  g->addLayout(bp, 4, 3);
  g->addWidget(Caption(QStringLiteral("Weight:"), page), 5, 0);
  g->addWidget(Box(page, "txtCmdrWeight", 70), 5, 1);
  g->setColumnStretch(4, 1);
  return page;
}

void WeaponsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  AddMasterCommand(begin, QStringLiteral("New &Project"), env().newProject);
  AddCommand(begin, QStringLiteral("New &Weapons"), &WeaponsEditor::DeleteAllWeapons);
  AddCommand(begin, QStringLiteral("New &Commanders"), &WeaponsEditor::DeleteAllCommanders);
  AddMasterCommand(file, QStringLiteral("&Load Project..."), env().loadProject);
  AddMasterCommand(file, QStringLiteral("&Save Current Project"), env().saveProject, QKeySequence(Qt::CTRL | Qt::Key_S));
  AddMasterCommand(file, QStringLiteral("Sa&ve Project As..."), env().saveProjectAs);
  AddCommand(file, QStringLiteral("&Export Weapons..."), &WeaponsEditor::ExportWeapons);
  AddCommand(file, QStringLiteral("&Close"), &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_W));
  AddMasterCommand(file, QStringLiteral("E&xit QLMW 2.0"), env().exitProgram);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("&Duplicate This Item"), &WeaponsEditor::DuplicateSelected, QKeySequence(Qt::CTRL | Qt::Key_D));
  std::function<void()> import;
  if (env().importItems) import = [this] { env().importItems(kWeapons); };
  QAction* imp = AddMasterCommand(edit, QStringLiteral("&Import Weapons (from file)..."), import, QKeySequence(Qt::CTRL | Qt::Key_I));
  imp->setObjectName(QStringLiteral("mnuImportWeapons"));
  AddCommand(edit, QStringLiteral("Re&set This Item"), &WeaponsEditor::ResetSelected);
  removeItemAction_ = AddCommand(edit, QStringLiteral("Re&move This Item"), &WeaponsEditor::RemoveSelected);
  removeItemAction_->setEnabled(false);
  // It removes from the list of the shown tab, weapons or commanders.
  auto followRemove = [this] { removeItemAction_->setEnabled(ShownPane()->CurrentPosition() > 0); };
  connect(weapons_, &FamilyPane::currentChanged, removeItemAction_, followRemove);
  connect(brains_, &FamilyPane::currentChanged, removeItemAction_, followRemove);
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
  if (IsInitialized()) return;
  units_.fill(128);
  factoryIndex_ = 0;
  factoryRate_ = 10;
  FillPickers();
  adjustSize();
  setFixedSize(sizeHint().expandedTo(QSize(1010, 560)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void WeaponsEditor::Reload() {
  FillPickers();
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

void WeaponsEditor::FillPickers() {
  // The graphics drop-downs: turret kinds 1 to 3, projectiles 4, effects 5;
  // the sound drop-downs every sound.
  auto byKind = [this](int kind) {
    std::vector<PickerFile> out;
    for (const auto& g : env().graphics)
      if (g.Kind == kind) out.push_back({g.File, g.Description});
    return out;
  };
  for (FilePicker* picker : pickers_) {
    const QString box = picker->box()->objectName();
    if (box.endsWith(QLatin1String("Sound"))) picker->SetFiles(env().sounds);
    else if (box == QLatin1String("txtTurretBase")) picker->SetFiles(byKind(1));
    else if (box == QLatin1String("txtTurretMuzzle")) picker->SetFiles(byKind(2));
    else if (box == QLatin1String("txtTurretFiring")) picker->SetFiles(byKind(3));
    else if (box == QLatin1String("txtProjectile")) picker->SetFiles(byKind(4));
    else picker->SetFiles(byKind(5));
  }
}

ItemListView* WeaponsEditor::customWeapons() const { return weapons_->customList(); }
ItemListView* WeaponsEditor::defaultWeapons() const { return weapons_->defaultList(); }
ItemListView* WeaponsEditor::customBrains() const { return brains_->customList(); }
ItemListView* WeaponsEditor::defaultBrains() const { return brains_->defaultList(); }

void WeaponsEditor::SetCurWeapon(int position) { weapons_->SetCurrent(position); }
void WeaponsEditor::SetCurBrain(int position) { brains_->SetCurrent(position); }

int WeaponsEditor::getCurItem(int family, int& slot) const {
  slot = 0;
  const FamilyPane* pane = family == kWeapons ? weapons_ : family == kBrains ? brains_ : nullptr;
  if (!pane) return 0;
  slot = pane->CurrentSlot();
  return pane->CurrentPosition();
}

const ItemRecord* WeaponsEditor::Weapon() const { return model().ItemAt(kWeapons, weapons_->CurrentPosition()); }
const ItemRecord* WeaponsEditor::Brain() const { return model().ItemAt(kBrains, brains_->CurrentPosition()); }

FamilyPane* WeaponsEditor::ShownPane() const { return CurrentTab() >= 8 ? brains_ : weapons_; }

void WeaponsEditor::ChangeTab(int tab) {
  if (tab == -1) tab = tabs_->currentIndex() + 1;
  if (tab < 1 || tab > 10) return;
  if (tabs_->currentIndex() != tab - 1) {
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab - 1);
  }
  leftStack_->setCurrentIndex(tab <= 7 ? 0 : 1);
  for (int i = 2; i <= 7; ++i) pageContent_[static_cast<std::size_t>(i)]->setVisible(Weapon() != nullptr);
  for (int i = 9; i <= 10; ++i) pageContent_[static_cast<std::size_t>(i)]->setVisible(Brain() != nullptr);
  if (tab == 7) RefreshDataLine();
  tabs_->tabBar()->setProperty("helpTopic", tab);
  if (removeItemAction_) removeItemAction_->setEnabled(ShownPane()->CurrentPosition() > 0);
  FollowFamily(ShownPane()->Family());
}

// ---------------------------------------------------------------- showing

void WeaponsEditor::ShowItem(int family) {
  const ItemRecord* rec = family == kWeapons ? Weapon() : Brain();
  if (rec) {
    LogLine(family == kWeapons ? "formMain.ChangeWepnData[" : "formMain.ChangeCmdrData[");
    EditorWindowBase::ShowItem(family);
    if (family == kWeapons) references_->Fill(*rec);
    LogLine("]Now editing " + std::string(family == kWeapons ? "weapon" : "commander") + " #" +
            std::to_string(model().SlotOf(family, form().Position(family))) + ", {\\cf2 " + LogValue(rec->Name) + "}");
  }
  ChangeTab(-1);
}

void WeaponsEditor::OnProjectChanged(const ProjectChange& change) {
  if (change.Scope == ChangeScope::Table || change.Scope == ChangeScope::Whole) damageBar_->update();
  // A commander shows its weapon's values: a change of any weapon may change them.
  if (change.Family == kWeapons && Brain()) RefreshBrainSpecials();
}

void WeaponsEditor::RefreshWeaponSpecials() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  {
    LoadingGuard guard(loading());
    optSalvo_->setChecked(rec->Parm(P::kSalvoSize) != 0);
    optSingle_->setChecked(rec->Parm(P::kSalvoSize) == 0);
    optAircraft_->setChecked(rec->Parm(P::kVtolRuns) != 0);
    optGround_->setChecked(rec->Parm(P::kVtolRuns) == 0);
    optKinetic_->setChecked(!IsThermalWeapon(*rec));
  }
  // Each pair of options compares the choice with the default's.
  for (auto* o : {optSingle_, optSalvo_}) {
    SetFieldState(o, Agrees(rec->Parm(P::kSalvoSize) != 0, def.Parm(P::kSalvoSize) != 0));
    Tag(o, def.Parm(P::kSalvoSize) > 1 ? QStringLiteral("Salvo") : QStringLiteral("Non-Salvo"));
  }
  for (auto* o : {optGround_, optAircraft_}) {
    SetFieldState(o, Agrees(rec->Parm(P::kVtolRuns) > 0, def.Parm(P::kVtolRuns) > 0));
    Tag(o, def.Parm(P::kVtolRuns) > 0 ? QStringLiteral("VTOL Weapon") : QStringLiteral("Ground weapon"));
  }
  for (auto* o : {optKinetic_, optThermal_}) {
    SetFieldState(o, Agrees(IsThermalWeapon(*rec), IsThermalWeapon(def)));
    Tag(o, IsThermalWeapon(def) ? QStringLiteral("Thermal") : QStringLiteral("Kinetic"));
  }
  // Each file option shows the comparison of its own file.
  const std::pair<const char*, int> files[] = {{"optTurretBase", 1},   {"optTurretMuzzle", 2},  {"optTurretFiring", 3},
                                               {"optHitExplosion", 5}, {"optMissExplosion", 6}, {"optWaterExplosion", 7},
                                               {"optFiringSound", 8},  {"optExplosionSound", 9}};
  for (const auto& [option, stri] : files)
    if (auto* o = findChild<QWidget*>(QString::fromLatin1(option)))
      SetFieldState(o, Agrees(true, EqualsNoCase(rec->Stri(stri), def.Stri(stri))));
  for (FilePicker* p : pickers_) p->SyncToBox();
  SetCaptionTone(form().Control("chkAutoEnable"), (rec->Flags & kFlagDesignable) ? CaptionTone::Normal : CaptionTone::Grey);
  for (int box : {kUnitBlastSize, kUnitIncendiaryRadius})
    unitLabels_[static_cast<std::size_t>(box)]->setEnabled(box == kUnitBlastSize ? HasBlast(*rec) : HasIncendiary(*rec));
  findChild<QWidget*>(QStringLiteral("cboProjectile"))->setEnabled(FiresProjectile(*rec));
  damageBar_->SetRow(WarheadRowOfType(rec->Parm(P::kWarhead)));
  RefreshFigures();
  if (CurrentTab() == 7) RefreshDataLine();
}

void WeaponsEditor::RefreshFigures() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  const std::pair<const char*, std::string> figures[] = {
      {"txtBuildTime", WeaponFigures::BuildTime(*rec, factoryRate_)},
      {"txtCoverage", WeaponFigures::SensorCoverage(*rec)},
      {"txtVtolTime", WeaponFigures::VtolTime(*rec)},
      {"txtShotEta", WeaponFigures::ShotEta(*rec)},
      {"txtOverkill", WeaponFigures::ShotOverkill(*rec)},
      {"txtRateOfFire", WeaponFigures::RateOfFire(*rec)},
      {"txtVtolShots", WeaponFigures::VtolShots(*rec)},
      {"txtTurretRotation", WeaponFigures::TurretRotation(*rec)}};
  for (const auto& [name, text] : figures)
    if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name))) box->setText(ui::FromCp1252(text));
}

void WeaponsEditor::RefreshDataLine() {
  const ItemRecord* rec = Weapon();
  LoadingGuard guard(loading());
  if (!rec) {
    dataLine_->clear();
    return;
  }
  dataLine_->setPlainText(ui::FromCp1252(env().weaponDataLine ? env().weaponDataLine(*rec, *env().project)
                                                    : WeaponDataLine(*rec, env().project->Data.Warheads)));
}

// "Salvo Fire" starts from the default's salvo (2 shots, 5 seconds when it
// has none); "Single Fire" clears both: one step each.
void WeaponsEditor::ChooseSalvo(bool salvo) {
  if (!Weapon() || IsLoading()) return;
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  bool fallbackReload = false;
  model().EditItem(kWeapons, weapons_->CurrentPosition(), salvo ? "Salvo Fire" : "Single Fire", [&](ItemRecord& w) {
    if (!salvo) {
      w.SetParm(P::kSalvoSize, 0);
      w.SetParm(P::kSalvoReload, 0);
      return;
    }
    // A salvo of one shot is no salvo a project file keeps: such a default
    // starts at 2 shots as well.
    if (w.Parm(P::kSalvoSize) == 0) w.SetParm(P::kSalvoSize, def.Parm(P::kSalvoSize) > 1 ? def.Parm(P::kSalvoSize) : 2);
    if (w.Parm(P::kSalvoReload) == 0) {
      fallbackReload = def.Parm(P::kSalvoReload) <= 0;
      w.SetParm(P::kSalvoReload, fallbackReload ? 50 : def.Parm(P::kSalvoReload));
    }
  });
  if (fallbackReload) {
    // A weapon without a salvo of its own starts at "5.0" seconds.
    LoadingGuard guard(loading());
    qobject_cast<QLineEdit*>(form().Control("txtSalvoReload"))->setText(QStringLiteral("5.0"));
  }
  RefreshWeaponSpecials();
}

void WeaponsEditor::ChooseAircraft(bool aircraft) {
  if (!Weapon() || IsLoading()) return;
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  model().EditItem(kWeapons, weapons_->CurrentPosition(), aircraft ? "Aircraft Weapon" : "Ground Weapon",
                   [&](ItemRecord& w) {
                     if (!aircraft) w.SetParm(P::kVtolRuns, 0);
                     else if (w.Parm(P::kVtolRuns) == 0)  // a negative payload is not kept either
                       w.SetParm(P::kVtolRuns, def.Parm(P::kVtolRuns) > 0 ? def.Parm(P::kVtolRuns) : 2);
                   });
  RefreshWeaponSpecials();
}

// ---------------------------------------------------------------- commanders

void WeaponsEditor::RefreshBrainSpecials() {
  const ItemRecord* rec = Brain();
  if (!rec) return;
  const int pos = brains_->CurrentPosition();
  const ItemRecord def = model().DefaultAt(kBrains, pos);
  int slot = 0;
  const bool found = FindItem(kWeapons, env().project->Data, rec->Stri(1), slot) > 0;
  const ItemRecord* weapon = found ? &env().project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)] : nullptr;
  LoadingGuard guard(loading());
  FillItemPickerAt(cmdrWeapon_, env().project->Data, kWeapons, 0, DataGeneration());
  SelectItemByID(cmdrWeapon_, kWeapons, rec->Stri(1));
  SetFieldState(cmdrWeapon_, model().HasDefault(kBrains, pos) && def.Stri(1) != rec->Stri(1) ? FieldState::Modified
                                                                                             : FieldState::Default);
  Tag(cmdrWeapon_, ui::FromCp1252(def.Stri(1)));
  if (weapon) {
    cmdrRange_->setText(ui::FromCp1252(CommanderTexts::Range(*weapon)));
    cmdrFirepower_->setText(ui::FromCp1252(CommanderTexts::Firepower(*weapon)));
  } else if (!rec->Stri(1).empty()) {
    cmdrRange_->clear();
    cmdrFirepower_->clear();
  }
  // While the game decides, the boxes show the weapon's values: derived
  // for the eye, never written by showing.
  const bool game = CommanderGameDecides(*rec);
  const auto values = weapon ? CommanderTexts::FactoryValues(*weapon) : std::array<std::int32_t, 4>{};
  const char* boxes[] = {"txtCmdrCost", "txtCmdrBuildPoints", "txtCmdrWeight"};
  for (int i = 0; i < 3; ++i) {
    auto* box = qobject_cast<QLineEdit*>(form().Control(boxes[i]));
    box->setReadOnly(game);
    if (game && weapon) box->setText(QString::number(values[static_cast<std::size_t>(i + 1)]));
  }
}

void WeaponsEditor::OnCmdrWeaponChosen(int index) {
  const ItemRecord* rec = Brain();
  if (!rec || index < 0 || IsLoading()) return;
  const std::string id = ui::ToCp1252(cmdrWeapon_->itemData(index).toString()).substr(2);
  int slot = 0;
  const bool found = FindItem(kWeapons, env().project->Data, id, slot) > 0;
  const auto values = found ? CommanderTexts::FactoryValues(env().project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)])
                            : std::array<std::int32_t, 4>{};
  // The weapon and, while the game decides, the values taken from it: one step.
  model().EditItem(kBrains, brains_->CurrentPosition(), "Weapon", [&](ItemRecord& c) {
    c.SetStri(commander_stri::kWeapon, id);
    if (CommanderGameDecides(c) && found)
      for (int i = 1; i <= 3; ++i) c.SetParm(i, values[static_cast<std::size_t>(i)]);
  });
}

// "Let QL determine factory settings" also takes the weapon's values into
// the record, as one step with the flag: ticked or unticked, the boxes keep
// showing what they showed.
bool WeaponsEditor::OnCmdrFactoryClicked(bool ticked) {
  const ItemRecord* rec = Brain();
  if (!rec) return true;
  int slot = 0;
  const bool found = FindItem(kWeapons, env().project->Data, rec->Stri(1), slot) > 0;
  const ItemRecord weapon = found ? env().project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)] : ItemRecord{};
  model().EditItem(kBrains, brains_->CurrentPosition(), "Factory Settings", [&](ItemRecord& c) {
    CommanderTexts::SetGameDecides(c, found ? &weapon : nullptr, ticked);
  });
  return true;
}

// ---------------------------------------------------------------- commands

void WeaponsEditor::AddSelectedDefault() {
  ShownPane()->Add();
  tabs_->setFocus();
}

void WeaponsEditor::RemoveSelected() {
  const bool loading = IsLoading();
  ShownPane()->Remove();
  if (!loading) tabs_->setFocus();
}

void WeaponsEditor::DuplicateSelected() { ShownPane()->Duplicate(); }
void WeaponsEditor::ResetSelected() { ShownPane()->Reset(); }
void WeaponsEditor::DeleteAllWeapons() { weapons_->DeleteAll(); }

void WeaponsEditor::DeleteAllCommanders() {
  brains_->DeleteAll();
  ChangeTab(8);
}

void WeaponsEditor::ExportWeapons() {
  std::optional<std::filesystem::path> path;
  if (env().chooseExportFile) {
    path = env().chooseExportFile("QLMW Binary Data (*.wew)|*.wew|QLMW Plain-Text Data (*.txt)|*.txt");
  } else {
    const QString text = QStringLiteral("QLMW Plain-Text Data (*.txt)");
    QString chosen;
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Weapons"), QString(),
                                                QStringLiteral("QLMW Binary Data (*.wew);;") + text, &chosen);
    if (!file.isEmpty() && chosen == text && !file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
      file += QStringLiteral(".txt");
    if (!file.isEmpty()) path = ui::ToPath(file);
  }
  if (!path || path->empty()) return;
  int rc = -1;
  if (env().exportWeapons) {
    rc = env().exportWeapons(*path);
  } else if (ToLowerAscii(Utf8Path(path->extension())) == ".txt") {
    // A ".txt" name gets the plain-text export, any other a project file
    // holding only the listed weapons.
    const std::string text = PlainTextExport(env().project->Data, *env().defaults, TextExportScope::Weapons);
    rc = WriteTextExport(*path, text, *env().prompter) > 0 ? 0 : -1;
  } else {
    rc = ExportFamilyFile(*env().project, ExportFamily::Weapons, *path, *env().prompter) > 0 ? 0 : -1;
  }
  if (rc >= 0) SetWindowStatus("1|Exported weapons data to disk");
}

// The pasted line, read by the stats reader, replaces the weapon: one step.
void WeaponsEditor::ApplyDataLine() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  ItemRecord read = *rec;
  const std::string line = ui::ToCp1252(dataLine_->toPlainText());
  const int rc = env().readWeaponDataLine
                     ? env().readWeaponDataLine(read, line, *env().prompter)
                     : WeaponsLineReader::Read(read, line, env().project->Data.Warheads, env().prompter);
  if (rc != 0) return;
  const FlowResult result = ApplyWeaponDataLine(model(), weapons_->CurrentPosition(), read);
  for (const std::string& status : result.Statuses) SetWindowStatus(status);
}

// ---------------------------------------------------------------- pop-ups

void WeaponsEditor::SetDistanceUnit(int box, int unit) {
  if (box < 0 || box >= kDistanceUnitBoxes || !Weapon()) return;
  units_[static_cast<std::size_t>(box)] = unit == 1 ? 1 : 128;
  unitLabels_[static_cast<std::size_t>(box)]->setText(unit == 1 ? QStringLiteral("dst") : QStringLiteral("sq."));
  const char* names[] = {"txtBlastSize", "txtIncRadius", "txtMinRange", "txtShortRange", "txtLongRange"};
  QWidget* edit = form().Control(names[box]);
  {
    LoadingGuard guard(loading());
    qobject_cast<QLineEdit*>(edit)->setText(
        ui::FromCp1252(FieldCodec::DisplayInUnit(Weapon()->Parm(form().RowOf(edit)->Field.Index), units_[static_cast<std::size_t>(box)])));
  }
  form().Refresh(kWeapons);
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
  if (QWidget* box = findChild<QWidget*>(QStringLiteral("txtBuildTime"))) box->setFocus();
  const auto actions = factoryMenu_->actions();
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == factoryIndex_);
  factoryMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

std::vector<UpgradeEntry> WeaponsEditor::UpgradeEntries(const QString& button) const {
  const ItemRecord* rec = Weapon();
  if (!rec) return {};
  const UpgradeMaxima m = WeaponUpgrades::Maxima(env().project->Data, rec->Parm(P::kSubclass));
  if (button == QLatin1String("cmdUpShotReload")) return {WeaponUpgrades::Reload(rec->Parm(P::kShotReload), m.RateOfFire)};
  if (button == QLatin1String("cmdUpSalvoReload")) return {WeaponUpgrades::Reload(rec->Parm(P::kSalvoReload), m.RateOfFire)};
  if (button == QLatin1String("cmdUpHitShort")) return {WeaponUpgrades::Accuracy(rec->Parm(P::kShortHit), m.ShortAccuracy)};
  if (button == QLatin1String("cmdUpHitLong")) return {WeaponUpgrades::Accuracy(rec->Parm(P::kLongHit), m.LongAccuracy)};
  if (button == QLatin1String("cmdUpFirepower")) {
    auto e = WeaponUpgrades::Firepower(rec->Parm(P::kFirepower), m.Firepower);
    if (!e) return {};
    return {*e};
  }
  if (button == QLatin1String("cmdUpType"))
    return WeaponUpgrades::TypeSummary(std::string(VocabText(WeaponSubclassEditor(), rec->Parm(P::kSubclass))), m);
  return {};
}

void WeaponsEditor::PopupUpgrades(QToolButton* button) {
  const auto entries = UpgradeEntries(button->objectName());
  if (entries.empty()) return;
  upgradeMenu_->clear();
  for (const auto& e : entries) upgradeMenu_->addAction(ui::FromCp1252(e.Text))->setEnabled(e.Enabled);
  upgradeMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

bool WeaponsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (dataLine_ && watched == dataLine_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    dataLine_->selectAll();
    return true;
  }
  return EditorWindowBase::eventFilter(watched, event);
}

}  // namespace qlmw
