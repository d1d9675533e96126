/*
 * Builds Names.txt from a data set by walking a fixed list of sections, each with a header and the
 * families it covers. Every non-excluded item with an ID becomes a line of the ID, two tabs and
 * the quoted name. Write produces the file only when the project customises some family other than
 * functions and messages.
 */
#include "compile/NamesWriter.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "base/StringUtil.h"
#include "model/Family.h"

namespace qlmw {
namespace {

// One section of Names.txt holds its header line, the progress step shown while it is built, and
// up to two families. Family::None fills an unused place.
struct Section {
  std::string_view header;
  std::string_view step;
  std::array<Family, 2> families;
};

constexpr Section kSections[] = {
    {"// Weapons", "CompileWDG: Weapon Names", {Family::Weapons, Family::None}},
    {"// Commander systems", "CompileWDG: Commander Names", {Family::Commanders, Family::None}},
    {"// Sensors & ECM's", "CompileWDG: Sensor Names", {Family::Sensors, Family::ECMs}},
    {"// Trucks & Repair Turrets", "CompileWDG: Repair Names", {Family::Trucks, Family::Repairs}},
    {"// Chassis types", "CompileWDG: Chassis Names", {Family::Chassis, Family::None}},
    {"// Propulsions", "CompileWDG: Propulsion Names", {Family::Propulsions, Family::None}},
    {"// Unit Templates", "CompileWDG: Unit Template Names", {Family::Templates, Family::None}},
    {"// Research", "CompileWDG: Topic Names", {Family::Research, Family::None}},
    {"// Structures", "CompileWDG: Structure Names", {Family::Structures, Family::None}},
    {"// Feature types", "CompileWDG: Feature Names", {Family::Features, Family::None}},
};

}  // namespace

std::string NamesWriter::Build(const DataSet& data, CompileProgress* progress) {
  // The text is a sequence of headers and item lines; an ID's line is found
  // through the map, so renaming never searches the text built so far.
  struct Piece {
    std::string id;    // empty for a header
    std::string text;  // header text or the item's name
  };
  std::vector<Piece> pieces;
  std::unordered_map<std::string, std::size_t> lineOf;
  for (const Section& s : kSections) {
    pieces.push_back({"", std::string(s.header)});
    if (progress) progress->SetStep(std::string(s.step));
    for (Family f : s.families) {
      if (f == Family::None) continue;
      if (progress) progress->Print(".");
      const FamilyTable& t = data.Table(f);
      for (int slot = 1; slot <= t.SlotCount(); ++slot) {
        const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
        if (item.IsExcluded() || item.ID.empty()) continue;
        // A double quote would end the quoted name, so each one becomes two apostrophes; for
        // example, 12" Gun is written as 12'' Gun.
        std::string name = ReplaceAll(item.Name, "\"", "''");
        // An ID already placed, even in an earlier section, keeps its first position and only
        // takes the later item's name.
        auto [it, added] = lineOf.try_emplace(item.ID, pieces.size());
        if (added) {
          pieces.push_back({item.ID, std::move(name)});
        } else {
          pieces[it->second].text = std::move(name);
        }
      }
    }
  }
  std::string out;
  for (const Piece& p : pieces) {
    if (p.id.empty()) {
      // Every piece starts with its own line break, so the text opens with blank lines and has no
      // trailing break. A header gets two breaks so that a blank line sets it apart.
      out += "\r\n\r\n";
      out += p.text;
    } else {
      out += "\r\n";
      out += p.id;
      out += "\t\t\"";
      out += p.text;
      out += '"';
    }
  }
  return out;
}

CompileError NamesWriter::Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const {
  bool any = false;
  for (int f = 1; f <= kFamilyCount; ++f) {
    if (f == static_cast<int>(Family::Functions) || f == static_cast<int>(Family::Messages)) continue;
    any = any || input.Customises(f);
  }
  if (!any) return {};
  progress.Title("Compiling component names...");
  out.Files.push_back({"Names.txt", Build(input.Data(), &progress)});
  progress.Done();
  return {};
}

}  // namespace qlmw
