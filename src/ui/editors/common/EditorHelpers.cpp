/*
 * Fills Qt drop-downs and tree lists with entries the core builds, and selects entries by key. A
 * key is the family's key code followed by the item ID, converted from Cp1252. FillItemPickerAt
 * records on the picker what it last filled it with and skips a refill that would repeat it. Every
 * direct FillItemPicker clears that record first, so a stale record can never suppress a needed
 * refill.
 */
#include "ui/editors/common/EditorHelpers.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "base/Cp1252.h"
#include "model/Family.h"
#include "shell/ItemPicker.h"
#include "ui/master/MasterIcons.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

QString KeyOf(int family, std::string_view id) {
  const FamilyInfo* info = GetFamilyInfo(family);
  // An unknown family contributes no key code, so the key is the ID alone.
  std::string key = info ? std::string(info->keyCode) : std::string();
  return ui::FromCp1252(key + std::string(id));
}

}  // namespace

void FillItemPicker(QComboBox* picker, const DataSet& data, int family, int options) {
  FillItemPicker(picker, qlmw::FillItemPicker(data, family, options), family);
}

namespace {

// What FillItemPickerAt last filled a picker with.
constexpr char kFilledFor[] = "qlmwFilledFor";

}  // namespace

void FillItemPickerAt(QComboBox* picker, const std::function<std::vector<PickerEntry>()>& make, int family, int kind,
                      std::uint64_t generation) {
  // Example: family 3, kind 2 and generation 17 give "3/2/17". A change in any of the three
  // refills the picker.
  const QString filled = QStringLiteral("%1/%2/%3").arg(family).arg(kind).arg(generation);
  if (picker->property(kFilledFor).toString() == filled) return;
  FillItemPicker(picker, make(), family);
  picker->setProperty(kFilledFor, filled);
}

void FillItemPickerAt(QComboBox* picker, const DataSet& data, int family, int options, std::uint64_t generation) {
  // The option bits serve as the kind. make runs within this call, so capturing data by reference
  // is enough.
  FillItemPickerAt(picker, [&] { return qlmw::FillItemPicker(data, family, options); }, family, options, generation);
}

void FillItemPicker(QComboBox* picker, const std::vector<PickerEntry>& entries, int family) {
  // Blocking signals keeps the clear and the refill from reporting current-index changes to the
  // editor.
  QSignalBlocker block(picker);
  picker->setProperty(kFilledFor, QVariant());
  picker->clear();
  QIcon icon = FamilyIcon(family);
  auto* model = qobject_cast<QStandardItemModel*>(picker->model());
  // A picker whose model is not a QStandardItemModel is filled one addItem at a time.
  if (!model) {
    for (const PickerEntry& e : entries) {
      picker->addItem(e.Slot > 0 ? icon : QIcon(), ui::FromCp1252(e.Text), ui::FromCp1252(e.Key));
    }
    return;
  }
  // The entries as addItem makes them, inserted in one go: one insertion
  // per entry costs a model update each, on lists of thousands.
  QList<QStandardItem*> items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  for (const PickerEntry& e : entries) {
    auto* item = new QStandardItem(ui::FromCp1252(e.Text));
    // Only entries with a positive Slot get the family icon, and only when that icon exists.
    if (e.Slot > 0 && !icon.isNull()) item->setData(icon, Qt::DecorationRole);
    item->setData(ui::FromCp1252(e.Key), Qt::UserRole);
    items.append(item);
  }
  // The rows go after the existing ones, which is row 0 after the clear above.
  model->invisibleRootItem()->insertRows(model->rowCount(), items);
}

void SelectItemByID(QComboBox* picker, int family, std::string_view id) {
  if (picker->count() == 0) return;
  int at = picker->findData(KeyOf(family, id));
  // No matching key selects the first entry; an empty picker is left untouched.
  picker->setCurrentIndex(at >= 0 ? at : 0);
}

void SelectItemByID(QTreeWidget* list, int family, std::string_view id) {
  const QString key = KeyOf(family, id);
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = list->topLevelItem(i);
    if (it->data(0, Qt::UserRole).toString() == key) {
      list->setCurrentItem(it);
      return;
    }
  }
}

void SelectCodedItemByID(QComboBox* list, std::string_view id) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(ui::ToCp1252(list->itemText(i)));
  int at = SelectCodedTextByID(texts, id);
  // When no entry matches, the current choice stays.
  if (at >= 0) list->setCurrentIndex(at);
}

void SetInfoView(QTreeView* list, bool on) {
  QHeaderView* header = list->header();
  const int columns = list->model() ? list->model()->columnCount() : 0;
  if (on) {
    QFontMetrics fm(header->font());
    for (int c = 0; c < columns; ++c) {
      list->setColumnHidden(c, false);
      list->setColumnWidth(c, fm.horizontalAdvance(list->model()->headerData(c, Qt::Horizontal).toString()) + 16);
    }
  } else {
    for (int c = 1; c < columns; ++c) list->setColumnHidden(c, true);
    list->setColumnHidden(0, false);
    // Floored at 0 so a narrow or unshown viewport gives no negative width.
    list->setColumnWidth(0, std::max(0, list->viewport()->width() - 20));
  }
}

QTreeWidgetItem* GetOrAddListItem(QTreeWidget* list, const QString& key) {
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = list->topLevelItem(i);
    if (it->data(0, Qt::UserRole).toString() == key) return it;
  }
  // The new item is appended with only its key in column 0, Qt::UserRole.
  auto* it = new QTreeWidgetItem(list);
  it->setData(0, Qt::UserRole, key);
  return it;
}

}  // namespace qlmw
