/*
 * Writes families of a DataSet as text databases that the loader reads back. kWriters maps each
 * menu entry to a file prefix and up to two family codes. BuildDatabaseText picks the section
 * writers from the writer's terrain flag or first family and frames them with the "QLMW 2.0.Text"
 * header and "End.File". It collects in notices both the empty slots it skips and the
 * DatabaseLosses list. WriteItemRecord serialises one record through the RecordLayout of its
 * section, so the same layouts drive reading and writing. SaveDatabase builds the text, names the
 * file with DatabaseFileName and writes it atomically inside the folder.
 */
#include "databases/DatabaseWriters.h"

#include <vector>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/SafePath.h"
#include "databases/ItemPlacement.h"
#include "databases/DatabaseFile.h"
#include "databases/DtbRecordWriter.h"
#include "databases/ModelNames.h"
#include "databases/RecordLayout.h"
#include "model/Family.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

// Families are stored as plain ints in DatabaseWriterInfo and the data tables.
constexpr int Code(Family f) { return static_cast<int>(f); }

// Version of every file written ("QLMW 2.0.Text"), the version of its
// sections unless their line names one.
constexpr int kFileVersion = 20;

// Entries follow menu order. TerrainDatabaseWriter depends on the terrain entry staying at index
// 5. FindDatabaseWriter returns the first entry whose pair contains a family, so Sensors and ECMs
// both find entry 7. Entries with an empty prefix write nothing, and the commander writer has no
// menu index (-1).
const std::array<DatabaseWriterInfo, 15> kWriters{{
    {0, "Weapon Data", "Weapons", {Code(Family::Weapons), 0}},
    {1, "Warhead Data", "", {0, 0}},
    {2, "Structure Data", "Strux", {Code(Family::Structures), 0}},
    {3, "Chassis Data", "Bodies", {Code(Family::Chassis), 0}},
    {4, "Propulsion Data", "Propulsion", {Code(Family::Propulsions), 0}},
    {5, "Terrain Data", "Terrains", {0, 0}, true},
    {6, "Unit Templates", "Templates", {Code(Family::Templates), 0}},
    {7, "Sensors Data", "SensorECMs", {Code(Family::Sensors), Code(Family::ECMs)}},
    {8, "ECM Data", "", {0, 0}},
    {9, "Repair Turret Data", "Repairs", {Code(Family::Repairs), Code(Family::Trucks)}},
    {10, "Construction Data", "", {0, 0}},
    {11, "Research Data", "research", {Code(Family::Research), Code(Family::Messages)}},
    {12, "Functions Data", "Funcs", {Code(Family::Functions), 0}},
    {13, "Features Data", "Feature", {Code(Family::Features), 0}},
    {-1, "Commander Data", "Brains", {Code(Family::Commanders), 0}},
}};

std::string ItemLabel(int family, const ItemRecord& r) {
  const FamilyInfo* info = GetFamilyInfo(family);
  // For example, a weapon with ID "QW-Mortar" gives its family's list title followed by
  // "QW-Mortar" in quotes. A family without info is labelled "item".
  return std::string(info ? info->listTitle : "item") + " \"" + r.ID + "\"";
}

// Sections whose line names a version of their own.
int SectionVersion(std::string_view section) {
  // Any version other than kFileVersion is appended by SectionLine, as in "New.Units.201". The
  // same version is passed to WriteLayoutFields, so the fields match the version the section line
  // announces.
  if (section == "Units") return 201;
  if (section == "Topics") return 210;
  if (section == "Repair") return 220;
  return kFileVersion;
}

void WriteNeighbours(DtbRecordWriter& w, const Neighbours* nbr) {
  // Records of New sections pass nullptr and so carry no neighbour values.
  if (nbr == nullptr) return;
  w.Text(nbr->Before, "neighbour");
  w.Text(nbr->After, "neighbour");
}

void WritePropulsionTriples(DtbRecordWriter& w, const ItemRecord& r) {
  // Triple slots are located by GfxTripleIndex, and each written triple ends its own line.
  const int triples = GfxTripleCount(r);
  for (int n = 1; n <= triples; ++n) {
    const int at = GfxTripleIndex(n);
    const std::string& chassis = r.Stri(at);
    const std::string& left = r.Stri(at + 1);
    const std::string& right = r.Stri(at + 2);
    // A triple without a chassis, with chassis "0", or with both models "0" is skipped. ItemLosses
    // reports triples under the same test.
    if (chassis.empty() || chassis == "0" || (left == "0" && right == "0")) continue;
    w.Text(chassis, "chassis of a model triple");
    w.Text(left, "left model");
    w.Text(right, "right model");
    w.EndLine();
  }
  // An empty value closes the triple list; ReadPropsSection stops at an empty chassis value.
  w.Text("", "");
}

void WriteTopicEntries(DtbRecordWriter& w, const ItemRecord& r) {
  // The "P,-1" line carries the auto-enabled state, the only one that ItemLosses accepts for
  // research topics.
  if (r.IsAutoEnabled()) w.Print("P,-1");
  // Prerequisites sit in Stris from index 7 in steps of three, and only the kind and the ID of
  // each step are written. Kinds other than "0" and "1" are skipped.
  for (std::size_t i = 7; i + 1 < r.Stris.size(); i += 3) {
    const std::string& kind = r.Stris[i];
    if (kind != "0" && kind != "1") continue;
    w.Word("P");
    w.Word(kind);
    w.Text(r.Stris[i + 1], "prerequisite");
    w.EndLine();
  }
  // Results sit in Refs in groups of three. Kind "10" writes an "F" line with one ID; a single
  // digit 1–9 writes an "R" line with the family tag and two values. Any other kind is skipped,
  // and ItemLosses reports it.
  for (std::size_t i = 0; i + 2 < r.Refs.size(); i += 3) {
    const std::string& kind = r.Refs[i];
    if (kind == "10") {
      w.Word("F");
      w.Text(r.Refs[i + 1], "function result");
      w.EndLine();
      continue;
    }
    // For example, "4" gives family 4, while "0", "12" or "x" give 0 and are skipped.
    const int family = kind.size() == 1 && kind[0] >= '1' && kind[0] <= '9' ? kind[0] - '0' : 0;
    if (family == 0) continue;
    w.Word("R");
    w.Text(FamilyKindTag(family, true), "result");
    w.Text(r.Refs[i + 1], "result");
    w.Text(r.Refs[i + 2], "result");
    w.EndLine();
  }
  // The empty value ends the topic's entry lines.
  w.Text("", "");
}

}  // namespace

bool IsWrittenFunction(const ItemRecord& function) {
  // Parm(1) holds the function type; types 0 and 25 are left out of the file.
  const int type = function.Parm(1);
  return type != 0 && type != 25;
}

void WriteItemRecord(DtbRecordWriter& w, std::string_view section, const ItemRecord& r, const Neighbours* nbr) {
  const RecordLayout& layout = LayoutOf(section);
  const int version = SectionVersion(layout.Section);
  // nullId decides whether layouts with AfterIdNotNull or AtEnd placement get neighbour values.
  const bool nullId = IsNullId(layout.Family, r.ID);
  // SetItem sets the label that error messages name for every value written after it.
  w.SetItem(ItemLabel(layout.Family, r));
  w.Text(r.ID, "ID");
  if (layout.Neighbours == NeighbourPlace::AfterId || (layout.Neighbours == NeighbourPlace::AfterIdNotNull && !nullId)) {
    WriteNeighbours(w, nbr);
  }
  if (layout.HasName) w.Text(r.Name, "Name");
  WriteLayoutFields(w, r, layout.Fields, version);
  if (layout.Family == static_cast<int>(Family::Functions)) {
    w.Number(r.Parm(1));
    // A function record writes its type, then Parm(2) strings from Stris 1 upward. For example,
    // Parm(2)=3 writes Stris 1, 2 and 3; zero or negative writes none.
    for (int i = 1; i <= r.Parm(2); ++i) w.Text(r.Stri(i), "Stris " + std::to_string(i));
  }
  if (layout.Neighbours == NeighbourPlace::AtEnd && !nullId) WriteNeighbours(w, nbr);
  // The main record line ends before the trailing lists, which take lines of their own.
  w.EndLine();
  if (layout.Family == static_cast<int>(Family::Propulsions)) {
    WritePropulsionTriples(w, r);
    w.EndLine();
  }
  if (layout.Family == static_cast<int>(Family::Research)) {
    WriteTopicEntries(w, r);
    w.EndLine();
  }
}

std::string SectionLine(std::string_view mode, std::string_view section) {
  std::string line = std::string(mode) + "." + std::string(section);
  const int version = SectionVersion(section);
  // For example, ("New", "Weps") gives "New.Weps", and ("Edit", "Repair") gives "Edit.Repair.220".
  if (version != kFileVersion) line += "." + std::to_string(version);
  return line;
}

namespace {

// A slot without an ID holds no item (a family read without its null item
// keeps slot 1 free for it).  Its record would start with an empty value,
// which the loader takes for the end of the section, so it is left out:
// reading the file back leaves the same slot free again.
bool LeftOutEmptySlot(int family, int slot, const ItemRecord& r, std::vector<std::string>* notices) {
  // Only an empty ID is left out. The return value is the same whether or not notices are wanted.
  if (!r.ID.empty()) return false;
  if (notices) {
    const FamilyInfo* info = GetFamilyInfo(family);
    std::string note = std::string(info ? info->listTitle : "item") + ": slot " + std::to_string(slot) +
                       " holds no item and was left out";
    // The extra hint is added only for slot 1 of a family that has a null item.
    if (info && !info->nullItem.empty() && slot == 1) {
      note += " (the data has no null item " + std::string(info->nullItem) + ")";
    }
    notices->push_back(std::move(note));
  }
  return true;
}

void WritePlainSection(DtbRecordWriter& w, std::string_view section, const DataSet& data,
                       std::vector<std::string>* notices) {
  const RecordLayout& layout = LayoutOf(section);
  w.Print(SectionLine("New", section));
  const FamilyTable& table = data.Table(layout.Family);
  // Slots run from 1 to SlotCount; Items[0] is never written.
  for (int slot = 1; slot <= table.SlotCount(); ++slot) {
    const ItemRecord& r = table.Items[static_cast<std::size_t>(slot)];
    if (LeftOutEmptySlot(layout.Family, slot, r, notices)) continue;
    // Functions rejected by IsWrittenFunction are skipped here and reported by ItemLosses.
    if (layout.Family != static_cast<int>(Family::Functions) || IsWrittenFunction(r)) {
      WriteItemRecord(w, section, r, nullptr);
    }
  }
  w.Print("End." + std::string(section));
}

// A "Body=" line (and its kin) stands before a run of four templates that
// share a component differing from the current default; the records then
// leave that component empty.  An empty value reads as the current
// default, so a template whose component really is empty is preceded by
// "Sensor=" (and its kin), which makes the default empty.
void WriteTemplates(DtbRecordWriter& w, const DataSet& data, std::vector<std::string>* notices) {
  const RecordLayout& layout = LayoutOf("Units");
  const FamilyTable& table = data.Table(layout.Family);
  // The defaults start at each component's NullId, as ReadUnitsSection's do, so writer and reader
  // agree before the first "Key=" line.
  std::array<std::string, kTemplateComponents.size()> defaults;
  for (std::size_t k = 0; k < defaults.size(); ++k) defaults[k] = kTemplateComponents[k].NullId;
  w.Print(SectionLine("New", "Units"));
  const int count = table.SlotCount();
  for (int slot = 1; slot <= count; ++slot) {
    // A copy is taken because components equal to the current default are blanked before the
    // record is written.
    ItemRecord r = table.Items[static_cast<std::size_t>(slot)];
    if (LeftOutEmptySlot(layout.Family, slot, r, notices)) continue;
    for (std::size_t k = 0; k < defaults.size(); ++k) {
      const int stri = kTemplateComponents[k].Stri;
      const std::string& value = r.Stri(stri);
      // A template with an empty component under a non-empty default needs a bare "Key=" line,
      // which makes the default empty. The check then moves to the next component.
      if (value.empty() && !defaults[k].empty()) {
        w.Print(std::string(kTemplateComponents[k].Key) + "=");
        defaults[k].clear();
        continue;
      }
      // A default line is a bare value: an ID that a bare value cannot hold
      // is written in each record instead.
      const bool bare = !value.empty() && value.find_first_of(",\"\r\n") == std::string::npos &&
                        value.front() != ' ' && value.back() != ' ';
      // A new default is announced only when this template and the next three share the value. For
      // example, if slots 5–8 all hold body X, "Body=X" goes before slot 5. A run starting in the
      // last three slots never qualifies.
      if (value == defaults[k] || !bare || slot + 3 > count) continue;
      bool run = true;
      for (int next = slot + 1; next <= slot + 3 && run; ++next) {
        // The look-ahead compares the table's own values, not the blanked copies.
        run = table.Items[static_cast<std::size_t>(next)].Stri(stri) == value;
      }
      if (!run) continue;
      w.Print(std::string(kTemplateComponents[k].Key) + "=" + value);
      defaults[k] = value;
    }
    for (std::size_t k = 0; k < defaults.size(); ++k) {
      const int stri = kTemplateComponents[k].Stri;
      // Components equal to the current default are written empty, and the reader fills them back
      // from the same default.
      if (r.Stri(stri) == defaults[k]) r.SetStri(stri, "");
    }
    WriteItemRecord(w, "Units", r, nullptr);
  }
  w.Print("End.Units");
}

void WriteTerrain(DtbRecordWriter& w, const TerrainTable& terrain) {
  w.Print("New.Terrain");
  for (const TerrainRow& row : terrain.Rows) {
    std::string line;
    // Every value is followed by a comma, the last one included. For example, {1, 2} gives "1,2,".
    for (std::int16_t v : row.Values) line += std::to_string(v) + ",";
    w.Print(line);
  }
  w.Print("End.Terrain");
}

}  // namespace

std::span<const DatabaseWriterInfo> DatabaseWriterTable() { return kWriters; }

const DatabaseWriterInfo* FindDatabaseWriter(int family) {
  // 0 marks an unused slot in Families, so it must never match.
  if (family == 0) return nullptr;
  for (const DatabaseWriterInfo& w : kWriters) {
    if (w.Families[0] == family || w.Families[1] == family) return &w;
  }
  return nullptr;
}

const DatabaseWriterInfo& TerrainDatabaseWriter() { return kWriters[5]; }

std::string DatabaseFileName(const DatabaseWriterInfo& writer, std::string_view standardId) {
  std::string id(standardId);
  for (char& c : id) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters below 32 and the characters "/\:*?"<>|" become "_", while bytes from 128
    // up are kept. For example, ID "A/B" gives "Weapons - A_B.dtb".
    if (u < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return std::string(writer.FilePrefix) + " - " + id + ".dtb";
}

bool BuildDatabaseText(const DatabaseWriterInfo& writer, const DataSet& data, std::string& bytes, std::string& error,
                       std::vector<std::string>* notices) {
  DtbRecordWriter w;
  w.Print("QLMW 2.0.Text");
  w.Print("");
  const int first = writer.Families[0];
  // The terrain flag is tested first because the terrain writer's families are both 0.
  if (writer.Terrain) {
    WriteTerrain(w, data.Terrain);
  } else if (first == Code(Family::Templates)) {
    WriteTemplates(w, data, notices);
  } else if (first == Code(Family::Research)) {
    WritePlainSection(w, "Topics", data, notices);
    w.Print("");
    WritePlainSection(w, "Msgs", data, notices);
  } else if (first == Code(Family::Functions)) {
    WritePlainSection(w, "Funcs", data, notices);
  } else if (first == Code(Family::Repairs)) {
    WritePlainSection(w, "Repair", data, notices);
    w.Print("");
    WritePlainSection(w, "Trucks", data, notices);
  } else if (first == Code(Family::Sensors)) {
    WritePlainSection(w, "Sensors", data, notices);
    w.Print("");
    WritePlainSection(w, "ECMs", data, notices);
  } else {
    // The remaining single-family writers. A first family found in none of the branches yields
    // only the header and "End.File".
    static constexpr std::array<std::pair<Family, std::string_view>, 6> kPlain{{{Family::Weapons, "Weps"},
                                                                                {Family::Propulsions, "Props"},
                                                                                {Family::Structures, "Strux"},
                                                                                {Family::Chassis, "Bodys"},
                                                                                {Family::Features, "Features"},
                                                                                {Family::Commanders, "Brains"}}};
    for (const auto& [family, section] : kPlain) {
      if (Code(family) == first) WritePlainSection(w, section, data, notices);
    }
  }
  w.Print("");
  w.Print("End.File");
  // A write error anywhere fails the whole build, and bytes is left untouched.
  if (!w.Ok()) {
    error = w.Error();
    return false;
  }
  bytes = w.Bytes();
  if (notices) {
    // Losses are appended after the skipped-slot notices, and only when the text was built.
    const std::vector<std::string> losses = DatabaseLosses(writer, data);
    notices->insert(notices->end(), losses.begin(), losses.end());
  }
  return true;
}

bool SaveDatabase(const std::filesystem::path& folder, const DatabaseWriterInfo& writer, std::string_view standardId,
                  const DataSet& data, std::filesystem::path* written, std::string& error,
                  std::vector<std::string>* notices) {
  // An empty prefix counts as success with nothing written, and written is left unchanged.
  if (writer.FilePrefix.empty()) return true;
  std::string bytes;
  if (!BuildDatabaseText(writer, data, bytes, error, notices)) return false;
  const std::string name = DatabaseFileName(writer, standardId);
  // ResolveInside must confirm that the name stays inside folder; otherwise nothing is written.
  const auto path = ResolveInside(folder, name);
  if (!path) {
    error = "\"" + name + "\" is not a file name inside " + Utf8Path(folder);
    return false;
  }
  if (!WriteFileAtomic(*path, bytes, &error)) return false;
  if (written) *written = *path;
  return true;
}

namespace {

// The losses of one item of a section.
void ItemLosses(std::string_view section, const ItemRecord& r, std::vector<std::string>& out) {
  if (r.ID.empty()) return;  // left out, and told so, by the writer
  const RecordLayout& layout = LayoutOf(section);
  const int family = layout.Family;
  const std::string item = ItemLabel(family, r);
  const auto lost = [&](const std::string& what) { out.push_back(item + ": " + what); };
  // Neither state has a place in a written record; only research topics carry the auto-enabled
  // "P,-1" line.
  if (r.IsExcluded()) lost("excluded, which a database cannot hold: it reloads included");
  if (r.IsAutoEnabled() && family != Code(Family::Research)) {
    lost("auto-enabled, which a database holds for research topics only");
  }
  for (const LayoutField& f : layout.Fields) {
    if (f.Kind != LayoutFieldKind::Model) continue;
    const std::string& name = r.Stri(f.Index);
    // A model name that WithModelExtension would change is reported with the name it will reload
    // as.
    if (WithModelExtension(name) != name) {
      lost("the model name \"" + name + "\" has no \".pie\": it reloads as \"" + WithModelExtension(name) + "\"");
    }
  }
  if (family == Code(Family::Weapons)) {
    struct Effect {
      std::uint32_t bit;
      int first;
      const char* flag;
      const char* value;
    };
    // Each effect pairs a flag bit with three Parms starting at first (23–25 for blast, 27–29 for
    // incendiary). A set flag with a zero first Parm is reported as reloading cleared. A clear
    // flag with any of the three Parms non-zero is reported as written as 0.
    for (const Effect& e : {Effect{0x40000, 23, "blast", "blast radius"}, Effect{0x80000, 27, "incendiary", "incendiary duration"}}) {
      const bool on = (r.Flags & e.bit) != 0;
      if (on && r.Parm(e.first) == 0) lost(std::string("the ") + e.flag + " flag without a " + e.value + " reloads cleared");
      if (!on && (r.Parm(e.first) != 0 || r.Parm(e.first + 1) != 0 || r.Parm(e.first + 2) != 0)) {
        lost(std::string("the ") + e.flag + " values without the " + e.flag + " flag are written as 0");
      }
    }
  }
  if (family == Code(Family::Commanders) && !(r.Flags & 0x100)) {
    lost("a database commander always lets the game decide its factory settings");
  }
  if (family == Code(Family::Functions) && !IsWrittenFunction(r)) {
    lost("a function of type " + std::to_string(r.Parm(1)) + " is not written");
  }
  if (family == Code(Family::Propulsions)) {
    // This applies the same skip test as WritePropulsionTriples, then checks both model names of
    // each written triple.
    for (int n = 1; n <= GfxTripleCount(r); ++n) {
      const int at = GfxTripleIndex(n);
      const std::string& chassis = r.Stri(at);
      if (chassis.empty() || chassis == "0" || (r.Stri(at + 1) == "0" && r.Stri(at + 2) == "0")) {
        lost("the model entry for chassis \"" + chassis + "\" without a chassis or models is not written");
        continue;
      }
      for (int side = 1; side <= 2; ++side) {
        const std::string& name = r.Stri(at + side);
        if (WithSegmentExtension(name) != name) {
          lost("the model name \"" + name + "\" has no \".pie\": it reloads as \"" + WithSegmentExtension(name) + "\"");
        }
      }
    }
  }
  if (family == Code(Family::Research)) {
    for (std::size_t i = 0; i + 2 < r.Refs.size(); i += 3) {
      const std::string& kind = r.Refs[i];
      // These are the kinds that WriteTopicEntries writes: "10" or a single digit 1–9.
      const bool written = kind == "10" || (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '9');
      if (!written) lost("the result \"" + r.Refs[i + 1] + "\" of family \"" + kind + "\" is not written");
    }
  }
}

}  // namespace

std::vector<std::string> DatabaseLosses(const DatabaseWriterInfo& writer, const DataSet& data) {
  std::vector<std::string> out;
  // Both families of a pair are checked, and 0 is skipped. SectionOfFamily gives the section whose
  // layout ItemLosses uses.
  for (int family : writer.Families) {
    if (family == 0) continue;
    const std::string_view section = SectionOfFamily(family);
    const FamilyTable& table = data.Table(family);
    for (int slot = 1; slot <= table.SlotCount(); ++slot) {
      ItemLosses(section, table.Items[static_cast<std::size_t>(slot)], out);
    }
  }
  return out;
}

}  // namespace qlmw
