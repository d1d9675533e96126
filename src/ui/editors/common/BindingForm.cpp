/*
 * Binds Qt widgets to binding rows and keeps them in step with the item each family has on show.
 * Each bound widget is kept in bound_ with its row, and index_ maps the widget back to that entry.
 * Values are written into controls inside a LoadingGuard on the shared loading_ flag, and
 * OnUserEdit and OnLeft return early while that flag is set. A user edit goes from OnUserEdit (or
 * OnLeft for boxes stored on leaving) through StoreInstead or Store into the model, then Refresh
 * repaints states. OnProjectChanged repaints what an edit, undo or redo touched, and eventFilter
 * routes focus changes, Enter and undo keys of the text boxes.
 */
#include "ui/editors/common/BindingForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

#include "editors/FieldAccess.h"
#include "editors/FieldCodec.h"
#include "model/Family.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ListCombo.h"

namespace qlmw {
namespace {

// The null item (slot 1 of a family that has one) always belongs to the mod.
bool IsNullItem(int family, int slot) {
  const FamilyInfo* info = GetFamilyInfo(family);
  // A family without info has no null item.
  return slot == 1 && info && !info->nullItem.empty();
}

// Splits a space-separated list of control names, dropping the empty words that doubled spaces
// leave: "a  b" gives "a" at 0, an empty word at 2 (skipped), then "b" at 3, where no space is
// left and the loop breaks.
std::vector<std::string_view> Words(std::string_view list) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = list.find(' ', start);
    const std::string_view w = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!w.empty()) out.push_back(w);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

// The ID an item drop-down's entry stands for: its key less the family's
// key code; the row's none value for "- None -".
std::string PickedId(const FieldBinding& row, const QComboBox* combo) {
  const std::string key = ui::ToCp1252(combo->currentData().toString());
  const FamilyInfo* info = GetFamilyInfo(row.Pick.Family);
  // With no family info the key code is taken as two characters, so a key "ab17" gives "17"; a key
  // no longer than the code (the "- None -" entry) gives row.Pick.None.
  const std::size_t code = info ? info->keyCode.size() : 2;
  return key.size() > code ? key.substr(code) : std::string(row.Pick.None);
}

}  // namespace

BindingForm::BindingForm(EditorModel& model, LoadingFlag& loading, QObject* parent)
    : QObject(parent), model_(model), loading_(loading) {}

// Only the span is kept, not a copy, and bound_ later points into it, so the rows must outlive the
// form.
void BindingForm::Add(std::span<const FieldBinding> rows) { tables_.push_back(rows); }

const FieldBinding* BindingForm::RowNamed(std::string_view control) const {
  // Tables are searched in the order they were added, so of two rows with the same control name
  // only the first is ever found.
  for (std::span<const FieldBinding> table : tables_)
    for (const FieldBinding& row : table)
      if (row.Control == control) return &row;
  return nullptr;
}

QWidget* BindingForm::Make(std::string_view control, QWidget* parent, Width width) {
  const FieldBinding* row = RowNamed(control);
  QWidget* w = nullptr;
  // The widget kind follows the row's codec: check box, drop-down for Choice and Item, and a text
  // box for every other codec or for an unknown name.
  if (row && row->Kind == Codec::Check) {
    w = new QCheckBox(ui::FromCp1252(FieldCodec::Caption(*row)), parent);
  } else if (row && (row->Kind == Codec::Choice || row->Kind == Codec::Item)) {
    w = new ListCombo(parent);
  } else {
    w = new QLineEdit(parent);
  }
  w->setObjectName(QString::fromLatin1(control.data(), static_cast<int>(control.size())));
  // Check boxes keep their natural size, and a zero width (Width::Free) sets no width at all.
  if (!qobject_cast<QCheckBox*>(w) && width.Pixels > 0) {
    if (width.Fixed) w->setFixedWidth(width.Pixels);
    else w->setMinimumWidth(width.Pixels);
  }
  // A name no row has is remembered in strays_ so Unmatched can report it.
  if (row) BindWidget(*row, w);
  else strays_.push_back(std::string(control));
  return w;
}

FilePicker* BindingForm::MakeFile(std::string_view box, QWidget* parent, Width comboWidth, Width boxWidth) {
  const std::string name(box);
  auto* combo = new ListCombo(parent);
  // The drop-down takes the box's name without a leading "txt": "txtPath" gives "cboPath", while
  // "Path" keeps its whole name and also gives "cboPath".
  combo->setObjectName(QStringLiteral("cbo") + QString::fromLatin1(name.substr(name.rfind("txt", 0) == 0 ? 3 : 0)));
  if (comboWidth.Fixed) combo->setFixedWidth(comboWidth.Pixels);
  else combo->setMinimumWidth(comboWidth.Pixels);
  // The drop-down is not a bound control, so it gets its first colour here.
  SetFieldState(combo, FieldState::NeverFilled);
  auto* text = qobject_cast<QLineEdit*>(Make(box, parent, boxWidth));
  auto* picker = new FilePicker(combo, text, this);
  // Only a box bound to a row registers its picker, so FillFiles can later refill it.
  if (const FieldBinding* row = RowOf(text)) {
    if (row->HelpTopic > 0) combo->setProperty("helpTopic", row->HelpTopic);
    pickers_.emplace_back(row, picker);
    if (FilesOf) picker->SetFiles(FilesOf(row->Files));
  }
  // A chosen file is written into the box, then stored as if the user had edited the box.
  connect(picker, &FilePicker::fileChosen, this, [this, text] { OnUserEdit(text); });
  return picker;
}

void BindingForm::Attach(QWidget* control, std::string_view name) {
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  if (const FieldBinding* row = RowNamed(name)) BindWidget(*row, control);
  else strays_.push_back(std::string(name));
}

// The root itself may carry the row's name; otherwise a child with that name is looked for below
// it.
void BindingForm::Bind(QWidget* root, std::span<const FieldBinding> rows) {
  Add(rows);
  for (const FieldBinding& row : rows) {
    const QString name = QString::fromLatin1(row.Control.data(), static_cast<int>(row.Control.size()));
    QWidget* w = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    // A widget that is already bound is not bound a second time, and a row whose widget is not
    // found stays for Unmatched to report.
    if (w && !index_.count(w)) BindWidget(row, w);
  }
}

std::vector<std::string> BindingForm::Unmatched() const {
  std::vector<std::string> out;
  for (std::span<const FieldBinding> table : tables_) {
    for (const FieldBinding& row : table) {
      // Rows are matched by address, so a row counts as bound only if this very table entry was
      // bound, not a copy of it.
      const bool bound = std::any_of(bound_.begin(), bound_.end(), [&](const Bound& b) { return b.row == &row; });
      if (!bound) out.push_back("no control for the row \"" + std::string(row.Control) + "\"");
    }
  }
  for (const std::string& name : strays_) out.push_back("no row for the control \"" + name + "\"");
  return out;
}

void BindingForm::FillFiles() {
  if (!FilesOf) return;
  for (auto& [row, picker] : pickers_) picker->SetFiles(FilesOf(row->Files));
}

void BindingForm::BindWidget(const FieldBinding& row, QWidget* w) {
  // index_ records the position the entry will have in bound_, which the code only ever appends
  // to, so recorded positions stay valid.
  index_[w] = bound_.size();
  bound_.push_back({&row, w});
  SetFieldState(w, FieldState::NeverFilled);
  if (row.HelpTopic > 0) w->setProperty("helpTopic", row.HelpTopic);
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    // A text box holds no more than the project file keeps of it.
    const int textLimit = FieldCodec::TextLimit(row);
    // The project file's text limit takes precedence over the row's own MaxLength.
    if (textLimit > 0) {
      box->setMaxLength(textLimit);
    } else if (row.MaxLength > 0) {
      box->setMaxLength(row.MaxLength);
    }
    // textEdited comes only from the user's typing, not from setText, so filling a box never
    // arrives here.
    connect(box, &QLineEdit::textEdited, this, [this, box, textLimit] {
      const FieldBinding* r = RowOf(box);
      // Reaching the limit writes a warning to the status bar, whose text starts with the icon
      // code 3.
      if (textLimit > 0 && box->text().size() >= textLimit && Status) {
        const std::string label = r ? FieldCodec::BoxLabel(*r) : std::string("This box");
        Status("3|" + label + " holds " + std::to_string(textLimit) +
            " characters, as many as a project file keeps of it");
      }
      if (r && r->When == StoreWhen::Typing) OnUserEdit(box);
    });
    box->installEventFilter(this);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    connect(check, &QCheckBox::clicked, this, [this, check] { OnUserEdit(check); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // Entries are added only to an empty drop-down, so entries already put into it are kept.
    if (combo->count() == 0 && row.Vocabulary)
      for (std::string_view e : row.Vocabulary()) combo->addItem(ui::FromCp1252(e));
    // activated comes only from a user's choice, not from setCurrentIndex during a fill.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo] { OnUserEdit(combo); });
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    connect(radio, &QRadioButton::clicked, this, [this, radio] { OnUserEdit(radio); });
  }
}

void BindingForm::BindIdBox(QLineEdit* box, int family, std::function<bool(const QString&)> commit) {
  // An ID box is not in bound_, so RowOf finds no row for it; OnLeft handles it through idBoxes_.
  idBoxes_[box] = {family, std::move(commit)};
  box->setMaxLength(63);
  SetFieldState(box, FieldState::NeverFilled);
  box->installEventFilter(this);
}

void BindingForm::SetPosition(int family, int position) { positions_[family] = position; }

int BindingForm::Position(int family) const {
  auto it = positions_.find(family);
  // A family whose position was never set reads as 0, the position of no item.
  return it == positions_.end() ? 0 : it->second;
}

const ItemRecord* BindingForm::Item(int family) const {
  // The cast picks the const ItemAt overload for the item at the family's position.
  return static_cast<const EditorModel&>(model_).ItemAt(family, Position(family));
}

QWidget* BindingForm::Control(std::string_view name) const {
  // The first bound control of that row name; it may be null if the widget was destroyed, as Bound
  // holds it in a QPointer.
  for (const Bound& b : bound_)
    if (b.row->Control == name) return b.widget;
  return nullptr;
}

const FieldBinding* BindingForm::RowOf(const QWidget* w) const {
  auto it = index_.find(w);
  return it == index_.end() ? nullptr : bound_[it->second].row;
}

std::vector<QWidget*> BindingForm::Controls(int family) const {
  std::vector<QWidget*> out;
  for (const Bound& b : bound_)
    if (b.row->Family == family && b.widget) out.push_back(b.widget);
  return out;
}

int BindingForm::Unit(const FieldBinding& row) const {
  // A row without a unit box, or a form without UnitOf, uses 128.
  if (row.UnitBox < 0 || !UnitOf) return 128;
  return UnitOf(row.UnitBox);
}

void BindingForm::ShowValue(const Bound& b, const ItemRecord& rec) {
  const FieldBinding& row = *b.row;
  QWidget* w = b.widget;
  if (!w) return;
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    box->setText(ui::FromCp1252(FieldCodec::Display(row, rec, Unit(row))));
    box->setCursorPosition(0);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    bool v = ReadField(row.Field, rec).Number != 0;
    // For the null item an exclusion field reads as not excluded.
    if (row.Field.Part == FieldPart::Excluded && IsNullItem(row.Family, model_.SlotOf(row.Family, Position(row.Family))))
      v = false;  // shown as belonging to the mod whatever the record says
    check->setChecked(row.Inverted ? !v : v);
  } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && row.Kind == Codec::Item) {
    // The item list is filled again, passing the editor's change count, or 0 without a Generation
    // callback.
    FillItemPickerAt(combo, model_.project().Data, row.Pick.Family, row.Pick.Options, Generation ? Generation() : 0);
    const std::string id = ReadField(row.Field, rec).Text;
    // An ID the row counts as no item is selected as an empty ID.
    SelectItemByID(combo, row.Pick.Family, FieldCodec::IsNoItem(row, id) ? std::string() : id);
  } else if (combo) {
    combo->setCurrentIndex(FieldCodec::ChoiceIndex(row, rec));
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    radio->setChecked(ReadField(row.Field, rec).Number != 0);
  }
}

void BindingForm::Show(int family) {
  const ItemRecord* rec = Item(family);
  // Without an item at the family's position the controls keep what they showed.
  if (!rec) return;
  {
    LoadingGuard guard(loading_);
    for (const Bound& b : bound_)
      if (b.row->Family == family) ShowValue(b, *rec);
    for (auto& [box, id] : idBoxes_)
      if (id.first == family) const_cast<QLineEdit*>(box)->setText(ui::FromCp1252(rec->ID));
  }
  // Refresh runs after the guard has ended, so its AfterRefresh callback runs with the flag as it
  // was before.
  Refresh(family);
}

void BindingForm::Redisplay(QWidget* w) {
  auto it = index_.find(w);
  // A widget that is not bound is ignored.
  if (it == index_.end()) return;
  const Bound& b = bound_[it->second];
  const ItemRecord* rec = Item(b.row->Family);
  if (!rec) return;
  LoadingGuard guard(loading_);
  ShowValue(b, *rec);
}

void BindingForm::Refresh(int family) {
  const int pos = Position(family);
  const ItemRecord* rec = Item(family);
  if (!rec) return;
  const ItemRecord def = model_.DefaultAt(family, pos);
  const bool nullItem = IsNullItem(family, model_.SlotOf(family, pos));
  for (const Bound& b : bound_) {
    if (b.row->Family != family || !b.widget) continue;
    const FieldBinding& row = *b.row;
    SetFieldState(b.widget, FieldCodec::State(row, *rec, def));
    const std::string tag = FieldCodec::DefaultTag(row, def, Unit(row), rec);
    // An empty default tag clears the property rather than leaving "def=" alone.
    b.widget->setProperty("tag", tag.empty() ? QString() : QStringLiteral("def=") + ui::FromCp1252(tag));
    // Only rows with an Enabled rule change the control's enabled state here.
    if (row.Enabled) b.widget->setEnabled(FieldCodec::Enabled(row, *rec));
    if (row.NotKept) {
      // A value the project file would not keep is shown, not offered.
      const std::string_view why = FieldCodec::NotKeptReason(row, *rec);
      if (auto* box = qobject_cast<QLineEdit*>(b.widget)) box->setReadOnly(!why.empty());
      b.widget->setToolTip(why.empty() ? QString() : ui::FromCp1252(why));
    }
    // An exclusion control is disabled for the null item, and its caption turns red while the item
    // is excluded.
    if (row.Field.Part == FieldPart::Excluded) {
      b.widget->setEnabled(!nullItem);
      SetCaptionTone(b.widget, rec->IsExcluded() && !nullItem ? CaptionTone::Red : CaptionTone::Normal);
    }
  }
  for (auto& [box, id] : idBoxes_) {
    if (id.first != family) continue;
    // An ID box is coloured Default when the model has a default at this position, and Modified
    // otherwise.
    SetFieldState(const_cast<QLineEdit*>(box),
                  model_.HasDefault(family, pos) ? FieldState::Default : FieldState::Modified);
  }
  // A file drop-down shows the box's file in the box's colour.
  for (auto& [row, picker] : pickers_)
    if (row->Family == family) picker->SyncToBox();
  if (AfterRefresh) AfterRefresh(family);
}

bool BindingForm::Store(const FieldBinding& row, const FieldValue& value) {
  const int pos = Position(row.Family);
  const ItemRecord* rec = Item(row.Family);
  // False when no item is on show or the codec says the row does not store for this record.
  if (!rec || !FieldCodec::Stores(row, *rec)) return false;
  const FieldValue current = ReadField(row.Field, *rec);
  // Name and Stri parts compare their text, every other part its number: storing 5 into a field
  // that holds 5 returns true and makes no edit.
  const bool same = (row.Field.Part == FieldPart::Name || row.Field.Part == FieldPart::Stri)
                        ? current.Text == value.Text
                        : current.Number == value.Number;
  if (same) return true;
  // A row with its own Write callback changes the whole record in one edit, given the default
  // record and the project's data.
  if (row.Write) {
    const ItemRecord def = model_.DefaultAt(row.Family, pos);
    const DataSet& data = model_.project().Data;
    return model_.EditItem(row.Family, pos, FieldCodec::BoxLabel(row),
                           [&](ItemRecord& r) { row.Write(r, value, def, data); });
  }
  return model_.Apply(ItemEdit{row.Family, pos, row.Field, value}, row.Label);
}

void BindingForm::OnUserEdit(QWidget* w) {
  const FieldBinding* row = RowOf(w);
  // Nothing is stored while controls are being filled, or for a widget without a row.
  if (!row || loading_.IsSet()) return;
  const ItemRecord* rec = Item(row->Family);
  if (!rec) return;
  FieldValue value;
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    const auto decoded = FieldCodec::Decode(*row, ui::ToCp1252(box->text()), Unit(*row));
    if (!decoded) return;  // not a number: the record keeps its value
    value = *decoded;
    // A refusal judges the value as typed, before any clamp.
    const auto typed = FieldCodec::DecodeAsTyped(*row, ui::ToCp1252(box->text()), Unit(*row));
    if (const std::string_view why = FieldCodec::RefusalReason(*row, typed ? *typed : value, *rec); !why.empty()) {
      // Refused, not clamped: the box shows the stored value once left.
      if (Status) Status("4|" + std::string(why));
      return;
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    const bool ticked = check->isChecked();
    value.Number = (row->Inverted ? !ticked : ticked) ? 1 : 0;
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A drop-down with no selection stores nothing.
    if (combo->currentIndex() < 0) return;
    if (row->Kind == Codec::Item)
      value.Text = PickedId(*row, combo);
    else
      value.Number = combo->currentIndex();
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    value.Number = radio->isChecked() ? 1 : 0;
  }
  // storing_ lets OnProjectChanged skip redrawing this control while its own edit comes back as a
  // change.
  storing_ = w;
  // StoreInstead is asked first; only when it does not store the value does Store do it.
  const bool stored = (StoreInstead && StoreInstead(*row, w, value)) || Store(*row, value);
  storing_ = nullptr;
  if (!stored) {
    // A value that was not stored still repaints the family's states, but the control keeps the
    // text the user typed.
    Refresh(row->Family);
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(w)) SayStoreNote(*row, box);
  // Dependents is a space-separated list of control names whose values follow this row and are
  // shown again.
  for (std::string_view name : Words(row->Dependents))
    if (QWidget* d = Control(name)) Redisplay(d);
  Refresh(row->Family);
  // AfterStore is only told of values that were stored.
  if (AfterStore) AfterStore(*row, w);
}

void BindingForm::OnLeft(QLineEdit* box) {
  if (loading_.IsSet()) return;
  auto id = idBoxes_.find(box);
  if (id != idBoxes_.end()) {
    const ItemRecord* rec = Item(id->second.first);
    // An ID box whose text still equals the item's ID commits nothing.
    if (!rec || box->text() == ui::FromCp1252(rec->ID)) return;
    const bool ok = id->second.second(box->text());
    // The item is fetched again after the commit, and a refused ID puts the kept ID back into the
    // box without storing it.
    if (const ItemRecord* now = Item(id->second.first); !ok && now) {
      // A refused ID: the box shows the ID the item keeps.
      LoadingGuard guard(loading_);
      box->setText(ui::FromCp1252(now->ID));
    }
    model_.history().SealTop();
    return;
  }
  const FieldBinding* row = RowOf(box);
  if (!row) return;
  const ItemRecord* rec = Item(row->Family);
  if (!rec) return;
  // A box left empty takes the row's filler text, which is then stored like a typed value.
  if (!row->EmptyOnLeave.empty() && box->text().isEmpty()) {
    box->setText(ui::FromCp1252(row->EmptyOnLeave));
    OnUserEdit(box);
  } else if (row->When == StoreWhen::Leaving) {
    OnUserEdit(box);
  }
  // The item is fetched again, as the store above may have changed it.
  rec = Item(row->Family);
  if (!rec) return;
  // A value the row bounds on leaving is stored at its bound, then shown and repainted.
  if (const auto bound = FieldCodec::LeaveBound(*row, *rec)) {
    Store(*row, FieldValue{*bound, {}});
    Redisplay(box);
    Refresh(row->Family);
    if (AfterStore) AfterStore(*row, box);
  } else if (row->Kind != Codec::Text && FieldCodec::Applies(*row, *rec)) {
    // What is left in the box is what was stored (a clamp, a refused text),
    // and the status bar says why it is not what was typed.
    const std::string text = ui::ToCp1252(box->text());
    const auto typed = FieldCodec::Decode(*row, text, Unit(*row));
    const auto asTyped = FieldCodec::DecodeAsTyped(*row, text, Unit(*row));
    const std::string_view refused = asTyped ? FieldCodec::RefusalReason(*row, *asTyped, *rec) : std::string_view();
    const std::string note =
        refused.empty() ? FieldCodec::StoreNote(*row, text, *rec, Unit(*row)) : "4|" + std::string(refused);
    // The box is shown again when its text does not decode, when it differs from the stored
    // number, or when there is a note to give.
    if (!typed || typed->Number != ReadField(row->Field, *rec).Number || !note.empty()) {
      Redisplay(box);
      if (!note.empty() && Status) Status(note);
    }
  }
  model_.history().SealTop();
}

void BindingForm::SayStoreNote(const FieldBinding& row, QLineEdit* box) {
  const ItemRecord* rec = Item(row.Family);
  if (!rec || !Status) return;
  const std::string note = FieldCodec::StoreNote(row, ui::ToCp1252(box->text()), *rec, Unit(row));
  if (!note.empty()) Status(note);
}

void BindingForm::OnProjectChanged(const ProjectChange& change) {
  // An item drop-down lists the names of its family: it follows the
  // family's list, an item's names and a load.
  const bool listing = change.Scope == ChangeScope::Whole || change.Scope == ChangeScope::List ||
                       change.Scope == ChangeScope::Item ||
                       (change.Scope == ChangeScope::Field && change.Field.Part == FieldPart::Name);
  for (const Bound& b : bound_) {
    if (!listing || b.row->Kind != Codec::Item || !b.widget) continue;
    // Apart from a whole load, only drop-downs that pick from the changed family are refilled.
    if (change.Scope != ChangeScope::Whole && change.Family != b.row->Pick.Family) continue;
    if (const ItemRecord* rec = Item(b.row->Family)) {
      LoadingGuard guard(loading_);
      ShowValue(b, *rec);
    }
  }
  for (const auto& [family, pos] : positions_) {
    const int slot = model_.SlotOf(family, pos);
    // A family at slot 0 shows no item, and changes that do not touch its slot are skipped.
    if (slot == 0 || !change.Touches(family, slot)) continue;
    if (change.Scope == ChangeScope::Field) {
      const ItemRecord* rec = Item(family);
      {
        LoadingGuard guard(loading_);
        for (const Bound& b : bound_)
          if (b.row->Family == family && b.row->Field == change.Field && b.widget != storing_) ShowValue(b, *rec);
      }
      Refresh(family);
    } else if (change.Scope == ChangeScope::Item) {
      // An item change shows the whole item again.
      Show(family);
    }
  }
}

bool BindingForm::eventFilter(QObject* watched, QEvent* event) {
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusOut) {
      // Leaving a text box commits it through OnLeft.
      OnLeft(box);
    } else if (event->type() == QEvent::FocusIn) {
      const FieldBinding* row = RowOf(box);
      const ItemRecord* rec = row ? Item(row->Family) : nullptr;
      if (rec && Status) {
        // Entering a box that shows a value the project file would not keep says why in the status
        // bar.
        if (const std::string_view why = FieldCodec::NotKeptReason(*row, *rec); !why.empty())
          Status("3|" + std::string(why));
      }
    } else if (event->type() == QEvent::ShortcutOverride) {
      // Ctrl+Z and Ctrl+Shift+Z undo the project's edits, not the box's text.
      auto* key = static_cast<QKeyEvent*>(event);
      const QKeyCombination combo = key->keyCombination();
      // Consuming the override keeps the line edit from claiming these keys, so they reach the
      // undo and redo shortcuts instead.
      if (combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
          combo == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return true;
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const FieldBinding* row = RowOf(box);
      // A row that refuses negative values swallows the minus key.
      if (row && row->RefuseMinus && key->text() == QLatin1String("-")) return true;
      const bool leaving = idBoxes_.count(box) || (row && row->When == StoreWhen::Leaving);
      // In ID boxes and rows stored on leaving, Enter commits as leaving the box does; the key
      // still goes on to the box.
      if (leaving && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) OnLeft(box);
    }
  }
  // Every event, apart from the swallowed keys above, goes on to the watched control.
  return QObject::eventFilter(watched, event);
}

}  // namespace qlmw
