/*
 * Produces the component enabler script pair and reads it back. Collect picks, per family in
 * kFamilies order, the IDs of listed items that are marked auto-enabled and meet the family's
 * rule. Script and Values turn those groups into a script of declarations and loops and its
 * matching value file. Write checks that every ID can be quoted before adding both files to the
 * output. Read works the other way: it clears the auto-enable mark across the chosen families and
 * sets it again for each ID named in a value file.
 */
#include "compile/AutoEnableScriptWriter.h"

#include <algorithm>

#include "base/TextFile.h"
#include "compile/ScriptLines.h"
#include "compile/ScriptText.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// What an item must have, beyond being auto-enabled, to enter the enabler.
enum class Rule { Designable, DesignableTurret, Any };

// The names one family uses in the generated files: its script type, its count variable, its array
// prefix up to '[', and the function each element is passed to.
struct EnablerFamily {
  Family family;
  std::string_view type;
  std::string_view count;
  std::string_view array;
  std::string_view call;
  Rule rule;
  std::string_view noun;  // for messages
};

constexpr EnablerFamily kFamilies[] = {
    {Family::Weapons, "WEAPON", "numWeps", "Weps[", "makeComponentAvailable(", Rule::Designable, "Weapon"},
    {Family::Sensors, "SENSOR", "numSensors", "Sensors[", "makeComponentAvailable(", Rule::DesignableTurret, "Sensor"},
    {Family::ECMs, "ECM", "numECMs", "ECMs[", "makeComponentAvailable(", Rule::DesignableTurret, "ECM"},
    {Family::Repairs, "REPAIR", "numRepairs", "Repairs[", "makeComponentAvailable(", Rule::DesignableTurret, "Repair system"},
    {Family::Trucks, "CONSTRUCT", "numTrucks", "Trucks[", "makeComponentAvailable(", Rule::Designable, "Construction system"},
    // Commanders have no designable flag of their own: the enabler takes
    // every auto-enabled commander.
    {Family::Commanders, "BRAIN", "numBrains", "Brains[", "makeComponentAvailable(", Rule::Any, "Commander"},
    {Family::Structures, "STRUCTURESTAT", "numStrux", "Strux[", "enableStructure(", Rule::Any, "Structure"},
    {Family::Chassis, "BODY", "numBodys", "Bodys[", "makeComponentAvailable(", Rule::Designable, "Chassis"},
    {Family::Propulsions, "PROPULSION", "numProps", "Props[", "makeComponentAvailable(", Rule::Designable, "Propulsion"},
    {Family::Templates, "TEMPLATE", "numUnits", "Units[", "addTemplate(", Rule::Any, "Unit template"},
};

// An unknown family number yields the first entry.
const EnablerFamily& Of(int family) {
  for (const EnablerFamily& f : kFamilies) {
    if (static_cast<int>(f.family) == family) return f;
  }
  return kFamilies[0];
}

bool Meets(const ItemRecord& item, Rule rule) {
  switch (rule) {
    case Rule::Designable: return (item.Flags & kFlagDesignable) != 0;
    // A component checked under this rule also needs Parm(1) above zero.
    case Rule::DesignableTurret: return (item.Flags & kFlagDesignable) != 0 && item.Parm(1) > 0;
    case Rule::Any: return true;
  }
  return false;
}

}  // namespace

std::vector<AutoEnableScriptWriter::Group> AutoEnableScriptWriter::Collect(const DataSet& data) {
  std::vector<Group> groups;
  for (const EnablerFamily& f : kFamilies) {
    const FamilyTable& t = data.Table(f.family);
    Group g{static_cast<int>(f.family), {}};
    // IndexList is 1-based and gives the listed order. Slot numbers outside 1..SlotCount are
    // passed over rather than read.
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      int slot = t.IndexList[static_cast<std::size_t>(pos)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
      // Empty IDs and the ID "0" are never written.
      if (item.IsExcluded() || !item.IsAutoEnabled() || item.ID.empty() || item.ID == "0") continue;
      if (Meets(item, f.rule)) g.ids.push_back(item.ID);
    }
    // A family with no qualifying item gets no group, so its variables never appear in either
    // file.
    if (!g.ids.empty()) groups.push_back(std::move(g));
  }
  return groups;
}

// Declarations come first, one count and one array per group, the array sized by the group's ID
// count. Three weapons give "private  INT  numWeps;" and "private  WEAPON  Weps[3];".
std::string AutoEnableScriptWriter::Script(const std::vector<Group>& groups) {
  std::string s;
  for (std::string_view line : {"/* ************************** */", "/*                            */",
                                "/*      Component Enabler     */", "/*   Compiled by QLMW 2.0RE   */",
                                "/*                            */", "/* ************************** */", "",
                                "// Variables", "private  INT  count;"}) {
    ScriptText::Line(s, line);
  }
  for (const Group& g : groups) {
    const EnablerFamily& f = Of(g.family);
    ScriptText::Line(s, "private  INT  " + std::string(f.count) + ";");
    ScriptText::Line(s, "private  " + std::string(f.type) + "  " + std::string(f.array) +
                            std::to_string(g.ids.size()) + "];");
  }
  for (std::string_view line : {"", "// Game initialization", "event AutoEnable(CALL_GAMEINIT)", "{"}) {
    ScriptText::Line(s, line);
  }
  // Each group gets its own loop, all sharing the one count variable, which is reset to 0 before
  // each loop.
  for (const Group& g : groups) {
    const EnablerFamily& f = Of(g.family);
    ScriptText::Line(s, "  count = 0;");
    ScriptText::Line(s, "  while (count < " + std::string(f.count) + ")");
    ScriptText::Line(s, "  {");
    // For weapons this writes "    makeComponentAvailable(Weps[count], selectedPlayer);".
    ScriptText::Line(s, "    " + std::string(f.call) + std::string(f.array) + "count], selectedPlayer);");
    ScriptText::Line(s, "    count = count + 1;");
    ScriptText::Line(s, "  }");
  }
  ScriptText::Line(s, "}");
  return s;
}

// The value file names the script it belongs to, gives each count as an INT, and gives each
// element as the array prefix, its 0-based index, "]", the type and the ID in double quotes.
std::string AutoEnableScriptWriter::Values(const std::vector<Group>& groups) {
  std::string s;
  for (std::string_view line : {"// Values for QLMW Component Enabler", "script \"AutoEnable.slo\"", "run", "{"}) {
    ScriptText::Line(s, line);
  }
  for (const Group& g : groups) {
    const EnablerFamily& f = Of(g.family);
    ScriptText::Line(s, "  " + std::string(f.count) + "  INT  " + std::to_string(g.ids.size()));
    for (std::size_t k = 0; k < g.ids.size(); ++k) {
      ScriptText::Line(s, "  " + std::string(f.array) + std::to_string(k) + "]  " + std::string(f.type) + "  \"" +
                              g.ids[k] + "\"");
    }
  }
  ScriptText::Line(s, "}");
  return s;
}

CompileError AutoEnableScriptWriter::Write(const CompileInput& input, CompileProgress& progress,
                                           StatsOutput& out) const {
  std::vector<Group> groups = Collect(input.Data());
  // With nothing auto-enabled, no files are added, AutoEnabled keeps its value and no progress is
  // shown.
  if (groups.empty()) return {};
  progress.Title("Compiling AutoEnable script");
  // Every ID is checked before any file is added, so a refused ID leaves out.Files without either
  // enabler file.
  for (const Group& g : groups) {
    for (const std::string& id : g.ids) {
      if (!ScriptText::IsQuotable(id)) {
        return ScriptText::Unquotable(Of(g.family).noun, id, "AutoEnable.vlo");
      }
    }
  }
  out.Files.push_back({"AutoEnable.slo", Script(groups)});
  out.Files.push_back({"AutoEnable.vlo", Values(groups)});
  out.AutoEnabled = true;
  progress.Done();
  return {};
}

// Family numbers in the same order that Collect and Read walk them.
std::vector<int> AutoEnableScriptWriter::Families() {
  std::vector<int> out;
  for (const EnablerFamily& f : kFamilies) out.push_back(static_cast<int>(f.family));
  return out;
}

// Returns how many items it turned on. Families not listed in families keep their marks untouched.
int AutoEnableScriptWriter::Read(DataSet& data, std::string_view values, const std::vector<int>& families) {
  const auto chosen = [&](Family f) {
    return std::find(families.begin(), families.end(), static_cast<int>(f)) != families.end();
  };
  for (const EnablerFamily& f : kFamilies) {
    if (!chosen(f.family)) continue;
    FamilyTable& t = data.Table(f.family);
    // Every slot of a chosen family is cleared first, so the value file replaces the marks instead
    // of adding to them.
    for (int slot = 1; slot <= t.SlotCount(); ++slot) t.Items[static_cast<std::size_t>(slot)].AutoEnable = 0;
  }
  int enabled = 0;
  for (const std::string& line : SplitLines(values)) {
    const std::string_view text = ScriptLines::Unindented(line);
    if (text.substr(0, 2) == "//") continue;
    const std::vector<std::string> words = ScriptLines::Words(text);
    std::string id;
    // A usable line has at least three words and a quoted ID. Count lines such as "numWeps  INT
    // 3" have no quote and are skipped.
    if (words.size() < 3 || !ScriptLines::Quoted(text, id)) continue;
    for (const EnablerFamily& f : kFamilies) {
      // The second word must be the family's type, and the first word plus '[' must be its array
      // prefix. The first family that matches ends the search.
      if (!chosen(f.family) || words[1] != f.type || ScriptLines::FirstWord(text) + "[" != f.array) continue;
      const int slot = FindSlot(static_cast<int>(f.family), data, id);
      // An ID with no slot in this family is skipped without trying the other families.
      if (slot <= 0) break;
      ItemRecord& item = data.Table(f.family).Items[static_cast<std::size_t>(slot)];
      // Counted only when the mark was off, so an ID listed twice counts once.
      if (item.AutoEnable == 0) ++enabled;
      item.AutoEnable = kByteTrue;
      break;
    }
  }
  return enabled;
}

}  // namespace qlmw
