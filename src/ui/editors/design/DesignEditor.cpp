/*
 * Builds and drives the window that edits two item families, chassis and propulsions, each with
 * its own list pane and tab pages. Field boxes are bound through the shared form. Figures that are
 * computed rather than stored are recomputed in the Refresh methods. These are the raw and
 * upgraded speeds, the ratings, the durability figures, the warhead bars, the speed chart and the
 * data line. The Refresh methods run when an item is shown, when the form refreshes a family, or
 * when a project change touches the data they read. The graphics page edits the shown propulsion's
 * chassis graphics entries, each a chassis ID followed by a left and a right segment file. The
 * selected entry's number, 0 for none, decides whether the side panel shows. Edits go through
 * DesignEdits on the model; the editor reports their status lines and redisplays.
 */
#include "ui/editors/design/DesignEditor.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Log.h"
#include "base/StringUtil.h"
#include "editors/BindingRows.h"
#include "editors/ChassisDataLine.h"
#include "editors/ChassisFigures.h"
#include "editors/DesignEdits.h"
#include "editors/PropulsionGfxList.h"
#include "editors/PropulsionRatings.h"
#include "model/BodyFields.h"
#include "model/EffectiveTables.h"
#include "model/PropulsionGfx.h"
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
#include "ui/editors/design/SpeedChartView.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {
using namespace formwidgets;

// Family numbers of the chassis and propulsion tables; every lookup and callback in this window
// uses them to tell the two families apart.
constexpr int kBy = 8;
constexpr int kPr = 9;
constexpr const char* kWewFilter = "QLMW Binary Data (*.wew)|*.wew";
// The segment drop-downs list propulsion models, no model first.
constexpr FileChoice kSegmentFiles = binding_row::OrNone(binding_row::Graphics(GraphicKind::Propulsion));

void SetText(QLineEdit* box, const std::string& text) { box->setText(ui::FromCp1252(text)); }

void SetFigureColour(QLineEdit* box, FigureColour colour) {
  // Any colour other than red or blue, including an unknown one, is shown black.
  const char* c = colour == FigureColour::Red ? "red" : colour == FigureColour::Blue ? "blue" : "black";
  box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(QLatin1String(c)));
}

QColor QtColour(FigureColour colour) {
  return colour == FigureColour::Red ? QColor(Qt::red) : colour == FigureColour::Blue ? QColor(Qt::blue) : QColor(Qt::black);
}

}  // namespace

DesignEditor::DesignEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formBody"), QStringLiteral("Design Editor"));
  bodies_ = AddFamily(DesignFieldTable::ChassisFamily());
  props_ = AddFamily(DesignFieldTable::PropulsionFamily());
  form().Add(DesignFieldTable::Chassis());
  form().Add(DesignFieldTable::Propulsions());
  BuildFamilyTabs({{bodies_,
                    QStringLiteral("Chassis"),
                    {{QStringLiteral("Edit"), [this] { return BuildChassisEditPage(); }},
                     {QStringLiteral("Specs."), [this] { return BuildSpecsPage(); }},
                     {QStringLiteral("Speed Table"), [this] { return BuildSpeedPage(); }},
                     {QStringLiteral("Misc."), [this] { return BuildChassisMiscPage(); }}}},
                   {props_,
                    QStringLiteral("Propulsions"),
                    {{QStringLiteral("Edit"), [this] { return BuildPropEditPage(); }},
                     {QStringLiteral("Mobility"), [this] { return BuildMobilityPage(); }},
                     {QStringLiteral("Graphics"), [this] { return BuildGraphicsPage(); }}}}},
                  220, 21);
  BuildPopups();
  BuildMenus();
  // After the form has refreshed a family, the figures it does not bind are recomputed for that
  // family only.
  form().AfterRefresh = [this](int family) {
    if (family == kBy) RefreshChassisSpecials();
    else if (family == kPr) RefreshPropSpecials();
  };
  // The weight goes with the engine when the lock is on: one step.
  form().StoreInstead = [this](const FieldBinding& row, QWidget*, const FieldValue& v) {
    // StoreWeight always returns true, so for the chassis weight field this returns true and the
    // weight goes through CommitWeight with the lock state. Every other field returns false.
    return row.Family == kBy && row.Field == binding_row::Parm(chassis_parm::kWeight) && StoreWeight(v.Number);
  };
}

// ---------------------------------------------------------------- building

void DesignEditor::BuildPopups() {
  classMenu_ = new QMenu(QStringLiteral("Upgrade Class"), this);
  useTanks_ = classMenu_->addAction(QStringLiteral("Use Tank Upgrades"));
  useCyborgs_ = classMenu_->addAction(QStringLiteral("Use Cyborg Upgrades"));
  // The two class actions are checkable but not grouped; SetUpgradeClass and PopupUpgradeClass
  // keep exactly one of them checked.
  for (QAction* a : {useTanks_, useCyborgs_}) a->setCheckable(true);
  useTanks_->setChecked(true);
  connect(useTanks_, &QAction::triggered, this, [this] { SetUpgradeClass(UpgradeClass::Tanks); });
  connect(useCyborgs_, &QAction::triggered, this, [this] { SetUpgradeClass(UpgradeClass::Cyborgs); });

  // Remembered choices that nothing else reads yet.
  auto ratings = [this](const QString& title, std::initializer_list<const char*> entries, int chosen) {
    auto* menu = new QMenu(title, this);
    auto* group = new QActionGroup(menu);
    int i = 0;
    for (const char* e : entries) {
      QAction* a = menu->addAction(QString::fromLatin1(e));
      a->setCheckable(true);
      // `chosen` is a zero-based entry index: 2 checks "Normal Load (+4,000)" among the speed
      // ratings and 1 checks "Infantry (300)" among the load ratings.
      a->setChecked(i++ == chosen);
      // The action group makes the checks exclusive, so picking one entry unchecks the others.
      group->addAction(a);
    }
    return menu;
  };
  speedRatings_ = ratings(QStringLiteral("Speed Ratings"),
                          {"Unloaded (maximum speed)", "Small Load (+1,000)", "Normal Load (+4,000)",
                           "Heavy Load (+7,000)", "Massive Load (+10,000)"},
                          2);
  loadRatings_ = ratings(QStringLiteral("Load Ratings"), {"Aircraft (600)", "Infantry (300)", "Tanks (150)"}, 1);
}

QToolButton* DesignEditor::UpgradeButton(QWidget* parent, const char* name) {
  auto* b = Named(parent, name, new QToolButton);
  b->setText(QStringLiteral(">"));
  b->setToolTip(QStringLiteral("Choose the upgrades"));
  b->setFixedSize(20, 20);
  // Every upgrade button opens the same class menu, placed under the button that was clicked.
  connect(b, &QToolButton::clicked, this, [this, b] { PopupUpgradeClass(b); });
  return b;
}

QWidget* DesignEditor::BuildChassisEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Internal ID:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtBodyID", bodies_, 101), 0, 1, 1, 2);
  g.Row(1, 0, "txtBodyName", 260, 2);
  g.Row(2, 0, "cboBodySize", 140);
  auto* checks = new QHBoxLayout;
  for (const char* name : {"chkBodyAddToWdg", "chkBodyAutoEnable", "chkBodyDesign"}) AddField(checks, form(), page, name);
  checks->addStretch();
  g->addLayout(checks, 3, 0, 1, 3);
  bodyRefs_ = new ReferencesPanel(QStringLiteral("Other data using this item:"), page);
  bodyRefs_->setObjectName(QStringLiteral("fraBodyReferences"));
  bodyRefs_->SetModel(&model(), &loading());
  bodyRefs_->setMinimumHeight(180);
  g->addWidget(bodyRefs_, 4, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* DesignEditor::BuildSpecsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* specs = new QGroupBox(QStringLiteral("Specifications"), page);
  FieldGrid g(form(), specs);
  g.Row(0, 0, "txtBodyCost");
  g.Row(1, 0, "txtBodyBuildTime");
  // A value and, after its ">", the value with the upgrades of the
  // project's functions.
  const struct {
    const char* box;
    const char* button;
    const char* upgraded;
    int row;
  } upgraded[] = {{"txtBodyEngine", "cmdUpEngine", "txtBodyEngineUp", 2},
                  {"txtBodyKinetic", "cmdUpKinetic", "txtBodyKineticUp", 5},
                  {"txtBodyThermal", "cmdUpThermal", "txtBodyThermalUp", 6},
                  {"txtBodyDurability", "cmdUpDurability", "txtBodyDurabilityUp", 7}};
  // Slot 0 of specFigures_ is the raw speed, filled below, so the upgraded figures take slots 1 to
  // 4 in the order engine, kinetic, thermal, durability. RefreshChassisSpecials lists its texts in
  // that same order.
  std::size_t k = 1;
  for (const auto& u : upgraded) {
    g.Row(u.row, 0, u.box);
    g->addWidget(UpgradeButton(specs, u.button), u.row, 2);
    g->addWidget(specFigures_[k++] = Figure(specs, u.upgraded, 70), u.row, 3);
  }
  // The weight sits in row 3, between the engine row (2) and the kinetic row (5), and the lock
  // check sits beside it in the columns the upgrade rows use for their button and figure.
  g.Row(3, 0, "txtBodyWeight");
  lock_ = Check(specs, "chkBodyLock", QStringLiteral("Lock"));
  lock_->setToolTip(QStringLiteral("Keep the raw speed: a new weight rescales the engine"));
  g->addWidget(lock_, 3, 2, 1, 2);
  g->addWidget(Caption(QStringLiteral("Raw Speed:"), specs), 4, 0);
  g->addWidget(specFigures_[0] = Figure(specs, "txtRawSpeed", 160), 4, 1, 1, 3);
  g->setColumnStretch(4, 1);
  v->addWidget(specs);

  auto* gfx = new QGroupBox(QStringLiteral("Graphics"), page);
  FieldGrid gg(form(), gfx);
  gg.Caption(0, 0, "txtBodyGfx");
  gg->addWidget(FileRow(form(), gfx, "txtBodyGfx", 190, 150), 1, 0);
  gg.Caption(2, 0, "txtBodyTrailGfx");
  gg->addWidget(FileRow(form(), gfx, "txtBodyTrailGfx", 190, 150), 3, 0);
  v->addWidget(gfx);
  return page;
}

QWidget* DesignEditor::BuildSpeedPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  g->addWidget(Caption(QStringLiteral("Type of Comparison:"), page), 0, 0);
  comparison_ = FixedCombo(page, "cboComparison", 240);
  connect(comparison_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    // The chosen item's key is kept so that TabShown can find the same entry again after it
    // refills the list.
    comparisonKey_ = comparison_->itemData(index).toString();
    RefreshSpeedChart();
  });
  g->addWidget(comparison_, 0, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Speed:"), page), 1, 0, Qt::AlignRight | Qt::AlignTop);
  chart_ = new SpeedChartView(page);
  g->addWidget(chart_, 1, 1, 1, 2, Qt::AlignLeft);
  g->addWidget(Caption(QStringLiteral("Extra Weight ->"), page), 2, 1, 1, 2, Qt::AlignRight);
  g->setColumnStretch(3, 1);
  return page;
}

QWidget* DesignEditor::BuildChassisMiscPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* misc = new QGroupBox(QStringLiteral("Miscellaneous (these have no effect)"), page);
  FieldGrid g(form(), misc);
  g.Check(0, 0, "chkBodyTech1");
  g.Check(1, 0, "chkBodyTech2");
  g.Check(2, 0, "chkBodyTech3");
  g.Row(0, 1, "txtBodySystemPoints", 40);
  g->setColumnStretch(3, 1);
  v->addWidget(misc);
  auto* line = new QGroupBox(QStringLiteral("Data Line"), page);
  auto* l = new QVBoxLayout(line);
  l->addWidget(new QLabel(QStringLiteral("This chassis, as written into Body.txt:"), line));
  dataLine_ = Figure(line, "txtBodyDataLine", 480);
  dataLine_->setMinimumWidth(480);
  dataLine_->setMaximumWidth(QWIDGETSIZE_MAX);
  l->addWidget(dataLine_);
  v->addWidget(line);
  return page;
}

QWidget* DesignEditor::BuildPropEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(Caption(QStringLiteral("Internal ID #:"), page), 0, 0);
  g->addWidget(IdBox(page, "txtPropID", props_, 101), 0, 1, 1, 2);
  g.Row(1, 0, "txtPropName", 260, 2);
  g.Row(2, 0, "cboPropType", 140);
  auto* checks = new QHBoxLayout;
  for (const char* name : {"chkPropAddToWdg", "chkPropAutoEnable", "chkPropDesign"}) AddField(checks, form(), page, name);
  checks->addStretch();
  g->addLayout(checks, 3, 0, 1, 3);
  propRefs_ = new ReferencesPanel(QStringLiteral("Other data using this item:"), page);
  propRefs_->setObjectName(QStringLiteral("fraPropReferences"));
  propRefs_->SetModel(&model(), &loading());
  propRefs_->setMinimumHeight(180);
  g->addWidget(propRefs_, 4, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* DesignEditor::BuildMobilityPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* values = new QGroupBox(QStringLiteral("Mobility"), page);
  FieldGrid g(form(), values);
  int row = 0;
  for (const char* box : {"txtPropCost", "txtPropBuild", "txtPropDurability", "txtPropWeight", "txtSpeedLimit"})
    g.Row(row++, 0, box);
  g->addWidget(Caption(QStringLiteral("Load Rating:"), values), 0, 3);
  g->addWidget(loadRating_ = Figure(values, "txtLoadRating", 70), 0, 4);
  g->addWidget(Caption(QStringLiteral("Speed Rating:"), values), 1, 3);
  g->addWidget(speedRating_ = Figure(values, "txtSpeedRating", 70), 1, 4);
  g->setColumnMinimumWidth(2, 16);
  g->setColumnStretch(5, 1);
  v->addWidget(values);

  auto* bars = new QGroupBox(QStringLiteral("Warheads"), page);
  auto* b = Grid(bars);
  // A bar of six cells: the chart's warhead rows against the column of the
  // propulsion's type (the bar's "row" is that column, type + 1).
  auto source = [this] {
    ChartBarSource s;
    // `source` builds a fresh base for each bar, so the two bars share the label and value
    // functions but not their text, store or colour settings.
    s.Cells = kWarheadRows;
    // For a propulsion type of 0 the bar's row is column 1; columns outside 1 to
    // kWarheadPropulsionColumns are rejected.
    s.ValidRow = [](int column) { return column >= 1 && column <= kWarheadPropulsionColumns; };
    s.Label = [this](int cell) {
      const std::string& name = env().defaults->Warheads.Rows[static_cast<std::size_t>(cell)].DisplayName;
      return ui::FromCp1252(PropulsionRatings::WarheadCaption(name, cell));
    };
    s.Value = [this](int column, int cell) {
      // The value in force combines the project's data with the defaults; Default reads the
      // defaults alone.
      return static_cast<int>(EffectiveWarheadValue(env().project->Data, *env().defaults, cell, column));
    };
    s.Default = [this](int column, int cell) { return static_cast<int>(WarheadValue(env().defaults->Warheads, cell, column)); };
    return s;
  };
  ChartBarSource weak = source();
  // The lambda captures a copy of the base source, so it uses that copy's Value and does not
  // depend on the bar object.
  weak.Text = [src = weak](int column, int cell) { return QString::number(src.Value(column, cell)); };
  weak.Store = [this](int column, int cell, int value) {
    // Stores are ignored while the form is loading. `column - 1` turns the bar row back into the
    // propulsion type, so row 3 writes the weakness of type 2.
    if (!IsLoading()) DesignEdits::SetWeakness(model(), column - 1, cell, value);
  };
  weakness_ = new ChartBar(std::move(weak), bars);
  weakness_->setObjectName(QStringLiteral("picWeakness"));
  weakness_->editor()->setObjectName(QStringLiteral("txtWeaknessCell"));
  weakness_->setToolTip(QStringLiteral("Double-click a cell to change it"));
  ChartBarSource eff = source();
  auto effect = [this, value = eff.Value](int column, int cell) {
    const ItemRecord* p = Prop();
    // Without a shown propulsion the effectiveness is computed with a durability of 0.
    return PropulsionRatings::Effectiveness(value(column, cell), p ? p->Parm(propulsion_parm::kDurability) : 0);
  };
  eff.Text = [effect](int column, int cell) { return ui::FromCp1252(effect(column, cell).Text); };
  eff.Colour = [effect](int column, int cell) { return QtColour(effect(column, cell).Colour); };
  // The effectiveness bar is read-only: only the weakness bar can be edited on a double click.
  eff.ReadOnly = true;
  effectiveness_ = new ChartBar(std::move(eff), bars);
  effectiveness_->setObjectName(QStringLiteral("picEffectiveness"));
  effectiveness_->editor()->setObjectName(QStringLiteral("txtEffectivenessCell"));
  b->addWidget(Caption(QStringLiteral("Weaknesses:"), bars), 0, 0);
  b->addWidget(weakness_, 0, 1, Qt::AlignLeft);
  b->addWidget(Caption(QStringLiteral("Warhead Effectiveness:"), bars), 1, 0);
  b->addWidget(effectiveness_, 1, 1, Qt::AlignLeft);
  auto* figures = new QHBoxLayout;
  figures->addWidget(Caption(QStringLiteral("Avg. Durability:"), bars));
  avgDurability_ = Figure(bars, "txtAvgDurability", 70);
  figures->addWidget(avgDurability_);
  figures->addSpacing(12);
  figures->addWidget(Caption(QStringLiteral("Overall Durability:"), bars));
  overallDurability_ = Figure(bars, "txtOverallDurability", 70);
  figures->addWidget(overallDurability_);
  figures->addStretch();
  b->addLayout(figures, 2, 0, 1, 3);
  b->setColumnStretch(2, 1);
  v->addWidget(bars);
  return page;
}

QWidget* DesignEditor::BuildGraphicsPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g.Caption(0, 0, "txtPropIcon");
  g->addWidget(FileRow(form(), page, "txtPropIcon", 190, 150), 0, 1, 1, 2);
  g->addWidget(Caption(QStringLiteral("Propulsion GFX will appear on the following chassis:"), page), 1, 0, 1, 3);
  gfxList_ = Named(page, "lstGfx", new QListWidget);
  gfxList_->setFixedSize(200, 150);
  gfxList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The filter lets a click on the empty area below the rows clear the selection; see eventFilter.
  gfxList_->viewport()->installEventFilter(this);
  connect(gfxList_, &QListWidget::itemSelectionChanged, this, [this] { ShowGfxPanel(); });
  g->addWidget(gfxList_, 2, 0, 2, 1, Qt::AlignTop);
  auto* buttons = new QVBoxLayout;
  auto* add = Named(page, "cmdAddGfx", new QPushButton(QStringLiteral("Add GFX")));
  auto* remove = Named(page, "cmdRemoveGfx", new QPushButton(QStringLiteral("Remove GFX")));
  connect(add, &QPushButton::clicked, this, &DesignEditor::AddGfx);
  connect(remove, &QPushButton::clicked, this, &DesignEditor::RemoveGfx);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  g->addLayout(buttons, 2, 1, Qt::AlignTop);

  gfxPanel_ = Named(page, "fraGfx", new QGroupBox);
  auto* p = Grid(gfxPanel_);
  p->addWidget(Caption(QStringLiteral("Propulsion GFX For Chassis:"), gfxPanel_), 0, 0);
  gfxChassis_ = FixedCombo(gfxPanel_, "cboGfxChassis", 220);
  gfxChassis_->setProperty("helpTopic", 120);
  connect(gfxChassis_, QOverload<int>::of(&QComboBox::activated), this, &DesignEditor::OnGfxChassisChosen);
  p->addWidget(gfxChassis_, 1, 0);
  p->addWidget(Caption(QStringLiteral("Left Segment:"), gfxPanel_), 2, 0);
  p->addWidget(SegmentRow(gfxPanel_, "Left", leftPicker_), 3, 0);
  p->addWidget(Caption(QStringLiteral("Right Segment:"), gfxPanel_), 4, 0);
  p->addWidget(SegmentRow(gfxPanel_, "Right", rightPicker_), 5, 0);
  // One loop wires both sides; `left` picks which of the selected entry's two files CommitSegment
  // stores.
  for (auto [picker, left, topic] : {std::tuple{leftPicker_, true, 121}, std::tuple{rightPicker_, false, 122}}) {
    picker->combo()->setProperty("helpTopic", topic);
    picker->box()->setProperty("helpTopic", topic);
    // A segment file name is limited to 63 characters.
    picker->box()->setMaxLength(63);
    // A segment file is committed when its box is left or Enter is pressed.
    connect(picker->box(), &QLineEdit::editingFinished, this, [this, left = left] { CommitSegment(left); });
    connect(picker, &FilePicker::fileChosen, this, [this, left = left] { CommitSegment(left); });
  }
  gfxPanel_->hide();
  g->addWidget(gfxPanel_, 2, 2, 2, 1, Qt::AlignTop);
  g->setColumnStretch(2, 1);
  return page;
}

// A segment file of the graphics panel and its drop-down (the panel's own:
// they edit the shown triple, not a field of the propulsion).
QWidget* DesignEditor::SegmentRow(QWidget* parent, const char* side, FilePicker*& picker) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto* combo = FixedCombo(w, ("cbo" + std::string(side)).c_str(), 170);
  auto* box = Box(w, ("txt" + std::string(side)).c_str(), 130);
  h->addWidget(combo);
  h->addWidget(box);
  h->addStretch();
  // The picker is parented to the editor, not the row, and is handed back through the reference so
  // the caller's member points to it.
  picker = new FilePicker(combo, box, this);
  // The same file list is set again on every Reload, so the choices follow the project's graphics.
  picker->SetFiles(FilesOf(kSegmentFiles));
  return w;
}

void DesignEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin &New"));
  AddCommand(begin, QStringLiteral("&Chassis"), &DesignEditor::DeleteAllChassis);
  AddCommand(begin, QStringLiteral("&Propulsions"), &DesignEditor::DeleteAllPropulsions);
  AddMasterCommand(begin, QStringLiteral("&Project"), env().newProject);
  AddProjectCommands(file);
  QMenu* exp = file->addMenu(QStringLiteral("&Export"));
  AddCommand(exp, QStringLiteral("&Chassis..."), &DesignEditor::ExportChassis);
  AddCommand(exp, QStringLiteral("&Propulsions..."), &DesignEditor::ExportPropulsions);
  AddCloseCommands(file, QStringLiteral("C&lose"));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  std::function<void()> import;
  // Without an importItems service `import` stays empty and AddMasterCommand gets an empty
  // function. Otherwise the import targets the family of whichever pane is shown.
  if (env().importItems) import = [this] { env().importItems(ShownPane()->Family()); };
  AddMasterCommand(edit, QStringLiteral("&Import Data..."), import)->setObjectName(QStringLiteral("mnuImportData"));
  QMenu* dup = edit->addMenu(QStringLiteral("Duplicate"));
  // Duplicating a chassis goes through DuplicateChassis, which can also copy the source's
  // propulsion graphics; propulsions duplicate plainly.
  AddCommand(dup, QStringLiteral("Current Chassis"), [this] { DuplicateChassis(); });
  AddCommand(dup, QStringLiteral("Current Propulsion"), [this] { props_->Duplicate(); });
  QMenu* reset = edit->addMenu(QStringLiteral("Reset"));
  AddCommand(reset, QStringLiteral("Current Chassis"), [this] { bodies_->Reset(); });
  AddCommand(reset, QStringLiteral("Current Propulsion"), [this] { props_->Reset(); });
}

// ---------------------------------------------------------------- lifecycle

void DesignEditor::Initialize() {
  // A second call does nothing, so the size and the upgrade class are set only once.
  if (IsInitialized()) return;
  upgradeClass_ = UpgradeClass::Tanks;
  useTanks_->setChecked(true);
  useCyborgs_->setChecked(false);
  LogLine("- GUI elements initialized");
  adjustSize();
  // The window is fixed at least 1080 by 540: a size hint of 900 by 600 gives 1080 by 600.
  setFixedSize(sizeHint().expandedTo(QSize(1080, 540)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void DesignEditor::Reload() {
  // The segment file lists are refreshed before the base reload, so redisplays during the reload
  // already see the current files.
  for (FilePicker* p : {leftPicker_, rightPicker_}) p->SetFiles(FilesOf(kSegmentFiles));
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

const ItemRecord* DesignEditor::Body() const { return model().ItemAt(kBy, bodies_->CurrentPosition()); }
const ItemRecord* DesignEditor::Prop() const { return model().ItemAt(kPr, props_->CurrentPosition()); }

void DesignEditor::TabShown(int tab) {
  // Tab 4 rebuilds the comparison list each time it is shown, under a loading guard so the rebuild
  // does not count as a user choice.
  if (tab == 4) {
    // The comparison list follows the project; the choice is kept.
    LoadingGuard guard(loading());
    FillItemPicker(comparison_, env().project->Data, kPr, 0);
    // Entry 0 gets its own caption and is the fallback selection.
    if (comparison_->count() > 0) comparison_->setItemText(0, QStringLiteral("Chassis only (no propulsion)"));
    // A key no longer in the list (findData gives -1) falls back to entry 0, and the kept key then
    // becomes that entry's.
    const int at = comparisonKey_.isEmpty() ? 0 : comparison_->findData(comparisonKey_);
    comparison_->setCurrentIndex(at >= 0 ? at : 0);
    comparisonKey_ = comparison_->currentData().toString();
  }
  if (tab == 4) RefreshSpeedChart();
  if (tab == 5) RefreshDataLine();
}

// ---------------------------------------------------------------- showing

void DesignEditor::ShowItem(int family) {
  if (family == kPr) {
    // A propulsion coming into view sheds its unfinished "(New GFX)"
    // entries; one just added to the shown propulsion stays.
    const int position = props_->CurrentPosition();
    // purgedProp_ makes the purge run once each time a different propulsion comes into view.
    // Re-showing the same propulsion, for example after AddGfx, keeps a freshly added empty entry.
    // Position 0 is never purged.
    if (position > 0 && position != purgedProp_) {
      purgedProp_ = position;
      DesignEdits::PurgeEmptyGfx(model(), position);
    }
  }
  const ItemRecord* rec = family == kBy ? Body() : Prop();
  if (rec) {
    const bool body = family == kBy;
    ShowItemLogged(family, body ? "formBody.ChangeData_Bodys" : "formBody.ChangeData_Props",
                   body ? "chassis" : "propulsion");
    (body ? bodyRefs_ : propRefs_)->Fill(*(body ? Body() : Prop()));
  } else if (family == kPr) {
    // With no propulsion record the graphics list is still rebuilt; it then comes out empty and
    // the panel hides.
    FillGfxList();
  }
  // The chart marks the shown chassis, so a change of chassis redraws it.
  if (family == kBy) RefreshSpeedChart();
  ChangeTab(-1);
}

void DesignEditor::OnProjectChanged(const ProjectChange& change) {
  const bool whole = change.Scope == ChangeScope::Whole;
  // A whole-project change or a table change alters the chart values behind the ratings and bars,
  // so both bars are repainted.
  if (whole || change.Scope == ChangeScope::Table) {
    if (Prop()) RefreshPropSpecials();
    weakness_->update();
    effectiveness_->update();
  }
  // The upgraded values come from the project's functions; the durability
  // figures count its weapons; the chart draws every listed chassis.
  if ((whole || change.Family == 10) && Body()) RefreshChassisSpecials();
  if (change.Family == 1 && Prop()) RefreshDurability();
  // The chart is rebuilt when chassis or propulsion data, the tables, or the whole project change,
  // since it reads every designable chassis and the comparison factors.
  if (whole || change.Family == kBy || change.Family == kPr || change.Scope == ChangeScope::Table) RefreshSpeedChart();
}

void DesignEditor::RefreshChassisSpecials() {
  const ItemRecord* rec = Body();
  if (!rec) return;
  // The maxima depend on upgradeClass_, so switching class through the menu changes the upgraded
  // figures.
  const ChassisSpecTexts t = ChassisFigures::Specs(*rec, ChassisUpgrades::Maxima(env().project->Data, upgradeClass_));
  const std::string* texts[] = {&t.RawSpeed, &t.Engine, &t.Kinetic, &t.Thermal, &t.Durability};
  // Texts and figure slots are paired by index: slot 0 raw speed, then engine, kinetic, thermal
  // and durability.
  for (std::size_t i = 0; i < specFigures_.size(); ++i) SetText(specFigures_[i], *texts[i]);
  RefreshSpeedChart();
  // The data line is recomputed only while tab 5 is shown; TabShown fills it when that tab opens.
  if (CurrentTab() == 5) RefreshDataLine();
}

void DesignEditor::RefreshSpeedChart() {
  SpeedChartData d;
  const QString key = comparison_->currentData().toString();
  // The comparison key loses its first two characters before it is converted and passed to
  // Factors.
  d.Factors = SpeedChart::Factors(env().project->Data, *env().defaults, ui::ToCp1252(key.mid(2)));
  const FamilyTable& t = env().project->Data.Table(kBy);
  auto chartOf = [](const ItemRecord& c) {
    return ChartChassis{c.Parm(chassis_parm::kEngineOutput), c.Parm(chassis_parm::kWeight), c.Parm(chassis_parm::kSize)};
  };
  // List positions run from 1 to ListCount inclusive and are mapped through IndexList to the
  // items; only chassis flagged designable are drawn.
  for (int pos = 1; pos <= t.ListCount(); ++pos) {
    const ItemRecord& c = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
    if (c.Flags & kFlagDesignable) d.Others.push_back(chartOf(c));
  }
  // With no shown chassis, Selected keeps its default value.
  if (const ItemRecord* rec = Body()) d.Selected = chartOf(*rec);
  chart_->SetData(std::move(d));
}

void DesignEditor::RefreshDataLine() {
  const ItemRecord* rec = Body();
  if (!rec) {
    dataLine_->clear();
    return;
  }
  SetText(dataLine_, ChassisDataLine(*rec, env().project->Data));
  // The cursor goes back to the start so a long line is shown from its beginning.
  dataLine_->setCursorPosition(0);
}

void DesignEditor::RefreshPropSpecials() {
  const ItemRecord* rec = Prop();
  if (!rec) return;
  const int type = rec->Parm(propulsion_parm::kType);
  // Both ratings read the terrain table's speed column for the propulsion's type.
  const int terrain = EffectiveTerrainValue(env().project->Data, *env().defaults, type, kTerrainSpeedColumn);
  SetText(loadRating_, PropulsionRatings::LoadRating(terrain));
  SetText(speedRating_, PropulsionRatings::SpeedRating(terrain, rec->Parm(propulsion_parm::kWeight)));
  // The bar row is type + 1: type 0 shows column 1.
  weakness_->SetRow(type + 1);
  effectiveness_->SetRow(type + 1);
  effectiveness_->update();
  RefreshDurability();
  FillGfxList();
}

void DesignEditor::RefreshDurability() {
  const ItemRecord* rec = Prop();
  if (!rec) return;
  const WarheadValues weak =
      PropulsionRatings::Weaknesses(env().project->Data, *env().defaults, rec->Parm(propulsion_parm::kType));
  int weapons = 0;
  const WarheadValues counts = PropulsionRatings::WarheadCounts(env().project->Data, weapons);
  const int durability = rec->Parm(propulsion_parm::kDurability);
  const ColouredFigure avg = PropulsionRatings::AverageDurability(durability, weak);
  const ColouredFigure overall = PropulsionRatings::OverallDurability(durability, weak, counts, weapons);
  SetText(avgDurability_, avg.Text);
  SetFigureColour(avgDurability_, avg.Colour);
  SetText(overallDurability_, overall.Text);
  SetFigureColour(overallDurability_, overall.Colour);
  effectiveness_->update();
}

// ---------------------------------------------------------------- graphics page

int DesignEditor::SelectedGfxTriple() const {
  const QListWidgetItem* item = gfxList_->currentItem();
  if (!item || !item->isSelected()) return 0;
  return item->data(Qt::UserRole).toInt();
}

QString DesignEditor::R_e_f_BodyName() const {
  const ItemRecord* rec = Prop();
  const int n = SelectedGfxTriple();
  // Empty when no propulsion is shown or no entry is selected; otherwise the chassis ID of the
  // selected entry.
  if (!rec || n == 0) return {};
  return ui::FromCp1252(rec->Stri(GfxTripleIndex(n)));
}

void DesignEditor::FillGfxList() {
  // The selected entry is read before clearing so the same entry can be reselected in the new
  // list.
  const int keep = SelectedGfxTriple();
  {
    // Blocking signals keeps clear() and setCurrentItem from calling ShowGfxPanel for each change;
    // it runs once at the end instead.
    QSignalBlocker block(gfxList_);
    gfxList_->clear();
    if (const ItemRecord* rec = Prop()) {
      for (const GfxRow& row : PropulsionGfxRows(*rec, env().project->Data)) {
        auto* item = new QListWidgetItem(ui::FromCp1252(row.Text), gfxList_);
        item->setData(Qt::UserRole, row.Triple);
        // Rows of unknown kind get the question icon; all others get the chassis family icon.
        item->setIcon(row.Kind == GfxRowKind::Unknown ? style()->standardIcon(QStyle::SP_MessageBoxQuestion)
                                                      : FamilyIcon(kBy));
        if (row.Triple == keep) {
          gfxList_->setCurrentItem(item);
          item->setSelected(true);
        }
      }
    }
  }
  ShowGfxPanel();
}

void DesignEditor::SelectGfxRow(int row) {
  // Any out-of-range row, such as -1, clears both the selection and the current row, so
  // SelectedGfxTriple gives 0 and the panel hides.
  if (row < 0 || row >= gfxList_->count()) {
    gfxList_->clearSelection();
    gfxList_->setCurrentRow(-1);
  } else {
    gfxList_->setCurrentRow(row);
    gfxList_->item(row)->setSelected(true);
  }
  ShowGfxPanel();
}

void DesignEditor::ShowGfxPanel() {
  const ItemRecord* rec = Prop();
  const int n = SelectedGfxTriple();
  if (!rec || n == 0) {
    gfxPanel_->hide();
    return;
  }
  // For entry index `at`, the chassis ID is string `at`, the left file `at + 1` and the right file
  // `at + 2`.
  const int at = GfxTripleIndex(n);
  std::string defLeft, defRight;
  // The default files come from the same entry in the propulsion's default record, matched by the
  // entry's chassis ID.
  FindGfxTriple(model().DefaultAt(kPr, props_->CurrentPosition()), rec->Stri(at), defLeft, defRight);
  // The guard keeps the programmatic refill from being taken as a user choice in
  // OnGfxChassisChosen.
  LoadingGuard guard(loading());
  FillItemPicker(gfxChassis_, env().project->Data, kBy, 4);
  SelectItemByID(gfxChassis_, kBy, rec->Stri(at));
  SetFieldState(gfxChassis_, FieldState::Default);
  const std::pair<FilePicker*, std::pair<const std::string*, const std::string*>> sides[] = {
      {leftPicker_, {&rec->Stris[static_cast<std::size_t>(at + 1)], &defLeft}},
      {rightPicker_, {&rec->Stris[static_cast<std::size_t>(at + 2)], &defRight}}};
  for (const auto& [picker, files] : sides) {
    // A box that has focus keeps what the user is typing instead of being overwritten with the
    // stored file.
    if (!picker->box()->hasFocus()) SetText(picker->box(), *files.first);
    picker->SyncToBox();
    // A file that differs from the default only in letter case still counts as default.
    const FieldState state = EqualsNoCase(*files.first, *files.second) ? FieldState::Default : FieldState::Modified;
    SetFieldState(picker->box(), state);
    SetFieldState(picker->combo(), state);
    // The default file is recorded on the box as a "def=" property.
    picker->box()->setProperty("tag", QStringLiteral("def=") + ui::FromCp1252(*files.second));
  }
  gfxPanel_->show();
}

void DesignEditor::OnGfxChassisChosen(int index) {
  const int n = SelectedGfxTriple();
  if (IsLoading() || n == 0 || index < 0) return;
  // The combo's item data loses its first two characters to give the chassis ID.
  const std::string id = ui::ToCp1252(gfxChassis_->itemData(index).toString().mid(2));
  const FlowResult r = DesignEdits::SetGfxChassis(model(), props_->CurrentPosition(), n, id);
  for (const std::string& s : r.Statuses) SetWindowStatus(s);
  if (!r.Changed) ShowGfxPanel();  // refused: the drop-down shows the triple's chassis again
}

void DesignEditor::CommitSegment(bool left) {
  const int n = SelectedGfxTriple();
  // Commits are ignored while loading and when no entry is selected, so programmatic box changes
  // store nothing.
  if (IsLoading() || n == 0) return;
  FilePicker* picker = left ? leftPicker_ : rightPicker_;
  DesignEdits::SetGfxFile(model(), props_->CurrentPosition(), n, left ? GfxSide::Left : GfxSide::Right,
                          ui::ToCp1252(picker->box()->text()));
  model().history().SealTop();
  // The box shows what was stored ("0" for an emptied box).
  if (const ItemRecord* rec = Prop()) {
    LoadingGuard guard(loading());
    // The refill runs under a loading guard, so setting the box does not trigger another commit.
    SetText(picker->box(), rec->Stri(GfxTripleIndex(n) + (left ? 1 : 2)));
  }
  ShowGfxPanel();
}

void DesignEditor::AddGfx() {
  if (!Prop()) return;
  const int n = DesignEdits::AddGfx(model(), props_->CurrentPosition());
  // Zero or less means no entry was added; the list is then left as it was.
  if (n <= 0) return;
  FillGfxList();
  for (int row = 0; row < gfxList_->count(); ++row)
    if (gfxList_->item(row)->data(Qt::UserRole).toInt() == n) SelectGfxRow(row);
}

void DesignEditor::RemoveGfx() {
  const int n = SelectedGfxTriple();
  if (!Prop() || n == 0) return;
  if (env().prompter->Ask("Remove this GFX from the propulsion?", "Confirmation", PromptButtons::YesNo,
                          PromptIcon::Question, PromptAnswer::Yes) != PromptAnswer::Yes)
    return;
  // Clearing the selection first makes FillGfxList keep nothing, so after the removal no row is
  // selected and the panel hides.
  gfxList_->clearSelection();
  DesignEdits::RemoveGfx(model(), props_->CurrentPosition(), n);
  FillGfxList();
}

bool DesignEditor::eventFilter(QObject* watched, QEvent* event) {
  // A click below the rows selects no row and hides the panel.
  if (gfxList_ && watched == gfxList_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* m = static_cast<QMouseEvent*>(event);
    if (!gfxList_->itemAt(m->position().toPoint())) {
      SelectGfxRow(-1);
      // Returning true consumes the press so the list does not handle it as well.
      return true;
    }
  }
  return EditorWindowBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

bool DesignEditor::StoreWeight(std::int32_t weight) {
  const FlowResult r = DesignEdits::CommitWeight(model(), bodies_->CurrentPosition(), weight, lock_->isChecked());
  // Each status line from the commit goes to the window status; the return value is true whatever
  // the result.
  for (const std::string& s : r.Statuses) SetWindowStatus(s);
  return true;
}

void DesignEditor::SetUpgradeClass(UpgradeClass cls) {
  upgradeClass_ = cls;
  useTanks_->setChecked(cls == UpgradeClass::Tanks);
  useCyborgs_->setChecked(cls == UpgradeClass::Cyborgs);
  RefreshChassisSpecials();
}

void DesignEditor::PopupUpgradeClass(QToolButton* anchor) {
  // The checks are set from upgradeClass_ before the menu opens, so they match the current class.
  useTanks_->setChecked(upgradeClass_ == UpgradeClass::Tanks);
  useCyborgs_->setChecked(upgradeClass_ == UpgradeClass::Cyborgs);
  // The menu opens at the button's lower-left corner.
  classMenu_->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void DesignEditor::AddSelectedDefault() {
  ShownPane()->Add();
  tabs()->setFocus();
}

void DesignEditor::RemoveSelected() {
  // The loading state is read before Remove, which may change it; focus moves to the tabs only
  // when not loading.
  const bool wasLoading = IsLoading();
  ShownPane()->Remove();
  if (!wasLoading) tabs()->setFocus();
}

void DesignEditor::DuplicateSelected() {
  if (ShownPane() == bodies_) DuplicateChassis();
  else ShownPane()->Duplicate();
}

void DesignEditor::DuplicateChassis() {
  const ItemRecord* source = Body();
  if (!source) return;
  // The source's ID and name are copied now, so nothing later depends on `source` once the table
  // has changed. An empty name falls back to the ID.
  const std::string sourceId = source->ID;
  const std::string sourceName = source->Name.empty() ? source->ID : source->Name;
  const FlowResult r = bodies_->Duplicate();
  if (!r.Changed) return;
  const ItemRecord* copy = model().ItemAt(kBy, r.Position);
  if (!copy) return;
  // Without graphics for every propulsion the copy cannot show on the
  // Design Screen: offer the source's.
  const int users = DesignEdits::PropulsionsWithGfx(env().project->Data, sourceId);
  // If no propulsion has graphics for the source chassis, the copy is kept without asking.
  if (users == 0) return;
  // With users = 1 the question reads "(1 propulsion)", with 3 it reads "(3 propulsions)".
  const std::string question = "Copy the propulsion graphics of \"" + sourceName + "\" (" + std::to_string(users) +
                               (users == 1 ? " propulsion" : " propulsions") + ") to the new chassis \"" + copy->ID +
                               "\"?";
  if (env().prompter->Ask(question, "Duplicate Chassis", PromptButtons::YesNo, PromptIcon::Question,
                          PromptAnswer::Yes) != PromptAnswer::Yes) {
    return;
  }
  // The status reports how many propulsions CopyChassisGfx changed, which can differ from the
  // count in the question.
  const int changed = DesignEdits::CopyChassisGfx(model(), sourceId, copy->ID);
  SetWindowStatus("1|Copied the graphics of " + std::to_string(changed) +
                  (changed == 1 ? " propulsion" : " propulsions") + " to " + copy->ID);
}
void DesignEditor::ResetSelected() { ShownPane()->Reset(); }
void DesignEditor::DeleteAllChassis() { bodies_->DeleteAll(); }
void DesignEditor::DeleteAllPropulsions() { props_->DeleteAll(); }

void DesignEditor::ExportChassis() {
  // Both exports use the same .wew filter and differ only in the family, title and status line.
  ExportFamilyAs(ExportFamily::Chassis, QStringLiteral("Export Chassis Data"), kWewFilter,
                 "1|Exported chassis data to disk");
}

void DesignEditor::ExportPropulsions() {
  ExportFamilyAs(ExportFamily::Propulsions, QStringLiteral("Export Propulsions Data"), kWewFilter,
                 "1|Exported propulsion data to disk");
}

}  // namespace qlmw
