/*
 * Builds and runs the weapons-and-commanders editor window. Each of its two item families has
 * tabbed pages of fields bound through form(). A few controls are wired by hand: the salvo,
 * aircraft and kinetic/thermal option pairs, the distance-unit labels, the computed figures, the
 * damage chart bar and the data line. After form() refreshes a family, RefreshWeaponSpecials or
 * RefreshBrainSpecials restates those controls inside a LoadingGuard, so handlers that check
 * IsLoading do not write back. Option choices go to model().EditItem as named steps and then
 * refresh again. The unit and factory pop-ups change only how values are shown, and the upgrades
 * pop-up only lists text.
 */
#include "ui/editors/weapons/WeaponsEditor.h"

#include <QButtonGroup>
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
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/FilePicker.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/ReferencesPanel.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using namespace formwidgets;

// Family numbers passed to model(): 1 for weapons and 6 for commanders. AfterRefresh also uses
// kWeapons to choose which refresh to run.
constexpr int kWeapons = 1;
constexpr int kBrains = 6;
namespace P = weapon_parm;
namespace F = weapon_flag;

// Builds a named radio button and stores the help topic number as a property on it.
QRadioButton* Option(QWidget* parent, const char* name, const QString& caption, int topic) {
  auto* o = Named(parent, name, new QRadioButton(caption));
  o->setProperty("helpTopic", topic);
  return o;
}

// Gives Default when both flags agree and Modified when they differ. For example, a salvo in both
// the item and its default gives Default.
FieldState Agrees(bool a, bool b) { return a == b ? FieldState::Default : FieldState::Modified; }

}  // namespace

WeaponsEditor::WeaponsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formMain"), QStringLiteral("Weapons Editor"));
  weapons_ = AddFamily(WeaponFieldTable::WeaponsFamily());
  brains_ = AddFamily(WeaponFieldTable::CommandersFamily());
  form().Add(WeaponFieldTable::Weapons());
  form().Add(WeaponFieldTable::Commanders());
  BuildFamilyTabs({{weapons_,
                    QStringLiteral("&Weapons"),
                    {{QStringLiteral("&Edit"), [this] { return BuildEditPage(); }},
                     {QStringLiteral("&Design"), [this] { return BuildDesignPage(); }},
                     {QStringLiteral("&Targetting"), [this] { return BuildTargetPage(); }},
                     {QStringLiteral("&Damage"), [this] { return BuildDamagePage(); }},
                     {QStringLiteral("&Visuals / SFX"), [this] { return BuildVisualsPage(); }},
                     {QStringLiteral("Misc."), [this] { return BuildMiscPage(); }}}},
                   {brains_,
                    QStringLiteral("Commanders"),
                    {{QStringLiteral("Edit"), [this] { return BuildBrainEditPage(); }},
                     {QStringLiteral("Specs."), [this] { return BuildBrainSpecsPage(); }}}}},
                  220);
  BuildPopups();
  BuildMenus();
  // The form takes each distance box's scale from units_, which holds 128 for map squares or 1 for
  // distance units.
  form().UnitOf = [this](int box) { return units_[static_cast<std::size_t>(box)]; };
  // Runs after form() refreshes a family, so the hand-wired controls of that family follow the
  // field values.
  form().AfterRefresh = [this](int family) {
    if (family == kWeapons) RefreshWeaponSpecials();
    else RefreshBrainSpecials();
  };
  // The references list names the weapon.
  form().AfterStore = [this](const FieldBinding& row, QWidget*) {
    // The references panel is refilled only when a weapon's name field is stored. Other weapon
    // fields and all commander fields leave it as it was.
    if (row.Family == kWeapons && row.Field.Part == FieldPart::Name) references_->Fill(*Weapon());
  };
}

// ---------------------------------------------------------------- building

void WeaponsEditor::BuildPopups() {
  unitMenu_ = new QMenu(QStringLiteral("Measurement Units"), this);
  unitSquares_ = unitMenu_->addAction(QStringLiteral("Map squares"));
  unitDistance_ = unitMenu_->addAction(QStringLiteral("Distance Units"));
  unitSquares_->setCheckable(true);
  unitDistance_->setCheckable(true);
  // Squares stores 128 and distance stores 1. unitMenuBox_, set by PopupUnits, decides which box
  // the choice applies to.
  connect(unitSquares_, &QAction::triggered, this, [this] { SetDistanceUnit(unitMenuBox_, 128); });
  connect(unitDistance_, &QAction::triggered, this, [this] { SetDistanceUnit(unitMenuBox_, 1); });
  factoryMenu_ = new QMenu(QStringLiteral("Factory Speeds"), this);
  const char* factories[] = {"Basic Factory", "Heavy Factory", "Heavy Factory +T1", "Heavy Factory +T2",
                             "Heavy Factory +T3"};
  // Action i (0..4) becomes the factory index through SetFactory, in the same order as the
  // captions above.
  for (int i = 0; i < 5; ++i) {
    QAction* a = factoryMenu_->addAction(QString::fromLatin1(factories[i]));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { SetFactory(i); });
  }
  // Left empty here; PopupUpgrades clears and refills it on each opening.
  upgradeMenu_ = new QMenu(QStringLiteral("Weapon's upgrades"), this);
}

ClickableLabel* WeaponsEditor::UnitLabel(int box) {
  auto* l = new ClickableLabel(QStringLiteral("sq."), this);
  l->setObjectName(QStringLiteral("lblUnit%1").arg(box));
  l->setToolTip(QStringLiteral("Click to change"));
  l->setCursor(Qt::PointingHandCursor);
  l->setFixedWidth(24);
  // The label is filed under its unit index so that SetDistanceUnit can relabel it later.
  unitLabels_[static_cast<std::size_t>(box)] = l;
  connect(l, &ClickableLabel::clicked, this, [this, box, l] { PopupUnits(box, l); });
  return l;
}

// A distance box and its unit label: caption, box and the unit the label
// switches.
void WeaponsEditor::DistanceRow(FieldGrid& g, int row, std::string_view box, int unit, Width width) {
  g.Caption(row, 0, box);
  // The box is filed under the same unit index as its label. SetDistanceUnit rewrites this box's
  // text in the new unit.
  unitBoxes_[static_cast<std::size_t>(unit)] = qobject_cast<QLineEdit*>(g.Bare(row, 1, box, width));
  g->addWidget(UnitLabel(unit), row, 2);
}

QToolButton* WeaponsEditor::UpButton(const char* name, WeaponUpgrade upgrade, const QString& tip) {
  auto* b = Named(this, name, new QToolButton);
  b->setText(QStringLiteral(">"));
  b->setToolTip(tip);
  b->setFixedSize(20, 20);
  // Each button passes its upgrade kind to PopupUpgrades, which shows nothing when UpgradeEntries
  // returns no entries.
  connect(b, &QToolButton::clicked, this, [this, b, upgrade] { PopupUpgrades(b, upgrade); });
  return b;
}

QWidget* WeaponsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtID", weapons_, 103), 0, 1, 1, 2);
  g.Row(1, 0, "txtName", 260, 2);
  g.Caption(2, 0, "cboType");
  auto* typeRow = new QHBoxLayout;
  AddField(typeRow, form(), page, "cboType", 160, false);
  typeRow->addWidget(UpButton("cmdUpType", WeaponUpgrade::Type, QStringLiteral("Show upgrades for this weapon type")));
  typeRow->addStretch();
  g->addLayout(typeRow, 2, 1, 1, 2);
  auto* checks = new QHBoxLayout;
  for (const char* name : {"chkAddToWdg", "chkAutoEnable", "chkDesign"}) AddField(checks, form(), page, name);
  // Kept so that RefreshWeaponSpecials can grey this caption when the weapon lacks the designable
  // flag.
  autoEnable_ = form().Control("chkAutoEnable");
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
  const QString upgraded = QStringLiteral("Show upgraded value");
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* costs = new QGroupBox(QStringLiteral("Production"), page);
  FieldGrid g(form(), costs);
  g.Row(0, 0, "txtCost");
  g.Box(0, 3, "txtBuildPoints");
  g->addWidget(Caption(QStringLiteral("Build Time:"), costs), 1, 0);
  // The figures_ slots must follow the order of the texts array in RefreshFigures: 0 build time, 1
  // coverage, 2 VTOL time, 3 shot ETA, 4 overkill, 5 rate of fire, 6 VTOL shots, 7 turret
  // rotation.
  g->addWidget(figures_[0] = Figure(costs, "txtBuildTime"), 1, 1);
  auto* fac = Named(costs, "cmdFactory", new QToolButton);
  fac->setText(QStringLiteral(">"));
  fac->setToolTip(QStringLiteral("Choose the factory"));
  fac->setFixedSize(20, 20);
  // Opens the factory menu. The factory choice changes only the build-time figure, never the
  // weapon.
  connect(fac, &QToolButton::clicked, this, [this, fac] { PopupFactory(fac); });
  g->addWidget(fac, 1, 2);
  g.Row(2, 0, "txtDurability");
  g.Row(3, 0, "txtWeight");
  g->addWidget(Caption(QStringLiteral("Turret Rotation:"), costs), 3, 2, 1, 2);
  g->addWidget(figures_[7] = Figure(costs, "txtTurretRotation", 50), 3, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(costs);

  auto* fire = new QGroupBox(QStringLiteral("Firing"), page);
  FieldGrid f(form(), fire);
  f.Row(0, 0, "txtShotReload");
  f->addWidget(UpButton("cmdUpShotReload", WeaponUpgrade::ShotReload, upgraded), 0, 3);
  f->addWidget(Caption(QStringLiteral("Rate of Fire:"), fire), 0, 4);
  f->addWidget(figures_[5] = Figure(fire, "txtRateOfFire"), 0, 5);
  optSingle_ = Option(fire, "optSingle", QStringLiteral("Single Fire"), 114);
  optSalvo_ = Option(fire, "optSalvo", QStringLiteral("Salvo Fire"), 114);
  // The button group makes the two options exclusive. Their clicks call ChooseSalvo, which edits
  // the salvo values directly instead of going through a form binding.
  auto* group = new QButtonGroup(fire);
  group->addButton(optSingle_);
  group->addButton(optSalvo_);
  connect(optSingle_, &QRadioButton::clicked, this, [this] { ChooseSalvo(false); });
  connect(optSalvo_, &QRadioButton::clicked, this, [this] { ChooseSalvo(true); });
  f->addWidget(optSingle_, 1, 0);
  f->addWidget(optSalvo_, 2, 0);
  f.Caption(2, 1, "txtSalvoSize", Qt::AlignRight);
  f.Box(2, 2, "txtSalvoSize", 40, 2);
  f.Caption(3, 1, "txtSalvoReload", Qt::AlignRight);
  // Kept so that ChooseSalvo can put the fallback text into this box.
  salvoReload_ = qobject_cast<QLineEdit*>(f.Box(3, 2, "txtSalvoReload", 60, 2));
  f->addWidget(UpButton("cmdUpSalvoReload", WeaponUpgrade::SalvoReload, upgraded), 3, 5, Qt::AlignLeft);
  f->setColumnStretch(6, 1);
  v->addWidget(fire);

  auto* vtol = new QGroupBox(QStringLiteral("Aircraft"), page);
  FieldGrid a(form(), vtol);
  optGround_ = Option(vtol, "optGround", QStringLiteral("Ground Weapon"), 117);
  optAircraft_ = Option(vtol, "optAircraft", QStringLiteral("Aircraft Weapon"), 117);
  auto* vg = new QButtonGroup(vtol);
  vg->addButton(optGround_);
  vg->addButton(optAircraft_);
  connect(optGround_, &QRadioButton::clicked, this, [this] { ChooseAircraft(false); });
  connect(optAircraft_, &QRadioButton::clicked, this, [this] { ChooseAircraft(true); });
  a->addWidget(optGround_, 0, 0);
  a->addWidget(optAircraft_, 1, 0);
  a.Caption(1, 1, "txtPayload", Qt::AlignRight);
  a.Box(1, 2, "txtPayload", 50);
  a->addWidget(figures_[6] = Figure(vtol, "txtVtolShots", 90), 1, 4);
  a->addWidget(Caption(QStringLiteral("total"), vtol), 1, 5);
  a->addWidget(Caption(QStringLiteral("Time:"), vtol), 2, 1, Qt::AlignRight);
  a->addWidget(figures_[2] = Figure(vtol, "txtVtolTime"), 2, 2, 1, 2);
  a->setColumnStretch(6, 1);
  v->addWidget(vtol);
  return page;
}

QWidget* WeaponsEditor::BuildTargetPage() {
  const QString upgraded = QStringLiteral("Show upgraded value");
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g.Row(0, 0, "cboTrajectory", 140, 3);

  auto* ranges = new QGroupBox(QStringLiteral("Ranges"), page);
  FieldGrid r(form(), ranges);
  // The kUnit… constants index units_, unitBoxes_ and unitLabels_ alike, one slot per distance
  // box.
  DistanceRow(r, 0, "txtMinRange", kUnitMinRange);
  DistanceRow(r, 1, "txtShortRange", kUnitShortRange);
  DistanceRow(r, 2, "txtLongRange", kUnitLongRange);
  r.Row(1, 3, "txtHitShort", 40);
  r->addWidget(UpButton("cmdUpHitShort", WeaponUpgrade::HitShort, upgraded), 1, 5);
  r.Row(2, 3, "txtHitLong", 40);
  r->addWidget(UpButton("cmdUpHitLong", WeaponUpgrade::HitLong, upgraded), 2, 5);
  r->setColumnStretch(6, 1);
  g->addWidget(ranges, 1, 0, 1, 4);

  auto* fov = new QGroupBox(QStringLiteral("- Field of View -"), page);
  FieldGrid fv(form(), fov);
  fv.Row(0, 0, "txtUphill", 40);
  fv.Row(1, 0, "txtDownhill", 40);
  fv.Check(2, 0, "chkFixedTurret", 2);
  fv.Check(3, 0, "chkMoving", 2);
  g->addWidget(fov, 2, 0, 1, 2);

  auto* targets = new QGroupBox(QStringLiteral("Usable against:"), page);
  FieldGrid t(form(), targets);
  t.Check(0, 0, "chkGroundTargets");
  t.Check(1, 0, "chkAerialTargets");
  t.Row(2, 0, "txtRecoil", 50);
  t.Row(3, 0, "txtFlightSpeed", 50);
  g->addWidget(targets, 2, 2, 1, 2);

  auto* figures = new QGroupBox(QStringLiteral("Figures"), page);
  auto* fg = Grid(figures);
  fg->addWidget(Caption(QStringLiteral("Sensor Coverage:"), figures), 0, 0);
  fg->addWidget(figures_[1] = Figure(figures, "txtCoverage", 60), 0, 1);
  fg->addWidget(Caption(QStringLiteral("Shot ETA:"), figures), 0, 2);
  fg->addWidget(figures_[3] = Figure(figures, "txtShotEta", 80), 0, 3);
  fg->addWidget(Caption(QStringLiteral("Shot Overkill:"), figures), 0, 4);
  fg->addWidget(figures_[4] = Figure(figures, "txtOverkill", 50), 0, 5);
  fg->setColumnStretch(6, 1);
  g->addWidget(figures, 3, 0, 1, 4);
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* WeaponsEditor::BuildDamagePage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g.Caption(0, 0, "txtFirepower");
  auto* fpRow = new QHBoxLayout;
  AddField(fpRow, form(), page, "txtFirepower", 60, false);
  fpRow->addWidget(UpButton("cmdUpFirepower", WeaponUpgrade::Firepower, QStringLiteral("Show upgraded value")));
  optKinetic_ = Option(page, "optKinetic", QStringLiteral("Kinetic"), 134);
  optThermal_ = Option(page, "optThermal", QStringLiteral("Thermal"), 134);
  // Only the thermal option is bound to a form field; the kinetic option has no binding and relies
  // on the handler below.
  form().Attach(optThermal_, "optThermal");
  auto* cg = new QButtonGroup(page);
  cg->addButton(optKinetic_);
  cg->addButton(optThermal_);
  // "Thermal" is bound to the flag; "Kinetic" clears it.
  connect(optKinetic_, &QRadioButton::clicked, this, [this] {
    // Stores 0 into the thermal option's binding, only when that binding exists and only outside
    // loading. Programmatic checks during a refresh therefore never write.
    if (const FieldBinding* row = form().RowOf(optThermal_); row && !IsLoading()) form().Store(*row, {0, {}});
  });
  fpRow->addSpacing(12);
  fpRow->addWidget(optKinetic_);
  fpRow->addWidget(optThermal_);
  fpRow->addStretch();
  g->addLayout(fpRow, 0, 1, 1, 3);
  g.Row(1, 0, "cboWarhead", 150, 2);
  g->addWidget(Caption(QStringLiteral("Warhead Specs:"), page), 2, 0);
  // One row of the warheads chart: the row of the weapon's warhead, a cell
  // per target column, the values in force against the standard's.
  ChartBarSource chart;
  chart.Cells = kWarheadColumns;
  // Rows outside 1..kWarheadRows count as no row for the bar.
  chart.ValidRow = [](int row) { return row >= 1 && row <= kWarheadRows; };
  // Column labels come from the defaults' chart, not the project's.
  chart.Label = [this](int c) { return ui::FromCp1252(env().defaults->Warheads.Columns[static_cast<std::size_t>(c)].Label); };
  // Shows the value in force, meaning the project's data over the defaults. Default gives the
  // defaults' cell that the value is compared against.
  chart.Value = [this](int row, int c) { return EffectiveWarheadValue(env().project->Data, *env().defaults, row, c); };
  chart.Default = [this](int row, int c) { return WarheadValue(env().defaults->Warheads, row, c); };
  chart.Store = [this](int row, int c, int v) {
    // Clamped to 0..32767 so it fits std::int16_t: 40000 is stored as 32767 and −5 as 0. Nothing
    // is stored while loading.
    if (!IsLoading()) model().SetWarheadCell(row, c, static_cast<std::int16_t>(std::clamp(v, 0, 32767)));
  };
  damageBar_ = new ChartBar(std::move(chart), page);
  g->addWidget(damageBar_, 2, 1, 1, 3, Qt::AlignLeft);

  auto* blast = new QGroupBox(page);
  FieldGrid b(form(), blast);
  b.Check(0, 0, "chkBlast", 3);
  DistanceRow(b, 1, "txtBlastSize", kUnitBlastSize, 50);
  b.Row(2, 0, "txtBlastHit", 50);
  b.Row(3, 0, "txtBlastDamage", 50);
  g->addWidget(blast, 3, 0, 1, 2);

  auto* inc = new QGroupBox(page);
  FieldGrid i(form(), inc);
  i.Check(0, 0, "chkIncendiary", 3);
  i.Row(1, 0, "txtIncDuration", 50);
  DistanceRow(i, 2, "txtIncRadius", kUnitIncendiaryRadius, 50);
  i.Row(3, 0, "txtIncStrength", 50);
  g->addWidget(inc, 3, 2, 1, 2);

  g.Row(4, 0, "txtImpactVisibility", 40);
  form().Make("txtGfxSize", page, 40)->hide();
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* WeaponsEditor::BuildVisualsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  // Option buttons choosing which file row of a stack shows; each is
  // captioned and compared as its file.
  auto optionStack = [this](QWidget* parent, QGridLayout* g, int topic,
                            const std::vector<std::pair<const char*, const char*>>& files, QStackedWidget* stack) {
    // Each file field gets one page of the stack in list order, so page k belongs to option k.
    for (const auto& file : files) stack->addWidget(FileRow(form(), stack, file.second, 180, 150));
    auto* group = new QButtonGroup(parent);
    for (std::size_t k = 0; k < files.size(); ++k) {
      const FieldBinding* row = form().RowNamed(files[k].second);
      auto* o = Option(parent, files[k].first, ui::FromCp1252(FieldCodec::Caption(*row)), topic);
      // Pairs each option with its field so that RefreshWeaponSpecials can colour each option by
      // its own file.
      fileOptions_.emplace_back(o, row);
      group->addButton(o, static_cast<int>(k));
      g->addWidget(o, 0, static_cast<int>(k));
      // The first option starts checked, matching the stack's first page.
      if (k == 0) o->setChecked(true);
      // The stack switches only when an option turns on; the option turning off is ignored.
      QObject::connect(o, &QRadioButton::toggled, stack, [stack, k](bool on) {
        if (on) stack->setCurrentIndex(static_cast<int>(k));
      });
    }
    g->addWidget(stack, 1, 0, 1, 4);
  };

  auto* turret = new QGroupBox(QStringLiteral("Turret Graphics"), page);
  FieldGrid tg(form(), turret);
  optionStack(turret, tg.grid(), 145,
              {{"optTurretBase", "txtTurretBase"}, {"optTurretMuzzle", "txtTurretMuzzle"},
               {"optTurretFiring", "txtTurretFiring"}},
              new QStackedWidget(turret));
  tg.Caption(2, 0, "txtProjectile");
  FilePicker* projectile = nullptr;
  tg->addWidget(FileRow(form(), turret, "txtProjectile", 180, 150, &projectile), 3, 0, 1, 4);
  // Kept so that the projectile choice is enabled only for weapons that fire a projectile.
  projectileCombo_ = projectile->combo();
  tg.Check(4, 0, "chkFaceTarget");
  v->addWidget(turret);

  auto* expl = new QGroupBox(QStringLiteral("Explosion Graphics"), page);
  auto* eg = Grid(expl);
  optionStack(expl, eg, 148,
              {{"optHitExplosion", "txtHitExplosion"}, {"optMissExplosion", "txtMissExplosion"},
               {"optWaterExplosion", "txtWaterExplosion"}},
              new QStackedWidget(expl));
  auto* scalarRow = new QHBoxLayout;
  AddField(scalarRow, form(), expl, "txtScalar", 40);
  scalarRow->addSpacing(12);
  AddField(scalarRow, form(), expl, "chkFaceCamera");
  AddField(scalarRow, form(), expl, "chkLightsWorld");
  scalarRow->addStretch();
  eg->addLayout(scalarRow, 2, 0, 1, 4);
  v->addWidget(expl);

  auto* sound = new QGroupBox(QStringLiteral("Sound Effects"), page);
  optionStack(sound, Grid(sound), 152, {{"optFiringSound", "txtFiringSound"}, {"optExplosionSound", "txtExplosionSound"}},
              new QStackedWidget(sound));
  v->addWidget(sound);
  return page;
}

QWidget* WeaponsEditor::BuildMiscPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* misc = new QGroupBox(QStringLiteral("Miscellaneous (these options have no effect)"), page);
  FieldGrid g(form(), misc);
  g.Check(0, 0, "chkTech1");
  g.Check(1, 0, "chkTech2");
  g.Check(2, 0, "chkTech3");
  g.Row(0, 1, "txtSystemPoints");
  g.Row(1, 1, "txtExplosions");
  g.Row(2, 1, "txtHitPoints");
  g.Row(0, 3, "txtAltitude", 40);
  g.Row(1, 3, "txtProjectileVisibility", 40);
  g.Caption(3, 0, "txtSmokeTrail");
  g->addWidget(FileRow(form(), misc, "txtSmokeTrail", 180, 150), 3, 1, 1, 4);
  g->setColumnStretch(5, 1);
  v->addWidget(misc);

  auto* line = new QGroupBox(QStringLiteral("Data Line"), page);
  auto* l = new QVBoxLayout(line);
  l->addWidget(new QLabel(QStringLiteral("Weapon data as will be written for use in Quarsel:"), line));
  dataLine_ = Named(line, "txtDataLine", new QPlainTextEdit);
  dataLine_->setLineWrapMode(QPlainTextEdit::NoWrap);
  dataLine_->setFixedHeight(60);
  dataLine_->setProperty("helpTopic", 154);
  // The viewport is filtered so that a double click selects the whole data line (see eventFilter).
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
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtCmdrID", brains_, 0), 0, 1);
  g.Row(1, 0, "txtCmdrName", 260);
  g.Check(2, 0, "chkCmdrTech1");
  g.Check(3, 0, "chkCmdrTech2");
  g.Check(4, 0, "chkCmdrTech3");
  g.Check(2, 1, "chkCmdrAddToWdg");
  g.Check(3, 1, "chkCmdrAutoEnable");
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* WeaponsEditor::BuildBrainSpecsPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g.Check(0, 0, "chkCmdrFactory", 4);
  g.Row(1, 0, "cboCmdrWeapon", Width::AtLeast(240), 3);
  g->addWidget(Caption(QStringLiteral("Range:"), page), 2, 0);
  // Read-only figures filled from the weapon named by the commander.
  cmdrRange_ = Figure(page, "txtCmdrRange", 160);
  g->addWidget(cmdrRange_, 2, 1, 1, 3);
  g->addWidget(Caption(QStringLiteral("Firepower:"), page), 3, 0);
  cmdrFirepower_ = Figure(page, "txtCmdrFirepower", 240);
  g->addWidget(cmdrFirepower_, 3, 1, 1, 3);
  // The cmdrCosts_ slots are 0 cost, 1 build points and 2 weight. RefreshBrainSpecials fills slot
  // i from FactoryValues at i + 1.
  cmdrCosts_[0] = qobject_cast<QLineEdit*>(g.Row(4, 0, "txtCmdrCost"));
  auto* bp = new QHBoxLayout;
  cmdrCosts_[1] = qobject_cast<QLineEdit*>(AddField(bp, form(), page, "txtCmdrBuildPoints", 70));
  bp->addStretch();
  g->addLayout(bp, 4, 3);
  cmdrCosts_[2] = qobject_cast<QLineEdit*>(g.Row(5, 0, "txtCmdrWeight", 70));
  g->setColumnStretch(4, 1);
  return page;
}

void WeaponsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  AddMasterCommand(begin, QStringLiteral("New &Project"), env().newProject);
  AddCommand(begin, QStringLiteral("New &Weapons"), &WeaponsEditor::DeleteAllWeapons);
  AddCommand(begin, QStringLiteral("New &Commanders"), &WeaponsEditor::DeleteAllCommanders);
  AddProjectCommands(file, QStringLiteral("&Load Project..."), QStringLiteral("&Save Current Project"));
  AddCommand(file, QStringLiteral("&Export Weapons..."), &WeaponsEditor::ExportWeapons);
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("&Duplicate This Item"), &WeaponsEditor::DuplicateSelected, QKeySequence(Qt::CTRL | Qt::Key_D));
  std::function<void()> import;
  // The import command gets a function only when the environment supplies importItems.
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
    // Being hidden as well as disabled, these actions keep Ctrl+C, Ctrl+V and Ctrl+R from doing
    // anything in this window.
    a->setVisible(false);
    a->setEnabled(false);
  }
}

// ---------------------------------------------------------------- lifecycle

void WeaponsEditor::Initialize() {
  // Runs only once; the base class's Initialize comes last, after this window's own state is set.
  if (IsInitialized()) return;
  // Every distance box starts in map squares (128), and the factory starts as Basic with rate 10.
  units_.fill(128);
  factoryIndex_ = 0;
  factoryRate_ = 10;
  adjustSize();
  // The window is fixed at its size hint, grown to at least 1010×560.
  setFixedSize(sizeHint().expandedTo(QSize(1010, 560)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void WeaponsEditor::Reload() {
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

void WeaponsEditor::SetCurWeapon(int position) { weapons_->SetCurrent(position); }
void WeaponsEditor::SetCurBrain(int position) { brains_->SetCurrent(position); }

const ItemRecord* WeaponsEditor::Weapon() const { return model().ItemAt(kWeapons, weapons_->CurrentPosition()); }
const ItemRecord* WeaponsEditor::Brain() const { return model().ItemAt(kBrains, brains_->CurrentPosition()); }

void WeaponsEditor::TabShown(int tab) {
  // The data line is rebuilt whenever tab 7 comes up, and the remove command is re-checked for the
  // pane now shown.
  if (tab == 7) RefreshDataLine();
  if (removeItemAction_) removeItemAction_->setEnabled(ShownPane()->CurrentPosition() > 0);
}

// ---------------------------------------------------------------- showing

void WeaponsEditor::ShowItem(int family) {
  const bool weapon = family == kWeapons;
  // The log entry and the item word follow the family: weapon or commander.
  ShowItemLogged(family, weapon ? "formMain.ChangeWepnData" : "formMain.ChangeCmdrData",
                 weapon ? "weapon" : "commander");
  if (weapon && Weapon()) references_->Fill(*Weapon());
  ChangeTab(-1);
}

void WeaponsEditor::OnProjectChanged(const ProjectChange& change) {
  // The damage bar reads chart cells from the project's data, so any table or whole-project change
  // repaints it.
  if (change.Scope == ChangeScope::Table || change.Scope == ChangeScope::Whole) damageBar_->update();
  // A commander shows its weapon's values: a change of any weapon may change them.
  if (change.Family == kWeapons && Brain()) RefreshBrainSpecials();
}

void WeaponsEditor::RefreshWeaponSpecials() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  // A copy of the default record at the same position, used below for every comparison.
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  {
    // The guard marks these programmatic checks as loading, so handlers that test IsLoading do not
    // turn them into edits.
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
    // The tag names the default's choice. For example, a default salvo size of 3 tags both options
    // "Salvo".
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
  for (const auto& [option, row] : fileOptions_) {
    const int stri = row->Field.Index;
    // An option counts as unchanged only when its file matches the default's file without regard
    // to case.
    SetFieldState(option, Agrees(true, EqualsNoCase(rec->Stri(stri), def.Stri(stri))));
  }
  // The auto-enable caption is greyed when the weapon lacks kFlagDesignable.
  SetCaptionTone(autoEnable_, (rec->Flags & kFlagDesignable) ? CaptionTone::Normal : CaptionTone::Grey);
  for (int box : {kUnitBlastSize, kUnitIncendiaryRadius})
    unitLabels_[static_cast<std::size_t>(box)]->setEnabled(box == kUnitBlastSize ? HasBlast(*rec) : HasIncendiary(*rec));
  projectileCombo_->setEnabled(FiresProjectile(*rec));
  // The bar follows the chart row of the weapon's warhead type.
  damageBar_->SetRow(WarheadRowOfType(rec->Parm(P::kWarhead)));
  RefreshFigures();
  // The data line is rebuilt only while its tab shows; TabShown rebuilds it when the tab comes up.
  if (CurrentTab() == 7) RefreshDataLine();
}

void WeaponsEditor::RefreshFigures() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  // The order must match the figures_ slots. Only the build time depends on the chosen factory,
  // through factoryRate_.
  const std::string texts[] = {WeaponFigures::BuildTime(*rec, factoryRate_), WeaponFigures::SensorCoverage(*rec),
                               WeaponFigures::VtolTime(*rec),     WeaponFigures::ShotEta(*rec),
                               WeaponFigures::ShotOverkill(*rec), WeaponFigures::RateOfFire(*rec),
                               WeaponFigures::VtolShots(*rec),    WeaponFigures::TurretRotation(*rec)};
  for (std::size_t i = 0; i < figures_.size(); ++i) figures_[i]->setText(ui::FromCp1252(texts[i]));
}

void WeaponsEditor::RefreshDataLine() {
  const ItemRecord* rec = Weapon();
  LoadingGuard guard(loading());
  if (!rec) {
    dataLine_->clear();
    return;
  }
  // An environment hook, when present, writes the line instead of the built-in writer.
  dataLine_->setPlainText(ui::FromCp1252(env().weaponDataLine ? env().weaponDataLine(*rec, *env().project)
                                                    : WeaponDataLine(*rec, env().project->Data.Warheads)));
}

// "Salvo Fire" starts from the default's salvo (2 shots, 5 seconds when it
// has none); "Single Fire" clears both: one step each.
void WeaponsEditor::ChooseSalvo(bool salvo) {
  // Does nothing without a current weapon or while loading, so programmatic checks never edit.
  if (!Weapon() || IsLoading()) return;
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  bool fallbackReload = false;
  // All changes happen inside one EditItem call, so each choice is a single named step.
  model().EditItem(kWeapons, weapons_->CurrentPosition(), salvo ? "Salvo Fire" : "Single Fire", [&](ItemRecord& w) {
    if (!salvo) {
      w.SetParm(P::kSalvoSize, 0);
      w.SetParm(P::kSalvoReload, 0);
      return;
    }
    // A salvo of one shot is no salvo a project file keeps: such a default
    // starts at 2 shots as well.
    if (w.Parm(P::kSalvoSize) == 0) w.SetParm(P::kSalvoSize, def.Parm(P::kSalvoSize) > 1 ? def.Parm(P::kSalvoSize) : 2);
    // Worked example: a default salvo of 4 starts at 4 shots, while a default of 1 or 0 starts at
    // 2.
    if (w.Parm(P::kSalvoReload) == 0) {
      // A default reload of 0 or less stores 50 and raises the flag that writes the box text after
      // the edit. A positive default reload is copied.
      fallbackReload = def.Parm(P::kSalvoReload) <= 0;
      w.SetParm(P::kSalvoReload, fallbackReload ? 50 : def.Parm(P::kSalvoReload));
    }
  });
  if (fallbackReload) {
    // A weapon without a salvo of its own starts at "5.0" seconds.
    LoadingGuard guard(loading());
    salvoReload_->setText(QStringLiteral("5.0"));
  }
  // Restates the option pairs and figures from the edited weapon.
  RefreshWeaponSpecials();
}

void WeaponsEditor::ChooseAircraft(bool aircraft) {
  if (!Weapon() || IsLoading()) return;
  const ItemRecord def = model().DefaultAt(kWeapons, weapons_->CurrentPosition());
  model().EditItem(kWeapons, weapons_->CurrentPosition(), aircraft ? "Aircraft Weapon" : "Ground Weapon",
                   [&](ItemRecord& w) {
                     // Choosing Ground clears the runs. Choosing Aircraft keeps any nonzero runs,
                     // negative ones included, and otherwise uses the default's positive runs or
                     // 2.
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
  int slot = 0;
  // The commander's string 1 names its weapon. A result above 0 means it was found, with slot set
  // to its index.
  const bool found = FindItem(kWeapons, env().project->Data, rec->Stri(1), slot) > 0;
  const ItemRecord* weapon = found ? &env().project->Data.Table(kWeapons).Items[static_cast<std::size_t>(slot)] : nullptr;
  LoadingGuard guard(loading());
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
  for (std::size_t i = 0; i < cmdrCosts_.size(); ++i) {
    cmdrCosts_[i]->setReadOnly(game);
    if (game && weapon) cmdrCosts_[i]->setText(QString::number(values[i + 1]));
  }
}

// ---------------------------------------------------------------- commands

void WeaponsEditor::AddSelectedDefault() {
  // Adds to the pane of the shown tab, weapons or commanders, then returns focus to the tabs.
  ShownPane()->Add();
  tabs()->setFocus();
}

void WeaponsEditor::RemoveSelected() {
  // Loading is read before Remove, so the focus stays put when the removal happens during loading.
  const bool loading = IsLoading();
  ShownPane()->Remove();
  if (!loading) tabs()->setFocus();
}

void WeaponsEditor::DuplicateSelected() { ShownPane()->Duplicate(); }
void WeaponsEditor::ResetSelected() { ShownPane()->Reset(); }
void WeaponsEditor::DeleteAllWeapons() { weapons_->DeleteAll(); }

void WeaponsEditor::DeleteAllCommanders() {
  brains_->DeleteAll();
  ChangeTab(8);
}

void WeaponsEditor::ExportWeapons() {
  // The filter uses pipe-separated caption/pattern pairs; a cancelled dialog returns no path.
  const auto path = ChooseExportPath(QStringLiteral("Export Weapons"),
                                     "QLMW Binary Data (*.wew)|*.wew|QLMW Plain-Text Data (*.txt)|*.txt");
  if (!path) return;
  int rc = -1;
  if (env().exportWeapons) {
    // The environment's exporter wins whenever it is present, and a result of 0 or more counts as
    // success.
    rc = env().exportWeapons(*path);
  } else if (ToLowerAscii(Utf8Path(path->extension())) == ".txt") {
    // A ".txt" name gets the plain-text export, any other a project file
    // holding only the listed weapons.
    const std::string text = PlainTextExport(env().project->Data, *env().defaults, TextExportScope::Weapons);
    // A write result above 0 maps to rc 0 (success); anything else maps to −1.
    rc = WriteTextExport(*path, text, *env().prompter) > 0 ? 0 : -1;
  } else {
    rc = ExportFamilyFile(*env().project, ExportFamily::Weapons, *path, *env().prompter) > 0 ? 0 : -1;
  }
  // The status appears only on success.
  if (rc >= 0) SetWindowStatus("1|Exported weapons data to disk");
}

// The pasted line, read by the stats reader, replaces the weapon: one step.
void WeaponsEditor::ApplyDataLine() {
  const ItemRecord* rec = Weapon();
  if (!rec) return;
  // Reads into a copy, so a rejected line leaves the stored weapon untouched.
  ItemRecord read = *rec;
  const std::string line = ui::ToCp1252(dataLine_->toPlainText());
  const int rc = env().readWeaponDataLine
                     ? env().readWeaponDataLine(read, line, *env().prompter)
                     : WeaponsLineReader::Read(read, line, env().project->Data.Warheads, env().prompter);
  // Any nonzero result from the reader abandons the apply.
  if (rc != 0) return;
  const FlowResult result = ApplyWeaponDataLine(model(), weapons_->CurrentPosition(), read);
  // Each status from the apply is shown in turn.
  for (const std::string& status : result.Statuses) SetWindowStatus(status);
}

// ---------------------------------------------------------------- pop-ups

void WeaponsEditor::SetDistanceUnit(int box, int unit) {
  // A box outside 0..kDistanceUnitBoxes−1, or no current weapon, is ignored.
  if (box < 0 || box >= kDistanceUnitBoxes || !Weapon()) return;
  // Any unit other than 1 is taken as 128 (map squares).
  units_[static_cast<std::size_t>(box)] = unit == 1 ? 1 : 128;
  unitLabels_[static_cast<std::size_t>(box)]->setText(unit == 1 ? QStringLiteral("dst") : QStringLiteral("sq."));
  QLineEdit* edit = unitBoxes_[static_cast<std::size_t>(box)];
  {
    LoadingGuard guard(loading());
    // Only the display changes: the stored value is re-shown in the new unit under the guard, so
    // the box's binding does not store it.
    edit->setText(ui::FromCp1252(
        FieldCodec::DisplayInUnit(Weapon()->Parm(form().RowOf(edit)->Field.Index), units_[static_cast<std::size_t>(box)])));
  }
  // The form refresh then asks UnitOf, which now returns the new scale for this box.
  form().Refresh(kWeapons);
  if (edit->isEnabled()) edit->setFocus();
}

void WeaponsEditor::PopupUnits(int box, QWidget* anchor) {
  if (!Weapon()) return;
  unitMenuBox_ = box;
  // The check marks show the unit currently set for this box.
  unitSquares_->setChecked(units_[static_cast<std::size_t>(box)] == 128);
  unitDistance_->setChecked(units_[static_cast<std::size_t>(box)] == 1);
  // The menu opens just below its anchor.
  unitMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void WeaponsEditor::SetFactory(int index) {
  // Out-of-range indices are clamped, so 7 becomes 4 and −1 becomes 0.
  factoryIndex_ = std::clamp(index, 0, 4);
  factoryRate_ = FactoryRate(factoryIndex_);
  RefreshFigures();
}

void WeaponsEditor::PopupFactory(QWidget* anchor) {
  // Focus moves to the build-time figure, the one value the factory choice changes.
  figures_[0]->setFocus();
  const auto actions = factoryMenu_->actions();
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == factoryIndex_);
  factoryMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

std::vector<UpgradeEntry> WeaponsEditor::UpgradeEntries(WeaponUpgrade upgrade) const {
  const ItemRecord* rec = Weapon();
  if (!rec) return {};
  // The maxima are looked up in the project's data for the weapon's subclass.
  const UpgradeMaxima m = WeaponUpgrades::Maxima(env().project->Data, rec->Parm(P::kSubclass));
  switch (upgrade) {
    case WeaponUpgrade::Type:
      return WeaponUpgrades::TypeSummary(std::string(VocabText(WeaponSubclassEditor(), rec->Parm(P::kSubclass))), m);
    case WeaponUpgrade::ShotReload: return {WeaponUpgrades::Reload(rec->Parm(P::kShotReload), m.RateOfFire)};
    case WeaponUpgrade::SalvoReload: return {WeaponUpgrades::Reload(rec->Parm(P::kSalvoReload), m.RateOfFire)};
    case WeaponUpgrade::HitShort: return {WeaponUpgrades::Accuracy(rec->Parm(P::kShortHit), m.ShortAccuracy)};
    case WeaponUpgrade::HitLong: return {WeaponUpgrades::Accuracy(rec->Parm(P::kLongHit), m.LongAccuracy)};
    case WeaponUpgrade::Firepower:
      // There may be no firepower entry; an empty list then makes PopupUpgrades show nothing.
      if (auto e = WeaponUpgrades::Firepower(rec->Parm(P::kFirepower), m.Firepower)) return {*e};
      return {};
  }
  return {};
}

void WeaponsEditor::PopupUpgrades(QToolButton* button, WeaponUpgrade upgrade) {
  const auto entries = UpgradeEntries(upgrade);
  // With no entries the menu does not open at all.
  if (entries.empty()) return;
  upgradeMenu_->clear();
  for (const auto& e : entries) upgradeMenu_->addAction(ui::FromCp1252(e.Text))->setEnabled(e.Enabled);
  upgradeMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

bool WeaponsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (dataLine_ && watched == dataLine_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    dataLine_->selectAll();
    // The event is consumed so the viewport's own double-click handling does not change the
    // whole-line selection.
    return true;
  }
  return EditorWindowBase::eventFilter(watched, event);
}

}  // namespace qlmw
