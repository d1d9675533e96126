#pragma once
// A list view of item rows (default or custom list) over an ItemListModel:
// single selection by row key or number, the "Info" column layout, and the
// rows' geometry for tests; and the filter that hides the rows a filter
// box does not keep (hidden rows keep their selection).

#include <QTreeView>

#include "editors/ListFilter.h"
#include "ui/editors/common/ItemListModel.h"

namespace qlmw {

class ItemListView : public QTreeView {
  Q_OBJECT
 public:
  ItemListView(bool withType, QWidget* parent = nullptr);

  ItemListModel* rows() const { return model_; }
  int RowCount() const { return model_->Count(); }

  // Number (slot or position) of the selected row, 0 when none.
  int SelectedNumber() const;
  // Key of the selected row, "" when none.
  QString SelectedKey() const;
  // Text of the selected row's name cell.
  QString SelectedText() const;
  // Selects the row whose Index cell shows the number (0 or absent clears).
  bool SelectNumber(int number);
  // Selects the row with that key; false (nothing changed) when absent.
  bool SelectKey(const QString& key);
  // True when a row has the key.
  bool HasKey(const QString& key) const;
  // Colour of the row with that key (invalid when absent).
  QColor ColourOf(const QString& key) const;
  // Where the row of a number is drawn, in viewport coordinates.
  QRect RectOfNumber(int number) const;

  // Sorts the rows by a column.  Outside the "Info" view a sort by the
  // type or group column shows that column beside the names, so the order
  // has a visible reason.
  void SetSortColumn(SortColumn column);
  // The column a sort shows outside the "Info" view; -1 when none.
  int SortShownColumn() const;
  // Adds (or drops) the "Group" column after the type.
  void SetGroupColumn(bool on);
  SortColumn SortBy() const { return model_->Sort(); }
  // Shows only the rows the filter text keeps (family gives the key code);
  // an empty text shows every row again.  Rows that change or come later
  // are filtered too.
  void SetFilter(int family, const QString& text);
  // True when the row with that key is there and not filtered out.
  bool IsShown(const QString& key) const;
  // Rows the filter keeps.
  int ShownCount() const;
  // "Info": headers and all columns; otherwise only the name column.
  void SetInfoView(bool on);
  bool InfoView() const { return info_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ApplyLayout();
  void ApplyFilter();
  // Shows the column the rows are sorted by beside the names (outside the
  // "Info" view), as wide as its cells.
  void FitSortColumn();

  ItemListModel* model_;
  bool info_ = false;
  int filterFamily_ = 0;
  ListFilter filter_;
  bool hidesRows_ = false;  // some row may be hidden
};

}  // namespace qlmw
