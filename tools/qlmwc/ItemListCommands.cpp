/*
 * Implements the list, add and remove commands on one family's item list in a project. ListCommand
 * reads either the project's index list or the standard's slots, and prints one ID-and-name line
 * per item. Add and remove share ChangeList. It loads the project with its standard and checks
 * every ID against the unchanged project. Only then does it edit the loaded copy in memory, save
 * it once and print one line per ID. Any failure before the save leaves the file as it was,
 * because the edits made so far exist only in memory.
 */
#include "ItemListCommands.h"

#include <algorithm>
#include <ostream>

#include "base/Cp1252.h"
#include "CommandProject.h"
#include "base/SystemInterfaces.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {

const char* const kListHelp =
    "Usage: qlmwc list PROJECT.wew FAMILY [--defaults]\n"
    "Prints the project's listed items of the family, one a line: the ID, a tab, the name.\n"
    "With --defaults prints the standard's items in slot order instead, the null item first.\n";

const char* const kAddHelp =
    "Usage: qlmwc add PROJECT.wew FAMILY ID... [--replace]\n"
    "Copies the standard's items with these IDs into the project. An item already listed keeps\n"
    "its customisation unless --replace is given, which copies it again from the standard. If\n"
    "the standard lacks an ID, or an ID is listed and --replace is not given, nothing is changed.\n";

const char* const kRemoveHelp =
    "Usage: qlmwc remove PROJECT.wew FAMILY ID...\n"
    "Takes the listed items with these IDs off the project's list: a customised default goes\n"
    "back to the standard's, an added item is deleted. If an ID is not listed, nothing is changed.\n";

namespace {

// add and remove: every ID is checked before anything changes.
int ChangeList(const CommandContext& c, bool add, const std::vector<std::string>& given) {
  const char* name = add ? "add" : "remove";
  // --replace is accepted as a flag only for add; remove is parsed with no flags at all.
  const Parsed parsed = ParseArgs(given, {}, add ? std::vector<std::string>{"--replace"} : std::vector<std::string>{});
  if (!parsed.error.empty()) return c.Fail(parsed.error);
  const std::vector<std::string>& args = parsed.positional;
  // Adding an item the project lists throws its customisation away: only
  // when asked for.
  const bool replace = parsed.Has("--replace");
  if (args.size() < 3) return c.Fail(std::string(name) + " needs PROJECT.wew FAMILY ID...");
  int family = ParseFamily(args[1]);
  // ParseFamily gives 0 for a name it does not know.
  if (family == 0) return c.Fail("unknown family \"" + args[1] + "\"");
  const std::string title(GetFamilyInfo(family)->listTitle);

  std::string error;
  auto loaded = LoadProject(c, args[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;
  // IDs come as UTF-8, like every text qlmwc prints; the project holds cp1252.
  std::vector<std::string> ids;
  for (auto a = args.begin() + 2; a != args.end(); ++a) ids.push_back(Utf8ToCp1252(*a));
  const std::string standardName = Cp1252ToUtf8(standard->FileName);

  // Every ID is checked before anything changes.
  bool refused = false;
  // Every ID is reported, not just the first, so one run shows all problems before the single
  // failure below. For add, FindItem's results pick the case: a hint <= 0 means the standard lacks
  // the ID, and a positive hint with a slot <= 0 means the standard excludes it. Otherwise the ID
  // is refused only if it is already listed and --replace is absent.
  for (const std::string& id : ids) {
    const std::string shown = Cp1252ToUtf8(id);
    if (add) {
      int hint = 0;
      int slot = FindItem(family, standard->Data, id, hint);
      if (hint <= 0) {
        c.err << "qlmwc: the standard " << standardName << " has no " << title << " item " << shown << '\n';
        refused = true;
      } else if (slot <= 0) {
        c.err << "qlmwc: " << title << " item " << shown << " is excluded in the standard " << standardName << '\n';
        refused = true;
      } else if (!replace && FindListed(family, project.Data, id) > 0) {
        c.err << "qlmwc: " << title << " item " << shown
             << " is already listed in the project; give --replace to copy it again from the standard\n";
        refused = true;
      }
    } else if (FindListed(family, project.Data, id) <= 0) {
      c.err << "qlmwc: " << title << " item " << shown << " is not listed in the project\n";
      refused = true;
    }
  }
  if (refused) return c.Fail("nothing was changed");

  std::vector<std::string> lines;
  // Duplicate IDs pass the checks above because those checks see the unchanged project. "add X X"
  // without --replace adds X and then replaces it, printing "Replaced". "remove X X" removes X,
  // then fails on the second X and returns before the save.
  for (const std::string& id : ids) {
    const std::string shown = Cp1252ToUtf8(id);
    if (add) {
      bool listed = FindListed(family, project.Data, id) > 0;
      std::vector<GateFinding> gate;
      // Replace mode is used for every ID because listed IDs without --replace were already
      // refused above.
      const int added = AddToProject(project, standard->Data, family, standard->Data, id, AddMode::Replace, &gate);
      // Gate findings are printed even when the add then fails.
      PrintGateFindings(c.err, gate);
      if (added <= 0) return c.Fail(title + " item " + shown + " cannot be added; nothing was changed");
      lines.push_back((listed ? "Replaced " : "Added ") + title + " item " + shown + " from the standard");
    } else {
      int pos = FindListed(family, project.Data, id);
      if (pos <= 0 || RemoveFromProject(project, standard->Data, family, pos) != 0) {
        return c.Fail(title + " item " + shown + " cannot be removed; nothing was changed");
      }
      lines.push_back("Removed " + title + " item " + shown);
    }
  }
  SystemClock clock;
  MarkChanged(project, family, 2, clock);
  // Result lines are printed only after a successful save, so the output never reports a change
  // that was not written.
  if (!loaded->Save(args[0], &error)) return c.Fail(error);
  for (const std::string& l : lines) c.out << l << '\n';
  return 0;
}

}  // namespace

int ListCommand(const CommandContext& c, const std::vector<std::string>& args) {
  const Parsed parsed = ParseArgs(args, {}, {"--defaults"});
  if (!parsed.error.empty()) return c.Fail(parsed.error);
  const std::vector<std::string>& positional = parsed.positional;
  const bool defaults = parsed.Has("--defaults");
  if (positional.size() != 2) return c.Fail("list needs PROJECT.wew FAMILY");
  int family = ParseFamily(positional[1]);
  if (family == 0) return c.Fail("unknown family \"" + positional[1] + "\"");

  std::string error;
  auto loaded = LoadProject(c, positional[0], &error);
  if (!loaded) return c.Fail(error);
  const Project& project = loaded->project;
  const Standard* standard = loaded->standard;

  // Pointers into the loaded tables; they stay valid while loaded lives.
  std::vector<const ItemRecord*> items;
  if (defaults) {
    const FamilyTable& t = standard->Data.Table(family);
    // Slots run from 1 to SlotCount; slot 0 is not read.
    for (int s = 1; s <= t.SlotCount(); ++s) items.push_back(&t.Items[static_cast<std::size_t>(s)]);
    // The null item leads whatever its slot.
    std::string_view null = GetFamilyInfo(family)->nullItem;
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemRecord* r) { return !null.empty() && r->ID == null; });
    // std::rotate moves the null item to the front and keeps the others in slot order: slots A, B,
    // N, C print as N, A, B, C. When the family has no null name nothing matches, and the order is
    // left alone.
    if (it != items.end()) std::rotate(items.begin(), it, it + 1);
  } else {
    const FamilyTable& t = project.Data.Table(family);
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      // Positions 1..ListCount map through IndexList to slots; a slot outside 1..SlotCount is
      // skipped rather than read.
      int slot = t.IndexList[static_cast<std::size_t>(pos)];
      if (slot >= 1 && slot <= t.SlotCount()) items.push_back(&t.Items[static_cast<std::size_t>(slot)]);
    }
  }
  for (const ItemRecord* r : items) {
    // Records with an empty ID are not printed in either mode.
    if (r->ID.empty()) continue;
    c.out << Cp1252ToUtf8(r->ID) << '\t' << Cp1252ToUtf8(r->Name) << '\n';
  }
  return 0;
}

int AddCommand(const CommandContext& c, const std::vector<std::string>& args) { return ChangeList(c, true, args); }

int RemoveCommand(const CommandContext& c, const std::vector<std::string>& args) { return ChangeList(c, false, args); }

}  // namespace qlmw
