/*
 * Builds the Terrain Types window around one TableGrid. The grid gets a TableGridSource whose
 * callbacks read the project and the standard data set by reference, so every Refresh redraws from
 * whatever the project holds at that moment. Edits go back through model(): a row's check box
 * calls SetTerrainCustom and a cell edit calls SetTerrainCell. Under the grid sit a colour legend
 * and a "?" note button, and BuildMenus adds the File, Edit and View menus. Initialize fixes the
 * window size once, and each later activation of the window gives the keyboard focus back to the
 * grid.
 */
#include "ui/editors/terrain/TerrainEditor.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/ChartFigures.h"
#include "editors/TableEditorTexts.h"
#include "model/EffectiveTables.h"
#include "model/Vocabulary.h"
#include "ui/editors/common/TableGrid.h"
#include "ui/editors/common/TableLegend.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// The terrain types' colours in the map editor, "Speed" having none.
QColor TerrainSwatch(int column) {
  // Indexed by grid column; entry 0 is an invalid QColor, so that column draws no swatch.
  static const QColor kColours[kTerrainColumns] = {
      QColor(),          QColor(Qt::yellow), QColor(128, 128, 0), QColor(128, 0, 0),    QColor(0, 128, 0),
      QColor(Qt::red),   QColor(255, 160, 160), QColor(Qt::black), QColor(Qt::blue),    QColor(128, 128, 128),
      QColor(96, 96, 96), QColor(Qt::white),  QColor(192, 192, 192)};
  // Any column outside the table also gets an invalid colour, the same as the "Speed" column.
  return column >= 0 && column < kTerrainColumns ? kColours[column] : QColor();
}

}  // namespace

TerrainEditor::TerrainEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formTerrain"), QStringLiteral("Terrain Types Editor"));

  // The grid's callbacks hold these references, so they read live data for as long as the grid
  // exists, not a copy taken here.
  const Project& project = *this->env().project;
  const DataSet& standard = *this->env().defaults;
  TableGridSource src;
  src.Kind = ChartKind::Terrain;
  src.Rows = kTerrainRows;
  src.Columns = kTerrainColumns;
  src.Cell = QSize(36, 20);
  src.EditBox = QSize(35, 19);
  src.RowCaption = [](int r) { return ui::FromCp1252(VocabText(TerrainRowHeads(), r)); };
  src.ColumnCaption = [](int c) { return ui::FromCp1252(VocabText(TerrainColumnNames(), c)); };
  src.ColumnTip = [](int c) {
    return c == kTerrainSpeedColumn ? QStringLiteral("Basic speed modifier across all terrain") : QString();
  };
  src.Swatch = TerrainSwatch;
  src.Custom = [&project](int r) { return project.Data.Terrain.Rows[static_cast<std::size_t>(r)].Customised; };
  // Shows the effective value, worked out from the project's data and the standard; Standard below
  // gives the standard's own value to compare against.
  src.Value = [&project, &standard](int r, int c) { return int{EffectiveTerrainValue(project.Data, standard, r, c)}; };
  src.Standard = [&standard](int r, int c) { return int{TerrainValue(standard.Terrain, r, c)}; };
  src.Impassable = IsImpassableCell;
  // Only customised rows get white cells, and the speed column never does, even in a customised
  // row.
  src.WhiteCell = [&project](int r, int c) {
    return c != kTerrainSpeedColumn && project.Data.Terrain.Rows[static_cast<std::size_t>(r)].Customised;
  };
  src.SetCustom = [this](int r, bool on) { model().SetTerrainCustom(r, on); };
  // The edited int is narrowed to std::int16_t before the model stores it.
  src.Store = [this](int r, int c, int v) { model().SetTerrainCell(r, c, static_cast<std::int16_t>(v)); };
  src.DoubleLineAfter = kTerrainSpeedColumn;

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  // The source, with all its callbacks, moves into the grid, so src must not be used after this
  // line.
  grid_ = new TableGrid(std::move(src), central);
  grid_->setObjectName(QStringLiteral("picTerrain"));
  grid_->setProperty("helpTopic", 101);
  // Each row's check box gets its own help topic, apart from the grid's.
  for (int r = 0; r < kTerrainRows; ++r) grid_->RowCheck(r)->setProperty("helpTopic", 102);
  v->addWidget(grid_, 0, Qt::AlignLeft);
  auto* legend = new QHBoxLayout;
  legend->addWidget(LegendEntry(QStringLiteral("Blue ="), QStringLiteral("Speed Bonus"), Qt::blue, central));
  legend->addSpacing(16);
  legend->addWidget(LegendEntry(QStringLiteral("Red ="), QStringLiteral("Speed Penalty"), Qt::red, central));
  legend->addSpacing(16);
  legend->addWidget(CustomDataSwatch(QStringLiteral("Yellow ="), central));
  legend->addStretch();
  auto* note = new QToolButton(central);
  note->setObjectName(QStringLiteral("cmdNote"));
  note->setText(QStringLiteral("?"));
  connect(note, &QToolButton::clicked, this, &TerrainEditor::ShowNote);
  legend->addWidget(note);
  v->addLayout(legend);
  v->addStretch();
  setCentralWidget(central);
  BuildMenus();
}

void TerrainEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin &New Project"), env().newProject);
  AddCommand(file, QStringLiteral("Begin Ne&w Terrain..."), &TerrainEditor::NewTerrain);
  file->addSeparator();
  AddProjectCommands(file);
  // No single-file export of the terrain table is built: the entry stays,
  // disabled, and says so.
  AddMasterCommand(file, QStringLiteral("&Export Terrain..."), {})->setObjectName(QStringLiteral("mnuExport"));
  file->addSeparator();
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  impassable_ = view->addAction(QStringLiteral("\"N/A\" indicates Impassable"));
  impassable_->setObjectName(QStringLiteral("mnuImpassable"));
  impassable_->setCheckable(true);
  impassable_->setChecked(true);
  impassable_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  connect(impassable_, &QAction::toggled, grid_, &TableGrid::SetImpassableView);
}

void TerrainEditor::Initialize() {
  // A second call does nothing, so the size and focus are set only once.
  if (IsInitialized()) return;
  adjustSize();
  // Width follows the size hint, and the height is at least 315; the size is then fixed, so the
  // user cannot resize the window.
  setFixedSize(sizeHint().expandedTo(QSize(sizeHint().width(), 315)));
  EditorWindowBase::Initialize();
  grid_->setFocus();
}

void TerrainEditor::Reload() {
  EditorWindowBase::Reload();
  grid_->Refresh();
}

// Every project change, whatever its scope, redraws the whole grid.
void TerrainEditor::OnProjectChanged(const ProjectChange&) { grid_->Refresh(); }

void TerrainEditor::changeEvent(QEvent* e) {
  EditorWindowBase::changeEvent(e);
  // Focus returns to the grid only on activation, and only once Initialize has run.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && IsInitialized()) grid_->setFocus();
}

void TerrainEditor::NewTerrain() {
  // Any answer but Yes leaves the terrain untouched.
  if (TableEditorTexts::ResetTerrain().Ask(*env().prompter) != PromptAnswer::Yes) return;
  // Any open cell editor is closed before the table is reset under it.
  grid_->CloseEditor();
  model().ResetTerrain();
  SetWindowStatus(std::string(TableEditorTexts::kTerrainReset));
}

// The prompt's answer is not used; it only shows the note.
void TerrainEditor::ShowNote() { TableEditorTexts::TerrainNote().Ask(*env().prompter); }

}  // namespace qlmw
