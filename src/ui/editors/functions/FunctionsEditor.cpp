/*
 * Builds the Functions editor window: one list of function types and a single Edit page with the
 * ID box, an inclusion check, the type field and a FunctionValueGrid showing the selected
 * function's values. The form binds the plain controls. This file connects the grid's Current,
 * Default and Store callbacks to the model, so a value typed in the grid becomes one named Stri
 * edit. After every form refresh, RefreshSpecials redoes the grid's visibility, the caption, the
 * ID colour and which controls are enabled. A stored type change resets the grid, because the
 * values on show follow the type. The menu commands check the selection, and for duplicates the
 * slot limit, before calling the model or the family pane.
 */
#include "ui/editors/functions/FunctionsEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "base/Log.h"
#include "base/StringUtil.h"
#include "editors/FieldState.h"
#include "editors/FunctionFieldTable.h"
#include "editors/FunctionTexts.h"
#include "model/StructureFields.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/functions/FunctionValueGrid.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {
namespace {

// Family index for every ItemAt, DefaultAt, Apply, CopyItem and ResetItem call in this file, and
// the value passed to BindIdBox.
constexpr int kFunctions = 10;

}  // namespace

FunctionsEditor::FunctionsEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formFuncs"), QStringLiteral("Functions Editor"));
  // The pane is created before the tabs are built, because the page's callbacks read its current
  // position.
  functions_ = AddFamily(FunctionFieldTable::FunctionsFamily());
  form().Add(FunctionFieldTable::Functions());
  BuildFamilyTabs(
      {{functions_, QStringLiteral("Function Types"), {{QStringLiteral("Edit"), [this] { return BuildEditPage(); }}}}},
      200);
  BuildMenus();
  // IDs typed in the box are committed through CommitId, which returns false when it refuses one.
  form().BindIdBox(idBox_, kFunctions, [this](const QString& id) { return CommitId(id); });
  // The family argument is ignored: any refresh redoes the grid, the caption, the ID colour and
  // the enabled states.
  form().AfterRefresh = [this](int) { RefreshSpecials(); };
  // A new type brings other values: the grid starts again.
  form().AfterStore = [this](const FieldBinding& row, QWidget*) {
    // Only the type parm resets the grid, which drops its selection and any open editor. Other
    // stored fields leave an open grid editor in place.
    if (row.Field == FieldRef{FieldPart::Parm, function_parm::kType, 0}) grid_->Reset();
  };
}

// ---------------------------------------------------------------- building

QWidget* FunctionsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page, 6, 6);
  g->addWidget(new QLabel(QStringLiteral("Function ID:"), page), 0, 0);
  idBox_ = new QLineEdit(page);
  idBox_->setObjectName(QStringLiteral("txtID"));
  idBox_->setProperty("helpTopic", kFunctionIdTopic);
  idBox_->setFixedWidth(200);
  g->addWidget(idBox_, 0, 1);
  addToWdg_ = g.Check(0, 2, "chkAddWDG");
  type_ = g.Row(1, 0, "cboType", 200);
  dataCaption_ = new QLabel(QStringLiteral("Function Data:"), page);
  g->addWidget(dataCaption_, 2, 0, Qt::AlignTop);
  grid_ = new FunctionValueGrid(page);
  grid_->setObjectName(QStringLiteral("picGrid"));
  grid_->setProperty("helpTopic", kFunctionGridTopic);
  // The record is fetched on every call rather than kept, since records can move in memory when
  // items are added. The result is nullptr when nothing is selected.
  grid_->Current = [this] { return Function(); };
  // The default comes back by value for the same position, so the grid can mark values that differ
  // from it.
  grid_->Default = [this] { return model().DefaultAt(kFunctions, functions_->CurrentPosition()); };
  grid_->Store = [this](int row, const std::string& value) {
    const int pos = functions_->CurrentPosition();
    const ItemRecord* f = Function();
    // With no function, or the same text already stored, nothing is applied, so retyping a value
    // adds no edit.
    if (!f || f->Stri(row) == value) return;
    // Grid row n writes Stri index n directly, so row 3 edits Stri(3). The step is named by
    // FunctionValueLabel for the function's current type and that row.
    model().Apply(ItemEdit{kFunctions, pos, {FieldPart::Stri, row, 0}, {0, value}},
                  FunctionValueLabel(f->Parm(function_parm::kType), row));
  };
  g->addWidget(grid_, 2, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  g->setColumnStretch(3, 1);
  g->setRowStretch(3, 1);
  // While typed, an empty or "0" ID is marked; it is refused when committed.
  connect(idBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // This only colours the box while typing. CommitId still accepts or refuses the ID when it is
    // committed.
    SetFieldState(idBox_, text.isEmpty() || text == QLatin1String("0") ? FieldState::Modified : FieldState::Default);
  });
  return page;
}

void FunctionsEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  AddMasterCommand(file, QStringLiteral("Begin New Project"), env().newProject);
  AddCommand(file, QStringLiteral("Begin New Functions"), &FunctionsEditor::DeleteAllFunctions);
  file->addSeparator();
  AddProjectCommands(file);
  file->addSeparator();
  AddCloseCommands(file);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("Duplicate This Function"), &FunctionsEditor::DuplicateFunction);
  AddCommand(edit, QStringLiteral("Reset To Defaults"), &FunctionsEditor::ResetFunction);
}

// ---------------------------------------------------------------- lifecycle

void FunctionsEditor::Initialize() {
  if (IsInitialized()) return;
  adjustSize();
  // Each dimension is the larger of the laid-out size hint and 720 by 344, and the window cannot
  // be resized after this.
  setFixedSize(sizeHint().expandedTo(QSize(720, 344)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
}

void FunctionsEditor::OnActivated() { LogLine("- Functions Editor now active", true); }

void FunctionsEditor::Reload() {
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

void FunctionsEditor::SetCurFunc(int position) { functions_->SetCurrent(position); }

int FunctionsEditor::getCurFunc() const { return functions_->CurrentPosition(); }

const ItemRecord* FunctionsEditor::Function() const { return model().ItemAt(kFunctions, functions_->CurrentPosition()); }

void FunctionsEditor::ShowItem(int family) {
  EditorWindowBase::ShowItem(family);
  // Reset runs before RefreshSpecials so the grid's height already matches the new function's
  // value count when it is shown and redrawn.
  grid_->Reset();
  RefreshSpecials();
  ChangeTab(-1);
}

void FunctionsEditor::OnProjectChanged(const ProjectChange& change) {
  const int slot = functions_->CurrentSlot();
  // Slot 0 means nothing is shown. Redraw, unlike Reset, keeps an open editor, so an undo touching
  // this slot does not interrupt typing.
  if (slot > 0 && change.Touches(kFunctions, slot)) grid_->Redraw();
}

// The grid, the ID box's colour and the inclusion caption follow the record.
void FunctionsEditor::RefreshSpecials() {
  const ItemRecord* f = Function();
  // The grid and its caption are hidden when there is no function or its value-count parm is zero
  // or negative.
  const bool values = f && f->Parm(function_parm::kValueCount) > 0;
  grid_->setVisible(values);
  dataCaption_->setVisible(values);
  grid_->Redraw();
  // This uses the same empty-or-"0" rule as the typing check in BuildEditPage. With no function,
  // the box keeps its last colour.
  if (f) SetFieldState(idBox_, f->ID.empty() || f->ID == "0" ? FieldState::Modified : FieldState::Default);
  // All three controls are disabled while no project function is selected.
  for (QWidget* w : {static_cast<QWidget*>(idBox_), addToWdg_, type_}) w->setEnabled(f != nullptr);
}

// ---------------------------------------------------------------- edits

bool FunctionsEditor::CommitId(const QString& typed) {
  const int pos = functions_->CurrentPosition();
  // Position 0 means no project function is selected, so there is nothing to rename.
  if (pos == 0) return false;
  // The text is converted to CP1252 and commas become dots before the check, so "1,5" is checked
  // and stored as "1.5".
  const std::string id = ReplaceAll(ui::ToCp1252(typed), ",", ".");
  // A non-empty result is the refusal text. It goes to the status line and the rename is skipped.
  const std::string used = UsedFunctionIdRefusal(env().project->Data, pos, id);
  if (!used.empty()) {
    SetWindowStatus(used);
    return false;
  }
  return functions_->Rename(ui::FromCp1252(id));
}

void FunctionsEditor::AddSelectedDefault() { functions_->Add(); }

void FunctionsEditor::RemoveSelected() { functions_->Remove(); }

void FunctionsEditor::DuplicateFunction() {
  const int pos = functions_->CurrentPosition();
  const ItemRecord* f = Function();
  if (!f) {
    SetWindowStatus(std::string(kUnableToComply));
    return;
  }
  // The copy is refused when the project's function table already has kMaxFunctionSlots slots or
  // more.
  if (env().project->Data.Table(kFunctions).SlotCount() >= kMaxFunctionSlots) {
    SetWindowStatus(std::string(kNoMoreFunctionsStatus));
    return;
  }
  // The copy's ID comes from NextFunctionCopyId, based on the source's ID. If nothing changed, the
  // selection and status stay as they are.
  const FlowResult r = model().CopyItem(kFunctions, pos, NextFunctionCopyId(env().project->Data, f->ID));
  if (!r.Changed) return;
  functions_->SetCurrent(r.Position);
  for (const auto& s : r.Statuses) SetWindowStatus(s);
}

void FunctionsEditor::ResetFunction() {
  const int pos = functions_->CurrentPosition();
  if (pos == 0) {
    SetWindowStatus(std::string(kUnableToComply));
    return;
  }
  // With no standard counterpart there is nothing to reset to. The user is told, and no
  // confirmation is asked for.
  if (!model().HasDefault(kFunctions, pos)) {
    FunctionFieldTable::NoDefaults().Ask(*env().prompter);
    return;
  }
  if (FunctionFieldTable::Reset().Ask(*env().prompter) != PromptAnswer::Yes) return;
  const FlowResult r = model().ResetItem(kFunctions, pos);
  // The same position is selected again after a successful reset, so the page reloads the reset
  // values.
  if (r.Changed) functions_->SetCurrent(pos);
}

void FunctionsEditor::DeleteAllFunctions() { functions_->DeleteAll(); }

}  // namespace qlmw
