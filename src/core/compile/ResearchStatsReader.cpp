/*
 * Rebuilds the research topics of a data set from the text of Research.txt and the seven link
 * files. Read first empties the research family. It then parses each non-blank Research.txt line
 * through the shared ResearchFile column table and keeps the seven counts from columns 14 to 20.
 * After that it passes over the link files in the order of kLinks, handing each line to the topic
 * named in its first column. Three per-slot arrays (declared, found, lifted) track, for each topic
 * and link file, how many lines were promised, how many were met, and whether the user allowed
 * extras. ReadFolder loads all eight files, matching names in any letter case, before it calls
 * Read.
 */
#include "compile/ResearchStatsReader.h"

#include <map>
#include <utility>

#include "base/NativePath.h"
#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/CompileError.h"
#include "compile/ResearchStats.h"
#include "compile/StatsLine.h"
#include "databases/ItemPlacement.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

constexpr int kResearch = static_cast<int>(Family::Research);
constexpr std::size_t kColumns = 20;
// With k from 0 to 6 this reaches columns 13 to 19, which kColumns = 20 guarantees are present.
constexpr std::size_t kFirstCount = 13;  // column 14, from 0

using RS = ResearchStats;

// One link file: what its line adds to the topic, and the question asked
// when a topic has more lines than it declared.
struct LinkReader {
  RS::Link link;
  // Pointer to the member of Sources that holds this file's text, so one loop can serve all seven
  // files.
  std::string ResearchStatsReader::Sources::*text;
  // The minimum column count checked before apply runs; apply indexes up to c[columns - 1].
  std::size_t columns;       // columns read
  std::string_view opening;  // the question up to the topic's ID
  // Adds to the topic what one line of the file describes.
  void (*apply)(ItemRecord& topic, const std::vector<std::string_view>& c);
};

std::string S(std::string_view v) { return std::string(v); }

void AddTopicPrereq(ItemRecord& t, const std::vector<std::string_view>& c) { AddPrereq(t, PrereqKind::Topic, c[1]); }
void AddStructPrereq(ItemRecord& t, const std::vector<std::string_view>& c) {
  AddPrereq(t, PrereqKind::Structure, c[1]);
}
void AddUpgrade(ItemRecord& t, const std::vector<std::string_view>& c) {
  // An upgrade is a result of the functions family with "0" as its third field.
  AddResult(t, {static_cast<int>(Family::Functions), S(c[1]), "0"});
}
void AddComponent(ItemRecord& t, const std::vector<std::string_view>& c) {
  // The family comes from the type name in column 3 and is 0 for an unknown name; four columns are
  // required because c[3] is read.
  AddResult(t, {RS::FamilyOfTypeName(c[2]), S(c[1]), S(c[3])});
}
void AddStructure(ItemRecord& t, const std::vector<std::string_view>& c) {
  AddResult(t, {static_cast<int>(Family::Structures), S(c[1]), S(c[2])});
}
void AddRedComponent(ItemRecord& t, const std::vector<std::string_view>& c) {
  // An obsolete component keeps its ID in the third field and "0" in the second, the reverse of
  // AddComponent's layout.
  AddResult(t, {RS::FamilyOfTypeName(c[2]), "0", S(c[1])});
}
void AddRedStructure(ItemRecord& t, const std::vector<std::string_view>& c) {
  AddResult(t, {static_cast<int>(Family::Structures), "0", S(c[1])});
}

using Src = ResearchStatsReader::Sources;
// This is the reading order, which differs from the enum order of the count columns; each entry's
// column count covers the highest c index its apply function uses.
const LinkReader kLinks[] = {
    {RS::kTopicPrereqs, &Src::prResearch, 2,
     "Error:  More topic prereqs found than specified for research topic ID=\"", AddTopicPrereq},
    {RS::kStructurePrereqs, &Src::researchStruct, 2,
     "Error:  More structure prereqs found than specified for research topic ID=\"", AddStructPrereq},
    {RS::kUpgrades, &Src::researchFunctions, 2,
     "Error:  More upgrades found than allotted for research topic \"", AddUpgrade},
    {RS::kNewComponents, &Src::resultComponent, 4,
     "Error:  More new components found than specified for research topic \"", AddComponent},
    {RS::kNewStructures, &Src::resultStructure, 3,
     "Error:  More new structures found than specified for research topic \"", AddStructure},
    {RS::kObsoleteComponents, &Src::redComponents, 3,
     "Error:  More obsolete components found than specified for research topic \"", AddRedComponent},
    {RS::kObsoleteStructures, &Src::redStructure, 2,
     "Error:  More obsolete structures found than specified for research topic \"", AddRedStructure},
};

ResearchStatsReader::Result Fault(ResearchStatsReader::Result r, int error, std::string_view file, std::size_t line,
                                  std::string_view what) {
  r.Error = error;
  r.Message = std::string(file) + " line " + std::to_string(line) + ": " + std::string(what);
  return r;
}

}  // namespace

ResearchStatsReader::Result ResearchStatsReader::Read(DataSet& data, const Sources& files, Prompter* prompter) {
  Result result;
  // The family is emptied before anything is parsed, so a later failure leaves only the topics
  // read up to that point.
  EmptyFamily(data, kResearch, false);
  FamilyTable& topics = data.Table(kResearch);
  // Declared counts per topic slot, and the lines found so far.
  std::vector<std::array<int, RS::kLinkCount>> declared(1), found(1);
  std::vector<std::array<bool, RS::kLinkCount>> lifted(1);

  const std::vector<std::string> lines = SplitLines(files.research);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // Blank lines produce no topic, but n still advances, so messages name the real line.
    if (Trim(lines[n]).empty()) continue;
    ItemRecord topic = NewRecord(kResearch);
    StatsReadContext context;
    context.Data = &data;
    if (int e = StatsLine::Read(RS::ResearchFile(), topic, lines[n], context)) {
      return Fault(result, e, "Research.txt", n + 1, CompileError::Of(e).Description);
    }
    std::vector<std::string_view> cols = StatsLine::Split(lines[n]);
    // Checked after the table parse succeeds; the counts are read from the raw columns.
    if (cols.size() < kColumns) return Fault(result, kErrOutOfRange, "Research.txt", n + 1, "too few columns");
    std::array<int, RS::kLinkCount> counts{};
    for (int k = 0; k < RS::kLinkCount; ++k) {
      std::int32_t v = 0;
      if (!ParseInt32(cols[kFirstCount + static_cast<std::size_t>(k)], v)) {
        return Fault(result, kErrTypeMismatch, "Research.txt", n + 1, "a count is no whole number");
      }
      counts[static_cast<std::size_t>(k)] = v;
    }
    topics.Items.push_back(std::move(topic));
    // Computed after push_back, so the new topic's own slot is included in SlotCount.
    topics.Items.back().SetParm(research_parm::kAiOrder, topics.SlotCount() * 10);
    declared.push_back(counts);
    found.push_back({});
    lifted.push_back({});
    ++result.Topics;
  }
  // Clamped so the slot count fits the 16-bit field.
  topics.UsedSlots = static_cast<std::int16_t>(std::min(topics.SlotCount(), 32767));

  for (const LinkReader& r : kLinks) {
    const std::string_view name = RS::LinkFile(r.link);
    const std::vector<std::string> fileLines = SplitLines(files.*r.text);
    for (std::size_t n = 0; n < fileLines.size(); ++n) {
      if (Trim(fileLines[n]).empty()) continue;
      std::vector<std::string_view> cols = StatsLine::Split(fileLines[n]);
      const int slot = FindSlot(kResearch, data, cols[0]);
      // Lines of unknown topics are dropped before the column check, so a short line for an
      // unknown topic is never an error.
      if (slot <= 0) continue;
      if (cols.size() < r.columns) return Fault(result, kErrOutOfRange, name, n + 1, "too few columns");
      const auto s = static_cast<std::size_t>(slot);
      const auto k = static_cast<std::size_t>(r.link);
      ItemRecord& topic = topics.Items[s];
      // found grows even for a line that is then skipped. For example, with 2 declared, a third
      // line asks; Yes sets lifted, so a fourth is added without asking, while No skips only the
      // third line and the fourth asks again. Without a prompter the condition is false and every
      // line is added.
      if (++found[s][k] > declared[s][k] && !lifted[s][k] && prompter) {
        PromptAnswer a = prompter->Ask(std::string(r.opening) + topic.ID + "\".  Add them anyway?", "Research data",
                                       PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::Yes);
        if (a != PromptAnswer::Yes) continue;
        lifted[s][k] = true;
      }
      r.apply(topic, cols);
    }
  }
  return result;
}

ResearchStatsReader::Result ResearchStatsReader::ReadFolder(DataSet& data, CompileFileSystem& files,
                                                            const std::filesystem::path& folder, Prompter* prompter) {
  Sources sources;
  const std::pair<std::string_view, std::string*> wanted[] = {
      {"Research.txt", &sources.research},
      {"PRResearch.txt", &sources.prResearch},
      {"ResearchStruct.txt", &sources.researchStruct},
      {"ResearchFunctions.txt", &sources.researchFunctions},
      {"ResultComponent.txt", &sources.resultComponent},
      {"ResultStructure.txt", &sources.resultStructure},
      {"RedComponents.txt", &sources.redComponents},
      {"RedStructure.txt", &sources.redStructure},
  };
  const std::vector<std::string> names = files.ListFiles(folder);
  for (const auto& [name, text] : wanted) {
    std::string found;
    // An exact-case match replaces any case-insensitive one; otherwise the first case-insensitive
    // match is kept.
    for (const std::string& n : names) {
      if (n == name || (found.empty() && EqualsNoCase(n, name))) found = n;
    }
    std::string error;
    // Every file is read before Read is called, so any missing or unreadable file returns with the
    // data set untouched; the reader's error text is appended when there is one.
    if (found.empty() || !files.ReadFile(folder / found, *text, &error)) {
      Result r;
      r.Error = kErrFileNotFound;
      r.Message = "Cannot read " + std::string(name) + " in " + Utf8Path(folder) + (error.empty() ? "" : ": " + error);
      return r;
    }
  }
  return Read(data, sources, prompter);
}

}  // namespace qlmw
