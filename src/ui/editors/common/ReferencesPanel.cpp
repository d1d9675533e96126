/*
 * Lists, in a one-column tree, the references FindReferences returns for an item. For the selected
 * reference it shows either a name box, when the project lists that item, or a notice with an Add
 * button, when it does not. Each row keeps its key and family in item data roles, and the ID
 * passed to the model is the key without its first two characters. SetModel must come before Fill.
 * Fill rebuilds the rows and ShowSelected then switches the widgets, and both the name and Add
 * handlers write through the EditorModel.
 */
#include "ui/editors/common/ReferencesPanel.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "base/StringUtil.h"
#include "model/Family.h"
#include "shell/ItemPicker.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/LoadingFlag.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kFamilyRole = Qt::UserRole + 1;

QString KindText(int family) {
  switch (family) {
    case 6: return QStringLiteral("Commander System");
    case 7: return QStringLiteral("Structure");
    case 11: return QStringLiteral("Unit Template");
    case 12: return QStringLiteral("Research Topic ");
    default: return QString();
  }
}

}  // namespace

// Only the caption, the list and the kind label start visible; ShowSelected decides on the rest
// once a row is current.
ReferencesPanel::ReferencesPanel(const QString& caption, QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(caption, this);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstReferences"));
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setColumnCount(1);
  kind_ = new QLabel(this);
  kind_->setObjectName(QStringLiteral("lblRefKind"));
  nameCaption_ = new QLabel(QStringLiteral("Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("txtRefName"));
  name_->setMaxLength(63);
  notice_ = new QLabel(QStringLiteral("You must add this item to your project file before editing its name."), this);
  notice_->setWordWrap(true);
  add_ = new QPushButton(QStringLiteral("Add"), this);
  add_->setObjectName(QStringLiteral("cmdRefAdd"));
  layout->addWidget(title, 0, 0, 1, 2);
  layout->addWidget(list_, 1, 0, 1, 2);
  layout->addWidget(kind_, 2, 0, 1, 2);
  layout->addWidget(nameCaption_, 3, 0);
  layout->addWidget(name_, 3, 1);
  layout->addWidget(notice_, 4, 0, 1, 2);
  layout->addWidget(add_, 5, 1, Qt::AlignRight);
  nameCaption_->hide();
  name_->hide();
  notice_->hide();
  add_->hide();

  connect(list_, &QTreeWidget::itemSelectionChanged, this, &ReferencesPanel::ShowSelected);
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    auto* row = list_->currentItem();
    // textEdited fires on typing, not on setText; the loading check also ignores edits made while
    // a record is being filled.
    if (!row || !model_ || (loading_ && loading_->IsSet())) return;
    const int family = row->data(0, kFamilyRole).toInt();
    const std::string id = ui::ToCp1252(row->data(0, kKeyRole).toString()).substr(2);
    const int pos = ListedPosition(family, id);
    // A position of 0 or less means the project does not list the item, so there is nothing to
    // rename.
    if (pos <= 0) return;
    // Double quotes become single quotes before the name is stored and shown in the row.
    const std::string name = ReplaceAll(ui::ToCp1252(text), "\"", "'");
    model_->Apply(ItemEdit{family, pos, {FieldPart::Name, 0, 0}, {0, name}});
    row->setText(0, ui::FromCp1252(name));
    const ItemRecord def = model_->DefaultAt(family, pos);
    // The box shows as default when there is no default record or the names match ignoring case;
    // for example, Tank against a default of TANK counts as default.
    const bool same = !model_->HasDefault(family, pos) || EqualsNoCase(def.Name, name);
    SetFieldState(name_, same ? FieldState::Default : FieldState::Modified);
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    auto* row = list_->currentItem();
    if (!row || !model_) return;
    const int family = row->data(0, kFamilyRole).toInt();
    ListChange change;
    change.Kind = ListChangeKind::Add;
    change.Family = family;
    change.Id = ui::ToCp1252(row->data(0, kKeyRole).toString()).substr(2);
    change.Mode = AddMode::Replace;
    // When Apply returns 0 or less the row stays as it was; on success the row loses its grey
    // colour and ShowSelected swaps the notice for the name box.
    if (model_->Apply(change) <= 0) return;
    row->setForeground(0, Qt::black);
    ShowSelected();
  });
}

void ReferencesPanel::SetModel(EditorModel* model, LoadingFlag* loading) {
  model_ = model;
  loading_ = loading;
}

int ReferencesPanel::ListedPosition(int family, const std::string& id) const {
  if (!model_) return 0;
  return FindListed(family, model_->project().Data, id);
}

void ReferencesPanel::Fill(const ItemRecord& item) {
  if (!model_) return;
  // The selection is remembered by key because clear() deletes the row items.
  const QString selected = list_->currentItem() ? list_->currentItem()->data(0, kKeyRole).toString() : QString();
  // Signals are blocked so that clearing and refilling do not run ShowSelected on each passing
  // selection; it runs once at the end.
  list_->blockSignals(true);
  list_->clear();
  QTreeWidgetItem* reselect = nullptr;
  for (const auto& ref : FindReferences(model_->project().Data, item)) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(0, ui::FromCp1252(ref.Text));
    row->setData(0, kKeyRole, ui::FromCp1252(ref.Key));
    row->setData(0, kFamilyRole, ref.Family);
    row->setIcon(0, FamilyIcon(ref.Family));
    if (ref.Grey) row->setForeground(0, kUsedRowColour);
    if (row->data(0, kKeyRole).toString() == selected) reselect = row;
  }
  if (reselect) list_->setCurrentItem(reselect);
  list_->blockSignals(false);
  ShowSelected();
}

void ReferencesPanel::ShowSelected() {
  auto* row = list_->currentItem();
  if (!row || !model_) {
    kind_->clear();
    nameCaption_->hide();
    name_->hide();
    notice_->hide();
    add_->hide();
    return;
  }
  const int family = row->data(0, kFamilyRole).toInt();
  kind_->setText(KindText(family));
  const std::string id = ui::ToCp1252(row->data(0, kKeyRole).toString()).substr(2);
  const int pos = ListedPosition(family, id);
  const bool listed = pos > 0;
  nameCaption_->setVisible(listed);
  name_->setVisible(listed);
  notice_->setVisible(!listed);
  add_->setVisible(!listed);
  if (listed) {
    const ItemRecord* rec = model_->ItemAt(family, pos);
    LoadingFlag none;
    // The guard marks the shared flag as loading while the box is filled; with no shared flag it
    // counts on the local one, so it always has a flag to set.
    LoadingGuard guard(loading_ ? *loading_ : none);
    name_->setText(rec ? ui::FromCp1252(rec->Name) : QString());
    const ItemRecord def = model_->DefaultAt(family, pos);
    // A record that is missing counts as modified only when a default exists.
    const bool same = !model_->HasDefault(family, pos) || (rec && EqualsNoCase(def.Name, rec->Name));
    SetFieldState(name_, same ? FieldState::Default : FieldState::Modified);
  }
}

}  // namespace qlmw
