/*
 * Rebuilds data sets from the game's stats files. Two fixed tables of rebuild entries give, for
 * each named entry, the reader to run, the families it fills and the editors whose default lists
 * it renews. Run and RunEntry first gather the wanted files through the caller's locate function,
 * stopping at a required file that is missing or unreadable, and then hand the texts to the
 * reader. RunEntry also applies AutoEnable.vlo and keeps the fields the stats files do not carry.
 * MergeFamily and MergeTerrain then bring into the project only what differs from the standard's
 * defaults.
 */
#include "compile/DatabaseRebuild.h"

#include <algorithm>
#include <array>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "compile/AutoEnableScriptWriter.h"
#include "compile/BodyStats.h"
#include "compile/CampaignResearchReader.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/PropulsionStats.h"
#include "compile/ResearchJumperReader.h"
#include "compile/ResearchMessagesReader.h"
#include "compile/ResearchStatsReader.h"
#include "compile/StatsFileReader.h"
#include "compile/StructureLimitsReader.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"
#include "compile/UncarriedFields.h"
#include "compile/WeaponsStats.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Turns a family into the int code that the entry tables and the data set tables use.
constexpr int Code(Family f) { return static_cast<int>(f); }

// Editor codes of the windows whose default lists a rebuild renews.
constexpr int kWeaponsEditor = 1;
constexpr int kSystemsEditor = 2;
constexpr int kDesignEditor = 3;
constexpr int kUnitsEditor = 4;
constexpr int kStructuresEditor = 5;
constexpr int kResearchEditor = 8;

// Null when the file was not gathered; callers test this to treat optional files as absent.
const std::string* Given(const StatsSources& files, std::string_view name) { return files.Text(name); }
// An absent file reads as empty text.
std::string TextOf(const StatsSources& files, std::string_view name) {
  const std::string* t = files.Text(name);
  return t ? *t : std::string();
}

// Every ResMessages*.txt beside the ResMessagesAll.txt chosen: the compile
// spreads the messages over the six files. Without a folder (texts handed
// over directly) the one file given.
std::vector<ResearchMessagesReader::Source> MessageFiles(const StatsSources& files) {
  std::vector<ResearchMessagesReader::Source> out;
  const std::string* all = Given(files, "ResMessagesAll.txt");
  // Without ResMessagesAll.txt the list stays empty, so ReadMessages reads nothing.
  if (all == nullptr) return out;
  out.push_back({"ResMessagesAll.txt", *all});
  const std::filesystem::path chosen = files.Path("ResMessagesAll.txt");
  // An empty path means the text was handed over without a file, so there is no folder to search.
  if (chosen.empty()) return out;
  std::error_code ec;
  // A folder that cannot be listed sets ec and yields no entries, which leaves only the chosen
  // file.
  for (const auto& e : std::filesystem::directory_iterator(chosen.parent_path(), ec)) {
    const std::string name = Utf8Path(e.path().filename());
    const std::string lower = ToLowerAscii(name);
    // Names are matched in any letter case on the "resmessages" start and the ".txt" ending, e.g.
    // "ResMessages3.txt".
    if (!e.is_regular_file(ec) || !lower.starts_with("resmessages") || !lower.ends_with(".txt")) continue;
    // The chosen file is already first in the list, so it is not added twice.
    if (e.path().filename() == chosen.filename()) continue;
    std::string text;
    // A file that cannot be read is left out without a message.
    if (ReadFileBytes(e.path(), text)) out.push_back({name, std::move(text)});
  }
  return out;
}

StatsReadResult ReadMessages(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  const std::string* strings = Given(files, "ResStrings.txt");
  std::vector<ResearchMessagesReader::Source> messages = MessageFiles(files);
  // Messages are read only when the message files and ResStrings.txt are both there; otherwise
  // nothing is read, and the result is still success.
  if (!messages.empty() && strings) ResearchMessagesReader::Read(data, std::move(messages), *strings, env.Messages);
  return {};
}

StatsReadResult ReadResearchTree(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  ResearchStatsReader::Sources src;
  src.research = TextOf(files, "Research.txt");
  src.prResearch = TextOf(files, "PRResearch.txt");
  src.researchStruct = TextOf(files, "ResearchStruct.txt");
  src.researchFunctions = TextOf(files, "ResearchFunctions.txt");
  src.resultComponent = TextOf(files, "ResultComponent.txt");
  src.resultStructure = TextOf(files, "ResultStructure.txt");
  src.redComponents = TextOf(files, "RedComponents.txt");
  src.redStructure = TextOf(files, "RedStructure.txt");
  const ResearchStatsReader::Result r = ResearchStatsReader::Read(data, src, env.Messages);
  StatsReadResult out;
  // A tree error returns before names, functions and messages are read, passing on its number and
  // message.
  if (r.Error != 0) {
    out.Error = r.Error;
    out.Message = r.Message;
    return out;
  }
  StatsFileReader::ApplyNames(data, {Family::Research}, files, env);
  // Functions.txt is optional; a failing functions read returns here, before the messages are
  // read.
  if (Given(files, "Functions.txt")) {
    out = FunctionsStats::ReadFunctions(data, files, env);
    if (!out.Ok()) return out;
  }
  // The result is replaced here: the functions read, if it ran, succeeded to reach this line, and
  // ReadMessages always returns an empty result.
  out = ReadMessages(data, files, env);
  // The research jumper's values carry the auto-research levels and the
  // topics researchable without prerequisites.
  if (Given(files, "cam1Tech.vlo")) {
    // Only cam1Tech.vlo is tested; cam2Tech.vlo and cam3Tech.vlo read as empty text when they are
    // absent.
    ResearchJumperReader::Read(data, TextOf(files, "cam1Tech.vlo"), TextOf(files, "cam2Tech.vlo"),
                               TextOf(files, "cam3Tech.vlo"));
  }
  return out;
}

StatsReadResult ReadCompletion110(DataSet& data, const StatsSources& files, StatsReadEnv&) {
  // The texts are passed as Rules, cam3 and cam2, the order kCompletion110 lists them in;
  // cam1Tech.vlo is not read here.
  CampaignResearchReader::Read(data, TextOf(files, "Rules.vlo"), TextOf(files, "cam3Tech.vlo"),
                               TextOf(files, "cam2Tech.vlo"));
  return {};
}

StatsReadResult ReadCompletion112(DataSet& data, const StatsSources& files, StatsReadEnv&) {
  // Unlike the tree reader, this one passes all three campaign texts without first testing whether
  // they were given.
  ResearchJumperReader::Read(data, TextOf(files, "cam1Tech.vlo"), TextOf(files, "cam2Tech.vlo"),
                             TextOf(files, "cam3Tech.vlo"));
  return {};
}

// The structures reader, then the limits of the multi-player limits script
// for the structures just read, when both of its files are given.
StatsReadResult ReadStructuresWithLimits(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  StatsReadResult r = StructuresStats::Reader().Read(data, files, env);
  if (!r.Ok()) return r;
  // The key is the wanted name as listed, "*" included, because Gather stores each file under its
  // wanted name.
  const std::string* values = Given(files, "*multilim.vlo");
  const std::string* script = Given(files, "multilim.slo");
  // Limits are read only when both files were found; a structures error has already returned
  // before this.
  if (values && script) StructureLimitsReader::Read(data, *values, *script);
  return r;
}

const StatsReaderDesc& StructuresWithLimits() {
  // Built once, on first use, from the plain structures descriptor: the two limits files are added
  // as optional and its reader is replaced.
  static const StatsReaderDesc desc = [] {
    StatsReaderDesc s = StructuresStats::Reader();
    s.Files.push_back({"*multilim.vlo", false});
    s.Files.push_back({"multilim.slo", false});
    s.Read = ReadStructuresWithLimits;
    return s;
  }();
  return desc;
}

// Gather takes these files in this order and stores each under its listed name, which is the key
// ReadResearchTree looks up.
const StatsReaderDesc kResearchTree{"Research tree",
                                    {{"Research.txt"},
                                     {"PRResearch.txt"},
                                     {"ResearchStruct.txt"},
                                     {"ResearchFunctions.txt"},
                                     {"RedComponents.txt"},
                                     {"ResultComponent.txt"},
                                     {"RedStructure.txt"},
                                     {"ResultStructure.txt"},
                                     {"Names.txt", false},
                                     {"Functions.txt", false},
                                     {"ResMessagesAll.txt", false},
                                     {"ResStrings.txt", false},
                                     {"Upgrades.txt", false, true},
                                     {"cam1Tech.vlo", false, true},
                                     {"cam2Tech.vlo", false, true},
                                     {"cam3Tech.vlo", false, true}},
                                    ReadResearchTree};
const StatsReaderDesc kCompletion110{"Completion data (v1.10)",
                                     {{"Rules.vlo"}, {"cam3Tech.vlo"}, {"cam2Tech.vlo"}},
                                     ReadCompletion110};
const StatsReaderDesc kCompletion112{"Completion data (v1.12)",
                                     {{"cam1Tech.vlo"}, {"cam2Tech.vlo"}, {"cam3Tech.vlo"}},
                                     ReadCompletion112};
// The same two files the tree reader uses for its messages, read on their own.
const StatsReaderDesc kMessages{"Research messages", {{"ResMessagesAll.txt"}, {"ResStrings.txt"}}, ReadMessages};

// Built once. An entry's position is its index for Entry, and TerrainEntry and EveryEntry name
// entries by position, so inserting or reordering entries changes what they return. Entries with a
// null reader do nothing in RunEntry and are skipped by EntryOfFamily.
const std::vector<RebuildEntry>& Entries() {
  static const std::vector<RebuildEntry> e{
      // Commanders come with the weapons for what the component enabler
      // says of them; Brain.txt is not read back.
      {"Weapon Data...", &WeaponsStats::Reader(), {Code(Family::Weapons), Code(Family::Commanders)}, {kWeaponsEditor}},
      {"Warhead Data...", nullptr, {}, {}},
      {"Structure Data...", &StructuresWithLimits(), {Code(Family::Structures)}, {kStructuresEditor}},
      {"Chassis Data...", &BodyStats::Reader(), {Code(Family::Chassis)}, {kDesignEditor}},
      {"Propulsion Data...", &PropulsionStats::Reader(), {Code(Family::Propulsions)}, {kDesignEditor}},
      {"Terrain Table...", &TerrainStats::Reader(), {}, {}, true},
      {"Unit Templates...", &TemplatesStats::Reader(), {Code(Family::Templates)}, {kUnitsEditor}},
      {"Sensors Data...", &SystemsStats::SensorsReader(), {Code(Family::Sensors), Code(Family::ECMs)}, {}},
      {"ECM Data...", nullptr, {}, {}},
      {"Repair Turret Data...", &SystemsStats::RepairsReader(), {Code(Family::Repairs), Code(Family::Trucks)},
       {kSystemsEditor}},
      {"Construction Data...", nullptr, {}, {}},
      {"Research Tree", nullptr, {}, {}},
      {"Functions Data...", &FunctionsStats::Reader(), {Code(Family::Functions)}, {}},
      {"Feature Data...", &FeaturesStats::Reader(), {Code(Family::Features)}, {kStructuresEditor}},
  };
  return e;
}

// Indexed by ResearchEntry; EveryEntry takes entry 0, the topic list.
const std::vector<RebuildEntry>& ResearchEntries() {
  static const std::vector<RebuildEntry> e{
      {"Topic List (do first)...", &kResearchTree,
       {Code(Family::Research), Code(Family::Functions), Code(Family::Messages)}, {kResearchEditor}},
      {"Completion Data (v1.10 style)...", &kCompletion110, {Code(Family::Research)}, {kResearchEditor}},
      {"Completion Data (v1.12 style)...", &kCompletion112, {Code(Family::Research)}, {kResearchEditor}},
      {"Intelligence Messages...", &kMessages, {Code(Family::Messages)}, {kResearchEditor}},
  };
  return e;
}

}  // namespace

const RebuildEntry* DatabaseRebuild::Entry(int index) {
  const auto& e = Entries();
  // An index out of range gives null.
  return index >= 0 && index < static_cast<int>(e.size()) ? &e[static_cast<std::size_t>(index)] : nullptr;
}

const RebuildEntry* DatabaseRebuild::ResearchEntry(int index) {
  const auto& e = ResearchEntries();
  return index >= 0 && index < static_cast<int>(e.size()) ? &e[static_cast<std::size_t>(index)] : nullptr;
}

// Two passes: an entry whose first family is the one asked for wins over one that only lists it.
// Functions therefore goes to the functions entry, not to the topic list that also fills it. ECMs
// is found only in the second pass, through the sensors entry.
const RebuildEntry* DatabaseRebuild::EntryOfFamily(int family) {
  for (const auto* list : {&Entries(), &ResearchEntries()}) {
    for (const RebuildEntry& e : *list) {
      if (e.Reader && !e.Families.empty() && e.Families.front() == family) return &e;
    }
  }
  for (const auto* list : {&Entries(), &ResearchEntries()}) {
    for (const RebuildEntry& e : *list) {
      if (e.Reader && std::find(e.Families.begin(), e.Families.end(), family) != e.Families.end()) return &e;
    }
  }
  return nullptr;
}

// Position 5 is the terrain table entry; it fills no family, so EntryOfFamily never returns it.
const RebuildEntry& DatabaseRebuild::TerrainEntry() { return Entries()[5]; }

std::vector<const RebuildEntry*> DatabaseRebuild::EveryEntry() {
  std::vector<const RebuildEntry*> all;
  // In order: sensors, repairs, weapons, chassis, propulsion, terrain, functions, structures,
  // templates, features, then the research topic list. The entries without a reader are left out.
  for (int index : {7, 9, 0, 3, 4, 5, 12, 2, 6, 13}) all.push_back(Entry(index));
  all.push_back(ResearchEntry(0));
  return all;
}

namespace {

// Gathers the files wanted into sources, in their order; a required one that
// is not given ends the gathering with its error.
StatsReadResult Gather(const std::vector<StatsWantedFile>& wantedFiles, const DatabaseRebuild::Locate& locate,
                       StatsSources& sources) {
  // Only the first file sent to locate gets true; files sought only beside another do not use it
  // up.
  bool first = true;
  std::filesystem::path beside;  // folder of the last file found
  for (const StatsWantedFile& wanted : wantedFiles) {
    std::optional<std::filesystem::path> path;
    if (wanted.OnlyBeside) {
      // A file sought only beside another is looked for only after some file was found; before
      // that it counts as not found.
      if (!beside.empty()) path = FindResourceFile(beside, wanted.Name);
    } else {
      path = locate(wanted.Name, first);
      first = false;
    }
    if (!path) {
      // A missing optional file is skipped and leaves the folder of the last file found as it was.
      if (!wanted.Required) continue;
      StatsReadResult r;
      // A missing required file and an unreadable file both end with error 53 and name the file.
      r.Error = 53;
      r.File = std::string(wanted.Name);
      r.Message = "\"" + std::string(wanted.Name) + "\" was not given; nothing was read";
      return r;
    }
    std::string text, error;
    if (!ReadFileBytes(*path, text, &error)) {
      StatsReadResult r;
      r.Error = 53;
      r.File = std::string(wanted.Name);
      r.Message = "cannot read " + Utf8Path(*path) + ": " + error;
      return r;
    }
    // Files sought beside another that come later are looked for in this folder.
    beside = path->parent_path();
    // Each text is stored under its wanted name, e.g. "*multilim.vlo", not under the name found on
    // disk.
    sources.Add(std::string(wanted.Name), std::move(text), *path);
  }
  return {};
}

}  // namespace

StatsReadResult DatabaseRebuild::Run(const StatsReaderDesc& reader, DataSet& data, const Locate& locate,
                                     StatsReadEnv& env) {
  StatsSources sources;
  // A gathering error returns before the reader runs, so data is left untouched.
  StatsReadResult r = Gather(reader.Files, locate, sources);
  if (!r.Ok()) return r;
  return reader.Read(data, sources, env);
}

StatsReadResult DatabaseRebuild::RunEntry(const RebuildEntry& entry, DataSet& data, const Locate& locate,
                                          StatsReadEnv& env) {
  // An entry without a reader succeeds at once, without reading anything.
  if (entry.Reader == nullptr) return {};
  std::vector<StatsWantedFile> wanted = entry.Reader->Files;
  // AutoEnable.vlo is added last, as optional, to every entry's wanted files.
  wanted.push_back({"AutoEnable.vlo", false, true});
  StatsSources sources;
  StatsReadResult r = Gather(wanted, locate, sources);
  if (!r.Ok()) return r;
  // The data as it was before reading, for UncarriedFields::Keep to compare against.
  const DataSet before = data;
  r = entry.Reader->Read(data, sources, env);
  // The enabler and the field keeping run whatever the reader returned; r is returned only at the
  // end.
  if (const std::string* enabler = Given(sources, "AutoEnable.vlo")) {
    std::vector<int> families;
    // Only families that the enabler handles and this entry fills are read, e.g. the weapons entry
    // passes Weapons and Commanders where the enabler lists them.
    for (int f : AutoEnableScriptWriter::Families()) {
      if (std::find(entry.Families.begin(), entry.Families.end(), f) != entry.Families.end()) families.push_back(f);
    }
    if (!families.empty()) AutoEnableScriptWriter::Read(data, *enabler, families);
  }
  // Every family, not only the entry's, goes through Keep with the copy made before reading.
  for (int f = 1; f <= kFamilyCount; ++f) UncarriedFields::Keep(before, data, f);
  return r;
}

int DatabaseRebuild::MergeFamily(Project& project, const DataSet& defaults, int family, const DataSet& scratch) {
  const FamilyTable& read = scratch.Table(family);
  int brought = 0;
  // Slots are counted from 1 up to and including SlotCount.
  for (int slot = 1; slot <= read.SlotCount(); ++slot) {
    const ItemRecord& r = read.Items[static_cast<std::size_t>(slot)];
    // The null item is the game's own and stays the standard's.
    if (r.ID.empty() || r.ID == GetFamilyInfo(family)->nullItem) continue;
    // A standard slot above 0 means the standard has the ID; when the standard's item matches on
    // the carried fields, the item is not brought in.
    const int standardSlot = FindSlot(family, defaults, r.ID);
    if (standardSlot > 0 &&
        UncarriedFields::Same(defaults.Table(family).Items[static_cast<std::size_t>(standardSlot)], r)) {
      continue;
    }
    // brought counts only the items AddToProject reports as added (a result above 0), and Replace
    // mode overwrites any copy the project already has.
    if (AddToProject(project, defaults, family, scratch, r.ID, AddMode::Replace) > 0) ++brought;
  }
  return brought;
}

int DatabaseRebuild::MergeTerrain(Project& project, const DataSet& defaults, const DataSet& scratch) {
  int brought = 0;
  // Rows are paired by index, so the defaults and the project are expected to hold at least as
  // many terrain rows as scratch.
  for (std::size_t row = 0; row < scratch.Terrain.Rows.size(); ++row) {
    const TerrainRow& read = scratch.Terrain.Rows[row];
    // A row equal to the default is left as the project has it, even when the project had
    // customised it.
    if (read.Values == defaults.Terrain.Rows[row].Values) continue;
    project.Data.Terrain.Rows[row].Values = read.Values;
    project.Data.Terrain.Rows[row].Customised = true;
    ++brought;
  }
  return brought;
}

bool MatchesResourceName(std::string_view fileName, std::string_view wanted) {
  // A leading "*" matches any name ending with the rest, in any letter case: "*multilim.vlo"
  // matches "XMULTILIM.VLO".
  if (!wanted.empty() && wanted.front() == '*') {
    const std::string_view rest = wanted.substr(1);
    return fileName.size() >= rest.size() && EqualsNoCase(fileName.substr(fileName.size() - rest.size()), rest);
  }
  return EqualsNoCase(fileName, wanted);
}

std::optional<std::filesystem::path> FindResourceFile(const std::filesystem::path& folder, std::string_view wanted) {
  std::error_code ec;
  std::optional<std::filesystem::path> found;
  // A folder that cannot be listed sets ec and yields nothing, so the result is empty.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = Utf8Path(e.path().filename());
    if (!MatchesResourceName(name, wanted)) continue;
    // An exact spelling wins over another letter case; otherwise the first
    // in name order, so the choice does not depend on the folder's order.
    if (name == wanted) return e.path();
    // Name order is the byte order of the UTF-8 names, so "Names.TXT" comes before "names.txt".
    if (!found || name < Utf8Path(found->filename())) found = e.path();
  }
  return found;
}

}  // namespace qlmw
