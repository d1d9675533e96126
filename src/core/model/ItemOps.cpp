/*
 * Each family table pairs Items, where slot 0 is never data, with IndexList, whose entries from 1
 * name the slots of the listed items in their list order. Slots 1..D mirror the standard's D
 * defaults, and items added by the project follow them. Lookups go through CircularFind, and
 * AddToProject, RemoveFromProject, ChangeID and RebaseProject keep each IndexList entry and the
 * record's ListPos in step when slots are moved, appended or deleted. MarkChanged and NewProject
 * stamp changes and raise the process-wide change counter.
 */
#include "model/ItemOps.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Interfaces.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/Rounding.h"

namespace qlmw {
namespace {

// Slot and position numbers are 16-bit in records and files.
constexpr int kMaxSlots = 32767;

// Both an empty ID and "0" mean no item.
bool IsNullId(std::string_view id) { return id.empty() || id == "0"; }

// Circular search over slots 1..n starting with slot `hint` (no hint when the
// hint is 0, negative or beyond n).  In free-slot mode an empty ID matches
// too.  Returns the slot (excluded or not) and leaves it in the hint, or 0.
int CircularFind(const std::vector<ItemRecord>& items, int n, std::string_view id, int& hint,
                 bool freeSlotMode) {
  // n is clamped to the last real slot. An empty Items vector gives -1, so the loop never runs.
  n = std::min(n, static_cast<int>(items.size()) - 1);
  // j starts one before the hint so that the first ++j tests the hint slot itself. With hint 3 and
  // n 5 the order is 3, 4, 5, 1, 2.
  int j = (hint <= 0 || hint > n) ? 0 : hint - 1;
  for (int k = 0; k < n; ++k) {
    ++j;
    if (j > n) j = 1;
    const std::string& slotId = items[static_cast<std::size_t>(j)].ID;
    // In free-slot mode whichever comes first in search order wins, an empty slot or one with the
    // ID.
    if ((freeSlotMode && slotId.empty()) || slotId == id) {
      hint = j;
      return j;
    }
  }
  // A miss clears the hint so that the next search starts at slot 1.
  hint = 0;
  return 0;
}

ItemRecord& SlotRef(FamilyTable& t, int slot) { return t.Items[static_cast<std::size_t>(slot)]; }
const ItemRecord& SlotRef(const FamilyTable& t, int slot) { return t.Items[static_cast<std::size_t>(slot)]; }
std::int16_t& Entry(FamilyTable& t, int position) { return t.IndexList[static_cast<std::size_t>(position)]; }

// Deletes slot s, moving later slots down; list entries above s follow.
void DeleteSlot(FamilyTable& t, int s) {
  // Erasing shifts every later record down by one. Entries equal to s are not changed, so the
  // caller must drop or repoint them.
  t.Items.erase(t.Items.begin() + s);
  // The loop starts at 1 because entry 0 is unused.
  for (std::size_t p = 1; p < t.IndexList.size(); ++p) {
    if (t.IndexList[p] > s) --t.IndexList[p];
  }
}

// Appends an empty slot and returns its number, or 0 when the table is full.
int AppendSlot(FamilyTable& t, int family) {
  // Slot numbers must fit the 16-bit fields.
  if (t.SlotCount() >= kMaxSlots) return 0;
  t.Items.push_back(NewRecord(family));
  // The new slot is the last one, so its number is the new count.
  return t.SlotCount();
}

// Listed slot at a position, or 0 when the position or its entry is invalid.
int ListedSlot(const FamilyTable& t, int position) {
  if (position < 1 || position > t.ListCount()) return 0;
  const int s = t.IndexList[static_cast<std::size_t>(position)];
  // An entry naming slot 0 or a slot past the end counts as broken and gives 0.
  return (s >= 1 && s <= t.SlotCount()) ? s : 0;
}

}  // namespace

ItemRecord NewRecord(int family) {
  ItemRecord r;
  const FamilyInfo* info = GetFamilyInfo(family);
  // Each array is sized once: loading a standard makes thousands of these.
  r.Parms.assign(info ? static_cast<std::size_t>(info->parmsMax) + 1 : 1, 0);
  r.Stris.assign(info ? static_cast<std::size_t>(info->strisMax) + 1 : 1, std::string());
  r.Refs.assign(1, std::string());
  if (info) r.Family = static_cast<std::uint8_t>(family);
  return r;
}

int FindItem(int family, const DataSet& data, std::string_view id, int& hint) {
  // The hint is cleared here too, so a caller reusing it restarts from slot 1.
  if (IsNullId(id) || !IsValidFamily(family)) {
    hint = 0;
    return -1;
  }
  const FamilyTable& t = data.Table(family);
  // The negative hint only picks the mode. CircularFind treats it as no hint and searches from
  // slot 1.
  const bool freeSlotMode = hint < 0;
  const int slot = CircularFind(t.Items, t.SlotCount(), id, hint, freeSlotMode);
  if (slot == 0) return 0;
  // An excluded item with this ID answers 0, but the hint still holds its slot. An empty slot
  // found in free-slot mode is returned even if excluded.
  return SlotRef(t, slot).IsExcluded() && SlotRef(t, slot).ID == id ? 0 : slot;
}

int FindItem(int family, const DataSet& data, std::string_view id) {
  int hint = 0;
  return FindItem(family, data, id, hint);
}

// Unlike FindItem, the Excluded byte is ignored, so this also finds unlisted or excluded records.
int FindSlot(int family, const DataSet& data, std::string_view id) {
  if (IsNullId(id) || !IsValidFamily(family)) return 0;
  const FamilyTable& t = data.Table(family);
  int hint = 0;
  return CircularFind(t.Items, t.SlotCount(), id, hint, false);
}

int FindListed(int family, const DataSet& data, std::string_view id) {
  if (!IsValidFamily(family)) return -1;
  const FamilyTable& t = data.Table(family);
  for (int p = 1; p <= t.ListCount(); ++p) {
    const int s = ListedSlot(t, p);
    if (s != 0 && SlotRef(t, s).ID == id) return p;
  }
  return 0;
}

ItemRecord GetItem(int family, const DataSet& data, std::string_view id, int* slot) {
  const int s = FindItem(family, data, id);
  // Excluded and absent items both report slot 0.
  if (slot != nullptr) *slot = s > 0 ? s : 0;
  if (s <= 0) return NewRecord(family);
  return SlotRef(data.Table(family), s);
}

int DefaultCount(const DataSet& defaults, int family) {
  if (!IsValidFamily(family)) return 0;
  return defaults.Table(family).SlotCount();
}

ItemRecord DefaultOfSlot(const Project& project, const DataSet& defaults, int family, int slot) {
  if (!IsValidFamily(family) || slot <= 0) return NewRecord(family);
  const int d = DefaultCount(defaults, family);
  // Slots up to D take the standard's record. Past D an added item is its own default.
  if (slot <= d) return SlotRef(defaults.Table(family), slot);
  const FamilyTable& t = project.Data.Table(family);
  if (slot <= t.SlotCount()) return SlotRef(t, slot);
  return NewRecord(family);
}

ItemRecord DefaultOfPosition(const Project& project, const DataSet& defaults, int family, int position) {
  if (!IsValidFamily(family)) return NewRecord(family);
  const int s = ListedSlot(project.Data.Table(family), position);
  if (s == 0) return NewRecord(family);
  return DefaultOfSlot(project, defaults, family, s);
}

int AddToProject(Project& project, const DataSet& /*defaults*/, int family, const DataSet& source,
                 std::string_view id, AddMode mode, std::vector<GateFinding>* findings) {
  if (findings) findings->clear();
  if (!IsValidFamily(family)) return -1;
  // FindItem skips excluded items, so an excluded source item cannot be added.
  const int src = FindItem(family, source, id);
  if (src <= 0) return -1;
  // Copy before touching the project: the source may be the project itself.
  ItemRecord rec = SlotRef(source.Table(family), src);
  rec.Family = static_cast<std::uint8_t>(family);
  FamilyTable& t = project.Data.Table(family);

  std::string newId = rec.ID;
  // Only listed items count as clashes. An unlisted slot with the same ID is reused further down.
  const int listed = FindListed(family, project.Data, newId);
  if (listed > 0 && mode == AddMode::Keep) return listed;
  if (listed > 0 && mode == AddMode::Duplicate) {
    // The first free suffix wins: with "tank" and "tank-2" listed, the copy becomes "tank-3".
    for (int n = 2;; ++n) {
      newId = rec.ID + "-" + std::to_string(n);
      if (FindListed(family, project.Data, newId) == 0) break;
    }
  }
  rec.ID = newId;
  // What the project takes it must be able to save: values past what the
  // file holds are clamped, and an item that cannot be is not taken.
  std::vector<GateFinding> found = ClampStoredValues(rec);
  // The refusal is read before `found` is moved into the caller's vector.
  const bool refused = AnyRefused(found);
  if (findings) {
    *findings = std::move(found);
  } else {
    // A caller that does not tell the user itself leaves it to the log.
    for (const GateFinding& f : found) LogLine("{\\cf12 Warning: " + LogValue(DescribeClamp(f)) + "}");
  }
  if (refused) return kAddRefused;
  // Replace keeps the position and overwrites the listed slot. FindListed only returns positions
  // whose entry names a valid slot.
  if (listed > 0 && mode == AddMode::Replace) {
    rec.ListPos = static_cast<std::int16_t>(listed);
    SlotRef(t, ListedSlot(t, listed)) = std::move(rec);
    return listed;
  }

  const int position = t.ListCount() + 1;
  // Positions are 16-bit as well.
  if (position > kMaxSlots) return -1;
  // An unlisted slot with the same ID, such as an untouched default at a slot up to D, is reused,
  // so an added default lands in its own standard slot.
  int slot = FindSlot(family, project.Data, newId);
  if (slot == 0) slot = AppendSlot(t, family);
  if (slot == 0) return -1;
  rec.ListPos = static_cast<std::int16_t>(position);
  SlotRef(t, slot) = std::move(rec);
  // The entry points at the slot, and the record's ListPos is set to match.
  t.IndexList.push_back(static_cast<std::int16_t>(slot));
  return position;
}

int RemoveFromProject(Project& project, const DataSet& defaults, int family, int position) {
  if (!IsValidFamily(family)) return -1;
  FamilyTable& t = project.Data.Table(family);
  if (position < 1 || position > t.ListCount()) return -1;
  const int s = ListedSlot(t, position);
  const int d = DefaultCount(defaults, family);
  // An added item's slot is deleted, which shifts later slots down. A default slot gets the
  // standard's record back. A broken entry (slot 0) only loses its list entry.
  if (s > d) {
    DeleteSlot(t, s);
  } else if (s >= 1) {
    SlotRef(t, s) = SlotRef(defaults.Table(family), s);
  }
  // The entry is erased after DeleteSlot because DeleteSlot leaves entries equal to the deleted
  // slot alone.
  t.IndexList.erase(t.IndexList.begin() + position);
  // Every later item moved up one position, so its ListPos is renumbered.
  for (int p = position; p <= t.ListCount(); ++p) {
    const int moved = ListedSlot(t, p);
    if (moved != 0) SlotRef(t, moved).ListPos = static_cast<std::int16_t>(p);
  }
  return 0;
}

int ChangeID(Project& project, const DataSet& defaults, int family, int position, std::string_view newID) {
  if (!IsValidFamily(family)) return -1;
  FamilyTable& t = project.Data.Table(family);
  const int s = ListedSlot(t, position);
  if (s == 0) return -1;
  // A null ID changes nothing and answers 0, the same as a clash.
  if (IsNullId(newID)) return 0;
  if (SlotRef(t, s).ID == newID) return s;
  if (FindListed(family, project.Data, newID) > 0) return 0;

  // No listed item has the new ID, so any slot holding it is unlisted.
  int target = FindSlot(family, project.Data, newID);
  const int d = DefaultCount(defaults, family);
  // A default slot must keep the standard's record. The renamed customisation moves to an unlisted
  // slot with the new ID, or to a new slot, and the default is restored from the standard.
  if (s <= d) {
    if (target == 0) target = AppendSlot(t, family);
    if (target == 0) return 0;
    // The record is copied before slot s is overwritten by its default.
    ItemRecord rec = SlotRef(t, s);
    rec.ID = std::string(newID);
    SlotRef(t, target) = std::move(rec);
    SlotRef(t, s) = SlotRef(defaults.Table(family), s);
    Entry(t, position) = static_cast<std::int16_t>(target);
    return target;
  }
  if (target != 0) {
    ItemRecord rec = SlotRef(t, s);
    rec.ID = std::string(newID);
    SlotRef(t, target) = std::move(rec);
    DeleteSlot(t, s);
    // Deleting s shifts later slots down: with s = 12 and target = 15 the record now sits in slot
    // 14. DeleteSlot left this entry, which equals s, for the next line to repoint.
    if (target > s) --target;
    Entry(t, position) = static_cast<std::int16_t>(target);
    return target;
  }
  // An added item with no unlisted namesake is simply renamed in place.
  SlotRef(t, s).ID = std::string(newID);
  return s;
}

std::string ResetFamilyQuestion(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  if (info == nullptr) return {};
  return "Delete all customized " + std::string(info->deleteAllName) +
         " items?  (Other data in this project will remain intact)";
}

bool ReplaceFamily(Project& project, const DataSet& defaults, int family) {
  if (!IsValidFamily(family)) return false;
  // The standard's whole table, slots and list together, replaces the project's.
  project.Data.Table(family) = defaults.Table(family);
  return true;
}

void RebaseProject(Project& project, const DataSet& newDefaults, const ProgressFn& progress) {
  int total = 0;
  // The total is the number of list entries over all families and is used only for the progress
  // percentage.
  for (int f = 1; f <= kFamilyCount; ++f) total += project.Data.Table(f).ListCount();
  int done = 0;
  int lastPercent = -1;

  for (int f = 1; f <= kFamilyCount; ++f) {
    // The old table is moved out, so its records are taken by move below rather than copied.
    FamilyTable old = std::move(project.Data.Table(f));
    const FamilyTable& std_ = newDefaults.Table(f);
    const int d = std_.SlotCount();
    const int k = old.ListCount();

    FamilyTable fresh;
    // UsedSlots is carried over unchanged.
    fresh.UsedSlots = old.UsedSlots;
    fresh.Items.reserve(static_cast<std::size_t>(d + k + 1));
    // The new table starts as the new standard's slots. Standard items that no listed item matches
    // stay as plain defaults and get no list entry.
    fresh.Items.assign(std_.Items.begin(), std_.Items.end());
    if (fresh.Items.empty()) fresh.Items.emplace_back();  // slot 0 is never data
    fresh.IndexList.reserve(static_cast<std::size_t>(k + 1));
    // Each default slot may be claimed once, so a second listed item with the same ID gets a new
    // slot instead of overwriting the first.
    std::vector<bool> taken(static_cast<std::size_t>(d + 1), false);
    // One hint serves every position, so a list in the standard's order finds each match at the
    // first slot tested.
    int hint = 0;

    for (int p = 1; p <= k; ++p) {
      if (progress && total > 0) {
        // The percentage is taken before `done` is counted, so the first report is 0%. A text is
        // sent only when the whole percent changes.
        const int percent = done * 100 / total;
        if (percent != lastPercent) {
          lastPercent = percent;
          progress("Reviewing the data (" + std::to_string(percent) + "%)...");
        }
      }
      ++done;
      const int s = ListedSlot(old, p);
      if (s == 0) continue;  // a broken list entry has nothing to carry over
      ItemRecord rec = std::move(SlotRef(old, s));
      const int position = fresh.ListCount() + 1;
      // The search covers only the standard's slots 1..d, not slots appended for earlier items.
      int target = IsNullId(rec.ID) ? 0 : CircularFind(fresh.Items, d, rec.ID, hint, false);
      if (target != 0 && taken[static_cast<std::size_t>(target)]) target = 0;
      if (target != 0) {
        taken[static_cast<std::size_t>(target)] = true;
      } else {
        // A full table drops the item with no report.
        if (fresh.SlotCount() >= kMaxSlots) continue;
        fresh.Items.emplace_back();
        target = fresh.SlotCount();
      }
      rec.ListPos = static_cast<std::int16_t>(position);
      SlotRef(fresh, target) = std::move(rec);
      fresh.IndexList.push_back(static_cast<std::int16_t>(target));
    }
    project.Data.Table(f) = std::move(fresh);
  }

  // Tables the user did not customise follow the new standard; the chart's
  // column labels are the standard's names of its targets.  The default
  // systems stay: standards do not supply any, so they are always the
  // project's own (read from its file or set by the user).
  for (int r = 1; r <= kWarheadRows; ++r) {
    auto& row = project.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    if (!row.Customised) row = newDefaults.Warheads.Rows[static_cast<std::size_t>(r)];
  }
  project.Data.Warheads.Columns = newDefaults.Warheads.Columns;
  for (int r = 0; r < kTerrainRows; ++r) {
    auto& row = project.Data.Terrain.Rows[static_cast<std::size_t>(r)];
    if (!row.Customised) row = newDefaults.Terrain.Rows[static_cast<std::size_t>(r)];
  }
  // The rebased project gets a counter value not handed out before.
  project.ChangeCounter = NextChangeCount();
}

std::uint64_t NextChangeCount() {
  // The first value handed out is 1, so a counter of 0 never matches one from here.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void MarkChanged(Project& project, int area, int kind, Clock& clock, AutosaveArm* autosave) {
  ChangeStamps& st = project.Stamps;
  // The reset stamps every area's minor and major times and the reset time with the same second,
  // and leaves the auto-save alone.
  if (area == 0 && kind == -1) {
    project.ChangeCounter = NextChangeCount();
    const int now = clock.SecondsSinceMidnight();
    st.ResetTime = now;
    st.Minor.fill(now);
    st.Major.fill(now);
    return;
  }
  // An invalid area or kind changes nothing, not even the counter.
  if ((kind != 1 && kind != 2) || area < 0 || area >= kChangeAreas) return;
  project.ChangeCounter = NextChangeCount();
  const int now = clock.SecondsSinceMidnight();
  const auto a = static_cast<std::size_t>(area);
  // Index 0 records the latest change in any area.
  st.Minor[0] = now;
  st.Minor[a] = now;
  if (kind == 2) {
    st.Major[0] = now;
    st.Major[a] = now;
  }
  if (autosave == nullptr) return;
  if (!autosave->IsRunning()) {
    autosave->Start(autosave->ConfiguredDelay());
  } else if (autosave->SecondsLeft() < 10.0) {
    autosave->SetSecondsLeft(10.0);
  }
}

std::string ItemName(const DataSet& data, int family, std::string_view id) {
  if (IsNullId(id) || !IsValidFamily(family)) return {};
  // For functions and messages the ID is returned as is, with no check that the item exists.
  if (family == static_cast<int>(Family::Functions) || family == static_cast<int>(Family::Messages)) {
    return std::string(id);
  }
  const int s = FindSlot(family, data, id);
  return s > 0 ? SlotRef(data.Table(family), s).Name : std::string();
}

std::string TechLevelText(std::uint32_t flags, TechForm form) {
  static constexpr std::string_view kLong[8] = {"Level All",       "Level One",       "Level Two",
                                                "Level One-Two",   "Level Three",     "Level One-Three",
                                                "Level Two-Three", "Level All"};
  static constexpr std::string_view kShort[8] = {"", "1", "2", "12", "3", "13", "23", "All"};
  // Masking keeps the index in 0..7. Long form shows both 0 and 7 as "Level All", while short form
  // shows 0 as "".
  const std::uint32_t bits = flags & kFlagTechMask;
  return std::string(form == TechForm::Long ? kLong[bits] : kShort[bits]);
}

std::uint32_t ParseTechLevel(std::string_view text) {
  // "All" beats the other words. "Level One-Three" gives 1 | 4 = 5, and the long text for 0,
  // "Level All", reads back as 7.
  if (text.find("All") != std::string_view::npos) return 7;
  std::uint32_t bits = 0;
  if (text.find("One") != std::string_view::npos) bits |= kFlagTechOne;
  if (text.find("Two") != std::string_view::npos) bits |= kFlagTechTwo;
  if (text.find("Three") != std::string_view::npos) bits |= kFlagTechThree;
  return bits;
}

double ProductionTime(const ItemRecord& item, double rate) {
  const int f = item.Family;
  if (!IsValidFamily(f) || f == static_cast<int>(Family::Functions) ||
      f == static_cast<int>(Family::Messages) || f == static_cast<int>(Family::Features) || !(rate > 0)) {
    return -1;
  }
  if (f == static_cast<int>(Family::Weapons)) {
    const double cost = item.Parm(2);
    const double points = item.Parm(3);
    if (cost < 0 || points < 0) return -1;
    // Cost 100 and build points 200 at rate 10 give 100 / 50 + 200 / 10 = 22.
    return cost / 50.0 + points / rate;
  }
  if (f == static_cast<int>(Family::Research)) {
    const double points = item.Parm(3);
    if (points < 0) return -1;
    // Half-way values go to the even number, like the game's own rounding.
    const double power = std::min(450.0, RoundHalfEven(points / 32.0));
    // 320 points give power 10, so 0.2 + 320 / rate. 16000 points give 500, which is capped at
    // 450.
    return power / 50.0 + points / rate;
  }
  return 0;
}

void NewProject(Project& project, const DataSet& defaults, std::string_view standardName, Clock& clock) {
  // Every field is reset before the standard and data are set, and the reset stamps then mark the
  // project unchanged as of now.
  project = Project{};
  project.StandardName = std::string(standardName);
  project.ModOptions = WdgOptions{};
  project.Data = defaults;
  MarkChanged(project, 0, -1, clock);
}

}  // namespace qlmw
