/*
 * Presents a vector of ListRow as a table of name, index, type and group columns, kept in the
 * chosen sort order. Rows are found by key through a lazily built map, or by number through a
 * scan. PutRow and RemoveNumber change single rows and then call Resort. Resort reorders only when
 * the order is broken and carries the view's persistent indexes along by key.
 */
#include "ui/editors/common/ItemListModel.h"

#include <QColor>
#include <algorithm>

#include "ui/editors/common/EditorStyle.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {

ItemListModel::ItemListModel(bool withType, QObject* parent) : QAbstractTableModel(parent), withType_(withType) {}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The group column is number 3, so it exists only together with the type column: 4 columns with
// the group, 3 with the type, otherwise just name and index.
int ItemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : (withGroup_ ? 4 : withType_ ? 3 : 2); }

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const ListRow& r = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == 0) return ui::FromCp1252(r.Text);
      if (index.column() == 1) return QString::fromStdString(r.Index);
      if (index.column() == 3) return ui::FromCp1252(r.Group);
      // Column 2, and any column not matched above, shows the type text.
      return QString::fromStdString(r.Type);
    case Qt::ToolTipRole:
      // The list may show a cell without its header: the tip names it.
      if (index.column() == 0) return {};
      return headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString() + QStringLiteral(": ") +
             data(index, Qt::DisplayRole).toString();
    case Qt::DecorationRole:
      if (index.column() == 0) {
        QIcon icon = RowIcon(r);
        if (!icon.isNull()) return icon;
      }
      return {};
    case Qt::ForegroundRole:
      if (r.Colour == RowColour::Used) return kUsedRowColour;
      if (r.Colour == RowColour::Inactive) return kInactiveRowColour;
      return QColor(Qt::black);
    case kKeyRole: return ui::FromCp1252(r.Key);
    case kNumberRole: return r.Number;
    default: return {};
  }
}

QIcon ItemListModel::RowIcon(const ListRow& row) const {
  // Without a family icon no row gets an icon, not even an excluded one; otherwise exclusion wins
  // over a kind label, which wins over the family icon.
  if (icon_.isNull()) return {};
  if (row.Excluded) return ExcludedItemIcon();
  if (!row.IconLabel.empty()) return KindIcon(family_, row.IconLabel);
  return icon_;
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return nameHeader_;
    case 1: return QStringLiteral("Index");
    case 2: return typeHeader_;
    case 3: return QStringLiteral("Group");
    default: return {};
  }
}

void ItemListModel::SetGroupColumn(bool on) {
  // A reset is needed because the column count changes; asking for the group without the type
  // column leaves it off.
  beginResetModel();
  withGroup_ = withType_ && on;
  endResetModel();
}

void ItemListModel::SetRows(std::vector<ListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  ListPairModel::Sort(rows_, sort_);
  Reindex();
  endResetModel();
}

const std::unordered_map<std::string, int>& ItemListModel::KeyRows() const {
  if (!keyRowsValid_) {
    keyRows_.clear();
    keyRows_.reserve(rows_.size());
    // emplace keeps the first row for a key, so a later row with the same key is not found by key.
    for (std::size_t i = 0; i < rows_.size(); ++i) keyRows_.emplace(rows_[i].Key, static_cast<int>(i));
    keyRowsValid_ = true;
  }
  return keyRows_;
}

int ItemListModel::RowOfKey(const std::string& key) const {
  const auto& rows = KeyRows();
  const auto found = rows.find(key);
  return found == rows.end() ? -1 : found->second;
}

int ItemListModel::RowOfNumber(int number) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Number == number) return static_cast<int>(i);
  return -1;
}

void ItemListModel::PutRow(const ListRow& row) {
  const int byKey = RowOfKey(row.Key);
  // A row is matched by key first and by number second. A match is replaced in place and signalled
  // across all columns; otherwise the row is appended at the end and Resort moves it into place.
  const int at = byKey >= 0 ? byKey : RowOfNumber(row.Number);
  if (at >= 0) {
    if (rows_[static_cast<std::size_t>(at)].Key != row.Key) Reindex();
    rows_[static_cast<std::size_t>(at)] = row;
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
  } else {
    const int n = static_cast<int>(rows_.size());
    beginInsertRows({}, n, n);
    rows_.push_back(row);
    Reindex();
    endInsertRows();
  }
  Resort();
}

void ItemListModel::RemoveNumber(int number) {
  const int at = RowOfNumber(number);
  if (at < 0) return;
  beginRemoveRows({}, at, at);
  rows_.erase(rows_.begin() + at);
  Reindex();
  endRemoveRows();
  // Numbers after the removed one close the gap: removing 3 from rows 1 to 5 turns 4 into 3 and 5
  // into 4, each with its Index text rebuilt.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Number > number) {
      --rows_[i].Number;
      rows_[i].Index = ListPairModel::Index000(rows_[i].Number);
      emit dataChanged(index(static_cast<int>(i), 0), index(static_cast<int>(i), columnCount() - 1));
    }
  }
  Resort();
}

void ItemListModel::SetColour(const std::string& key, RowColour colour) {
  const int at = RowOfKey(key);
  // No signal when the key is unknown or the colour is already set; otherwise only the foreground
  // role is reported.
  if (at < 0 || rows_[static_cast<std::size_t>(at)].Colour == colour) return;
  rows_[static_cast<std::size_t>(at)].Colour = colour;
  emit dataChanged(index(at, 0), index(at, columnCount() - 1), {Qt::ForegroundRole});
}

void ItemListModel::SetSort(SortColumn column) {
  // A sort on a column the model does not show falls back to the name.
  if (!withType_ && column == SortColumn::Type) column = SortColumn::Name;
  if (!withGroup_ && column == SortColumn::Group) column = SortColumn::Name;
  sort_ = column;
  Resort();
}

// Sorting keeps the selection and the current row: the view's persistent
// indexes follow their rows by key.
void ItemListModel::Resort() {
  // When the rows are already sorted, no layout signals are sent, so views keep everything as it
  // is.
  if (ListPairModel::IsSorted(rows_, sort_)) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& i : before) keys.push_back(rows_[static_cast<std::size_t>(i.row())].Key);
  ListPairModel::Sort(rows_, sort_);
  Reindex();
  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i)
    after << index(RowOfKey(keys[static_cast<std::size_t>(i)]), before[i].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace qlmw
