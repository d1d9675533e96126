/*
 * Holds one field table per database section and walks it in both directions. ReadLayoutFields
 * moves values from a DtbFieldReader into an ItemRecord, and WriteLayoutFields sends the same
 * fields of a record to a DtbRecordWriter in the same order. Each LayoutField gives a kind, a
 * Parms or Stris index or a Flags bit, and the range of section versions that carry it. Both walks
 * skip any field outside that range. Kind tags are turned into family codes by TurretKindFamily
 * and StructureTurretFamily, and back into tags by FamilyKindTag.
 */
#include "databases/RecordLayout.h"

#include <array>
#include <stdexcept>

#include "base/StringUtil.h"
#include "databases/DtbRecordWriter.h"
#include "databases/DtbSectionReaders.h"
#include "model/Family.h"

namespace qlmw {
namespace {

using K = LayoutFieldKind;

// Shorthands for the tables: P reads a number into Parms i, S reads a text into Stris i, M reads a
// model name, and F reads a boolean for one Flags bit.
constexpr LayoutField P(int i) { return {K::Parm, i}; }
constexpr LayoutField S(int i) { return {K::Text, i}; }
constexpr LayoutField M(int i) { return {K::Model, i}; }
constexpr LayoutField F(std::uint32_t bit) { return {K::Flag, 0, bit}; }
constexpr LayoutField Tech() { return {K::Tech}; }
constexpr LayoutField Break() { return {K::Break}; }
// Blast and Incendiary values are always read, but they are written as 0 unless their Flags bit is
// set.
constexpr LayoutField Blast(int i) { return {K::ParmIfFlag, i, 0x40000}; }
constexpr LayoutField Incendiary(int i) { return {K::ParmIfFlag, i, 0x80000}; }

// Most sections give these tech bits as three separate booleans, while Weps and Brains give one
// Tech() number instead.
constexpr std::uint32_t k1 = kFlagTechOne;
constexpr std::uint32_t k2 = kFlagTechTwo;
constexpr std::uint32_t k4 = kFlagTechThree;
constexpr std::uint32_t k8 = kFlagDesignable;

constexpr int Code(Family f) { return static_cast<int>(f); }

// clang-format off
constexpr std::array kWeps{
    Tech(), P(2), P(3), P(6), P(4), P(5), P(7), M(2), M(1), M(3), M(4), M(5), M(6), M(7), S(10),
    P(10), P(11), P(12), P(13), P(17), P(16), P(18), P(20), P(21), Blast(23), Blast(24), Blast(25), Break(),
    Incendiary(27), Incendiary(28), Incendiary(29), P(32), P(26), P(30), P(31), F(0x800),
    LayoutField{K::OddFlag, 0, 0x400}, P(1), P(33), P(22), LayoutField{K::AngleFlag, 0, 0x1000},
    P(14), P(15), F(0x200), F(0x100), P(8), P(9), F(0x8000), P(34), F(0x2000), F(0x4000), P(19), F(k8),
    S(8), S(9)};
// A Break() entry, as in kWeps and kTopics, reads no value; it only makes the writer start a new
// line, so one record may span several lines.
constexpr std::array kBrains{Tech(), P(1), P(2), P(3), S(1)};
constexpr std::array kSensors{F(k1), F(k2), F(k4), P(1), P(2), P(3), P(6), P(4), P(5), P(7), P(8), P(9),
                              M(2), M(1), F(k8)};
constexpr std::array kEcms{F(k1), F(k2), F(k4), P(1), P(2), P(3), P(6), P(4), P(5), P(7), P(9), M(2), M(1), F(k8)};
constexpr std::array kRepair{F(k1), F(k2), F(k4), P(1), P(2), P(3), P(6), P(4), P(5), P(7), P(8),
                             M(2), M(1), P(9), F(k8)};
constexpr std::array kTrucks{F(k1), F(k2), F(k4), P(2), P(3), P(6), P(4), P(5), P(7), P(8), M(2), M(1), F(k8)};
constexpr std::array kBodys{F(k1), F(k2), F(k4), P(1), P(2), P(3), P(4), P(5), P(8), P(6), P(9), P(10), P(7),
                            M(1), M(2), F(k8)};
constexpr std::array kProps{F(k1), F(k2), F(k4), P(1), P(2), P(3), P(4), P(5), P(8), P(6), P(7), M(1), F(k8)};
// Templates: the five component values (chassis, propulsion, sensor, ECM,
// repair) take the section's current defaults when empty; the Units reader
// and writer handle those.
constexpr std::array kUnits{P(1), P(2), S(1), S(2), S(4), S(6), LayoutField{K::Ignored, 0, 0, 0, 200},
                            S(5), LayoutField{K::TurretKind, 3}, S(3)};
// Parms 16 holds the family code of the structure's turret tag: the tag is read through
// StructureTurretFamily and written back through FamilyKindTag.
constexpr std::array kStrux{P(1), F(k1), F(k2), F(k4), P(9), P(13), P(5), P(6), P(4), P(7), P(10), P(11), P(12),
                            P(3), P(14), P(15), P(2), P(8), S(3), S(2), LayoutField{K::StructureTag, 16},
                            S(1), M(6), M(5), S(4)};
constexpr std::array kFeatures{P(1), P(2), P(3), P(4), P(5), M(1), F(0x100), F(0x200), F(0x400)};
// Topics: the entries that follow (prerequisites, further results) are
// read and written by the Topics reader and writer.
constexpr std::array kTopics{Break(), F(k1), F(k2), F(k4), F(0x200), F(0x100),
                             LayoutField{K::Parm, 2, 0, 201}, P(3), S(2), S(1), S(4), S(5),
                             LayoutField{K::ResultKind, 4}, LayoutField{K::TextOrZero, 6}, S(3)};
// Each Ignored value is read and dropped, then written back as an empty value. With the Breaks,
// Stris 1 ends the first line and four more lines follow, each holding an empty value and then one
// of Stris 6 to 9.
constexpr std::array kMsgs{S(1), Break(), LayoutField{K::Ignored}, S(6), Break(), LayoutField{K::Ignored},
                           S(7), Break(), LayoutField{K::Ignored}, S(8), Break(),
                           LayoutField{K::Ignored}, S(9)};
// Funcs records carry no layout fields after the ID and neighbours; kNone gives them an empty
// span.
constexpr std::array<LayoutField, 0> kNone{};
// clang-format on

const std::array<RecordLayout, 14> kLayouts{{
    {"Weps", Code(Family::Weapons), NeighbourPlace::AfterIdNotNull, true, kWeps},
    {"Brains", Code(Family::Commanders), NeighbourPlace::AfterIdNotNull, true, kBrains},
    {"Sensors", Code(Family::Sensors), NeighbourPlace::AtEnd, true, kSensors},
    {"ECMs", Code(Family::ECMs), NeighbourPlace::None, true, kEcms},
    {"Repair", Code(Family::Repairs), NeighbourPlace::AfterId, true, kRepair},
    {"Trucks", Code(Family::Trucks), NeighbourPlace::AfterId, true, kTrucks},
    {"Bodys", Code(Family::Chassis), NeighbourPlace::AfterIdNotNull, true, kBodys},
    {"Props", Code(Family::Propulsions), NeighbourPlace::AfterId, true, kProps},
    {"Units", Code(Family::Templates), NeighbourPlace::AfterId, true, kUnits},
    {"Strux", Code(Family::Structures), NeighbourPlace::AfterId, true, kStrux},
    {"Features", Code(Family::Features), NeighbourPlace::AfterId, true, kFeatures},
    {"Funcs", Code(Family::Functions), NeighbourPlace::AfterId, false, kNone},
    {"Topics", Code(Family::Research), NeighbourPlace::AfterId, true, kTopics},
    {"Msgs", Code(Family::Messages), NeighbourPlace::AfterId, false, kMsgs},
}};

// The name of a field kind in messages about a value read for it.
const char* FieldKindName(LayoutFieldKind kind) {
  // This name and the field index are passed to the reader before each value is read.
  switch (kind) {
    case K::Tech:
      return "tech level";
    case K::Parm:
    case K::ParmIfFlag:
    case K::StructureTag:
    case K::TurretKind:
    case K::ResultKind:
      return "Parms";
    case K::Text:
    case K::TextOrZero:
    case K::Model:
      return "Stris";
    // Flag, OddFlag, AngleFlag, Ignored and Break all report as "flag".
    default:
      return "flag";
  }
}

// Tells of a kind tag that names no family (it reads as none); the tags for
// none and an empty value are no news.
void NoteUnknownKind(DtbFieldReader& f, int index, const std::string& tag) {
  // An empty value, "{NA}" and "0" all mean no family, so they read as 0 without a note.
  if (tag.empty() || tag == "{NA}" || tag == "0") return;
  f.AddNote("Parms " + std::to_string(index) + ": unknown kind tag \"" + tag + "\"; read as none");
}

void SetFlag(ItemRecord& r, std::uint32_t bit, bool on) {
  if (on) {
    r.Flags |= bit;
  } else {
    r.Flags &= ~bit;
  }
}

}  // namespace

// Scans the fourteen layouts in order and compares section names without regard to ASCII case.
const RecordLayout* FindRecordLayout(std::string_view section) {
  for (const RecordLayout& l : kLayouts) {
    if (EqualsNoCase(l.Section, section)) return &l;
  }
  return nullptr;
}

void ReadLayoutFields(DtbFieldReader& f, ItemRecord& r, std::span<const LayoutField> fields, int version) {
  for (const LayoutField& d : fields) {
    // For example, kUnits' Ignored value has MaxVersion 200 and kTopics' Parms 2 has MinVersion
    // 201. A version 200 section therefore reads the first and not the second, and a version 201
    // section reads the second and not the first.
    if (version < d.MinVersion || version > d.MaxVersion) continue;
    // Tells the reader which field the next value belongs to, as a kind name and an index, such as
    // ("Parms", 3).
    f.SetField(FieldKindName(d.Kind), d.Index);
    switch (d.Kind) {
      case K::Tech: {
        const std::int32_t tech = f.Int();
        // Three bits hold a tech level, in the standard as in a project file.
        if (tech < 0 || tech > 7) {
          f.AddNote("tech level " + std::to_string(tech) + " is outside what a project file keeps (0 to 7); read as " +
                    std::to_string(tech & 7));
        }
        // Only the bits in kFlagTechMask are replaced, and every other Flags bit stays. For a tech
        // level of -1 the note says "read as 7", since -1 & 7 is 7.
        r.Flags = (r.Flags & ~kFlagTechMask) | (static_cast<std::uint32_t>(tech) & kFlagTechMask);
        break;
      }
      case K::Parm:
      case K::ParmIfFlag:
        r.SetParm(d.Index, f.Int());
        break;
      case K::Text:
        r.SetStri(d.Index, f.Text());
        break;
      case K::TextOrZero: {
        std::string v = f.Text();
        // An empty value is stored as "0", so a TextOrZero field never leaves its Stris entry
        // empty.
        r.SetStri(d.Index, v.empty() ? "0" : std::move(v));
        break;
      }
      case K::Model:
        r.SetStri(d.Index, f.Model());
        break;
      case K::Flag:
      case K::AngleFlag:
        SetFlag(r, d.Bit, f.Bool());
        break;
      case K::OddFlag:
        // Only bit 0 of the number counts: 3 sets the bit and 2 clears it.
        SetFlag(r, d.Bit, (f.Int() & 1) != 0);
        break;
      case K::StructureTag: {
        const std::string tag = f.Text();
        const int family = StructureTurretFamily(tag);
        // An unknown tag still stores 0 in Parms; the note only reports it.
        if (family == 0) NoteUnknownKind(f, d.Index, tag);
        r.SetParm(d.Index, family);
        break;
      }
      case K::TurretKind:
      case K::ResultKind: {
        const std::string kind = f.Text();
        // ResultKind passes withStructures, so research results also accept the structure, chassis
        // and propulsion kinds.
        const int family = TurretKindFamily(kind, d.Kind == K::ResultKind);
        if (family == 0) NoteUnknownKind(f, d.Index, kind);
        r.SetParm(d.Index, family);
        break;
      }
      case K::Ignored:
        // The value is still consumed so that the fields after it are read from the right place.
        f.Text();
        break;
      case K::Break:
        break;
    }
  }
}

void WriteLayoutFields(DtbRecordWriter& w, const ItemRecord& r, std::span<const LayoutField> fields, int version) {
  for (const LayoutField& d : fields) {
    // This is the same version filter that reading uses, so a record written for a version reads
    // back field for field at that version.
    if (version < d.MinVersion || version > d.MaxVersion) continue;
    switch (d.Kind) {
      case K::Tech:
        w.Number(r.Flags & kFlagTechMask);
        break;
      case K::Parm:
        w.Number(r.Parm(d.Index));
        break;
      case K::ParmIfFlag:
        // A Blast or Incendiary value is written as 0 when its bit is clear, even if Parms holds
        // something else.
        w.Number((r.Flags & d.Bit) != 0 ? r.Parm(d.Index) : 0);
        break;
      case K::Text:
      case K::TextOrZero:
      case K::Model:
        // All three text kinds write the stored text unchanged, labelled by LayoutFieldName, for
        // example "Stris 6".
        w.Text(r.Stri(d.Index), LayoutFieldName(d));
        break;
      case K::Flag:
      case K::OddFlag:
        w.Number((r.Flags & d.Bit) != 0 ? 1 : 0);
        break;
      case K::AngleFlag:
        // For example, with bit 0x1000 set in a Weps record the value written is 180, otherwise 0;
        // reading takes it back as a boolean.
        w.Number((r.Flags & d.Bit) != 0 ? 180 : 0);
        break;
      case K::StructureTag:
      case K::TurretKind:
        // Without structures FamilyKindTag stops at family 6. A template turret code of 7
        // therefore writes "{NA}", while a research result (the next case) writes "{Sx}".
        w.Text(FamilyKindTag(r.Parm(d.Index), false), LayoutFieldName(d));
        break;
      case K::ResultKind:
        w.Text(FamilyKindTag(r.Parm(d.Index), true), LayoutFieldName(d));
        break;
      case K::Ignored:
        // Keeps the place of the dropped value with an empty text.
        w.Text("", "");
        break;
      case K::Break:
        w.EndLine();
        break;
    }
  }
}

// Wraps FindRecordLayout and turns a nullptr into a std::logic_error that names the section.
const RecordLayout& LayoutOf(std::string_view section) {
  const RecordLayout* l = FindRecordLayout(section);
  if (l == nullptr) throw std::logic_error("no record layout for section " + std::string(section));
  return *l;
}

// For example, Parm 3 gives "Parms 3", Model 2 gives "Stris 2", and any flag kind, Ignored or
// Break gives "Flags".
std::string LayoutFieldName(const LayoutField& field) {
  switch (field.Kind) {
    case K::Text:
    case K::TextOrZero:
    case K::Model:
      return "Stris " + std::to_string(field.Index);
    case K::Parm:
    case K::ParmIfFlag:
    case K::StructureTag:
    case K::TurretKind:
    case K::ResultKind:
      return "Parms " + std::to_string(field.Index);
    default:
      return "Flags";
  }
}

std::string_view FamilyKindTag(int family, bool withStructures) {
  static constexpr std::array<std::string_view, 10> kTags{"{NA}", "{Wp}", "{Sr}", "{EC}", "{Rp}",
                                                          "{Tk}", "{Cr}", "{Sx}", "{By}", "{Pr}"};
  // A tag's position in kTags is its family code, and last limits the accepted codes to 1..6, or
  // to 1..9 with structures. For example, family 8 gives "{NA}" without structures and "{By}" with
  // them; 0 or a negative code always gives "{NA}".
  const int last = withStructures ? 9 : 6;
  if (family < 1 || family > last) return kTags[0];
  return kTags[static_cast<std::size_t>(family)];
}

}  // namespace qlmw
