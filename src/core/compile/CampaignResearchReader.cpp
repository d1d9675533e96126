/*
 * Sets the auto-research levels and starting marks of research topics from campaign script text.
 * The two values files are read first, cam3 before cam2, so a topic named in both ends at level 2.
 * Rules text is then scanned twice: once to collect the "num" counts, and once to apply them to
 * defTech and BaseRes entries, so the counts may stand after the entries they govern. The shared
 * topicOf lambda records each slot it finds in a set, so a topic changed several times is counted
 * once.
 */
#include "compile/CampaignResearchReader.h"

#include <set>
#include <string>

#include "base/Numeric.h"
#include "base/TextFile.h"
#include "compile/ScriptLines.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"

namespace qlmw {
namespace {

constexpr int kResearch = static_cast<int>(Family::Research);

// A line counts as a comment only when "//" is its first text after unindenting.
bool IsComment(std::string_view text) { return text.substr(0, 2) == "//"; }

// The last whole number among the words of a line.
bool LastNumber(std::string_view text, std::int32_t& value) {
  std::vector<std::string> words = ScriptLines::Words(text);
  // The scan runs from the last word backwards, so for the words "a", "3", "b" the value is 3.
  for (auto it = words.rbegin(); it != words.rend(); ++it) {
    if (ParseInt32(*it, value)) return true;
  }
  return false;
}

}  // namespace

int CampaignResearchReader::Read(DataSet& data, std::string_view rules, std::string_view cam3,
                                 std::string_view cam2) {
  FamilyTable& topics = data.Table(kResearch);
  std::set<int> changed;
  auto topicOf = [&](std::string_view text) -> ItemRecord* {
    std::string id;
    if (!ScriptLines::Quoted(text, id)) return nullptr;
    int slot = FindSlot(kResearch, data, id);
    // A slot of 0 or below means the ID was not found, and the line is skipped without being
    // counted.
    if (slot <= 0) return nullptr;
    changed.insert(slot);
    return &topics.Items[static_cast<std::size_t>(slot)];
  };

  // The cam3 line is applied first so that the cam2 level of 2 overwrites level 1.
  for (auto [text, level] : {std::pair{cam3, 1}, std::pair{cam2, 2}}) {
    for (const std::string& line : SplitLines(text)) {
      std::string_view t = ScriptLines::Unindented(line);
      if (IsComment(t) || t.find("RESEARCHSTAT") == std::string_view::npos) continue;
      if (ItemRecord* topic = topicOf(t)) topic->SetParm(research_parm::kAutoResearch, level);
    }
  }

  // Each count defaults to 0, so a missing "num" line gives no entries that level.
  std::int32_t clean = 0, base = 0, def = 0, baseRes = 0;
  const std::vector<std::string> lines = SplitLines(rules);
  for (const std::string& line : lines) {
    std::string_view t = ScriptLines::Unindented(line);
    // Names are compared whole, so other "num" names are ignored, and a later line with the same
    // name overrides an earlier one.
    if (t.substr(0, 3) != "num") continue;
    const std::string name = ScriptLines::FirstWord(t);
    std::int32_t v = 0;
    if (!LastNumber(t, v)) continue;
    if (name == "numCleanTech") clean = v;
    if (name == "numBaseTech") base = v;
    if (name == "numDefTech") def = v;
    if (name == "numBaseRes") baseRes = v;
  }
  int marked = 0, defTech = 0;
  for (const std::string& line : lines) {
    std::string_view t = ScriptLines::Unindented(line);
    if (t.substr(0, 8) == "BaseRes[") {
      // marked grows only when the topic is found, so an unknown ID does not use up the numBaseRes
      // allowance.
      if (marked >= baseRes) continue;
      if (ItemRecord* topic = topicOf(t)) {
        topic->AutoEnable = kByteTrue;
        ++marked;
      }
    } else if (t.substr(0, 8) == "defTech[" && t.find("RESEARCHSTAT") != std::string_view::npos) {
      // Unlike BaseRes, the index counts every defTech RESEARCHSTAT line, including those whose
      // topic is unknown.
      const int read = defTech++;
      // The thresholds are cumulative. With clean=2, base=5 and def=7, entries 0 to 1 get 5,
      // entries 2 to 4 get 4, entries 5 to 6 get 3, and entries from 7 on are skipped.
      const int level = read < clean ? 5 : read < base ? 4 : read < def ? 3 : 0;
      if (level == 0) continue;
      if (ItemRecord* topic = topicOf(t)) topic->SetParm(research_parm::kAutoResearch, level);
    }
  }
  // This is the number of distinct topics touched by any pass, not the number of lines applied.
  return static_cast<int>(changed.size());
}

}  // namespace qlmw
