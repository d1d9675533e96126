/*
 * Computes picker entries and references lists from a DataSet's family tables. FillItemPicker
 * emits the leading none or null entries, then the items in the table's IndexList, then the rest,
 * sorting each of those two groups on its own; SelectItemByID finds an entry by the same key code
 * plus ID key. FindReferences scans commanders (6), structures (7), templates (11) and research
 * topics (12) for fields equal to the item's ID, choosing the fields by the item's family.
 */
#include "shell/ItemPicker.h"

#include <algorithm>
#include <cctype>

#include "model/Family.h"

namespace qlmw {
namespace {

// An unknown family gives an empty key code, so keys are then the bare ID.
std::string KeyCodeOf(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return info ? std::string(info->keyCode) : std::string();
}

std::string NullIdOf(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return info ? std::string(info->nullItem) : std::string();
}

// Sorts the group [groupBegin, end) by the byte order of Text; equal texts
// keep their arrival order.
void SortGroup(std::vector<PickerEntry>& out, std::size_t groupBegin) {
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(groupBegin), out.end(),
                   [](const PickerEntry& a, const PickerEntry& b) { return a.Text < b.Text; });
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Family code held as decimal text ("1", " 7"); 0 when it is not one.
int FamilyCodeText(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // At most two digits, so "007" gives 0 while " 7 " gives 7.
  if (s.empty() || s.size() > 2) return 0;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool IsListedSlot(const FamilyTable& table, int slot) {
  for (int p = 1; p <= table.ListCount(); ++p) {
    if (table.IndexList[static_cast<std::size_t>(p)] == slot) return true;
  }
  return false;
}

std::vector<PickerEntry> FillItemPicker(const DataSet& data, int family, int options) {
  std::vector<PickerEntry> out;
  const std::string none = "- None -";
  // This lone entry's key is empty, unlike the other families' none entry keyed by the key code.
  if (family == 0) {
    out.push_back({none, "", 0, false});
    return out;
  }
  if (!IsValidFamily(family) || family == 11 || family == 14) return out;

  const std::string key = KeyCodeOf(family);
  const std::string nullId = NullIdOf(family);
  const FamilyTable& table = data.Table(family);
  const bool isSystem = family >= 2 && family <= 4;
  const bool byId = family == 10 || family == 13;

  // A system picker that asks for neither turrets nor internal systems gets no entries at all, not
  // even "- None -".
  if (isSystem && !(options & (kPickTurrets | kPickInternal))) return out;

  // Leading "none" entries.
  if (isSystem) {
    // Systems ignore kPickNullByName; with kPickNullById and a null ID N the first entry reads
    // "(N)" and is keyed by the key code plus N.
    if ((options & kPickNullById) && !nullId.empty())
      out.push_back({"(" + nullId + ")", key + nullId, 0, false});
    else
      out.push_back({none, key, 0, false});
  } else if (byId) {
    out.push_back({none, key, 0, false});
  } else if (options & kPickNullByName) {
    // The second entry takes its text from slot 1 but its key from the null ID.
    out.push_back({none, key, 0, false});
    if (!nullId.empty() && table.SlotCount() >= 1)
      out.push_back({table.Items[1].Name, key + nullId, 1, false});
  } else if ((options & kPickNullById) && !nullId.empty()) {
    out.push_back({"(" + nullId + ")", key + nullId, 0, false});
  } else {
    out.push_back({none, key, 0, false});
  }

  // Systems are filtered by the type in Parm(1) and keep their null item; other families drop the
  // null item, which the leading entries already stand for.
  auto included = [&](const ItemRecord& r) {
    if (r.ID.empty()) return false;
    if (isSystem) {
      int type = r.Parm(1);
      return (type > 0 && (options & kPickTurrets)) || (type == 0 && (options & kPickInternal));
    }
    return nullId.empty() || r.ID != nullId;
  };
  auto textOf = [&](const ItemRecord& r) { return byId ? r.ID : r.Name; };

  // Marks slots already emitted, so a slot named twice in IndexList yields one entry and the
  // second pass skips it.
  std::vector<bool> listed(static_cast<std::size_t>(table.SlotCount()) + 1, false);
  const std::size_t listedBegin = out.size();
  for (int p = 1; p <= table.ListCount(); ++p) {
    int slot = table.IndexList[static_cast<std::size_t>(p)];
    // IndexList values outside 1..SlotCount are skipped, not used to index Items.
    if (slot < 1 || slot > table.SlotCount() || listed[static_cast<std::size_t>(slot)]) continue;
    listed[static_cast<std::size_t>(slot)] = true;
    const ItemRecord& r = table.Items[static_cast<std::size_t>(slot)];
    if (!included(r)) continue;
    out.push_back({"(WEW) " + textOf(r), key + r.ID, slot, true});
  }
  // Sorting starts at listedBegin, so the leading entries stay in place.
  SortGroup(out, listedBegin);
  const std::size_t otherBegin = out.size();
  for (int slot = 1; slot <= table.SlotCount(); ++slot) {
    if (listed[static_cast<std::size_t>(slot)]) continue;
    const ItemRecord& r = table.Items[static_cast<std::size_t>(slot)];
    if (!included(r)) continue;
    out.push_back({textOf(r), key + r.ID, slot, false});
  }
  SortGroup(out, otherBegin);
  return out;
}

int SelectItemByID(const std::vector<PickerEntry>& entries, int family, std::string_view id) {
  if (entries.empty()) return -1;
  const std::string wanted = KeyCodeOf(family) + std::string(id);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Key == wanted) return static_cast<int>(i);
  }
  // No match gives 0, not -1, so a non-empty list always yields a selection.
  return 0;
}

int SelectCodedTextByID(const std::vector<std::string>& texts, std::string_view id) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i];
    // A text like "(3) Laser" is compared as "Laser"; texts without a leading "(" and a later ") "
    // never match.
    if (t.empty() || t[0] != '(') continue;
    std::size_t close = t.find(") ");
    if (close == std::string::npos) continue;
    if (SameNoCase(std::string_view(t).substr(close + 2), id)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ReferenceEntry> FindReferences(const DataSet& data, const ItemRecord& item) {
  std::vector<ReferenceEntry> out;
  const int f = item.Family;
  if (!IsValidFamily(f) || f == 14 || item.ID.empty()) return out;
  const std::string nullId = NullIdOf(f);
  if (!nullId.empty() && item.ID == nullId) return out;
  // A family-10 item whose Parm(1) is 0 has no references.
  if (f == 10 && item.Parm(1) == 0) return out;
  const std::string& id = item.ID;

  auto add = [&](int family, int slot, const ItemRecord& r, bool grey, int tag) {
    out.push_back({KeyCodeOf(family) + r.ID, r.Name, family, slot, grey, tag});
  };
  // Visits only non-empty slots, in slot order, which sets each group's order.
  auto each = [&](int family, auto&& fn) {
    const FamilyTable& t = data.Table(family);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      const ItemRecord& r = t.Items[static_cast<std::size_t>(slot)];
      if (!r.ID.empty()) fn(slot, r);
    }
  };

  // Commanders carrying the weapon.
  if (f == 1) {
    each(6, [&](int slot, const ItemRecord& r) {
      if (r.Stri(1) == id) add(6, slot, r, false, 0);
    });
  }
  // Structures with the item as turret.
  if (f >= 1 && f <= 3) {
    each(7, [&](int slot, const ItemRecord& r) {
      // Parm(16) must equal the item's family, so an equal ID in another family does not match.
      if (r.Parm(16) == f && r.Stri(1) == id) add(7, slot, r, false, 0);
    });
  }
  // Templates using the item as turret and/or component.
  int checked = 0;
  int componentIndex = 0;
  // Turret matches need Parm(3) equal to the family and Stri(3) equal to the ID; component matches
  // read the Stri at componentIndex, e.g. Stri(6) for family 3.
  switch (f) {
    case 1: case 5: case 6: checked = kRefTurret; break;
    case 2: checked = kRefTurret | kRefComponent; componentIndex = 4; break;
    case 3: checked = kRefTurret | kRefComponent; componentIndex = 6; break;
    case 4: checked = kRefTurret | kRefComponent; componentIndex = 5; break;
    case 8: checked = kRefComponent; componentIndex = 1; break;
    case 9: checked = kRefComponent; componentIndex = 2; break;
    default: break;
  }
  if (checked != 0) {
    const FamilyTable& templates = data.Table(11);
    each(11, [&](int slot, const ItemRecord& r) {
      bool turret = (checked & kRefTurret) && r.Parm(3) == f && r.Stri(3) == id;
      bool component = (checked & kRefComponent) && r.Stri(componentIndex) == id;
      // Tag holds the relations checked, not those matched; Grey marks templates missing from the
      // IndexList.
      if (turret || component) add(11, slot, r, !IsListedSlot(templates, slot), checked);
    });
  }
  // Research topics.
  int relations = 0;
  // Family 7 checks prerequisites on top of the three result relations that families 1..9 check.
  if (f == 7) relations = kRefEnables | kRefReplaces | kRefMainResult | kRefPrerequisite;
  else if (f == 10) relations = kRefEnables;
  else if (f == 12) relations = kRefPrerequisite;
  else if (f == 13) relations = kRefMessage;
  else if (f >= 1 && f <= 9) relations = kRefEnables | kRefReplaces | kRefMainResult;
  if (relations != 0) {
    // A topic (12) is matched against prerequisite kind "0", a structure (7) against "1".
    const std::string prereqKind = f == 12 ? "0" : "1";
    each(12, [&](int slot, const ItemRecord& r) {
      int found = 0;
      if ((relations & kRefMainResult) && r.Parm(4) == f && r.Stri(6) == id) found |= kRefMainResult;
      if ((relations & kRefMessage) && r.Stri(3) == id) found |= kRefMessage;
      if (relations & kRefPrerequisite) {
        // Prerequisites are triples from index 7: kind, then ID; i + 1 < size guarantees the ID
        // field exists.
        for (std::size_t i = 7; i + 1 < r.Stris.size(); i += 3) {
          if (r.Stris[i] == prereqKind && r.Stris[i + 1] == id) {
            found |= kRefPrerequisite;
            break;
          }
        }
      }
      if (relations & (kRefEnables | kRefReplaces)) {
        for (std::size_t i = 0; i + 1 < r.Refs.size(); i += 3) {
          // Refs are triples of family code text, enabled ID and replaced ID; e.g. " 3","X","Y"
          // with family 3 and ID "Y" sets only kRefReplaces.
          if (FamilyCodeText(r.Refs[i]) != f) continue;
          if ((relations & kRefEnables) && r.Refs[i + 1] == id) found |= kRefEnables;
          if ((relations & kRefReplaces) && i + 2 < r.Refs.size() && r.Refs[i + 2] == id) found |= kRefReplaces;
        }
      }
      // Unlike templates, Tag here holds the relations actually found.
      if (found != 0) add(12, slot, r, false, found);
    });
  }
  return out;
}

}  // namespace qlmw
