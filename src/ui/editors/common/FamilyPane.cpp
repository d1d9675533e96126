/*
 * Builds, for one family of items, the two panels an editor window shows: a default list of the
 * standard's items with an Add button, and a custom list of the project's items with a Remove
 * button. Both lists are filled with ListPairModel rows taken from the editor's model. A
 * custom-list selection counts as a list position only when the model maps it to a slot, and each
 * new selection is announced through currentChanged. The commands run through the model, post the
 * status texts it returns to the editor's bar, then reselect the position it reports, while
 * OnProjectChanged keeps the lists in step with project changes.
 */
#include "ui/editors/common/FamilyPane.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string_view>
#include <unordered_set>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "editors/FamilyQuestions.h"
#include "editors/ListPairModel.h"
#include "model/Family.h"
#include "ui/shell/QtText.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {
namespace {

// Joins an ASCII prefix and the outline's stem into an object name; prefix "lstCustom" with stem S
// gives "lstCustomS".
QString Name(std::string_view prefix, std::string_view stem) {
  return QString::fromLatin1(prefix.data(), static_cast<int>(prefix.size())) +
         QString::fromLatin1(stem.data(), static_cast<int>(stem.size()));
}

// Outline captions are stored as Windows-1252 bytes and converted for display; ToCp1252 converts
// user text back before it reaches the model.
QString Text(std::string_view s) { return ui::FromCp1252(s); }

}  // namespace

// The pane is a child QObject of the editor, so the editor's destruction also deletes it; the
// panels are built at once, so the lists exist before any load or command.
FamilyPane::FamilyPane(const FamilyOutline& outline, EditorWindowBase& editor)
    : QObject(&editor), outline_(outline), editor_(editor), model_(editor.model()) {
  BuildPanels();
}

void FamilyPane::BuildPanels() {
  // Default panel.
  defaultPanel_ = new QWidget(&editor_);
  auto* v = new QVBoxLayout(defaultPanel_);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(Text(outline_.DefaultCaption), defaultPanel_));
  top->addStretch();
  defaultInfo_ = new QCheckBox(QStringLiteral("Info"), defaultPanel_);
  defaultInfo_->setObjectName(Name("chkInfoDefault", outline_.Plural));
  top->addWidget(defaultInfo_);
  v->addLayout(top);
  defaultList_ = new ItemListView(outline_.TypeColumn, defaultPanel_);
  defaultFilter_ = MakeFilter(defaultPanel_, defaultList_, "txtFilterDefault");
  v->addWidget(defaultFilter_);
  // The default list shows a group column when either outline flag asks for one; the custom list
  // below follows GroupColumn alone.
  defaultList_->SetGroupColumn(outline_.GroupColumn || outline_.DefaultGroupColumn);
  defaultList_->setObjectName(Name("lstDefault", outline_.Plural));
  defaultList_->setMinimumHeight(300);
  defaultList_->rows()->SetIcon(FamilyIcon(outline_.Family), outline_.Family);
  defaultList_->rows()->SetNameHeader(Text(outline_.DefaultNameHeader));
  v->addWidget(defaultList_);
  connect(defaultInfo_, &QCheckBox::toggled, defaultList_, &ItemListView::SetInfoView);

  auto* sorts = new QHBoxLayout;
  auto* group = new QButtonGroup(defaultPanel_);
  // Each sort choice is a radio button in one group, and its click sorts both lists by the same
  // column. A choice marked Keeps gets no click handler, so clicking it leaves the current sort in
  // place. A Chosen choice is checked and applied at once.
  auto addSort = [&](const SortChoice& choice) {
    auto* o = new QRadioButton(Text(choice.Caption), defaultPanel_);
    o->setObjectName(Name(choice.ObjectStem, outline_.Plural));
    group->addButton(o);
    sorts->addWidget(o);
    if (!choice.Keeps) {
      connect(o, &QRadioButton::clicked, this, [this, column = choice.Column] {
        defaultList_->SetSortColumn(column);
        customList_->SetSortColumn(column);
      });
    }
    if (choice.Chosen) {
      o->setChecked(true);
      defaultList_->SetSortColumn(choice.Column);
      customList_->SetSortColumn(choice.Column);
    }
  };
  const SortChoice usualSorts[] = {{"Sort Alphabetically", "optSortAlpha", SortColumn::Name, true, false},
                                    {"No Sort", "optSortNone", SortColumn::Index, false, false},
                                    {outline_.TypeSortCaption, "optSortType", SortColumn::Type, false, false}};
  // With no Sorts in the outline, the usual choices are used, and the type sort only when the
  // lists have a type column: 3 choices with one, 2 without.
  const std::vector<SortChoice> choices =
      outline_.Sorts.empty() ? std::vector<SortChoice>(usualSorts, usualSorts + (outline_.TypeColumn ? 3 : 2))
                             : std::vector<SortChoice>(outline_.Sorts.begin(), outline_.Sorts.end());
  // The sort row takes its place in the layout here, but its buttons are added only after the
  // custom list exists.
  v->addLayout(sorts);

  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(Text(outline_.AddCaption), defaultPanel_);
  add_->setObjectName(Name("cmdAdd", outline_.Singular));
  remove_ = new QPushButton(Text(outline_.RemoveCaption), defaultPanel_);
  remove_->setObjectName(Name("cmdRemove", outline_.Singular));
  if (outline_.AddHelpTopic > 0) add_->setProperty("helpTopic", outline_.AddHelpTopic);
  if (outline_.RemoveHelpTopic > 0) remove_->setProperty("helpTopic", outline_.RemoveHelpTopic);
  // Both buttons start disabled and are enabled only by a selection in their own list.
  add_->setEnabled(false);
  remove_->setEnabled(false);
  connect(add_, &QPushButton::clicked, this, &FamilyPane::Add);
  connect(remove_, &QPushButton::clicked, this, &FamilyPane::Remove);
  buttons->addWidget(add_);
  buttons->addStretch();
  buttons->addWidget(remove_);
  v->addLayout(buttons);

  // Custom panel.
  customPanel_ = new QWidget(&editor_);
  auto* c = new QVBoxLayout(customPanel_);
  c->setContentsMargins(0, 0, 0, 0);
  auto* ctop = new QHBoxLayout;
  ctop->addWidget(new QLabel(Text(outline_.CustomCaption), customPanel_));
  ctop->addStretch();
  customInfo_ = new QCheckBox(QStringLiteral("Info"), customPanel_);
  customInfo_->setObjectName(Name("chkInfoCustom", outline_.Plural));
  ctop->addWidget(customInfo_);
  c->addLayout(ctop);
  customList_ = new ItemListView(outline_.TypeColumn, customPanel_);
  customFilter_ = MakeFilter(customPanel_, customList_, "txtFilterCustom");
  c->addWidget(customFilter_);
  customList_->SetGroupColumn(outline_.GroupColumn);
  customList_->setObjectName(Name("lstCustom", outline_.Plural));
  customList_->rows()->SetIcon(FamilyIcon(outline_.Family), outline_.Family);
  customList_->rows()->SetNameHeader(Text(outline_.CustomNameHeader));
  c->addWidget(customList_);
  connect(customInfo_, &QCheckBox::toggled, customList_, &ItemListView::SetInfoView);
  // Sort buttons are created only now because addSort also sorts customList_, which is made a few
  // lines above; running it earlier would reach a list that does not exist yet.
  for (const SortChoice& choice : choices) addSort(choice);
  sorts->addStretch();
  for (ItemListView* list : {defaultList_, customList_}) list->rows()->SetTypeHeader(Text(outline_.TypeHeader));

  // A click on a row (also the one already selected) enables its button.
  connect(defaultList_, &QAbstractItemView::clicked, this, [this] { add_->setEnabled(defaultList_->SelectedNumber() > 0); });
  // Following selection changes as well as clicks keeps Add in step with keyboard moves and with
  // refills.
  connect(defaultList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { add_->setEnabled(defaultList_->SelectedNumber() > 0); });
  // Remove is enabled only for a row that maps to a slot.
  connect(customList_, &QAbstractItemView::clicked, this, [this] { remove_->setEnabled(CurrentPosition() > 0); });
  // A user's selection change records shown_ and announces the position, which is 0 when the row
  // has no slot.
  connect(customList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const int pos = CurrentPosition();
    remove_->setEnabled(pos > 0);
    shown_ = pos;
    emit currentChanged(pos);
  });
}

// Each change of the box's text refilters the list by ID or name for this family.
QLineEdit* FamilyPane::MakeFilter(QWidget* panel, ItemListView* list, std::string_view stem) {
  auto* box = new QLineEdit(panel);
  box->setObjectName(Name(stem, outline_.Plural));
  box->setPlaceholderText(QStringLiteral("Filter by ID or name"));
  box->setClearButtonEnabled(true);
  connect(box, &QLineEdit::textChanged, list,
          [list, family = outline_.Family](const QString& text) { list->SetFilter(family, text); });
  return box;
}

// Hiding the Info boxes also turns off the info view; allowing them again restores the view only
// where a box is still checked.
void FamilyPane::SetInfoAllowed(bool allowed) {
  for (auto [box, list] : {std::pair{defaultInfo_, defaultList_}, std::pair{customInfo_, customList_}}) {
    box->setVisible(allowed);
    list->SetInfoView(allowed && box->isChecked());
  }
}

// The refill is skipped unless it is forced, the list was never filled, or the standard's stamp
// changed. Without a StandardStamp, the address of the model's defaults object serves as the
// stamp, so a different defaults object counts as a new standard. The first row of each key is
// kept; later rows with the same key are dropped and reported. Keys A, B, A give repeated 0, 0, 1,
// keeping A and B and reporting the third row.
void FamilyPane::LoadDefaults(bool force) {
  const std::uint64_t stamp =
      StandardStamp ? StandardStamp() : reinterpret_cast<std::uintptr_t>(&model_.defaults());
  if (!force && defaultsFilled_ && stamp == lastStandard_) return;
  auto rows = ListPairModel::DefaultRows(outline_.Family, model_.defaults(), model_.project().Data, outline_.TypeColumn,
                                         outline_.DefaultNamesAsStored,
                                         outline_.GroupColumn || outline_.DefaultGroupColumn);
  std::unordered_set<std::string_view> seen;
  seen.reserve(rows.size());
  std::vector<char> repeated(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) repeated[i] = !seen.insert(rows[i].Key).second;
  std::vector<ListRow> kept;
  kept.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ListRow& r = rows[i];
    if (repeated[i]) {
      if (outline_.DuplicateDefaultAsMessage) {
        editor_.env().prompter->Ask("QLMW Internal Error:  Could not create default entry for " + Trim(r.Text) + ".",
                                    "Key is not unique in collection", PromptButtons::Ok, PromptIcon::Information,
                                    PromptAnswer::Ok);
      } else {
        // A status text in the "icon|message" form, with no seconds part.
        editor_.SetWindowStatus("4|Internal error:  Could not load default entry for " + r.Text);
        LogLine("Could not create default list entry for " + std::string(outline_.ItemWord) + " " + LogValue(r.Text));
      }
      continue;
    }
    kept.push_back(std::move(r));
  }
  defaultList_->rows()->SetRows(std::move(kept));
  // After a refill, Add stays disabled until a default row is chosen again.
  add_->setEnabled(false);
  lastStandard_ = stamp;
  defaultsFilled_ = true;
}

// Recolours the rows already in the default list by key instead of refilling it, so the sort,
// filter and selection stay as they are; nothing happens before the first fill.
void FamilyPane::RefreshMarks() {
  if (!defaultsFilled_) return;
  for (const ListRow& r : ListPairModel::DefaultRows(outline_.Family, model_.defaults(), model_.project().Data,
                                                     outline_.TypeColumn, outline_.DefaultNamesAsStored,
                                                     outline_.GroupColumn))
    defaultList_->rows()->SetColour(r.Key, r.Colour);
}

// Remembers the selected key and position, then refills the list with selection signals blocked.
// It reselects the same item by key; when that key is gone, it selects the old position clamped to
// the new count. If position 5 was selected and only 4 items remain, row 4 is selected; a position
// of 0 selects nothing. The new position is then announced exactly once.
void FamilyPane::LoadCustom() {
  const QString key = customList_->SelectedKey();
  const int position = CurrentPosition();
  {
    QSignalBlocker block(customList_->selectionModel());
    customList_->rows()->SetRows(
        ListPairModel::CustomRows(outline_.Family, model_.project().Data, outline_.TypeColumn, outline_.GroupColumn));
    if (key.isEmpty() || !customList_->SelectKey(key)) {
      const int count = model_.project().Data.Table(outline_.Family).ListCount();
      customList_->SelectNumber(position > 0 ? std::min(position, count) : 0);
    }
  }
  const int now = CurrentPosition();
  remove_->setEnabled(now > 0);
  shown_ = now;
  emit currentChanged(now);
}

int FamilyPane::CurrentPosition() const {
  const int pos = customList_->SelectedNumber();
  // A selected number that the model maps to no slot counts as no selection (0).
  return model_.SlotOf(outline_.Family, pos) > 0 ? pos : 0;
}

int FamilyPane::CurrentSlot() const { return model_.SlotOf(outline_.Family, CurrentPosition()); }

// A position with no slot clears the selection; signals stay blocked during the change, so
// currentChanged is emitted exactly once, after it.
void FamilyPane::SetCurrent(int position) {
  {
    QSignalBlocker block(customList_->selectionModel());
    const bool inside = model_.SlotOf(outline_.Family, position) > 0;
    customList_->SelectNumber(inside ? position : 0);
  }
  const int now = CurrentPosition();
  remove_->setEnabled(now > 0);
  shown_ = now;
  emit currentChanged(now);
}

// Clears the custom filter only when it hides the selected row, so the user sees the item a
// command just selected.
void FamilyPane::RevealCurrent() {
  const QString key = customList_->SelectedKey();
  if (!key.isEmpty() && !customList_->IsShown(key)) customFilter_->clear();
}

// Posts every status text of a result to the editor, in order.
void FamilyPane::Status(const FlowResult& r) {
  for (const auto& s : r.Statuses) editor_.SetWindowStatus(s);
}

// Whole refreshes this pane whatever its family, and List only for its own family. Field and Item
// replace the single row at the changed slot's position and do nothing when the slot is not listed
// (position 0). Table and DefaultSystems changes leave the lists as they are.
void FamilyPane::OnProjectChanged(const ProjectChange& change) {
  switch (change.Scope) {
    case ChangeScope::Whole:
      RefreshMarks();
      LoadCustom();
      break;
    case ChangeScope::List:
      if (change.Family != outline_.Family) return;
      RefreshMarks();
      LoadCustom();
      break;
    case ChangeScope::Field:
    case ChangeScope::Item: {
      if (change.Family != outline_.Family) return;
      const int pos = model_.PositionOf(outline_.Family, change.Slot);
      if (pos == 0) return;
      // With signals blocked, replacing a row neither announces a new selection nor changes
      // shown_.
      QSignalBlocker block(customList_->selectionModel());
      customList_->rows()->PutRow(
          ListPairModel::CustomRow(outline_.Family, model_.project().Data, pos, outline_.TypeColumn, outline_.GroupColumn));
      break;
    }
    case ChangeScope::Table:
    case ChangeScope::DefaultSystems: break;
  }
}

// ---------------------------------------------------------------- commands

void FamilyPane::Add() {
  // The default list's selected number is taken as the standard slot to copy.
  const int slot = defaultList_->SelectedNumber();
  if (slot == 0) {
    add_->setEnabled(false);
    return;
  }
  AddMode mode = AddMode::Duplicate;
  // For a default already listed in the project, the answer decides: Cancel stops, Yes replaces
  // the listed item, and any other answer adds a duplicate.
  if (model_.IsListedDefault(outline_.Family, slot)) {
    const Question q = outline_.AddExistingQuestion.empty() ? FamilyQuestions::AddExisting()
                                                            : FamilyQuestions::AddExisting(outline_.AddExistingQuestion);
    const PromptAnswer a = q.Ask(*editor_.env().prompter);
    if (a == PromptAnswer::Cancel) return;
    if (a == PromptAnswer::Yes) mode = AddMode::Replace;
  }
  const FlowResult r = model_.AddFromDefault(outline_.Family, slot, mode, ui::ToCp1252(defaultList_->SelectedText()));
  // When the model changes nothing, the selection and buttons stay as they are and no status is
  // posted.
  if (!r.Changed) return;
  add_->setEnabled(false);
  SetCurrent(r.Position);
  RevealCurrent();
  Status(r);
}

void FamilyPane::Remove() {
  const int pos = CurrentPosition();
  if (pos == 0) {
    remove_->setEnabled(false);
    return;
  }
  const ItemRecord* rec = model_.ItemAt(outline_.Family, pos);
  // While the editor's loading flag is set, the item is removed without asking and the Remove
  // button keeps its state.
  const bool loading = editor_.IsLoading();
  // Items without a name (research messages, functions) are asked about by ID.
  const std::string& what = rec->Name.empty() ? rec->ID : rec->Name;
  if (!loading && FamilyQuestions::Remove(what).Ask(*editor_.env().prompter) != PromptAnswer::Yes) return;
  const FlowResult r = model_.Remove(outline_.Family, pos);
  // Statuses are posted even when nothing was removed, so the model's reason reaches the bar.
  if (!r.Changed) {
    Status(r);
    return;
  }
  Status(r);
  SetCurrent(r.Position);
  if (!loading) remove_->setEnabled(false);
}

// Copies from the project or the standard as the outline says; the caller posts the returned
// statuses, since this method does not.
FlowResult FamilyPane::Duplicate() {
  const FlowResult r = model_.Duplicate(outline_.Family, CurrentPosition(),
                                        outline_.DuplicateFromProject ? DuplicateSource::Project
                                                                      : DuplicateSource::Standard);
  if (!r.Changed) return r;
  SetCurrent(r.Position);
  RevealCurrent();
  return r;
}

void FamilyPane::Reset() {
  const int pos = CurrentPosition();
  const ItemRecord* rec = model_.ItemAt(outline_.Family, pos);
  if (!rec) return;
  // A quiet reset asks nothing and reselects the same position when something changed.
  if (outline_.QuietReset) {
    const FlowResult r = model_.ResetItemQuietly(outline_.Family, pos);
    Status(r);
    if (r.Changed) SetCurrent(pos);
    return;
  }
  // With no default to reset to, a notice is shown and the model's reset still runs; with a
  // default, only a Yes answer goes on.
  if (!model_.HasDefault(outline_.Family, pos)) {
    FamilyQuestions::NoDefaults().Ask(*editor_.env().prompter);
  } else if (FamilyQuestions::Reset(rec->Name).Ask(*editor_.env().prompter) != PromptAnswer::Yes) {
    return;
  }
  const FlowResult r = model_.ResetItem(outline_.Family, pos);
  Status(r);
  if (r.Changed) SetCurrent(pos);
}

void FamilyPane::DeleteAll() {
  if (FamilyQuestions::DeleteAll(outline_.DeleteAllQuestion).Ask(*editor_.env().prompter) != PromptAnswer::Yes) return;
  FlowResult r;
  {
    // The editor's loading flag stays set through the deletion and the forced default refill, and
    // it is cleared before the statuses are posted.
    LoadingGuard guard(editor_.loading());
    r = model_.DeleteAll(outline_.Family, outline_.DeleteAllDone);
    LoadDefaults(true);
  }
  Status(r);
}

// Returns false when nothing is selected or the model refuses the ID; the typed ID is converted to
// Windows-1252 and checked against the outline's RefuseId.
bool FamilyPane::Rename(const QString& id) {
  const int pos = CurrentPosition();
  if (pos == 0) return false;
  const FlowResult r = model_.Rename(outline_.Family, pos, ui::ToCp1252(id), outline_.RefuseId);
  Status(r);
  if (!r.Changed) return false;
  SetCurrent(pos);
  return true;
}

}  // namespace qlmw
