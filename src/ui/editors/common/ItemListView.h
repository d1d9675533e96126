#pragma once
// A list view of item rows (default or custom list): report columns name,
// "Index" and optionally type, row keys, used / inactive colours, sorting
// and the "Info" column layout.

#include <QIcon>
#include <QTreeWidget>
#include <vector>

#include "editors/ListPairModel.h"

namespace qlmw {

class ItemListView : public QTreeWidget {
  Q_OBJECT
 public:
  ItemListView(bool withType, QWidget* parent = nullptr);

  // Replaces all rows; the list stays sorted by the current column.
  void SetRows(const std::vector<ListRow>& rows);
  // Adds or updates the row with the same key.
  void PutRow(const ListRow& row);
  // Removes the row of a list position and renumbers the later rows.
  void RemovePosition(int position);
  // The row with that key, nullptr when absent.
  QTreeWidgetItem* RowByKey(const QString& key) const;
  // Index cell number of the selected row, 0 when none.
  int SelectedNumber() const;
  // Selects the row whose Index cell shows the number (0 clears).
  bool SelectNumber(int number);
  // Selects the row with that key.
  bool SelectKey(const QString& key);
  QString KeyOf(const QTreeWidgetItem* row) const;
  int NumberOf(const QTreeWidgetItem* row) const;

  // The icon every row carries (the family's).
  void SetRowIcon(const QIcon& icon) { icon_ = icon; }

  void SetSortColumn(SortColumn column);
  SortColumn SortBy() const { return sort_; }
  // "Info": headers and all columns; otherwise only the name column.
  void SetInfoView(bool on);
  bool InfoView() const { return info_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FillRow(QTreeWidgetItem* item, const ListRow& row);
  void ApplyLayout();

  bool withType_;
  QIcon icon_;
  bool info_ = false;
  SortColumn sort_ = SortColumn::Name;
};

}  // namespace qlmw
