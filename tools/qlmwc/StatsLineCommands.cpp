/*
 * Converts between a project item and one line of its family's game stats file. get checks the
 * family and the item, then has StatsLineFormat::Line write the line from the project and its
 * standard. set reads the line into a copy of the existing record, or into a new one, and refuses
 * values the project file cannot store. It adds the item to the project list if it is not listed,
 * then overwrites the listed record while keeping its list position, exclusion and auto-enable
 * flags, and saves. Nothing is saved unless every check before the save passes.
 */
#include "StatsLineCommands.h"

#include <ostream>

#include "base/Cp1252.h"
#include "CommandProject.h"
#include "base/SystemInterfaces.h"
#include "compile/StatsLineFormat.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/ValueGate.h"

namespace qlmw {

const char* const kGetHelp =
    "Usage: qlmwc get PROJECT.wew FAMILY ID\n"
    "Prints the item's line of its family's game stats file, as the compile writes it.\n"
    "Every family but research topics and messages; for unit templates and structures the\n"
    "main line only (their weapons and functions are in other files).\n";

const char* const kSetHelp =
    "Usage: qlmwc set PROJECT.wew FAMILY --stats-line \"LINE\"\n"
    "Reads LINE as a line of the family's game stats file and adds the item it describes to\n"
    "the project, or replaces the listed item with that ID; its name stays. Families: weapons,\n"
    "commanders, sensors, ECMs, repair and construction turrets, chassis, propulsions (their\n"
    "model entries stay as they are), features and functions.\n";

namespace {

// Used only after ParseFamily has returned a nonzero family.
std::string Title(int family) { return std::string(GetFamilyInfo(family)->listTitle); }

}  // namespace

int GetCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 3) return c.Fail("get needs PROJECT.wew FAMILY ID");
  int family = ParseFamily(args[1]);
  if (family == 0) return c.Fail("unknown family \"" + args[1] + "\"");
  if (!StatsLineFormat::HasLine(family)) return c.Fail(Title(family) + " have no one-line stats form");
  std::string error;
  auto loaded = LoadProject(c, args[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;
  // The slot indexes Items directly; 0 or below means the ID was not found.
  int slot = FindSlot(family, project.Data, args[2]);
  if (slot <= 0) return c.Fail("no item " + args[2] + " in " + Title(family));
  // An excluded item is left out of the compile, so there is no line to show.
  if (project.Data.Table(family).Items[static_cast<std::size_t>(slot)].IsExcluded()) {
    return c.Fail(args[2] + " is excluded from the mod, so no stats file holds it");
  }
  std::string line;
  CompileError e = StatsLineFormat::Line(CompileInput::From(project, *standard), family, slot, line);
  if (e.Failed()) return c.Fail("the item cannot be written: " + e.Description);
  c.out << line << '\n';
  return 0;
}

int SetCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--stats-line"});
  if (!p.error.empty()) return c.Fail(p.error);
  // Exactly one option is accepted, so giving --stats-line twice is refused too.
  if (p.positional.size() != 2 || p.options.size() != 1) {
    return c.Fail("set needs PROJECT.wew FAMILY --stats-line \"LINE\"");
  }
  int family = ParseFamily(p.positional[1]);
  if (family == 0) return c.Fail("unknown family \"" + p.positional[1] + "\"");
  if (!StatsLineFormat::Settable(family)) {
    return c.Fail(Title(family) + " cannot be set from one stats line (their stats are spread over several files)");
  }
  const std::string& line = p.options[0].second;
  if (!StatsLineFormat::LayoutForLine(family, line)) return c.Fail("the stats line names no function type");
  // Functions carry their ID in the second column, every other family in the first.
  std::string id = line.substr(0, line.find(','));
  if (family == static_cast<int>(Family::Functions)) {
    std::size_t a = line.find(',');
    // For a line like "T,X,…" the ID is "X". With only one comma, the length overflows and substr
    // takes the rest of the line.
    id = a == std::string::npos ? std::string() : line.substr(a + 1, line.find(',', a + 1) - a - 1);
  }
  // An empty ID or "0" is treated as no item.
  if (id.empty() || id == "0") return c.Fail("the stats line names no item");

  std::string error;
  auto loaded = LoadProject(c, p.positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;

  // Read the line into the record it will replace (or a fresh one) first, so
  // a bad line changes nothing.
  int pos = FindListed(family, project.Data, id);
  int slot = FindItem(family, project.Data, id);
  // Starting from the existing record keeps whatever fields the line does not cover.
  ItemRecord record = slot > 0 ? project.Data.Table(family).Items[static_cast<std::size_t>(slot)] : NewRecord(family);
  // Read may overwrite the name, so it is saved first and put back. A new record with no name
  // takes its ID.
  std::string name = record.Name;
  int rc = StatsLineFormat::Read(family, record, line, project.Data, &loaded->prompter);
  if (rc != 0) return c.Fail("the stats line cannot be read (error " + std::to_string(rc) + ")");
  record.Name = name.empty() ? id : name;
  // The line's values are the user's: one the project file cannot hold is
  // refused by name, never clamped behind the user's back.
  record.Family = static_cast<std::uint8_t>(family);
  const std::vector<GateFinding> gate = CheckStoredValues(record);
  if (!gate.empty()) {
    for (const GateFinding& f : gate) c.err << "qlmwc: " << Cp1252ToUtf8(DescribeFinding(f)) << '\n';
    return c.Fail("the stats line holds values a project file cannot keep; nothing was changed");
  }
  if (family == static_cast<int>(Family::Weapons)) {
    // Project files hold no system points: on loading, a weapon takes the
    // standard's value (or 0 when the standard lacks it).
    int stdSlot = FindItem(family, standard->Data, id);
    std::int32_t kept = stdSlot > 0 ? standard->Data.Table(family).Items[static_cast<std::size_t>(stdSlot)].Parm(5) : 0;
    if (record.Parm(5) != kept) {
      c.out << "Note: system points (column 7) are not kept in project files; " << id << " will have " << kept
            << (stdSlot > 0 ? " (the standard's value)" : "") << " instead of " << record.Parm(5) << ".\n";
    }
  }
  // An unlisted item that already exists in Items is added from the project data itself. A new
  // item is added from a one-item DataSet built around the parsed record.
  if (pos <= 0) {
    if (slot > 0) {
      pos = AddToProject(project, standard->Data, family, project.Data, id, AddMode::Keep);
    } else {
      DataSet source;
      source.Table(family).Items.push_back(record);
      pos = AddToProject(project, standard->Data, family, source, id, AddMode::Keep);
    }
  }
  if (pos <= 0) return c.Fail("the item cannot be added to the project");
  FamilyTable& t = project.Data.Table(family);
  // IndexList maps a list position to the index of its record in Items.
  ItemRecord& target = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
  // These three values come from the listed item and survive the overwrite; every other field
  // comes from the line.
  std::int16_t listPos = target.ListPos;
  std::uint8_t excluded = target.Excluded, autoEnable = target.AutoEnable;
  target = record;
  target.ListPos = listPos;
  target.Excluded = excluded;
  target.AutoEnable = autoEnable;
  SystemClock clock;
  MarkChanged(project, family, 2, clock);
  if (!loaded->Save(p.positional[0], &error)) return c.Fail(error);
  // "Set" means a record with this ID already existed in Items, listed or not; otherwise the item
  // is reported as added.
  c.out << (slot > 0 ? "Set " : "Added ") << Title(family) << " item " << id << '\n';
  return 0;
}

}  // namespace qlmw
