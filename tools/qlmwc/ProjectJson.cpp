/*
 * Converts a Project to and from an ordered JSON tree and compares two projects through that tree.
 * ProjectToJson walks the header, the mod options, the default systems, the warhead and terrain
 * tables and each family's listed items, turning every Windows-1252 text into UTF-8.
 * ProjectFromJson reads the same shape back through Reader, which checks each member's presence,
 * type and numeric range and stops at the first problem with a message naming its place. Parm and
 * text keys come from NamesFor in both directions, so a key written by one is found by the other.
 * CompareProjects serialises both projects and compares the JSON, and AddStandardChassis restores
 * the unlisted chassis that the JSON form does not carry.
 */
#include "ProjectJson.h"

#include <map>
#include <set>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/ItemOps.h"
#include "model/WarheadTerrain.h"

namespace qlmw {
namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// Project texts are held as Windows-1252 bytes and JSON strings are UTF-8, so every text crosses
// through these two helpers; Bytes expects a JSON string, so its callers check is_string first.
std::string Utf8(const std::string& text) { return Cp1252ToUtf8(text); }
std::string Bytes(const json& text) { return Utf8ToCp1252(text.get<std::string>()); }

// The JSON name of a family: its list title in lower case without blanks
// ("weapons", "researchtopics"), as the command line names families.
std::string FamilyKey(int family) {
  std::string key;
  // Example: a list title "Research Topics" gives "researchtopics"; blanks are dropped, only ASCII
  // A to Z are lowered, and every other byte passes unchanged.
  for (char c : GetFamilyInfo(family)->listTitle) {
    if (c == ' ') continue;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return key;
}

// Field names by index: the field table's name, made unique within the
// family ("name 2" for a repeated name), "parm N" / "text N" where the table
// has none.
struct FieldNames {
  std::vector<std::string> parms;  // by index
  std::vector<std::string> stris;
};

// Index 0 of both vectors keeps an empty name and is never written, because record fields start at
// index 1.
FieldNames NamesFor(int family, int parmCount, int striCount) {
  FieldNames n;
  std::set<std::string> used;
  // Returns the name itself the first time and then tries " 2", " 3" and so on, skipping any name
  // already taken, even one the table gives outright. Example: fields 4 and 9 both named "Range"
  // give "Range" and "Range 2"; if field 6 is literally "Range 2", field 9 becomes "Range 3".
  auto unique = [&used](std::string name) {
    std::string candidate = name;
    for (int i = 2; used.count(candidate); ++i) candidate = name + " " + std::to_string(i);
    used.insert(candidate);
    return candidate;
  };
  n.parms.resize(static_cast<std::size_t>(parmCount));
  // Names are handed out in index order, so the name an index gets depends only on the table and
  // the indexes before it, never on how many fields follow; the reader relies on this.
  for (int i = 1; i < parmCount; ++i) {
    const FieldInfo* f = FindParmField(family, i);
    n.parms[static_cast<std::size_t>(i)] = unique(f ? std::string(f->name) : "parm " + std::to_string(i));
  }
  n.stris.resize(static_cast<std::size_t>(striCount));
  for (int i = 1; i < striCount; ++i) {
    const FieldInfo* f = FindStriField(family, i);
    n.stris[static_cast<std::size_t>(i)] = unique(f ? std::string(f->name) : "text " + std::to_string(i));
  }
  return n;
}

// The index of each name NamesFor would give, for the largest record the
// JSON can hold.
std::map<std::string, int> IndexOfNames(const std::vector<std::string>& names) {
  // Reverse lookup from name to index; index 0's empty name is left out, and since NamesFor made
  // every name unique, no entry overwrites another.
  std::map<std::string, int> index;
  for (std::size_t i = 1; i < names.size(); ++i) index[names[i]] = static_cast<int>(i);
  return index;
}

// The parms and texts objects are named by NamesFor sized to this item, so an item with five parms
// writes keys for indexes 1 to 4 in index order, zero values included.
ojson ItemJson(const ItemRecord& item, int family) {
  ojson j;
  j["id"] = Utf8(item.ID);
  j["name"] = Utf8(item.Name);
  j["excluded"] = item.Excluded;
  j["autoEnable"] = item.AutoEnable;
  j["flags"] = item.Flags;
  FieldNames names = NamesFor(family, static_cast<int>(item.Parms.size()), static_cast<int>(item.Stris.size()));
  ojson parms = ojson::object();
  for (std::size_t i = 1; i < item.Parms.size(); ++i) parms[names.parms[i]] = item.Parms[i];
  j["parms"] = parms;
  ojson stris = ojson::object();
  for (std::size_t i = 1; i < item.Stris.size(); ++i) stris[names.stris[i]] = Utf8(item.Stris[i]);
  j["texts"] = stris;
  ojson refs = ojson::array();
  for (const std::string& r : item.Refs) refs.push_back(Utf8(r));
  j["refs"] = refs;
  return j;
}

// Reading: every problem names where it was met.
class Reader {
 public:
  explicit Reader(std::string* error) : error_(error) {}

  // Always returns false so callers can write "return Fail(...)"; with a null error pointer the
  // message is dropped. Each caller returns at once, so only the first problem reaches the user.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_) *error_ = where + ": " + what;
    return false;
  }

  // The result points into object and is null after the reason is recorded; where names the
  // enclosing place, giving for example "mod: has no \"flags\"".
  const json* Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) {
      Fail(where, "is not an object");
      return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(where, std::string("has no \"") + key + "\"");
      return nullptr;
    }
    return &*it;
  }

  template <typename T>
  bool Number(const json& object, const char* key, const std::string& where, T& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    return NumberValue(*v, where + "." + key, out);
  }

  // Only JSON integers pass, and each is checked against T's range before narrowing: for
  // std::int16_t, 40000 fails as out of range while -5 passes; for an unsigned 8-bit T, -5 fails
  // at the lower bound. A value such as 1.0 is refused as not a whole number.
  template <typename T>
  bool NumberValue(const json& v, const std::string& where, T& out) {
    if (!v.is_number_integer()) return Fail(where, "is not a whole number");
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return Fail(where, "is out of range");
      out = static_cast<T>(u);
      return true;
    }
    auto s = v.get<std::int64_t>();
    if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        s > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      return Fail(where, "is out of range");
    }
    out = static_cast<T>(s);
    return true;
  }

  // A missing or non-string member fails; otherwise the UTF-8 text is stored as Windows-1252
  // bytes.
  bool Text(const json& object, const char* key, const std::string& where, std::string& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    if (!v->is_string()) return Fail(where + "." + key, "is not a text");
    out = Bytes(*v);
    return true;
  }

  // A file name is kept as project text (Windows-1252) when that code page
  // holds its letters; else as the UTF-8 older qlmwc versions stored, which
  // the compile reads the same way.
  bool FileName(const json& object, const char* key, const std::string& where, std::string& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    if (!v->is_string()) return Fail(where + "." + key, "is not a text");
    const std::string utf8 = v->get<std::string>();
    out = Utf8ToCp1252Exactly(utf8).value_or(utf8);
    return true;
  }

  // item should arrive empty: parms and texts only grow the record and refs are appended. Keys
  // other than the ones read here are ignored.
  bool Item(const json& j, int family, const std::string& where, ItemRecord& item) {
    if (!Text(j, "id", where, item.ID) || !Text(j, "name", where, item.Name) ||
        !Number(j, "excluded", where, item.Excluded) || !Number(j, "autoEnable", where, item.AutoEnable) ||
        !Number(j, "flags", where, item.Flags)) {
      return false;
    }
    // The family comes from the caller's list, not from the JSON.
    item.Family = static_cast<std::uint8_t>(family);
    const json* parms = Member(j, "parms", where);
    const json* texts = Member(j, "texts", where);
    const json* refs = Member(j, "refs", where);
    if (!parms || !texts || !refs) return false;
    if (!parms->is_object() || !texts->is_object() || !refs->is_array()) {
      return Fail(where, "\"parms\" and \"texts\" must be objects, \"refs\" an array");
    }
    // Names do not depend on the record's size (a repeated name is numbered
    // in index order), so any generous size finds every name a dump wrote;
    // the record is as long as its highest field.
    FieldNames names = NamesFor(family, static_cast<int>(parms->size()) + 64, static_cast<int>(texts->size()) + 64);
    auto parmIndex = IndexOfNames(names.parms);
    auto striIndex = IndexOfNames(names.stris);
    for (const auto& [name, value] : parms->items()) {
      auto at = parmIndex.find(name);
      if (at == parmIndex.end()) return Fail(where + ".parms", "unknown field \"" + name + "\"");
      std::int32_t v = 0;
      if (!NumberValue(value, where + ".parms." + name, v)) return false;
      // Grows the record to reach this index, so its length is the highest field's index plus one
      // and the gaps stay zero. Example: a single parm at index 3 with value 7 leaves Parms as {0,
      // 0, 0, 7}. The order of keys in the object does not matter.
      if (item.Parms.size() <= static_cast<std::size_t>(at->second)) item.Parms.resize(static_cast<std::size_t>(at->second) + 1, 0);
      item.Parms[static_cast<std::size_t>(at->second)] = v;
    }
    for (const auto& [name, value] : texts->items()) {
      auto at = striIndex.find(name);
      if (at == striIndex.end()) return Fail(where + ".texts", "unknown field \"" + name + "\"");
      if (!value.is_string()) return Fail(where + ".texts." + name, "is not a text");
      if (item.Stris.size() <= static_cast<std::size_t>(at->second)) item.Stris.resize(static_cast<std::size_t>(at->second) + 1);
      item.Stris[static_cast<std::size_t>(at->second)] = Bytes(value);
    }
    // Refs keep their array order and duplicates are kept.
    for (const json& r : *refs) {
      if (!r.is_string()) return Fail(where + ".refs", "holds something other than texts");
      item.Refs.push_back(Bytes(r));
    }
    return true;
  }

 private:
  std::string* error_;
};

}  // namespace

// Writes every member ProjectFromJson requires, so the output reads back.
ojson ProjectToJson(const Project& project) {
  ojson j;
  j["format"] = kProjectJsonFormat;
  j["version"] = kProjectJsonVersion;
  j["standard"] = Utf8(project.StandardName);

  const WdgOptions& o = project.ModOptions;
  ojson mod;
  mod["internalName"] = Utf8(o.ModName);
  mod["fileName"] = StoredFileNameUtf8(o.FileName);
  mod["priority"] = o.Number;
  mod["flags"] = o.Flags;
  ojson coreqs = ojson::array();
  for (const WdgRef& r : o.Corequisites) {
    ojson c;
    c["fileName"] = StoredFileNameUtf8(r.FileName);
    c["internalName"] = Utf8(r.ModName);
    c["priority"] = r.Number;
    coreqs.push_back(c);
  }
  mod["corequisites"] = coreqs;
  ojson models = ojson::array();
  for (const std::string& m : o.ModelFiles) models.push_back(Utf8(m));
  mod["modelFiles"] = models;
  j["mod"] = mod;

  ojson defaults;
  defaults["sensor"] = Utf8(project.Data.DefaultSystems[kDefaultSensor]);
  defaults["ecm"] = Utf8(project.Data.DefaultSystems[kDefaultECM]);
  defaults["repair"] = Utf8(project.Data.DefaultSystems[kDefaultRepair]);
  j["defaultSystems"] = defaults;

  ojson warheads = ojson::array();
  // The warhead chart is stored from index 1 in rows and columns and index 0 is not written;
  // ProjectFromJson reads array element r-1 back into row r, while terrain rows and columns are
  // 0-based on both sides.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = project.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    ojson w;
    w["customised"] = row.Customised;
    ojson values = ojson::array();
    for (int c = 1; c <= kWarheadColumns; ++c) values.push_back(row.Values[static_cast<std::size_t>(c)]);
    w["values"] = values;
    warheads.push_back(w);
  }
  j["warheads"] = warheads;

  ojson terrain = ojson::array();
  for (const TerrainRow& row : project.Data.Terrain.Rows) {
    ojson t;
    t["customised"] = row.Customised;
    t["values"] = row.Values;
    terrain.push_back(t);
  }
  j["terrain"] = terrain;

  ojson families;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = project.Data.Table(f);
    ojson items = ojson::array();
    // Only listed items are written, in list position order; a slot that no list position reaches,
    // or a position whose slot lies outside 1..SlotCount, is left out, so unlisted items do not
    // survive a round trip.
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      int slot = t.IndexList[static_cast<std::size_t>(pos)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      items.push_back(ItemJson(t.Items[static_cast<std::size_t>(slot)], f));
    }
    // Every family gets a key, an empty array when it has no listed items.
    families[FamilyKey(f)] = items;
  }
  j["families"] = families;
  return j;
}

// Starts from a default Project so nothing of the old content remains; on the first problem it
// returns with project partly filled.
bool ProjectFromJson(const json& j, Project& project, std::string* error) {
  Reader in(error);
  project = Project{};
  std::string format;
  int version = 0;
  // A missing, non-text or wrong "format" all produce the same message.
  if (!in.Text(j, "format", "the file", format) || format != kProjectJsonFormat) {
    return in.Fail("the file", "is not a project in JSON form (\"format\": \"" + std::string(kProjectJsonFormat) + "\")");
  }
  if (!in.Number(j, "version", "the file", version)) return false;
  if (version != kProjectJsonVersion) return in.Fail("the file", "has version " + std::to_string(version) + ", not 1");
  if (!in.Text(j, "standard", "the file", project.StandardName)) return false;

  const json* mod = in.Member(j, "mod", "the file");
  if (!mod) return false;
  WdgOptions& o = project.ModOptions;
  if (!in.Text(*mod, "internalName", "mod", o.ModName) || !in.FileName(*mod, "fileName", "mod", o.FileName) ||
      !in.Number(*mod, "priority", "mod", o.Number) || !in.Number(*mod, "flags", "mod", o.Flags)) {
    return false;
  }
  const json* coreqs = in.Member(*mod, "corequisites", "mod");
  const json* models = in.Member(*mod, "modelFiles", "mod");
  if (!coreqs || !models) return false;
  if (!coreqs->is_array() || !models->is_array()) return in.Fail("mod", "corequisites and modelFiles must be arrays");
  // Each corequisite needs fileName, internalName and priority; any other keys are ignored.
  for (const json& c : *coreqs) {
    WdgRef r;
    if (!in.FileName(c, "fileName", "mod.corequisites", r.FileName) ||
        !in.Text(c, "internalName", "mod.corequisites", r.ModName) ||
        !in.Number(c, "priority", "mod.corequisites", r.Number)) {
      return false;
    }
    o.Corequisites.push_back(r);
  }
  for (const json& m : *models) {
    if (!m.is_string()) return in.Fail("mod.modelFiles", "holds something other than texts");
    o.ModelFiles.push_back(Bytes(m));
  }

  const json* defaults = in.Member(j, "defaultSystems", "the file");
  if (!defaults) return false;
  auto& ds = project.Data.DefaultSystems;
  if (!in.Text(*defaults, "sensor", "defaultSystems", ds[kDefaultSensor]) ||
      !in.Text(*defaults, "ecm", "defaultSystems", ds[kDefaultECM]) ||
      !in.Text(*defaults, "repair", "defaultSystems", ds[kDefaultRepair])) {
    return false;
  }

  const json* warheads = in.Member(j, "warheads", "the file");
  if (!warheads) return false;
  // Sizes are checked before any row is read, so the indexing below stays in bounds.
  if (!warheads->is_array() || warheads->size() != kWarheadRows) {
    return in.Fail("warheads", "must be " + std::to_string(kWarheadRows) + " rows");
  }
  for (int r = 1; r <= kWarheadRows; ++r) {
    const json& row = (*warheads)[static_cast<std::size_t>(r - 1)];
    WarheadRow& out = project.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    std::string where = "warheads row " + std::to_string(r);
    const json* custom = in.Member(row, "customised", where);
    const json* values = in.Member(row, "values", where);
    if (!custom || !values) return false;
    if (!custom->is_boolean()) return in.Fail(where, "\"customised\" must be true or false");
    if (!values->is_array() || values->size() != kWarheadColumns) {
      return in.Fail(where, "must hold " + std::to_string(kWarheadColumns) + " values");
    }
    out.Customised = custom->get<bool>();
    for (int c = 1; c <= kWarheadColumns; ++c) {
      // A bad value is reported with the row as its place, not the column.
      if (!in.NumberValue((*values)[static_cast<std::size_t>(c - 1)], where, out.Values[static_cast<std::size_t>(c)])) {
        return false;
      }
    }
  }

  const json* terrain = in.Member(j, "terrain", "the file");
  if (!terrain) return false;
  if (!terrain->is_array() || terrain->size() != kTerrainRows) {
    return in.Fail("terrain", "must be " + std::to_string(kTerrainRows) + " rows");
  }
  for (int r = 0; r < kTerrainRows; ++r) {
    const json& row = (*terrain)[static_cast<std::size_t>(r)];
    TerrainRow& out = project.Data.Terrain.Rows[static_cast<std::size_t>(r)];
    std::string where = "terrain row " + std::to_string(r);
    const json* custom = in.Member(row, "customised", where);
    const json* values = in.Member(row, "values", where);
    if (!custom || !values) return false;
    if (!custom->is_boolean()) return in.Fail(where, "\"customised\" must be true or false");
    if (!values->is_array() || values->size() != kTerrainColumns) {
      return in.Fail(where, "must hold " + std::to_string(kTerrainColumns) + " values");
    }
    out.Customised = custom->get<bool>();
    for (int c = 0; c < kTerrainColumns; ++c) {
      if (!in.NumberValue((*values)[static_cast<std::size_t>(c)], where, out.Values[static_cast<std::size_t>(c)])) {
        return false;
      }
    }
  }

  const json* families = in.Member(j, "families", "the file");
  if (!families) return false;
  if (!families->is_object()) return in.Fail("families", "is not an object");
  std::set<std::string> known;
  // Every key is checked against the known family keys before any family is read, so one unknown
  // key fails the whole file.
  for (int f = 1; f <= kFamilyCount; ++f) known.insert(FamilyKey(f));
  for (const auto& [key, value] : families->items()) {
    if (!known.count(key)) return in.Fail("families", "unknown family \"" + key + "\"");
  }
  for (int f = 1; f <= kFamilyCount; ++f) {
    const std::string key = FamilyKey(f);
    auto it = families->find(key);
    if (it == families->end()) continue;  // a family with no items may be left out
    if (!it->is_array()) return in.Fail(key, "is not a list of items");
    FamilyTable& t = project.Data.Table(f);
    // IDs must be unique within one family only; the comparison is on Windows-1252 bytes, so two
    // JSON spellings that convert to the same bytes count as a repeat.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < it->size(); ++i) {
      ItemRecord item;
      std::string where = key + " item " + std::to_string(i + 1);
      if (!in.Item((*it)[i], f, where, item)) return false;
      if (!ids.insert(item.ID).second) return in.Fail(where, "repeats the ID \"" + Utf8(item.ID) + "\"");
      // ListPos is 1-based and follows the array order; the new slot number is appended to
      // IndexList, so list position i+1 points at the item just added.
      item.ListPos = static_cast<std::int16_t>(i + 1);
      t.Items.push_back(std::move(item));
      t.IndexList.push_back(static_cast<std::int16_t>(t.SlotCount()));
    }
    // UsedSlots is set to the slot count once all of the family's items are in.
    t.UsedSlots = static_cast<std::int16_t>(t.SlotCount());
  }
  return true;
}

// Both sides go through ProjectToJson, so unlisted items are never compared and texts are compared
// as UTF-8. Entries come out in a fixed order: the standard, mod options, default systems, warhead
// rows, terrain rows, then families in family order.
std::vector<ProjectDifference> CompareProjects(const Project& left, const Project& right) {
  std::vector<ProjectDifference> out;
  const ojson a = ProjectToJson(left);
  const ojson b = ProjectToJson(right);
  // Strings are shown without JSON quotes and other values as their JSON dump; a missing side
  // gives "". Example: flags 3 against 5 gives left "3" and right "5".
  auto text = [](const ojson* v) { return v ? (v->is_string() ? v->get<std::string>() : v->dump()) : std::string(); };
  auto compareObjects = [&](const std::string& where, const ojson& x, const ojson& y, const std::string& prefix) {
    // Fields in the left's order, then those only the right has.
    for (const auto& [k, v] : x.items()) {
      auto other = y.find(k);
      const ojson* w = other == y.end() ? nullptr : &*other;
      // Nested values are compared whole, so one changed corequisite reports the entire
      // "corequisites" array on both sides.
      if (!w || *w != v) out.push_back({where, prefix + k, text(&v), text(w)});
    }
    for (const auto& [k, v] : y.items()) {
      if (!x.contains(k)) out.push_back({where, prefix + k, "", text(&v)});
    }
  };
  for (const char* key : {"standard"}) {
    if (a[key] != b[key]) out.push_back({"project", key, text(&a[key]), text(&b[key])});
  }
  compareObjects("mod options", a["mod"], b["mod"], "");
  compareObjects("default systems", a["defaultSystems"], b["defaultSystems"], "");
  for (const char* table : {"warheads", "terrain"}) {
    // Both tables have fixed sizes; the bound on both sizes only guards the indexing.
    for (std::size_t r = 0; r < a[table].size() && r < b[table].size(); ++r) {
      if (a[table][r] != b[table][r]) {
        // Warhead rows are named 1-based, as in ProjectFromJson's messages, and terrain rows
        // 0-based.
        std::size_t shown = std::string(table) == "warheads" ? r + 1 : r;
        compareObjects(std::string(table) + " row " + std::to_string(shown), a[table][r], b[table][r], "");
      }
    }
  }
  for (int f = 1; f <= kFamilyCount; ++f) {
    const std::string key = FamilyKey(f);
    const std::string title(GetFamilyInfo(f)->listTitle);
    const ojson& x = a["families"][key];
    const ojson& y = b["families"][key];
    std::map<std::string, const ojson*> rightById;
    std::vector<std::string> leftOrder, rightOrder;
    for (const ojson& item : y) {
      rightById[item["id"].get<std::string>()] = &item;
      rightOrder.push_back(item["id"].get<std::string>());
    }
    std::set<std::string> seen;
    for (const ojson& item : x) {
      const std::string id = item["id"].get<std::string>();
      leftOrder.push_back(id);
      seen.insert(id);
      auto it = rightById.find(id);
      if (it == rightById.end()) {
        // An item only on the left reads "listed" on the left side and "" on the right.
        out.push_back({title + " " + id, "item", "listed", ""});
        continue;
      }
      // Identical items add nothing; otherwise each differing part is its own entry, and parms and
      // texts are compared key by key.
      if (item == *it->second) continue;
      for (const char* part : {"name", "excluded", "autoEnable", "flags", "refs"}) {
        if (item[part] != (*it->second)[part]) {
          out.push_back({title + " " + id, part, text(&item[part]), text(&(*it->second)[part])});
        }
      }
      compareObjects(title + " " + id, item["parms"], (*it->second)["parms"], "");
      compareObjects(title + " " + id, item["texts"], (*it->second)["texts"], "");
    }
    for (const ojson& item : y) {
      const std::string id = item["id"].get<std::string>();
      if (!seen.count(id)) out.push_back({title + " " + id, "item", "", "listed"});
    }
    // The same items in another order: the list order is part of a project.
    std::vector<std::string> common, commonRight;
    for (const auto& id : leftOrder) {
      if (rightById.count(id)) common.push_back(id);
    }
    for (const auto& id : rightOrder) {
      if (seen.count(id)) commonRight.push_back(id);
    }
    if (common != commonRight) out.push_back({title, "list order", "", ""});
  }
  return out;
}

// Copies each standard chassis whose ID FindItem does not find above zero, with ListPos 0 and no
// IndexList entry, so it holds a slot without appearing in the list; chassis the project already
// has are left as they are.
void AddStandardChassis(const DataSet& standard, Project& project) {
  const int chassis = static_cast<int>(Family::Chassis);
  FamilyTable& t = project.Data.Table(chassis);
  const FamilyTable& from = standard.Table(chassis);
  for (int slot = 1; slot <= from.SlotCount(); ++slot) {
    const ItemRecord& r = from.Items[static_cast<std::size_t>(slot)];
    if (FindItem(chassis, project.Data, r.ID) > 0) continue;
    ItemRecord unlisted = r;
    unlisted.ListPos = 0;
    t.Items.push_back(std::move(unlisted));
  }
  // UsedSlots is set to the slot count after the appended chassis.
  t.UsedSlots = static_cast<std::int16_t>(t.SlotCount());
}

}  // namespace qlmw
