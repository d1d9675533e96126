/*
 * Sets the auto-enable flag and the auto-research level of research topics from three script
 * texts. The first text also supplies the clean, some and full counts that split its Topics and
 * Topics2 arrays into levels 5, 4 and 3. Topic entries in the second text get level 2, and those
 * in the third get level 1. The return value is the number of distinct topics changed.
 */
#include "compile/ResearchJumperReader.h"

#include <array>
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

// Counts per base setting (clean, some, full) of one array of cam1Tech.vlo.
using Counts = std::array<std::int32_t, 3>;

// The number after "INT" on a count line.
bool CountValue(const std::vector<std::string>& words, std::int32_t& value) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "INT") return ParseInt32(words[i + 1], value);
  }
  return false;
}

void ReadCounts(std::string_view cam1, Counts& first, Counts& second) {
  static constexpr std::string_view kNames[] = {"numCleanTech", "numSomeTech", "numFullTech"};
  for (const std::string& line : SplitLines(cam1)) {
    std::string_view text = ScriptLines::Unindented(line);
    if (text.substr(0, 2) == "//") continue;
    std::vector<std::string> words = ScriptLines::Words(text);
    if (words.empty()) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      std::int32_t v = 0;
      // A later line with the same name overrides an earlier one, and any count that is never
      // found stays 0.
      if (words[0] == kNames[k] && CountValue(words, v)) first[k] = v;
      if (words[0] == std::string(kNames[k]) + "2" && CountValue(words, v)) second[k] = v;
    }
  }
}

}  // namespace

int ResearchJumperReader::Read(DataSet& data, std::string_view cam1, std::string_view cam2, std::string_view cam3) {
  Counts first{}, second{};
  ReadCounts(cam1, first, second);
  FamilyTable& topics = data.Table(kResearch);
  std::set<int> leveled;  // topics given a level by this run
  std::set<int> changed;
  const std::string_view files[] = {cam1, cam2, cam3};
  for (int file = 0; file < 3; ++file) {
    std::array<int, 2> seen{};  // entries read so far in Topics and Topics2
    for (const std::string& line : SplitLines(files[file])) {
      std::string_view text = ScriptLines::Unindented(line);
      if (text.substr(0, 2) == "//" || text.find("RESEARCHSTAT") == std::string_view::npos) continue;
      std::string id;
      if (!ScriptLines::Quoted(text, id)) continue;
      const std::string array = ScriptLines::FirstWord(text);
      const bool topicsEntry = array == "Topics" || array == "Topics2";
      // n is the 1-based position of the entry within its own array in this text. It counts IDs
      // missing from the data set too, so positions follow the script.
      const int n = topicsEntry ? ++seen[array == "Topics2" ? 1 : 0] : 0;
      const int slot = FindSlot(kResearch, data, id);
      if (slot <= 0) continue;
      ItemRecord& topic = topics.Items[static_cast<std::size_t>(slot)];
      // BaseRes entries only set AutoEnable and never receive a level.
      if (array == "BaseRes") {
        topic.AutoEnable = kByteTrue;
        changed.insert(slot);
        continue;
      }
      // leveled makes the first level given win, so a topic leveled by the first text keeps that
      // level when a later text lists it again.
      if (!topicsEntry || leveled.count(slot)) continue;
      int level = 0;
      if (file == 0) {
        const Counts& c = array == "Topics2" ? second : first;
        // The counts act as cumulative bounds. With clean 10, some 25 and full 40, entry 8 gets 5,
        // entry 20 gets 4, entry 30 gets 3 and entry 45 gets no level.
        level = n <= c[0] ? 5 : n <= c[1] ? 4 : n <= c[2] ? 3 : 0;
      } else {
        level = file == 1 ? 2 : 1;
      }
      // A topic past all three counts is not marked as leveled, so a later text can still give it
      // a level.
      if (level == 0) continue;
      topic.SetParm(research_parm::kAutoResearch, level);
      leveled.insert(slot);
      changed.insert(slot);
    }
  }
  return static_cast<int>(changed.size());
}

}  // namespace qlmw
