/*
 * Runs the Warhead chart editor on a TableGrid, much like the Terrain editor. Grid rows and
 * columns are shifted by one against the model's: grid cell (r, c) reads and writes model cell (r
 * + 1, c + 1), so model index 0 never shows. Each row and column also shows a share text, counted
 * by CountChartShares. These texts are cached in rowShares_ and columnShares_ and recounted on
 * Initialize, on Reload, on a whole-project change and on each activation. The menus reset the
 * whole chart, one warhead row or one target column. Export writes plain text or a family file,
 * depending on the extension.
 */
#include "ui/editors/warheads/WarheadsEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "editors/ChartFigures.h"
#include "editors/TableEditorTexts.h"
#include "model/EffectiveTables.h"
#include "model/Vocabulary.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/PlainTextExport.h"
#include "ui/editors/common/TableGrid.h"
#include "ui/editors/common/TableLegend.h"
#include "ui/shell/QtText.h"

namespace qlmw {

WarheadsEditor::WarheadsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formModify"), QStringLiteral("Warhead Editor"));
  // Sized before the grid exists, because the share callbacks index these vectors without checking
  // bounds.
  rowShares_.assign(kWarheadRows, QString());
  columnShares_.assign(kWarheadColumns, QString());

  const Project& project = *this->env().project;
  const DataSet& standard = *this->env().defaults;
  TableGridSource src;
  src.Kind = ChartKind::Warheads;
  src.Rows = kWarheadRows;
  src.Columns = kWarheadColumns;
  src.Cell = QSize(36, 24);
  src.EditBox = QSize(35, 23);
  src.RowCaption = [](int r) { return ui::FromCp1252(VocabText(WarheadRowHeads(), r)); };
  src.ColumnCaption = [](int c) { return ui::FromCp1252(VocabText(WarheadColumnHeads(), c)); };
  // Gives back the cached text, so drawing the grid never recounts shares.
  src.RowShare = [this](int r) { return rowShares_[static_cast<std::size_t>(r)]; };
  src.ColumnShare = [this](int c) { return columnShares_[static_cast<std::size_t>(c)]; };
  // The one-step shift: grid row 0 reads model row 1, and grid cell (0, 0) reads model cell (1,
  // 1).
  src.Custom = [&project](int r) { return project.Data.Warheads.Rows[static_cast<std::size_t>(r + 1)].Customised; };
  src.Value = [&project, &standard](int r, int c) { return int{EffectiveWarheadValue(project.Data, standard, r + 1, c + 1)}; };
  src.Standard = [&standard](int r, int c) { return int{WarheadValue(standard.Warheads, r + 1, c + 1)}; };
  // Writes use the same shift, so an edit to grid cell (0, 2) is stored in model cell (1, 3).
  src.SetCustom = [this](int r, bool on) { model().SetWarheadCustom(r + 1, on); };
  src.Store = [this](int r, int c, int v) { model().SetWarheadCell(r + 1, c + 1, static_cast<std::int16_t>(v)); };

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  grid_ = new TableGrid(std::move(src), central);
  grid_->setObjectName(QStringLiteral("picChart"));
  grid_->setProperty("helpTopic", 101);
  for (int r = 0; r < kWarheadRows; ++r) grid_->RowCheck(r)->setProperty("helpTopic", 102);
  v->addWidget(grid_, 0, Qt::AlignLeft);
  v->addWidget(BuildLegend(central), 0, Qt::AlignLeft);
  v->addStretch();
  setCentralWidget(central);
  BuildMenus();
}

QWidget* WarheadsEditor::BuildLegend(QWidget* parent) {
  auto* legend = new QWidget(parent);
  auto* h = new QHBoxLayout(legend);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(LegendEntry(QStringLiteral("Blue ="), QStringLiteral("Defensive Bonus"), Qt::blue, legend));
  h->addSpacing(16);
  h->addWidget(LegendEntry(QStringLiteral("Red ="), QStringLiteral("Attacking Bonus"), Qt::red, legend));
  h->addSpacing(16);
  // Unlike the Terrain legend, the custom-data swatch gets an empty caption.
  h->addWidget(CustomDataSwatch(QString(), legend));
  h->addStretch();
  return legend;
}

void WarheadsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin &New Project"), env().newProject);
  AddCommand(file, QStringLiteral("New &Warheads Chart"), &WarheadsEditor::NewChart);
  file->addSeparator();
  AddProjectCommands(file);
  AddCommand(file, QStringLiteral("&Export Warheads..."), &WarheadsEditor::ExportChart)->setObjectName(QStringLiteral("mnuExport"));
  file->addSeparator();
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);

  // One warhead (a row) or one target (a column) back to the standard.
  QMenu* reset = menuBar()->addMenu(QStringLiteral("Reset Values"));
  reset->setObjectName(QStringLiteral("mnuResetValues"));
  QMenu* single = reset->addMenu(QStringLiteral("Single Warhead"));
  single->setObjectName(QStringLiteral("mnuResetWarhead"));
  for (int r = 0; r < kWarheadRows; ++r)
    AddCommand(single, ui::FromCp1252(VocabText(WarheadEditor(), r)), [this, r] { ResetWarhead(r + 1); });
  QMenu* target = reset->addMenu(QStringLiteral("Single Target"));
  target->setObjectName(QStringLiteral("mnuResetTarget"));
  for (int c = 0; c < kWarheadColumns; ++c)
    AddCommand(target, ui::FromCp1252(VocabText(WarheadColumnHeads(), c)), [this, c] { ResetTarget(c + 1); });
}

void WarheadsEditor::ResetWarhead(int row) {
  // The open cell editor is closed before the row changes under it.
  grid_->CloseEditor();
  model().ResetWarheadRow(row);
  SetWindowStatus("1|Reset " + std::string(VocabText(WarheadRowHeads(), row - 1)) + " to default values");
}

void WarheadsEditor::ResetTarget(int column) {
  grid_->CloseEditor();
  model().ResetWarheadColumn(column);
  SetWindowStatus("1|Reset the " + std::string(VocabText(WarheadColumnHeads(), column - 1)) +
                  " target to default values");
}

void WarheadsEditor::Initialize() {
  if (IsInitialized()) return;
  RefreshShares();
  adjustSize();
  // Width follows the size hint, and the height is at least 270; the size is then fixed.
  setFixedSize(sizeHint().expandedTo(QSize(sizeHint().width(), 270)));
  EditorWindowBase::Initialize();
  grid_->setFocus();
}

void WarheadsEditor::Reload() {
  EditorWindowBase::Reload();
  RefreshShares();
  grid_->Refresh();
}

void WarheadsEditor::RefreshShares() {
  // Share entry 0 is skipped: grid row r takes shares.Rows[r + 1], matching the cell shift.
  const ChartShares shares = CountChartShares(env().project->Data);
  for (int r = 0; r < kWarheadRows; ++r)
    rowShares_[static_cast<std::size_t>(r)] = QString::fromStdString(ShareText(shares.Rows[static_cast<std::size_t>(r + 1)]));
  for (int c = 0; c < kWarheadColumns; ++c)
    columnShares_[static_cast<std::size_t>(c)] =
        QString::fromStdString(ShareText(shares.Columns[static_cast<std::size_t>(c + 1)]));
  // update only repaints with the new texts; Refresh, used elsewhere, re-reads the values.
  grid_->update();
}

void WarheadsEditor::OnProjectChanged(const ProjectChange& change) {
  // Only whole-project changes recount shares here; other changes wait until the window is next
  // activated.
  if (change.Scope == ChangeScope::Whole) RefreshShares();
  grid_->Refresh();
}

void WarheadsEditor::changeEvent(QEvent* e) {
  EditorWindowBase::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && IsInitialized()) {
    // Shares are recounted on every activation, so counts made stale by edits elsewhere are redone
    // when the window comes forward.
    RefreshShares();
    grid_->setFocus();
  }
}

void WarheadsEditor::NewChart() {
  if (TableEditorTexts::ResetWarheads().Ask(*env().prompter) != PromptAnswer::Yes) return;
  grid_->CloseEditor();
  model().ResetWarheads();
  SetWindowStatus(std::string(TableEditorTexts::kWarheadsReset));
}

void WarheadsEditor::ExportChart() {
  const auto path = ChooseExportPath(QStringLiteral("Export Warheads"), std::string(TableEditorTexts::kExportFilter));
  // A cancelled dialog exports nothing.
  if (!path) return;
  int rc = -1;
  // The test ignores case, so "chart.TXT" gets the plain-text export; any other extension, or
  // none, writes the family file.
  if (ToLowerAscii(Utf8Path(path->extension())) == ".txt") {
    const std::string text = PlainTextExport(env().project->Data, *env().defaults, TextExportScope::Warheads);
    rc = WriteTextExport(*path, text, *env().prompter);
  } else {
    rc = ExportFamilyFile(*env().project, ExportFamily::Warheads, *path, *env().prompter);
  }
  // The status is set only for a positive result; 0 or a negative result leaves it as it was.
  if (rc > 0) SetWindowStatus(std::string(TableEditorTexts::kWarheadsExported));
}

}  // namespace qlmw
