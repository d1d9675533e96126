#pragma once
// The rows of one default or custom item list as a Qt model: name,
// "Index" and optionally type columns, the row colours, the family icon,
// and the sort order the list is always kept in.  Rows come from the core
// (ListPairModel); the model only shows them.

#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <unordered_map>
#include <vector>

#include "editors/ListPairModel.h"

namespace qlmw {

class ItemListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kKeyRole = Qt::UserRole;         // family key code + ID
  static constexpr int kNumberRole = Qt::UserRole + 1;  // slot or list position

  explicit ItemListModel(bool withType, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Replaces every row (kept sorted).
  void SetRows(std::vector<ListRow> rows);
  // Updates the row with the same key, or adds it; the order is kept.
  void PutRow(const ListRow& row);
  // Removes the row of a list position and numbers the later rows down.
  void RemoveNumber(int number);
  // Changes the colour of the row with that key (default rows: used or not).
  void SetColour(const std::string& key, RowColour colour);
  void SetSort(SortColumn column);
  SortColumn Sort() const { return sort_; }
  // The family's icon and the family whose kind icons rows may show
  // (ListRow::IconLabel); an excluded row shows the excluded-item icon.
  void SetIcon(const QIcon& icon, int family = 0) {
    icon_ = icon;
    family_ = family;
  }
  // The icon a row shows (for tests).
  QIcon RowIcon(const ListRow& row) const;
  // The third column's header ("Type").
  void SetTypeHeader(const QString& header) { typeHeader_ = header; }
  void SetNameHeader(const QString& header) { nameHeader_ = header; }
  // A fourth column, "Group", after the type (set before rows are added).
  void SetGroupColumn(bool on);

  // Row index of a key / number, -1 when absent.
  int RowOfKey(const std::string& key) const;
  int RowOfNumber(int number) const;
  const ListRow& RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int Count() const { return static_cast<int>(rows_.size()); }

 private:
  void Resort();
  // Row of each key (the first row when a key repeats), rebuilt after the
  // rows changed: lists of thousands of rows look keys up row by row.
  const std::unordered_map<std::string, int>& KeyRows() const;
  void Reindex() { keyRowsValid_ = false; }

  bool withType_;
  bool withGroup_ = false;
  QIcon icon_;
  int family_ = 0;
  QString typeHeader_ = QStringLiteral("Type");
  QString nameHeader_ = QStringLiteral("Name");
  SortColumn sort_ = SortColumn::Name;
  std::vector<ListRow> rows_;
  mutable std::unordered_map<std::string, int> keyRows_;
  mutable bool keyRowsValid_ = false;
};

}  // namespace qlmw
