/*
 * Keeps a per-slot cache of case-folded IDs, names and text fields, plus a reverse map from each
 * named (family, ID) to the items that name it, and answers parsed queries against both. Rebuild
 * or BuildFamily fill the cache through Fill and the reverse map through IndexItem, and
 * UnindexItem undoes IndexItem using the Named list kept per slot. Update, UpdateFamily and Apply
 * keep these in step after edits. Find walks listed items in list order, then unlisted ones by
 * slot, or starts from the reverse map when a uses term is present. A family whose cache size no
 * longer matches its table is skipped until it is rebuilt.
 */
#include "search/SearchIndex.h"

#include <algorithm>
#include <charconv>

#include "compile/validation/ProjectRelations.h"
#include "model/Family.h"
#include "model/FieldInfo.h"

namespace qlmw {
namespace {

// Skips a leading '+' because std::from_chars does not accept it, and demands that the whole text
// parse, so "12abc", "" and "+" give false.
bool AsNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

// Contains yields false here; MatchText and MatchNumber handle it before calling this.
template <typename T>
bool Compare(const T& a, QueryOp op, const T& b) {
  switch (op) {
    case QueryOp::Equal:
      return a == b;
    case QueryOp::NotEqual:
      return a != b;
    case QueryOp::Less:
      return a < b;
    case QueryOp::LessEqual:
      return a <= b;
    case QueryOp::Greater:
      return a > b;
    case QueryOp::GreaterEqual:
      return a >= b;
    case QueryOp::Contains:
      return false;
  }
  return false;
}

// A folded text against a term: a part of it for ~, else as numbers when
// both read as numbers, else as texts.
bool MatchText(std::string_view folded, const QueryTerm& t) {
  // Numbers compare as numbers so that 1500 > 900 holds; as texts "1500" sorts before "900".
  // t.Value is already folded by the parser.
  if (t.Op == QueryOp::Contains) return folded.find(t.Value) != std::string_view::npos;
  double n = 0;
  if (t.IsNumber && AsNumber(folded, n)) return Compare(n, t.Op, t.Number);
  return Compare(folded, t.Op, std::string_view(t.Value));
}

// For ~ the decimal text of the value is searched, so 1500 matches ~50.
bool MatchNumber(std::int64_t value, const QueryTerm& t) {
  if (t.Op == QueryOp::Contains) return std::to_string(value).find(t.Value) != std::string::npos;
  return Compare(static_cast<double>(value), t.Op, t.Number);
}

// Orders hits by family, then listed before unlisted, then list position, slot and finally field
// name, the same order Find produces while walking lists.
bool HitBefore(const SearchHit& a, const SearchHit& b) {
  if (a.Family != b.Family) return a.Family < b.Family;
  if (a.Listed != b.Listed) return a.Listed;
  if (a.Position != b.Position) return a.Position < b.Position;
  if (a.Slot != b.Slot) return a.Slot < b.Slot;
  return a.Field < b.Field;
}

}  // namespace

// Any earlier data set is dropped; every index is built again from the new one.
void SearchIndex::Attach(const DataSet& data) {
  data_ = &data;
  Rebuild();
}

// Index 0 of each per-family vector stays unused so families 1..kFamilyCount index directly;
// without data the vectors stay empty of slots and every query finds nothing.
void SearchIndex::Rebuild() {
  entries_.assign(kFamilyCount + 1, {});
  names_.assign(kFamilyCount + 1, {});
  usedBy_.assign(kFamilyCount + 1, {});
  if (!data_) return;
  for (int f = 1; f <= kFamilyCount; ++f) BuildFamily(f);
}

void SearchIndex::UpdateFamily(int family) {
  if (!data_ || !IsValidFamily(family)) return;
  // Many items may name one item (every template its null sensor): clear
  // each list of naming items once, not once per item of the family.
  std::vector<const Named*> keys;
  for (const auto& named : names_[static_cast<std::size_t>(family)]) {
    for (const Named& n : named) keys.push_back(&n);
  }
  auto before = [](const Named* a, const Named* b) {
    return a->NamedFamily != b->NamedFamily ? a->NamedFamily < b->NamedFamily : a->LowerId < b->LowerId;
  };
  auto same = [](const Named* a, const Named* b) {
    return a->NamedFamily == b->NamedFamily && a->LowerId == b->LowerId;
  };
  // Sorting brings equal (family, lower ID) pairs together so std::unique can drop the repeats.
  std::sort(keys.begin(), keys.end(), before);
  keys.erase(std::unique(keys.begin(), keys.end(), same), keys.end());
  for (const Named* n : keys) {
    auto& map = usedBy_[static_cast<std::size_t>(n->NamedFamily)];
    auto it = map.find(n->LowerId);
    if (it == map.end()) continue;
    std::erase_if(it->second, [&](const Naming& x) { return x.Family == family; });
    if (it->second.empty()) map.erase(it);
  }
  // BuildFamily replaces this family's Named lists and re-adds its namings, so the removal above
  // must come first or namings would be doubled.
  BuildFamily(family);
}

// Only this slot is redone; a slot outside the table or a table whose slot count changed since the
// last build falls back to rebuilding the whole family.
void SearchIndex::Update(int family, int slot) {
  if (!data_ || !IsValidFamily(family)) return;
  const FamilyTable& table = data_->Table(family);
  auto& entries = entries_[static_cast<std::size_t>(family)];
  if (slot < 1 || slot > table.SlotCount() || static_cast<int>(entries.size()) != table.SlotCount() + 1) {
    UpdateFamily(family);
    return;
  }
  // Unindexing goes by the Named list recorded at the last IndexItem, so it must run before Fill
  // and IndexItem replace the slot's data.
  UnindexItem(family, slot);
  Fill(family, slot);
  IndexItem(family, slot);
}

// Field and item changes redo one slot, list changes one family, and a whole-project change
// everything.
void SearchIndex::Apply(const ProjectChange& change) {
  switch (change.Scope) {
    case ChangeScope::Field:
    case ChangeScope::Item:
      Update(change.Family, change.Slot);
      break;
    case ChangeScope::List:
      UpdateFamily(change.Family);
      break;
    case ChangeScope::Whole:
      Rebuild();
      break;
    // These scopes leave IDs, names, fields and lists alone, so nothing is redone.
    case ChangeScope::Table:
    case ChangeScope::DefaultSystems:
      break;
  }
}

// Entries and Named lists are resized to SlotCount()+1 with slot 0 unused.
void SearchIndex::BuildFamily(int family) {
  const FamilyTable& table = data_->Table(family);
  auto& entries = entries_[static_cast<std::size_t>(family)];
  auto& names = names_[static_cast<std::size_t>(family)];
  entries.assign(static_cast<std::size_t>(table.SlotCount()) + 1, {});
  names.assign(static_cast<std::size_t>(table.SlotCount()) + 1, {});
  // Walking positions from last to first lets the lowest position win when a slot is listed twice:
  // a slot at positions 7 and 2 ends with Position 2.
  for (int p = table.ListCount(); p >= 1; --p) {
    int slot = table.IndexList[static_cast<std::size_t>(p)];
    if (slot >= 1 && slot <= table.SlotCount()) entries[static_cast<std::size_t>(slot)].Position = p;
  }
  for (int slot = 1; slot <= table.SlotCount(); ++slot) {
    Fill(family, slot);
    IndexItem(family, slot);
  }
}

// The folded texts queries compare, made once per change instead of once
// per query.
void SearchIndex::Fill(int family, int slot) {
  const ItemRecord& item = data_->Table(family).Items[static_cast<std::size_t>(slot)];
  Entry& e = entries_[static_cast<std::size_t>(family)][static_cast<std::size_t>(slot)];
  e.LowerId = FoldCase(item.ID);
  e.LowerName = FoldCase(item.Name);
  // The text vector is sized by the highest text field index, not the field count: with indices 1,
  // 2 and 4 it holds 5 strings, [0] unused, and index 3 is filled too.
  int last = 0;
  for (const FieldInfo& f : StriFields(family)) last = std::max(last, f.index);
  e.LowerStris.assign(static_cast<std::size_t>(last) + 1, {});
  for (int i = 1; i <= last; ++i) e.LowerStris[static_cast<std::size_t>(i)] = FoldCase(item.Stri(i));
}

void SearchIndex::IndexItem(int family, int slot) {
  const ItemRecord& item = data_->Table(family).Items[static_cast<std::size_t>(slot)];
  // Free slots name nothing and add no Named entries, so UnindexItem later has nothing to undo for
  // them.
  if (item.ID.empty()) return;  // a free slot
  auto& named = names_[static_cast<std::size_t>(family)][static_cast<std::size_t>(slot)];
  for (const ItemRef& r : ProjectRelations::References(item)) {
    std::string lower = FoldCase(r.ID);
    // A reference through a record field reports that field; otherwise it reports the text field
    // it came from.
    const FieldRef where = r.Ref >= 0 ? FieldRef{FieldPart::Ref, r.Ref, 0} : FieldRef{FieldPart::Stri, r.Stri, 0};
    // FieldSet is false only when the reference comes neither from a text field nor from a record
    // field.
    Naming n{family, slot, r.ID, r.Field, where, r.Stri > 0 || r.Ref >= 0};
    // Keys are folded so a search matches any case; the exact ID kept in the Naming lets UsedBy
    // compare exactly.
    usedBy_[static_cast<std::size_t>(r.Family)][lower].push_back(std::move(n));
    named.push_back({r.Family, std::move(lower)});
  }
}

void SearchIndex::UnindexItem(int family, int slot) {
  auto& names = names_[static_cast<std::size_t>(family)];
  // A slot beyond the recorded lists (the table grew) has nothing indexed, so there is nothing to
  // remove.
  if (slot < 1 || slot >= static_cast<int>(names.size())) return;
  for (const Named& n : names[static_cast<std::size_t>(slot)]) {
    auto& map = usedBy_[static_cast<std::size_t>(n.NamedFamily)];
    auto it = map.find(n.LowerId);
    if (it == map.end()) continue;  // gone with an earlier reference to the same item
    std::erase_if(it->second, [&](const Naming& x) { return x.Family == family && x.Slot == slot; });
    if (it->second.empty()) map.erase(it);
  }
  names[static_cast<std::size_t>(slot)].clear();
}

// Listed follows from Position, which BuildFamily sets only for slots that appear in the list.
SearchHit SearchIndex::MakeHit(int family, int slot, const Matched& m) const {
  const ItemRecord& item = data_->Table(family).Items[static_cast<std::size_t>(slot)];
  SearchHit hit;
  hit.Family = family;
  hit.Slot = slot;
  hit.Position = entries_[static_cast<std::size_t>(family)][static_cast<std::size_t>(slot)].Position;
  hit.Listed = hit.Position > 0;
  hit.ID = item.ID;
  hit.Name = item.Name;
  hit.Field = std::string(m.Field);
  hit.Ref = m.Ref;
  hit.FieldSet = m.FieldSet;
  return hit;
}

// Fills m only while it is empty, so the first field or uses term that matches names the field of
// the hit.
bool SearchIndex::MatchTerm(const QueryTerm& t, int family, int slot, Matched& m) const {
  const Entry& e = entries_[static_cast<std::size_t>(family)][static_cast<std::size_t>(slot)];
  switch (t.Kind) {
    case TermKind::Family:
      return std::find(t.Families.begin(), t.Families.end(), family) != t.Families.end();
    case TermKind::Id:
      return MatchText(e.LowerId, t);
    case TermKind::Name:
      return MatchText(e.LowerName, t);
    case TermKind::IdOrName:
      // The bare-word term: the folded word as a part of either the ID or the name.
      return e.LowerId.find(t.Value) != std::string::npos || e.LowerName.find(t.Value) != std::string::npos;
    case TermKind::Listed:
      return (e.Position > 0) == t.Flag;
    case TermKind::Uses:
      for (int f = 1; f <= kFamilyCount; ++f) {
        // A uses term with a family prefix looks only in that family's reverse map; without one,
        // every family is tried.
        if (!t.Families.empty() && t.Families.front() != f) continue;
        const auto& map = usedBy_[static_cast<std::size_t>(f)];
        auto it = map.find(t.Value);
        if (it == map.end()) continue;
        for (const Naming& n : it->second) {
          if (n.Family != family || n.Slot != slot) continue;
          if (m.Field.empty()) m = {n.Field, n.Ref, n.FieldSet};
          return true;
        }
      }
      return false;
    // A field key can stand for fields of several families; only the targets of this item's family
    // are tried, in table order.
    case TermKind::Field: {
      const ItemRecord& item = data_->Table(family).Items[static_cast<std::size_t>(slot)];
      for (const FieldTarget& target : t.Fields) {
        if (target.Family != family) continue;
        bool match = false;
        switch (target.Ref.Part) {
          case FieldPart::Parm:
            match = MatchNumber(item.Parm(target.Ref.Index), t);
            break;
          case FieldPart::Flag:
            // A flag compares as 1 when its bit is set, else 0, which is how yes/no values are
            // parsed.
            match = MatchNumber((item.Flags & target.Ref.Mask) ? 1 : 0, t);
            break;
          case FieldPart::Stri: {
            auto i = static_cast<std::size_t>(target.Ref.Index);
            // A text field index past the cached vector compares as the empty string.
            match = MatchText(i < e.LowerStris.size() ? std::string_view(e.LowerStris[i]) : std::string_view(), t);
            break;
          }
          default:
            break;
        }
        if (!match) continue;
        if (m.Field.empty()) m = {target.Name, target.Ref, true};
        return true;
      }
      return false;
    }
  }
  return false;
}

// Stops at the first term that fails; the terms arrive already ordered by cost.
bool SearchIndex::Matches(const std::vector<const QueryTerm*>& terms, int family, int slot, Matched& m) const {
  for (const QueryTerm* t : terms) {
    if (!MatchTerm(*t, family, slot, m)) return false;
  }
  return true;
}

// A malformed query gives Ok false with the parser's error text and no hits.
SearchResult SearchIndex::Find(std::string_view query) const {
  QueryParse parse = ParseQuery(query);
  if (!parse.Ok) {
    SearchResult r;
    r.Ok = false;
    r.Error = parse.Error;
    return r;
  }
  return Find(parse.Query);
}

// Without data the result is Ok with no hits.
SearchResult SearchIndex::Find(const SearchQuery& q) const {
  SearchResult result;
  if (!data_) return result;
  // The families the query allows.
  std::array<bool, kFamilyCount + 1> allowed{};
  // Each family term narrows the allowed set, so two family terms naming different families leave
  // none.
  allowed.fill(true);
  allowed[0] = false;
  // Only the first uses term picks the candidates; it is still checked with the other terms by
  // Matches.
  const QueryTerm* uses = nullptr;
  for (const QueryTerm& t : q.Terms) {
    if (t.Kind == TermKind::Family) {
      for (int f = 1; f <= kFamilyCount; ++f) {
        if (std::find(t.Families.begin(), t.Families.end(), f) == t.Families.end())
          allowed[static_cast<std::size_t>(f)] = false;
      }
    } else if (t.Kind == TermKind::Uses && !uses) {
      uses = &t;
    }
  }
  // Cheap terms first, so most items are turned away early; field and uses
  // terms keep their order, the first that matches names the field.
  std::vector<const QueryTerm*> terms;
  for (const QueryTerm& t : q.Terms) terms.push_back(&t);
  // Family and listed tests are O(1); ID and name tests scan short folded strings; uses and field
  // terms may loop over maps or targets.
  auto cost = [](const QueryTerm* t) {
    switch (t->Kind) {
      case TermKind::Family:
      case TermKind::Listed:
        return 0;
      case TermKind::Id:
      case TermKind::Name:
      case TermKind::IdOrName:
        return 1;
      default:
        return 2;
    }
  };
  std::stable_sort(terms.begin(), terms.end(),
                   [&](const QueryTerm* a, const QueryTerm* b) { return cost(a) < cost(b); });
  // Free slots are never reported.
  auto consider = [&](int family, int slot) {
    if (data_->Table(family).Items[static_cast<std::size_t>(slot)].ID.empty()) return;
    Matched m;
    if (Matches(terms, family, slot, m)) result.Hits.push_back(MakeHit(family, slot, m));
  };

  if (uses) {
    // Only the items the reference index names can match: start from them.
    std::vector<std::pair<int, int>> candidates;
    for (int f = 1; f <= kFamilyCount; ++f) {
      if (!uses->Families.empty() && uses->Families.front() != f) continue;
      const auto& map = usedBy_[static_cast<std::size_t>(f)];
      auto it = map.find(uses->Value);
      if (it == map.end()) continue;
      for (const Naming& n : it->second) {
        if (allowed[static_cast<std::size_t>(n.Family)]) candidates.emplace_back(n.Family, n.Slot);
      }
    }
    // An item that names the ID more than once appears once per naming, so duplicates are removed
    // before matching.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (auto [family, slot] : candidates) {
      // The reverse map can still hold slots of a family whose table changed size since its last
      // build; those are skipped.
      if (Current(family, slot)) consider(family, slot);
    }
    // Candidates come in (family, slot) order, not list order, so the hits are sorted afterwards.
    std::sort(result.Hits.begin(), result.Hits.end(), HitBefore);
    return result;
  }

  for (int f = 1; f <= kFamilyCount; ++f) {
    if (!allowed[static_cast<std::size_t>(f)]) continue;
    const FamilyTable& table = data_->Table(f);
    const auto& entries = entries_[static_cast<std::size_t>(f)];
    if (static_cast<int>(entries.size()) != table.SlotCount() + 1) continue;  // not updated since a change
    // The Position check visits a slot listed twice only at its first position.
    for (int p = 1; p <= table.ListCount(); ++p) {
      int slot = table.IndexList[static_cast<std::size_t>(p)];
      if (slot >= 1 && slot <= table.SlotCount() && entries[static_cast<std::size_t>(slot)].Position == p) {
        consider(f, slot);
      }
    }
    // Unlisted slots follow the listed ones, in slot order, so no sort is needed on this path.
    for (int slot = 1; slot <= table.SlotCount(); ++slot) {
      if (entries[static_cast<std::size_t>(slot)].Position == 0) consider(f, slot);
    }
  }
  return result;
}

// An empty ID, an invalid family or no data returns no hits.
std::vector<SearchHit> SearchIndex::UsedBy(int family, std::string_view id) const {
  std::vector<SearchHit> hits;
  if (!data_ || !IsValidFamily(family) || id.empty()) return hits;
  const auto& map = usedBy_[static_cast<std::size_t>(family)];
  auto it = map.find(FoldCase(id));
  if (it == map.end()) return hits;
  for (const Naming& n : it->second) {
    // The map key is folded, so IDs differing only in case share it; the exact compare keeps only
    // the requested spelling.
    if (n.Id != id || !Current(n.Family, n.Slot)) continue;
    hits.push_back(MakeHit(n.Family, n.Slot, {n.Field, n.Ref, n.FieldSet}));
  }
  std::sort(hits.begin(), hits.end(), HitBefore);
  // Only hits equal in every member collapse; one item naming the ID from two fields stays as two
  // hits.
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  return hits;
}

// The size check mirrors the one in Find: after a table grows or shrinks, its slots stop counting
// until the family is rebuilt.
bool SearchIndex::Current(int family, int slot) const {
  const FamilyTable& table = data_->Table(family);
  return slot >= 1 && slot <= table.SlotCount() &&
         static_cast<int>(entries_[static_cast<std::size_t>(family)].size()) == table.SlotCount() + 1;
}

}  // namespace qlmw
