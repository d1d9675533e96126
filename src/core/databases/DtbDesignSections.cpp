// Database text (.dtb) section readers: chassis, propulsions and unit templates.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "databases/DtbLoader.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/ModelNames.h"
#include "databases/DtbSectionReaders.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

constexpr int kChassis = static_cast<int>(Family::Chassis);
constexpr int kPropulsions = static_cast<int>(Family::Propulsions);
constexpr int kTemplates = static_cast<int>(Family::Templates);

}  // namespace

// Only a New section empties the chassis family; other modes read into what is already loaded.
void ReadDtbBodys(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kChassis, true);
  ReadFamilyRecords(s, LayoutOf("Bodys"));
  LogFamilyCount(data, kChassis, "chassis available");
}

namespace {

// A chassis graphics triple of a propulsion as read.
struct ChassisGraphics {
  std::string chassis;
  std::string left;
  std::string right;
  // Line of the chassis value, carried into a pending note and so into the warning that may drop
  // the triple.
  std::size_t line = 0;
};

struct ParsedPropulsion {
  ParsedItem item;
  std::vector<ChassisGraphics> graphics;
};

// Parse reads one propulsion's layout values and its chassis graphics triples; Accept resolves
// each triple's chassis and files the record through keeper_.
class PropulsionRecords {
 public:
  using Record = ParsedPropulsion;

  explicit PropulsionRecords(DtbSection& s)
      : section_(s), layout_(LayoutOf("Props")), keeper_(s, kPropulsions, s.Mode, s.Lines) {}

  // The record, then chassis triples up to an empty chassis value (the
  // section end closes the list too, with a note).
  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    DtbFieldReader& f = r.Fields();
    DtbValueReader& values = r.Values();
    p.item.record = ReadLayoutRecord(section_, f, layout_, id, p.item.before, p.item.after);
    f.SetField("chassis graphics");
    while (!f.Failed()) {
      std::string chassis = f.Text();
      // The section ended where a chassis was due. At the section end with no bad number, that end
      // closes the list: a note is added and the truncation is taken back.
      if (f.Truncated()) {
        if (f.Finished() && !f.Bad()) {
          f.AddNote("its chassis graphics have no closing \"\" before the end of the section; kept");
          f.Untruncate();
        }
        break;
      }
      // A comma that ends a line closes no list: "" does.
      if (chassis.empty() && values.TrailingEmpty()) continue;
      if (chassis.empty()) break;
      // Whether each value opened its line, and where the chassis line begins, feed the
      // missing-closer check below.
      const bool chassisOpensLine = values.AtLineStart();
      const DtbValueReader::Mark lineStart = values.LineStart();
      ChassisGraphics g;
      g.line = values.LineNumber();
      g.left = f.Text();
      const bool leftOpensLine = values.AtLineStart();
      g.right = f.Text();
      const bool rightOpensLine = values.AtLineStart();
      // A line with more than a triple on it may be the next record: the
      // "" that closes this list is missing.
      if (chassisOpensLine && !leftOpensLine && !rightOpensLine && values.MoreOnLine() && r.StartsRecordAt(lineStart)) {
        f.AddNote("its chassis graphics have no closing \"\"; line " + std::to_string(g.line) + " (" + chassis +
                  ") is read as the next propulsion");
        // Back at that line's start, record reading takes the line as the next propulsion; this
        // triple is not stored, while the earlier ones stay.
        values.Seek(lineStart);
        return p;
      }
      if (f.Truncated()) break;
      g.chassis = std::move(chassis);
      p.graphics.push_back(std::move(g));
    }
    return p;
  }

  void Accept(RecordReading& r, Record&& p, const std::string& id) {
    ItemRecord& record = p.item.record;
    for (ChassisGraphics& g : p.graphics) {
      const ItemRecord* body = FindChassis(g.chassis);
      // A chassis not loaded yet may come later (a later section or
      // database): the triple waits for the end of the load.
      if (body == nullptr) NotePendingChassis(PendingChassis{id, g.chassis, section_.File, g.line});
      // AddGfxTriple returns the Stri index of the chassis slot, and left and right go in the next
      // two. An unknown chassis is stored as written, to be resolved when the outermost load
      // scope, if one is open, ends.
      const int at = AddGfxTriple(record, body != nullptr ? std::string_view(body->ID) : std::string_view(g.chassis));
      record.SetStri(at + 1, WithSegmentExtension(g.left));
      record.SetStri(at + 2, WithSegmentExtension(g.right));
    }
    keeper_.Keep(r, std::move(record), p.item.before, p.item.after, r.RecordLine());
  }

  bool MayStart(std::string_view) const { return true; }
  void Finish() { keeper_.Finish(); }

 private:
  // A triple names its chassis by ID, exact first, then in any letter case
  // (standards are written by hand); the triple keeps the chassis's own ID.
  const ItemRecord* FindChassis(const std::string& id) {
    const DataSet& data = section_.Target.Data;
    const FamilyTable& chassisTable = data.Table(kChassis);
    int slot = FindItem(kChassis, data, id, hint_);
    // The any-case map is consulted only after an exact miss, and never for an empty or "0" ID.
    if (slot <= 0 && !id.empty() && id != "0") {
      // Filled once, on first need, from the last slot down, so that of two IDs differing only in
      // case the lower slot wins; empty, "0" and excluded chassis are left out.
      if (chassisAnyCase_.empty()) {
        for (int at = chassisTable.SlotCount(); at >= 1; --at) {
          const ItemRecord& c = chassisTable.Items[static_cast<std::size_t>(at)];
          if (!c.ID.empty() && c.ID != "0" && !c.IsExcluded()) chassisAnyCase_[ToLowerAscii(c.ID)] = at;
        }
      }
      const auto it = chassisAnyCase_.find(ToLowerAscii(id));
      slot = it == chassisAnyCase_.end() ? 0 : it->second;
    }
    // Slots start at 1, so 0 or below means not found and gives nullptr.
    return slot > 0 ? &chassisTable.Items[static_cast<std::size_t>(slot)] : nullptr;
  }

  DtbSection& section_;
  const RecordLayout& layout_;
  FamilyKeeper keeper_;
  int hint_ = 0;  // exact look-ups tend to follow the chassis list
  std::unordered_map<std::string, int> chassisAnyCase_;
};

}  // namespace

void ReadDtbProps(DtbSection& s) {
  DataSet& data = s.Target.Data;
  // New also forgets the pending chassis notes, whose records it drops; Edit keeps them and adds
  // its own.
  if (s.IsNew()) {
    EmptyFamily(data, kPropulsions, false);
    ForgetPendingChassis();
  }
  PropulsionRecords reader(s);
  ReadRecords(s, reader);
  reader.Finish();
  LogLine("]");
}

namespace {

struct ParsedTemplate {
  int key = -1;  // a "Body=" ... value: the component whose default it sets
  std::string value;
  ParsedItem item;
};

// In Units records, an ID "key=ID" naming a template component sets that component's default for
// the records after it. Each ordinary record takes the current default for any slot it leaves
// empty. The defaults live in this reader, so they restart at each component's NullId with each
// section.
class TemplateRecords {
 public:
  using Record = ParsedTemplate;

  explicit TemplateRecords(DtbSection& s)
      : section_(s), layout_(LayoutOf("Units")), keeper_(s, kTemplates, s.Mode, s.Lines) {
    for (std::size_t k = 0; k < defaults_.size(); ++k) defaults_[k] = kTemplateComponents[k].NullId;
  }

  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    p.key = KeyOf(id, &p.value);
    // A default setter reads no values after its ID; an ID with "=" but an unknown key is read as
    // an ordinary record.
    if (p.key < 0) p.item.record = ReadLayoutRecord(section_, r.Fields(), layout_, id, p.item.before, p.item.after);
    return p;
  }

  void Accept(RecordReading& r, Record&& p, const std::string&) {
    if (p.key >= 0) {
      defaults_[static_cast<std::size_t>(p.key)] = std::move(p.value);
      return;
    }
    ItemRecord& record = p.item.record;
    // After a key line sets a component to X, a record leaving that slot empty gets X, and one
    // naming its own keeps it.
    for (std::size_t k = 0; k < defaults_.size(); ++k) {
      const int stri = kTemplateComponents[k].Stri;
      if (record.Stri(stri).empty()) record.SetStri(stri, defaults_[k]);
    }
    keeper_.Keep(r, std::move(record), p.item.before, p.item.after, r.RecordLine());
  }

  bool MayStart(std::string_view) const { return true; }
  void Finish() { keeper_.Finish(); }

 private:
  // The component a "key=ID" value sets the default of, -1 for none.
  static int KeyOf(const std::string& value, std::string* id) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) return -1;
    // Key and ID are trimmed and the key is compared in any case, so " key = X " sets X. Of two
    // matching entries the last wins, and *id is written only on a match.
    const std::string key = Trim(std::string_view(value).substr(0, eq));
    int found = -1;
    for (std::size_t k = 0; k < kTemplateComponents.size(); ++k) {
      if (EqualsNoCase(key, kTemplateComponents[k].Key)) found = static_cast<int>(k);
    }
    if (found >= 0) *id = Trim(std::string_view(value).substr(eq + 1));
    return found;
  }

  DtbSection& section_;
  const RecordLayout& layout_;
  FamilyKeeper keeper_;
  std::array<std::string, kTemplateComponents.size()> defaults_;
};

}  // namespace

void ReadDtbUnits(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTemplates, false);
  TemplateRecords reader(s);
  ReadRecords(s, reader);
  reader.Finish();
}

// Either a tag or a digit maps to a family, and the two differ in most rows: "6" and "{Wp}" both
// give 1. Rows run in family order, so without withStructures the loop stops at family 7; "7" or
// "{Sx}" then give 0, as does any unknown value.
int TurretKindFamily(std::string_view value, bool withStructures) {
  struct Kind {
    std::string_view tag;
    std::string_view digit;
    int family;
  };
  static constexpr std::array<Kind, 10> kKinds{{{"{NA}", "0", 0},
                                                {"{Wp}", "6", 1},
                                                {"{Sr}", "1", 2},
                                                {"{EC}", "2", 3},
                                                {"{Rp}", "4", 4},
                                                {"{Tk}", "3", 5},
                                                {"{Cr}", "5", 6},
                                                {"{Sx}", "7", 7},
                                                {"{By}", "8", 8},
                                                {"{Pr}", "9", 9}}};
  for (const Kind& k : kKinds) {
    if (k.family >= 7 && !withStructures) break;
    if (value == k.tag || value == k.digit) return k.family;
  }
  return 0;
}

// Either tag of a row gives the row number plus one, 1 to 6, which is the family TurretKindFamily
// gives for the short tag. Anything else, "{NA}" included, gives 0, and case must match.
int StructureTurretFamily(std::string_view tag) {
  static constexpr std::array<std::array<std::string_view, 2>, 6> kTags{{{"{Wp}", "{Wepn}"},
                                                                         {"{Sr}", "{Snsr}"},
                                                                         {"{EC}", "{ECMs}"},
                                                                         {"{Rp}", "{Repr}"},
                                                                         {"{Tk}", "{Trck}"},
                                                                         {"{Cr}", "{Cmdr}"}}};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    if (tag == kTags[i][0] || tag == kTags[i][1]) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace qlmw
