#pragma once
// The rows of an editor's two lists for one family: the standard's items
// (default list) and the project's listed items (custom list), their texts,
// keys, marks and sort order.

#include <string>
#include <string_view>
#include <vector>

#include "editors/ListRow.h"
#include "model/DataSet.h"

namespace qlmw {

enum class SortColumn { Name, Index, Type, Group };

class ListPairModel {
 public:
  // Row text of an item name: a leading blank unless the name begins with "*".
  static std::string RowText(std::string_view name);

  // Rows of every standard slot 1..N; a row whose ID the project lists is
  // marked used.  With nameAsStored the text is the name without the blank.
  // withGroup fills the group cell: Parms(2), or a research topic's left
  // icon name (Stris(1)).
  static std::vector<ListRow> DefaultRows(int family, const DataSet& standard, const DataSet& project,
                                          bool withType, bool nameAsStored = false, bool withGroup = false);

  // Rows of the project's listed items in list order; excluded rows inactive.
  static std::vector<ListRow> CustomRows(int family, const DataSet& project, bool withType, bool withGroup = false);

  // One custom row for a list position (1..K); an empty row when outside.
  static ListRow CustomRow(int family, const DataSet& project, int position, bool withType, bool withGroup = false);

  // Sorts rows by a column the way the list view does (texts compared as
  // text; the "000" and "00" cells sort numerically because of their width).
  static void Sort(std::vector<ListRow>& rows, SortColumn column);
  // True when Sort would leave the rows as they are.
  static bool IsSorted(const std::vector<ListRow>& rows, SortColumn column);

  // After the custom row at position c was removed: drops it and lowers
  // the Index of every row above c by one.
  static void RenumberAfterRemoval(std::vector<ListRow>& rows, int c);

  // The "000" text of a number.
  static std::string Index000(int n);

  // The label of a row's kind icon: unit templates by unit type, structures
  // by structure type (a defence one tile high has its own), features by
  // feature type; the initials of a name of two words, else its first two
  // letters; "?" for a type outside the list.  Empty for other families.
  static std::string IconLabel(int family, const ItemRecord& item);
};

}  // namespace qlmw
