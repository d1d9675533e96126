#include "editors/ListPairModel.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/StructureFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

std::string Pad(int n, int width) {
  // Lists of thousands of rows make these by the thousand: the usual
  // non-negative case without a formatted print.
  if (n >= 0) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

// The type cell: weapons show their subclass as "00"; the design lists
// show the chassis size and the propulsion type as plain numbers;
// structures show their type + 1 as "00" (the demolish order, -1, gives
// "00" and sorts first); features show their type as it is in the default
// list and + 1 as "00" in the custom list; sensors, ECMs and repair
// systems show their type as one digit; templates show their type (and
// their group) as plain numbers in the default list and as "00" in the
// custom list.
std::string TypeCell(int family, const ItemRecord& item, bool custom) {
  const int t = item.Parm(1);
  switch (family) {
    case 8:
    case 9:
    case 2:
    case 3:
    case 4: return std::to_string(t);
    case 7: return Pad(t + 1, 2);
    case 11: return custom ? Pad(t, 2) : std::to_string(t);
    case 14: return custom ? Pad(t + 1, 2) : std::to_string(t);
    case 12: return Pad(t, 5);  // the AI order key
    default: return Pad(t, 2);
  }
}

ListRow MakeRow(int family, const ItemRecord& item, int number, bool withType, bool nameAsStored, bool custom,
                bool withGroup) {
  const FamilyInfo* info = GetFamilyInfo(family);
  ListRow row;
  row.Key = std::string(info ? info->keyCode : "") + item.ID;
  // Research messages and functions have no name: their rows show the ID as it is.
  const bool byId = family == static_cast<int>(Family::Messages) || family == static_cast<int>(Family::Functions);
  row.Text = byId ? item.ID : nameAsStored ? item.Name : ListPairModel::RowText(item.Name);
  row.Number = number;
  row.Index = ListPairModel::Index000(number);
  row.Subclass = item.Parm(1);
  if (withType) row.Type = TypeCell(family, item, custom);
  if (withGroup) {
    // Research topics are grouped by their left menu icon; templates by
    // their owning side.
    if (family == static_cast<int>(Family::Research)) row.Group = item.Stri(research_stri::kIcon1);
    else row.Group = custom ? Pad(item.Parm(2), 2) : std::to_string(item.Parm(2));
  }
  row.Excluded = item.IsExcluded();
  row.IconLabel = ListPairModel::IconLabel(family, item);
  return row;
}

std::string Abbreviation(std::string_view name) {
  const std::size_t blank = name.find(' ');
  if (blank != std::string_view::npos && blank + 1 < name.size()) return {name[0], name[blank + 1]};
  return std::string(name.substr(0, 2));
}

}  // namespace

std::string ListPairModel::IconLabel(int family, const ItemRecord& item) {
  WordList names;
  switch (static_cast<Family>(family)) {
    case Family::Templates: names = UnitTypes(); break;
    case Family::Structures: names = StructureTypeEditor(); break;
    case Family::Features: names = FeatureTypeEditor(); break;
    default: return {};
  }
  const int type = item.Parm(1);
  if (type < 0 || static_cast<std::size_t>(type) >= names.size()) return "?";
  constexpr int kDefence = 3;
  if (family == static_cast<int>(Family::Structures) && type == kDefence && item.Parm(structure_parm::kHeight) == 1) {
    return "D1";
  }
  return Abbreviation(names[static_cast<std::size_t>(type)]);
}

std::string ListPairModel::RowText(std::string_view name) {
  if (!name.empty() && name.front() == '*') return std::string(name);
  return " " + std::string(name);
}

std::string ListPairModel::Index000(int n) { return Pad(n, 3); }

std::vector<ListRow> ListPairModel::DefaultRows(int family, const DataSet& standard, const DataSet& project,
                                                bool withType, bool nameAsStored, bool withGroup) {
  std::vector<ListRow> rows;
  if (!IsValidFamily(family)) return rows;
  const FamilyTable& t = standard.Table(family);
  rows.reserve(static_cast<std::size_t>(t.SlotCount()));
  // The IDs the project lists, looked up once instead of per row.
  std::unordered_set<std::string_view> listed;
  const FamilyTable& p = project.Table(family);
  for (int pos = 1; pos <= p.ListCount(); ++pos) {
    const int slot = p.IndexList[static_cast<std::size_t>(pos)];
    if (slot >= 1 && slot <= p.SlotCount()) listed.insert(p.Items[static_cast<std::size_t>(slot)].ID);
  }
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
    ListRow row = MakeRow(family, item, slot, withType, nameAsStored, false, withGroup);
    row.Excluded = false;
    if (listed.count(item.ID) != 0) row.Colour = RowColour::Used;
    rows.push_back(std::move(row));
  }
  return rows;
}

ListRow ListPairModel::CustomRow(int family, const DataSet& project, int position, bool withType, bool withGroup) {
  if (!IsValidFamily(family)) return {};
  const FamilyTable& t = project.Table(family);
  if (position < 1 || position > t.ListCount()) return {};
  const int slot = t.IndexList[static_cast<std::size_t>(position)];
  if (slot < 1 || slot > t.SlotCount()) return {};
  ListRow row = MakeRow(family, t.Items[static_cast<std::size_t>(slot)], position, withType, false, true, withGroup);
  if (row.Excluded) row.Colour = RowColour::Inactive;
  return row;
}

std::vector<ListRow> ListPairModel::CustomRows(int family, const DataSet& project, bool withType, bool withGroup) {
  std::vector<ListRow> rows;
  if (!IsValidFamily(family)) return rows;
  const FamilyTable& t = project.Table(family);
  for (int pos = 1; pos <= t.ListCount(); ++pos) {
    ListRow row = CustomRow(family, project, pos, withType, withGroup);
    if (!row.Key.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

const std::string& SortKey(const ListRow& r, SortColumn column) {
  switch (column) {
    case SortColumn::Name: return r.Text;
    case SortColumn::Index: return r.Index;
    case SortColumn::Type: return r.Type;
    case SortColumn::Group: return r.Group;
  }
  return r.Text;
}

}  // namespace

bool ListPairModel::IsSorted(const std::vector<ListRow>& rows, SortColumn column) {
  return std::is_sorted(rows.begin(), rows.end(),
                        [column](const ListRow& a, const ListRow& b) { return SortKey(a, column) < SortKey(b, column); });
}

void ListPairModel::Sort(std::vector<ListRow>& rows, SortColumn column) {
  if (IsSorted(rows, column)) return;
  // The order is found on row numbers and the rows moved once: a row holds
  // several strings, too many to move at every step of a sort.
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return SortKey(rows[a], column) < SortKey(rows[b], column);
  });
  std::vector<ListRow> sorted;
  sorted.reserve(rows.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}

void ListPairModel::RenumberAfterRemoval(std::vector<ListRow>& rows, int c) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [c](const ListRow& r) { return r.Number == c; }), rows.end());
  for (auto& r : rows) {
    if (r.Number > c) {
      --r.Number;
      r.Index = Index000(r.Number);
    }
  }
}

}  // namespace qlmw
