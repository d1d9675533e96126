/*
 * Lays out Research.txt column by column and builds the seven link files from each topic's
 * prerequisites and results. Step ties them into one compile step: the Research.txt rows and the
 * link files both follow ResearchOrder, and WriteLinks passes each topic its position in that
 * order. LinksOf makes every link line. WriteLinks writes those lines, and the count columns 14 to
 * 20 of Research.txt count what LinksOf gives for the row, so both use the same rules.
 */
#include "compile/ResearchStats.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "compile/ItemIndex.h"
#include "compile/ScriptText.h"
#include "compile/StatsColumns.h"
#include "compile/StatsLine.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/ResearchOrder.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

namespace rp = research_parm;
namespace rs = research_stri;
namespace rf = research_flag;
using namespace stats_col;

constexpr int kStructureFamily = static_cast<int>(Family::Structures);
constexpr int kFunctionFamily = static_cast<int>(Family::Functions);
constexpr int kEcmFamily = static_cast<int>(Family::ECMs);
// A structure's number in the link files is its slot plus 100; slot 3 gives 103.
constexpr int kSlotBase = 100;    // structure numbers in the link files
// An upgrade is numbered by the topic's position in research order plus 501, so the first topic
// writes 501.
constexpr int kUpgradeBase = 500; // row numbers in ResearchFunctions.txt
// Only functions whose type is above this value get a ResearchFunctions.txt line.
constexpr int kLastPlainFunction = 7;

struct ComponentType {
  int family;
  std::string_view name;
  std::string_view number;  // empty: the game has none (ECM)
};

// Families not listed here, such as 7, have no type name. ECM has a name but no number.
constexpr ComponentType kTypes[] = {
    {1, "WEAPON", "10"}, {2, "SENSOR", "8"}, {3, "ECM", ""},  {4, "REPAIR", "6"},      {5, "CONSTRUCT", "11"},
    {6, "BRAIN", "3"},   {8, "BODY", "2"},   {9, "PROPULSION", "5"},
};

const ComponentType* TypeOf(int family) {
  for (const ComponentType& t : kTypes) {
    if (t.family == family) return &t;
  }
  return nullptr;
}

// ---- Research.txt columns ----

bool PutMajor(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The column holds 0 for a major topic and 1 otherwise; TakeMajor reads it back the same way.
  out += (row.Item.Flags & rf::kMajor) ? '0' : '1';
  return true;
}
int TakeMajor(ItemRecord& item, const StatsCell& cell) {
  stats_take::SetBit(item.Flags, rf::kMajor, cell.Text == "0");
  return 0;
}

// Custom model names count only while no item is shown.
bool PutModel(const StatsRow& row, const StatsColumn& c, std::string& out) {
  out += row.Item.Parm(rp::kShownFamily) == 0 ? std::string_view(row.Item.Stri(c.Index)) : std::string_view("0");
  return true;
}
StatsColumn Model(std::string_view title, int index) {
  // Index is set after Special because PutModel reads the record field through c.Index.
  StatsColumn c = Special(title, PutModel, Stri(title, index).Take);
  c.Index = index;
  return c;
}

// A topic without a message reads "0" in the file whatever the record holds
// ("" and "0" both mean none); the game takes an empty field for a message
// name.
bool PutMessage(const StatsRow& row, const StatsColumn&, std::string& out) {
  const std::string& id = row.Item.Stri(rs::kMessage);
  out += id.empty() ? std::string_view("0") : std::string_view(id);
  return true;
}
StatsColumn Message() {
  StatsColumn c = Special("message", PutMessage, Stri("message", rs::kMessage).Take);
  c.Index = rs::kMessage;
  return c;
}

// Columns 9 to 11: a shown structure, or a shown component with its type.
bool PutShownStructure(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += row.Item.Parm(rp::kShownFamily) == kStructureFamily ? std::string_view(row.Item.Stri(rs::kShownItem))
                                                         : std::string_view("0");
  return true;
}
bool ShowsComponent(const ItemRecord& item) {
  int f = item.Parm(rp::kShownFamily);
  return f != 0 && f != kStructureFamily;
}
bool PutShownComponent(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += ShowsComponent(row.Item) ? std::string_view(row.Item.Stri(rs::kShownItem)) : std::string_view("0");
  return true;
}
bool PutShownType(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += ShowsComponent(row.Item) ? ResearchStats::ComponentTypeName(row.Item.Parm(rp::kShownFamily))
                                  : std::string_view("0");
  return true;
}
// Read on column 9, with columns 10 and 11 of the same line.
int TakeShown(ItemRecord& item, const StatsCell& cell) {
  // Needs the line's columns 9 to 11. Cols counts from 0, so Cols[9] and Cols[10] are columns 10
  // and 11. A structure in column 9 wins over a component. An unknown type name gives family 0, so
  // the ID is kept but written back as "0".
  if (cell.Cols.size() < 11) return kErrOutOfRange;
  if (cell.Text != "0") {
    item.SetParm(rp::kShownFamily, kStructureFamily);
    item.SetStri(rs::kShownItem, std::string(cell.Text));
  } else if (cell.Cols[9] != "0") {
    item.SetParm(rp::kShownFamily, ResearchStats::FamilyOfTypeName(cell.Cols[10]));
    item.SetStri(rs::kShownItem, std::string(cell.Cols[9]));
  } else {
    item.SetParm(rp::kShownFamily, 0);
    item.SetStri(rs::kShownItem, "0");
  }
  return 0;
}

// The game refuses topics of fewer points; the project keeps its value.
bool PutPoints(const StatsRow& row, const StatsColumn&, std::string& out) {
  // Example: a topic of fewer points than kMinPoints is written with kMinPoints, and its record
  // keeps the smaller value.
  stats_put::Number(std::max<std::int32_t>(row.Item.Parm(rp::kPoints), ResearchStats::kMinPoints), out);
  return true;
}
StatsColumn Points() {
  StatsColumn c = Special("research points", PutPoints, Parm("research points", rp::kPoints).Take);
  c.Index = rp::kPoints;
  return c;
}

// Columns 14 to 20: the topic's lines in each link file. Read back by the
// research reader as the counts the link files are checked against.
bool PutCount(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::size_t n = 0;
  if (row.Data) {
    // Without a data set the count is 0. A null error keeps bad IDs from being reported here;
    // WriteLinks reports them.
    n = ResearchStats::LinksOf(row.Item, row.Row, *row.Data, nullptr, row.Index).Lines[static_cast<std::size_t>(c.Index)].size();
  }
  stats_put::Number(static_cast<std::int64_t>(n), out);
  return true;
}
StatsColumn Count(std::string_view title, ResearchStats::Link link) {
  StatsColumn c = Special(title, PutCount);
  c.Index = link;
  return c;
}

// Listed in the file's column order. Columns 14 to 20 follow the Link numbering, not WriteOrder.
const StatsColumn kResearchColumns[] = {
    /* 1 */ Id(),
    /* 2 */ Tech(),
    /* 3 */ Stri("right icon", rs::kIcon2),
    /* 4 */ Special("not major", PutMajor, TakeMajor),
    /* 5 */ Stri("left icon", rs::kIcon1),
    /* 6 */ Model("first model", rs::kIcon3),
    /* 7 */ Model("second model", rs::kIcon4),
    /* 8 */ Message(),
    /* 9 */ Special("shown structure", PutShownStructure, TakeShown),
    /* 10 */ Special("shown component", PutShownComponent),
    /* 11 */ Special("shown component type", PutShownType),
    /* 12 */ Points(),
    /* 13 */ TextFlag("no share", rf::kNoShare),
    /* 14 */ Count("topic prerequisites", ResearchStats::kTopicPrereqs),
    /* 15 */ Count("upgrades", ResearchStats::kUpgrades),
    /* 16 */ Count("structure prerequisites", ResearchStats::kStructurePrereqs),
    /* 17 */ Count("obsolete structures", ResearchStats::kObsoleteStructures),
    /* 18 */ Count("new structures", ResearchStats::kNewStructures),
    /* 19 */ Count("obsolete components", ResearchStats::kObsoleteComponents),
    /* 20 */ Count("new components", ResearchStats::kNewComponents),
};

// ---- The link files ----

// Joins fields into a line; the first field that would break it is reported.
bool Join(std::initializer_list<std::string_view> fields, std::string& line, std::string* bad) {
  // bad lives across calls: once set, every later Join with it returns false, which is why LinksOf
  // keeps only the first badFile. The line is still built in full.
  line.clear();
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) line += ',';
    first = false;
    if (StatsLine::BreaksLine(f) && bad && bad->empty()) *bad = std::string(f);
    line += f;
  }
  return !bad || bad->empty();
}

std::vector<int> OrderRows(const CompileInput& input) { return ResearchOrder(input.Data().Table(Family::Research)); }

CompileError WriteLinks(const CompileInput& input, CompileProgress& progress, StatsOutput& out) {
  const FamilyTable& topics = input.Data().Table(Family::Research);
  std::array<std::string, ResearchStats::kLinkCount> files;
  std::vector<int> rows = OrderRows(input);
  const ItemIndex index(input.Data());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ItemRecord& topic = topics.Items[static_cast<std::size_t>(rows[r])];
    progress.SetStep("CompileWDG: Research (" + topic.ID + ")");
    CompileError e;
    // The position r in research order becomes the row that numbers this topic's upgrades.
    ResearchStats::Links links = ResearchStats::LinksOf(topic, static_cast<int>(r), input.Data(), &e, &index);
    // The first failing topic ends the step before any link file goes to out.
    if (e.Failed()) return e;
    for (int k = 0; k < ResearchStats::kLinkCount; ++k) {
      for (const std::string& line : links.Lines[static_cast<std::size_t>(k)]) {
        files[static_cast<std::size_t>(k)] += line;
        files[static_cast<std::size_t>(k)] += "\r\n";
      }
    }
  }
  // All seven files are pushed in WriteOrder, even the empty ones.
  for (ResearchStats::Link k : ResearchStats::WriteOrder()) {
    out.Files.push_back({std::string(ResearchStats::LinkFile(k)), std::move(files[static_cast<std::size_t>(k)])});
  }
  return {};
}

}  // namespace

std::string_view ResearchStats::LinkFile(int link) {
  static constexpr std::string_view kNames[] = {"PRResearch.txt",    "ResearchFunctions.txt", "ResearchStruct.txt",
                                                "RedStructure.txt",  "ResultStructure.txt",   "RedComponents.txt",
                                                "ResultComponent.txt"};
  // Any value outside the seven links gives an empty name.
  return link >= 0 && link < kLinkCount ? kNames[link] : std::string_view();
}

const std::array<ResearchStats::Link, ResearchStats::kLinkCount>& ResearchStats::WriteOrder() {
  // The order in which the link files are written and listed, which differs from their numbering.
  static constexpr std::array<Link, kLinkCount> kOrder = {kTopicPrereqs,   kStructurePrereqs, kUpgrades,   kNewComponents,
                                                          kObsoleteComponents, kNewStructures, kObsoleteStructures};
  return kOrder;
}

std::string_view ResearchStats::ComponentTypeName(int family) {
  const ComponentType* t = TypeOf(family);
  // Unknown families give "0", the value the Research.txt columns use for none.
  return t ? t->name : std::string_view("0");
}

int ResearchStats::FamilyOfTypeName(std::string_view name) {
  for (const ComponentType& t : kTypes) {
    // Matched in any letter case; an unknown name gives 0.
    if (EqualsNoCase(t.name, name)) return t.family;
  }
  return 0;
}

ResearchStats::Links ResearchStats::LinksOf(const ItemRecord& topic, int row, const DataSet& data,
                                            CompileError* error, const ItemIndex* index) {
  // Every topic looks up its links: a search through each family per
  // look-up made large projects compile in quadratic time.
  auto find = [&](int family, std::string_view id) {
    return index ? index->Find(static_cast<Family>(family), id) : FindItem(family, data, id);
  };
  Links links;
  std::string bad;
  std::string_view badFile;
  std::string line;
  auto add = [&](Link link, std::initializer_list<std::string_view> fields) {
    if (!Join(fields, line, error ? &bad : nullptr) && badFile.empty()) badFile = LinkFile(link);
    links.Lines[link].push_back(line);
  };
  auto number = [](int n) { return std::to_string(n); };

  // Each prerequisite takes three strings, starting with kind and ID. Kind "0" writes a topic line
  // only when that topic exists. Kind "1" writes a structure line only when that structure exists.
  // Other kinds write nothing.
  for (int n = 1; n <= PrereqCount(topic); ++n) {
    const int i = rs::kFirstPrereq + 3 * (n - 1);
    const std::string& kind = topic.Stri(i);
    const std::string& id = topic.Stri(i + 1);
    if (kind == "0" && find(static_cast<int>(Family::Research), id) > 0) {
      add(kTopicPrereqs, {topic.ID, id, "109"});
    } else if (kind == "1") {
      int slot = find(kStructureFamily, id);
      if (slot > 0) add(kStructurePrereqs, {topic.ID, id, number(slot + kSlotBase)});
    }
  }

  for (int n = 1; n <= ResultCount(topic); ++n) {
    ResearchResult r;
    GetResult(topic, n, r);
    // A function result writes a line only when the function exists and its type is above
    // kLastPlainFunction. Either way it never reaches the component branches.
    if (r.family == kFunctionFamily) {
      int slot = find(kFunctionFamily, r.id);
      if (slot > 0 &&
          data.Table(kFunctionFamily).Items[static_cast<std::size_t>(slot)].Parm(function_parm::kType) > kLastPlainFunction) {
        add(kUpgrades, {topic.ID, r.id, number(row + 1 + kUpgradeBase)});
      }
      continue;
    }
    // The game has no component type number for ECMs, so their results
    // cannot be written at all.
    if (r.family < 1 || r.family > 9 || r.family == kEcmFamily) continue;
    const int i = find(r.family, r.id);
    const int j = find(r.family, r.replaced);
    // When the new structure exists, it gets a line naming the replaced one if that exists too, or
    // "0". When only the replaced structure exists, it gets an obsolete line. When neither exists,
    // there is no line.
    if (r.family == kStructureFamily) {
      if (i > 0) {
        add(kNewStructures, {topic.ID, r.id, j > 0 ? std::string_view(r.replaced) : "0", number(i + kSlotBase)});
      } else if (j > 0) {
        add(kObsoleteStructures, {topic.ID, r.replaced, number(j + kSlotBase)});
      }
      continue;
    }
    const ComponentType* type = TypeOf(r.family);
    // Components follow the structure rule, adding the type name (and the replaced one's name when
    // it exists) and the type number.
    if (i > 0) {
      add(kNewComponents, {topic.ID, r.id, type->name, j > 0 ? std::string_view(r.replaced) : "0",
                        j > 0 ? type->name : "0", type->number});
    } else if (j > 0) {
      add(kObsoleteComponents, {topic.ID, r.replaced, type->name, type->number});
    }
  }
  // The error is set only when the caller asked for one; the lines are returned either way.
  if (error && !badFile.empty()) {
    *error = CompileError::With(kErrInvalidArgument, std::string(badFile) + " line of research topic " + topic.ID +
                                                         ": the ID " + ScriptText::Visible(bad) +
                                                         " holds a comma, CR or LF and cannot go into the file");
  }
  return links;
}

const StatsFile& ResearchStats::ResearchFile() {
  static const StatsFile f{"Research.txt", Family::Research, "research topic", kResearchColumns};
  return f;
}

StatsStepDesc ResearchStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Research Data";
  s.Label = "Research data";
  s.Title = "Compiling research data";
  s.Deciders = {Family::Research};
  // The rows come from OrderRows, the same order WriteLinks uses for the upgrade numbers.
  s.Files = {
      {.Name = "Research.txt", .File = &ResearchFile(), .Rows = OrderRows, .ItemStep = "CompileWDG: Research (",
       .Dots = StatsDots::ByLine},
  };
  // ExtraFiles names the link files in the order WriteLinks pushes them.
  for (Link k : WriteOrder()) s.ExtraFiles.emplace_back(LinkFile(k));
  s.Extra = WriteLinks;
  return s;
}

}  // namespace qlmw
