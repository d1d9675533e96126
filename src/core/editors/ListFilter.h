#pragma once
// The filter box over an item list: which rows it keeps.  A row is kept
// when the filter text occurs in its ID or its name, ignoring case (the
// Windows-1252 letters included) and the blanks around the filter text.
// An empty filter keeps every row.

#include <string>
#include <string_view>

#include "editors/ListRow.h"

namespace qlmw {

class ListFilter {
 public:
  ListFilter() = default;
  explicit ListFilter(std::string_view text);

  bool Empty() const { return needle_.empty(); }
  // family gives the key code the row's key begins with.
  bool Keeps(int family, const ListRow& row) const;

  // Lower case of a Windows-1252 text (ASCII and the accented letters).
  static std::string Fold(std::string_view text);

 private:
  std::string needle_;  // folded and trimmed
};

}  // namespace qlmw
