/*
 * Converts the line-based weapon and chassis files of the first program generation into project
 * items. Each reader walks its lines through the Lines cursor and builds a record by copying the
 * standard's item of the same ID, then overwriting the fields the file carries. It keeps the
 * record only when DiffersFromStandard finds a change; kept records go through ListItem into the
 * project's family table and set a load flag. A short or malformed item makes the whole read
 * return -1.
 */
#include "projectfiles/LegacyTextFiles.h"

#include <cmath>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/Vocabulary.h"
#include "projectfiles/LegacyIdLists.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {
namespace {

// Line-by-line cursor; running out of lines inside an item is an error.
class Lines {
 public:
  explicit Lines(const std::vector<std::string>& lines) : lines_(lines) {}
  bool AtEnd() const { return next_ >= lines_.size(); }
  bool ok() const { return ok_; }
  // A missing line gives "" and clears ok_ instead of stopping, so the readers keep going and test
  // ok() once per item.
  std::string Text() {
    if (AtEnd()) {
      ok_ = false;
      return {};
    }
    std::string t = Trim(lines_[next_++]);
    // IDs and file names never hold control line characters.
    if (t.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) ok_ = false;
    return t;
  }
  std::string Word() { return ToUpperAscii(Text()); }
  // Takes an integer, or a decimal that rounds into int32 range: for example "12.5" gives 13
  // through lround. Text that is neither, or a decimal of magnitude 2147483647 or more, gives 0
  // and clears ok_.
  std::int32_t Number() {
    std::string t = Text();
    std::int32_t v = 0;
    if (ParseInt32(t, v)) return v;
    double d = 0;
    if (ParseDouble(t, d) && std::fabs(d) < 2147483647.0) return static_cast<std::int32_t>(std::lround(d));
    ok_ = false;
    return 0;
  }

 private:
  // Held by reference, so the vector passed in must outlive the cursor.
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

void SetFlag(ItemRecord& r, std::uint32_t flag, bool on) {
  if (on) r.Flags |= flag; else r.Flags &= ~flag;
}

// Appends the item to the project's list: replacing the default of the same
// ID or after the last slot.
void ListItem(Project& p, int family, ItemRecord item) {
  FamilyTable& t = p.Data.Table(family);
  // An ID already listed (pos > 0) keeps its list position and has its slot overwritten. Otherwise
  // the slot FindSlot gives is reused, or a new slot is appended, and that slot goes to the end of
  // IndexList. UsedSlots only ever grows.
  int slot = FindSlot(family, p.Data, item.ID);
  int pos = FindListed(family, p.Data, item.ID);
  if (pos > 0) {
    slot = t.IndexList[static_cast<std::size_t>(pos)];
  } else {
    if (slot <= 0) {
      t.Items.emplace_back();
      slot = t.SlotCount();
    }
    t.IndexList.push_back(static_cast<std::int16_t>(slot));
    pos = t.ListCount();
  }
  item.ListPos = static_cast<std::int16_t>(pos);
  item.Family = static_cast<std::uint8_t>(family);
  t.Items[static_cast<std::size_t>(slot)] = std::move(item);
  if (t.UsedSlots < slot) t.UsedSlots = static_cast<std::int16_t>(slot);
}

// A standard without the ID (known false) makes every item count as customised. Otherwise the
// flags, Parms 1..parms and Stris 1..stris are compared, with the strings compared ignoring case.
bool DiffersFromStandard(const ItemRecord& item, const ItemRecord& std, int parms, int stris, bool known) {
  if (!known) return true;
  if (item.Flags != std.Flags) return true;
  for (int i = 1; i <= parms; ++i) {
    if (item.Parm(i) != std.Parm(i)) return true;
  }
  for (int i = 1; i <= stris; ++i) {
    if (!EqualsNoCase(item.Stri(i), std.Stri(i))) return true;
  }
  return false;
}

// Maps the five words to 1..5 in array order; any other word gives 0.
int FlightPath(const std::string& w) {
  static const char* const kWords[] = {"INDIRECT", "HOMING-DIRECT", "HOMING-INDIRECT", "ERRATIC-DIRECT", "SWEEP"};
  for (int i = 0; i < 5; ++i) {
    if (w == kWords[i]) return i + 1;
  }
  return 0;
}

// Any word not listed gives 1, so an unknown word still yields a value instead of failing the
// item.
int WarheadOf(const std::string& w) {
  if (w == "ANTI PERSONNEL") return 0;
  if (w == "ARTILLERY ROUND") return 2;
  if (w == "BUNKER BUSTER") return 3;
  if (w == "FLAMER") return 4;
  if (w == "ANTI AIRCRAFT") return 5;
  return 1;
}

}  // namespace

int ReadLegacyWeaponsText(const std::vector<std::string>& text, Project& target, const DataSet* standard) {
  Lines in(text);
  std::string first = in.Text();
  // Without one of the two version lines the file is format 100 and holds 79 items, at indices
  // 0..78.
  int format = 100;
  int count = 78;
  if (first == "Ver: 1.3.0" || first == "Ver: 1.1.0") {
    format = first == "Ver: 1.3.0" ? 130 : 110;
    count = in.Number();
    if (!in.ok() || count < 0) return -1;
  }
  // Formats without IDs take them from the fixed list, which bounds them.
  if (format != 130 && count >= static_cast<int>(kLegacyWeaponIds.size())) {
    count = static_cast<int>(kLegacyWeaponIds.size()) - 1;
  }
  int result = 0;
  // count is the last index, so count + 1 items are read. For example, "Ver: 1.1.0" with a count
  // of 90 is bounded to 78, which reads 79 items. Format 130 names each ID itself and is not
  // bounded.
  for (int i = 0; i <= count && !in.AtEnd(); ++i) {
    std::string id = format == 130 ? in.Text() : std::string(kLegacyWeaponIds[static_cast<std::size_t>(i)]);
    int slot = 0;
    ItemRecord std = standard ? GetItem(1, *standard, id, &slot) : NewRecord(1);
    ItemRecord w = std;
    w.ID = id;
    if (format == 130) w.Name = in.Text();
    const bool longForm = format == 130;
    for (int p : {2, 3, 6}) w.SetParm(p, in.Number());
    // Format 130 stores this value in Parm 7, the older formats in Parm 4.
    w.SetParm(longForm ? 7 : 4, in.Number());
    for (int p : {10, 11, 12, 13, 17, 18, 20, 21, 23, 24, 25, 27, 29, 28, 30, 31}) w.SetParm(p, in.Number());
    std::string move = in.Word();
    SetFlag(w, 0x800, move == "PARTIAL" || move == "YES");
    std::string cls = in.Word();
    SetFlag(w, 0x400, cls == "HEAT" || cls == "MISC");
    int sub = VocabIndex(WeaponSubclassGame(), in.Text(), true);
    w.SetParm(1, sub < 0 ? 0 : sub);
    w.SetParm(33, FlightPath(in.Word()));
    w.SetParm(22, WarheadOf(in.Word()));
    SetFlag(w, 0x1000, in.Number() != 0);
    w.SetParm(14, in.Number());
    // The file's value is stored negated in Parm 15.
    w.SetParm(15, -in.Number());
    w.SetParm(9, in.Number());
    SetFlag(w, 0x8000, in.Word() != "NO");
    // One number sets two flags: 0 gives only 0x2000, 1..50 give only 0x4000, and anything above
    // 50 or below 0 gives both.
    int air = in.Number();
    SetFlag(w, 0x2000, air == 0 || air > 50 || air < 0);
    SetFlag(w, 0x4000, air != 0);
    w.SetParm(19, in.Number());
    if (format >= 110) {
      SetFlag(w, 0x8, in.Word() != "NO");
      for (int s : {2, 1, 4, 8, 9}) w.SetStri(s, in.Text());
      if (w.ID == "PlasmiteFlamer" && w.Stri(8) == "FlmThrow.wav") w.SetStri(8, "PlasFlm.wav");
      // An empty Stri 8 or 9 takes the standard's string instead.
      if (w.Stri(8).empty()) w.SetStri(8, std.Stri(8));
      if (w.Stri(9).empty()) w.SetStri(9, std.Stri(9));
    }
    if (format == 130) {
      // Two lines of the format-130 layout carry nothing this reader keeps.
      in.Text();
      in.Text();
      w.Flags = (w.Flags & ~kFlagTechMask) | ParseTechLevel(in.Text());
      SetFlag(w, 0x200, in.Word() != "NO");
      for (int p : {26, 32, 8}) w.SetParm(p, in.Number());
      SetFlag(w, 0x100, in.Word() == "YES");
      w.SetParm(34, in.Number());
      for (int s : {3, 5, 6, 7, 10}) w.SetStri(s, in.Text());
    }
    if (!in.ok() || w.ID.empty()) {
      LogLine("{\\cf12 Error}: weapon " + std::to_string(i) + " is incomplete");
      return -1;
    }
    if (DiffersFromStandard(w, std, 34, 10, slot > 0)) {
      ListItem(target, 1, std::move(w));
      target.LoadFlags |= loadflag::kWeapons;
      result |= kResultCustomised;
    }
  }
  return result;
}

int ReadLegacyChassisText(const std::vector<std::string>& text, Project& target, const DataSet* standard) {
  Lines in(text);
  int result = 0;
  for (std::string_view id : kLegacyChassisIds) {
    if (in.AtEnd()) break;
    int slot = 0;
    ItemRecord std = standard ? GetItem(8, *standard, id, &slot) : NewRecord(8);
    ItemRecord c = std;
    c.ID = std::string(id);
    std::string size = ToLowerAscii(in.Text());
    c.SetParm(1, size == "super heavy" ? 3 : size == "heavy" ? 2 : size == "medium" ? 1 : 0);
    for (int p : {2, 6, 7, 8, 9, 10}) c.SetParm(p, in.Number());
    if (!in.ok()) {
      LogLine("{\\cf12 Error}: chassis " + LogValue(c.ID) + " is incomplete");
      return -1;
    }
    // Up to 10 Parms and 2 Stris are compared, although the text sets only Parms 1, 2 and 6..10.
    if (DiffersFromStandard(c, std, 10, 2, slot > 0)) {
      ListItem(target, 8, std::move(c));
      target.LoadFlags |= loadflag::kChassis;
      result |= kResultCustomised;
    }
  }
  return result;
}

}  // namespace qlmw
