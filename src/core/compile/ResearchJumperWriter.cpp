/*
 * Builds the research jumper from the research topics. Collect picks the topics that have an
 * auto-research level or the starting mark, Values writes one values file per tech level, Script
 * writes camTech.slo, and Mask tells which values files name any topic. Write runs them in that
 * order on one topic list, so the array sizes Script declares (the number of leveled topics and of
 * starting topics) bound what each values file fills. Each values file fills Topics first, moves
 * on to Topics2 once kArraySize entries are written, and lists its starting research in BaseRes.
 */
#include "compile/ResearchJumperWriter.h"

#include <algorithm>
#include <array>

#include "compile/ScriptText.h"
#include "model/ResearchFields.h"

namespace qlmw {
namespace {

// Levels run 1 to 5. Level 5 topics come first in every file and are completed at every base
// setting of cam1Tech.vlo.
constexpr int kMaxLevel = 5;
// Mask's bit for starting research, set above the three per-file bits.
constexpr std::uint16_t kStartingBit = 256;

// File index of a tech level's values file: cam3Tech.vlo is 1, cam1Tech.vlo
// 3. A file holds the levels from 5 down to its index.
int FileIndex(int tech) { return 4 - tech; }

// Capped and Beyond split a count across the two arrays: 300 gives 250 for Topics and 50 for
// Topics2, while 100 gives 100 and 0.
int Capped(int n) { return std::min(n, ResearchJumperWriter::kArraySize); }
int Beyond(int n) { return std::max(0, n - ResearchJumperWriter::kArraySize); }

// Number of leveled topics: the size of cam3Tech.vlo's arrays. Above the
// array size the script counts the second array per base setting too.
int LeveledCount(const std::vector<ResearchJumperWriter::Topic>& topics) {
  // Collect has already set every out-of-range level to 0, so this counts the levels 1 to 5. That
  // is the number of entries cam3Tech.vlo writes and the size Script declares.
  return static_cast<int>(std::count_if(topics.begin(), topics.end(), [](const auto& t) { return t.level > 0; }));
}

// Decided over all leveled topics rather than one file's, so Script and every values file agree on
// whether the numCleanTech2 group of counts exists.
bool Overflows(const std::vector<ResearchJumperWriter::Topic>& topics) {
  return LeveledCount(topics) > ResearchJumperWriter::kArraySize;
}

// The ID goes between double quotes and only the name goes through Blanked, since the name sits
// after a script comment; Write checks every ID before any file is made.
std::string Entry(std::string_view array, int j, const ResearchJumperWriter::Topic& t) {
  return "  " + std::string(array) + "[" + std::to_string(j) + "]  RESEARCHSTAT  \"" + t.id + "\"       // " +
         ScriptText::Blanked(t.name);
}

// cam1Tech.vlo heads each of its levels 5, 4 and 3 by base setting. The other files put one
// heading above level 5 and leave the lower levels without one.
std::string_view LevelComment(int tech, int level) {
  if (tech == 1) {
    switch (level) {
      case 5: return "  // Tech 1, No Bases Auto Research";
      case 4: return "  // Tech 1, Small Bases Auto Research";
      default: return "  // Tech 1, Full Bases Auto Research";
    }
  }
  if (level != kMaxLevel) return {};
  return tech == 2 ? "  // Tech 2 Auto Research" : "  // Tech 3 Auto Research";
}

}  // namespace

// Slot 0 is never read. An out-of-range level such as 7 or -1 counts as none, so such a topic
// takes part only through the auto-enabled mark, which becomes starting.
std::vector<ResearchJumperWriter::Topic> ResearchJumperWriter::Collect(const FamilyTable& topics) {
  std::vector<Topic> out;
  for (int slot = 1; slot <= topics.SlotCount(); ++slot) {
    const ItemRecord& r = topics.Items[static_cast<std::size_t>(slot)];
    if (r.IsExcluded() || r.ID.empty() || r.ID == "0") continue;
    int level = r.Parm(research_parm::kAutoResearch);
    if (level < 1 || level > kMaxLevel) level = 0;
    if (level == 0 && !r.IsAutoEnabled()) continue;
    out.push_back({r.ID, r.Name, level, r.IsAutoEnabled()});
  }
  return out;
}

std::string ResearchJumperWriter::Values(const std::vector<Topic>& topics, int tech, bool* hasEntries) {
  const int index = FileIndex(tech);
  // Running totals after each level (levels without topics keep the total
  // of the level before), to count what each base setting completes.
  std::array<int, kMaxLevel + 2> after{};
  // Example for cam1Tech.vlo (index 3) with two topics of level 5, three of level 4 and one of
  // level 3: after[5] = 2, after[4] = 5 and after[3] = 6. That gives grand 6 and kinds {2, 5, 6}:
  // clean bases complete the two level-5 topics, some bases five and full bases all six.
  for (int k = kMaxLevel, total = 0; k >= index; --k) {
    total += static_cast<int>(std::count_if(topics.begin(), topics.end(), [k](const Topic& t) { return t.level == k; }));
    after[static_cast<std::size_t>(k)] = total;
  }
  const int grand = after[static_cast<std::size_t>(index)];
  // Per base setting: in cam1Tech.vlo the totals after levels 5, 4 and 3,
  // elsewhere every base setting completes the whole file.
  const std::array<int, 3> kinds = tech == 1 ? std::array<int, 3>{after[5], after[4], after[3]}
                                             : std::array<int, 3>{grand, grand, grand};

  std::string s;
  for (std::string_view line : {"// Values for QLMW Research Jumper (T4 version)", "script \"camTech.slo\"", "run", "{"}) {
    ScriptText::Line(s, line);
  }
  std::string_view array = "Topics";
  bool overflowed = false;
  int j = 0;
  // Entries go out by level from 5 down and, within a level, in Collect's order. So the first
  // after[k] entries are exactly the topics of level k and above, which the per-base-setting
  // counts rely on.
  for (int k = kMaxLevel; k >= index; --k) {
    if (tech == 1) ScriptText::Line(s, "");
    std::string_view comment = LevelComment(tech, k);
    if (!comment.empty()) ScriptText::Line(s, comment);
    for (const Topic& t : topics) {
      if (t.level != k) continue;
      ScriptText::Line(s, Entry(array, j++, t));
      // Fires only once, right after the 250th entry. The counts are capped because a base setting
      // may complete more than Topics holds: with kinds {300, 300, 300} this writes 250 three
      // times, and the other 50 entries go to Topics2 as 0 to 49.
      if (!overflowed && j == kArraySize) {
        // The first array is full: what each base setting completes of it,
        // then the rest in the second array.
        ScriptText::Line(s, "  numCleanTech  INT  " + std::to_string(Capped(kinds[0])));
        ScriptText::Line(s, "  numSomeTech  INT  " + std::to_string(Capped(kinds[1])));
        ScriptText::Line(s, "  numFullTech  INT  " + std::to_string(Capped(kinds[2])));
        ScriptText::Line(s, "");
        ScriptText::Line(s, "");
        array = "Topics2";
        overflowed = true;
        j = 0;
      }
    }
  }
  // After an overflow, j is the number of entries in Topics2. Without one, grand stayed below
  // kArraySize, so the counts need no cap.
  if (overflowed) {
    ScriptText::Line(s, "  numTech2      INT  " + std::to_string(j));
  } else {
    ScriptText::Line(s, "  numCleanTech  INT  " + std::to_string(kinds[0]));
    ScriptText::Line(s, "  numSomeTech   INT  " + std::to_string(kinds[1]));
    ScriptText::Line(s, "  numFullTech   INT  " + std::to_string(kinds[2]));
    ScriptText::Line(s, "  numTech2      INT  0");
  }
  // Written whenever Script declares and reads the second-array counts, even in a file that did
  // not itself overflow; there Beyond yields 0 for each.
  if (Overflows(topics)) {
    ScriptText::Line(s, "  numCleanTech2 INT  " + std::to_string(Beyond(kinds[0])));
    ScriptText::Line(s, "  numSomeTech2  INT  " + std::to_string(Beyond(kinds[1])));
    ScriptText::Line(s, "  numFullTech2  INT  " + std::to_string(Beyond(kinds[2])));
  }
  int base = 0;
  for (const Topic& t : topics) {
    // A starting topic is listed only when its level is at most this file's index, level 0
    // included. In cam1Tech.vlo (index 3) a starting topic of level 2 or 3 is listed, but one of
    // level 4 or 5 is not.
    if (!t.starting || t.level > index) continue;
    if (base == 0) {
      ScriptText::Line(s, "");
      ScriptText::Line(s, " // Starting research (no preqs)");
    }
    ScriptText::Line(s, Entry("BaseRes", base++, t));
  }
  ScriptText::Line(s, "  numBaseRes    INT  " + std::to_string(base));
  ScriptText::Line(s, "}");
  // The same test Mask makes for this tech level: some topic of level index to 5, or some BaseRes
  // entry.
  if (hasEntries) *hasEntries = grand > 0 || base > 0;
  return s;
}

// BaseRes is sized by all starting topics. No values file lists more, since each takes a subset of
// them; likewise no file names more leveled topics than Topics and Topics2 hold together.
std::string ResearchJumperWriter::Script(const std::vector<Topic>& topics) {
  const int n = LeveledCount(topics);
  const bool overflow = Overflows(topics);
  const auto starting = std::count_if(topics.begin(), topics.end(), [](const Topic& t) { return t.starting; });
  std::string s;
  for (std::string_view line : {"/* ************************* */", "/*                           */",
                                "/*   Research Jump Script    */", "/*  Compiled by QLMW 2.0RE   */",
                                "/*                           */", "/* ************************* */", "", "// Variables",
                                "private  INT  numCleanTech, numSomeTech, numFullTech;",
                                "private  INT  numTech, numTech2;"}) {
    ScriptText::Line(s, line);
  }
  // The second-array count variables exist only with overflow, and then every values file sets
  // them.
  if (overflow) ScriptText::Line(s, "private  INT  numCleanTech2, numSomeTech2, numFullTech2;");
  if (!overflow) {
    // Without overflow, Topics2 is still declared with one element; it stays unread because each
    // values file then sets numTech2 to 0.
    ScriptText::Line(s, "private  RESEARCHSTAT  Topics[" + std::to_string(n) + "], Topics2[1];");
  } else {
    ScriptText::Line(s, "private  RESEARCHSTAT  Topics[" + std::to_string(kArraySize) + "], Topics2[" +
                            std::to_string(n - kArraySize) + "];");
  }
  ScriptText::Line(s, "private  INT  numBaseRes;");
  ScriptText::Line(s, "private RESEARCHSTAT BaseRes[" + std::to_string(starting) + "];");
  for (std::string_view line : {"private  INT  count, player;", "", "// Game initialization (do this for all players)",
                                "event AutoComplete(CALL_GAMEINIT)", "{", "  player = 0;",
                                "  if(multiPlayerBaseType == CAMP_CLEAN)", "  {"}) {
    ScriptText::Line(s, line);
  }
  // With a second array in use, it is counted per base setting like the first.
  ScriptText::Line(s, "    numTech = numCleanTech;");
  // Each base setting picks its own pair of counts, which the values file wrote for the clean,
  // some and full settings.
  if (overflow) ScriptText::Line(s, "    numTech2 = numCleanTech2;");
  for (std::string_view line : {"  }", "  else if(multiPlayerBaseType == CAMP_BASE)", "  {", "    numTech = numSomeTech;"}) {
    ScriptText::Line(s, line);
  }
  if (overflow) ScriptText::Line(s, "    numTech2 = numSomeTech2;");
  for (std::string_view line : {"  }", "  else", "  {", "    numTech = numFullTech;"}) ScriptText::Line(s, line);
  if (overflow) ScriptText::Line(s, "    numTech2 = numFullTech2;");
  // For players 0 to 7 in turn, the event completes the counted entries of both arrays and then
  // enables the BaseRes entries.
  for (std::string_view line : {"  }",
                                "",
                                "  while (player < 8)",
                                "  {",
                                "    // Techlevel jumper",
                                "    count = 0;",
                                "    while (count < numTech)",
                                "    {",
                                "      completeResearch(Topics[count], player);",
                                "      count = count + 1;",
                                "    }",
                                "",
                                "    count = 0;",
                                "    while (count < numTech2)",
                                "    {",
                                "      completeResearch(Topics2[count], player);",
                                "      count = count + 1;",
                                "    }",
                                "",
                                "    // Starting research (no preqs needed)",
                                "    count = 0;",
                                "    while (count < numBaseRes)",
                                "    {",
                                "      enableResearch(BaseRes[count], player);",
                                "      count = count + 1;",
                                "    }",
                                "",
                                "    player = player + 1;",
                                "  }",
                                "}"}) {
    ScriptText::Line(s, line);
  }
  return s;
}

std::uint16_t ResearchJumperWriter::Mask(const std::vector<Topic>& topics) {
  std::uint16_t mask = 0;
  for (int tech = 1; tech <= 3; ++tech) {
    const int index = FileIndex(tech);
    bool named = std::any_of(topics.begin(), topics.end(), [index](const Topic& t) {
      return t.level >= index || (t.starting && t.level <= index);
    });
    if (named) mask = static_cast<std::uint16_t>(mask | (1u << (tech - 1)));
  }
  if (std::any_of(topics.begin(), topics.end(), [](const Topic& t) { return t.starting; })) mask |= kStartingBit;
  return mask;
}

// Returns no error and writes nothing when research is not customised or no topic takes part.
CompileError ResearchJumperWriter::Write(const CompileInput& input, CompileProgress& progress,
                                         StatsOutput& out) const {
  // Like the research files, the jumper belongs to a mod that changes the
  // research tree; the lists that pack it are only written for such a mod.
  if (!input.Customises(static_cast<int>(Family::Research))) return {};
  std::vector<Topic> topics = Collect(input.Data().Table(Family::Research));
  if (topics.empty()) return {};
  progress.Title("Compiling research auto-complete script");
  for (const Topic& t : topics) {
    // Every ID is checked before anything goes to out, so a failure leaves no file from this
    // writer in out.Files.
    if (!ScriptText::IsQuotable(t.id)) return ScriptText::Unquotable("Research topic", t.id, "the camTech values files");
  }
  // The files go out as cam3Tech.vlo, cam2Tech.vlo, cam1Tech.vlo and then the script. Values gets
  // no hasEntries here, so every file is written even when it names no topic; Mask reports which
  // ones do.
  for (int tech : {3, 2, 1}) {
    progress.Print(".");
    out.Files.push_back({"cam" + std::to_string(tech) + "Tech.vlo", Values(topics, tech)});
  }
  out.Files.push_back({"camTech.slo", Script(topics)});
  out.AutoCompleteMask = Mask(topics);
  progress.Done();
  return {};
}

}  // namespace qlmw
