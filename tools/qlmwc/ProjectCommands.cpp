/*
 * Implements the new, info and convert commands. NewCommand builds an empty project on a chosen
 * standard and saves it. InfoCommand prints a loaded file's header, standard, mod options and
 * listed items. ConvertCommand loads a file and saves it again to the target. New and convert both
 * pass the target through RefuseOverwrite before writing, though convert skips that check when the
 * target is its own input file.
 */
#include "ProjectCommands.h"

#include <ostream>

#include "CommandProject.h"
#include "ModOptionsCommands.h"
#include "base/NativePath.h"
#include "base/SystemInterfaces.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {
namespace fs = std::filesystem;

const char* const kNewHelp =
    "Usage: qlmwc new OUT.wew [--standard FILE.sdb]\n"
    "Creates an empty project on the standard (default: the one \"user.dtb\" names).\n"
    "An existing OUT is only replaced with --yes.\n";

const char* const kInfoHelp =
    "Usage: qlmwc info PROJECT.wew\n"
    "Prints the file header, the standard, the mod options and the listed items of each family.\n";

const char* const kConvertHelp =
    "Usage: qlmwc convert IN OUT.wew\n"
    "Loads a project file and saves it in the current format.\n";

int NewCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--standard"});
  if (!p.error.empty() || p.positional.size() != 1) return c.Fail(p.error.empty() ? "new needs OUT.wew" : p.error);
  std::string standardName;
  // When --standard is given more than once, the last one wins.
  for (const auto& [k, v] : p.options) standardName = v;
  CommandProject created(c);
  std::string error;
  // The standard is resolved before the overwrite check, so an unknown standard fails even when
  // the target already exists.
  created.standard = created.session.GetStandard(standardName, &error);
  if (!created.standard) return c.Fail(error);
  // The check runs before anything is written, so a refusal leaves any existing file untouched.
  if (auto refused = RefuseOverwrite(c, WewTargetPath(PathFromUtf8(p.positional[0])))) return c.Fail(*refused);
  Project& project = created.project;
  SystemClock clock;
  NewProject(project, created.standard->Data, created.standard->FileName, clock);
  if (!created.Save(p.positional[0], &error)) return c.Fail(error);
  c.out << "Created " << project.FilePath << " on the standard " << created.standard->Name << " ("
        << created.standard->FileName << ")\n";
  return 0;
}

int InfoCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 1) return c.Fail("info needs PROJECT.wew");
  std::string error;
  auto loaded = LoadProject(c, args[0], &error);
  if (!loaded) return c.Fail(error);
  const Project& project = loaded->project;
  const Standard& standard = *loaded->standard;
  c.out << "File:          " << project.FilePath << '\n';
  c.out << "Format:        " << project.FormatVersion << " (written by QLMW " << project.CreatorVersion << ")\n";
  c.out << "Standard:      " << project.StandardName << " - " << standard.Name << '\n';
  PrintModOptions(c.out, project.ModOptions, standard);
  c.out << "Listed items:\n";
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = project.Data.Table(f);
    const FamilyInfo* info = GetFamilyInfo(f);
    c.out << "  " << info->listTitle << " (" << info->keyCode << "): " << t.ListCount() << '\n';
    // Only positions whose slot lies in 1..SlotCount are printed, so the count above may exceed
    // the item lines shown beneath it.
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      int slot = t.IndexList[static_cast<std::size_t>(pos)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
      c.out << "    " << item.ID << "  " << item.Name << '\n';
    }
  }
  bool warheads = false;
  // The chart counts as customised when any row from 1 to kWarheadRows is marked customised.
  for (int r = 1; r <= kWarheadRows; ++r) warheads = warheads || project.Data.Warheads.Rows[static_cast<std::size_t>(r)].Customised;
  c.out << "  Warheads chart: " << (warheads ? "customised" : "standard") << '\n';
  return 0;
}

int ConvertCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 2) return c.Fail("convert needs IN and OUT.wew");
  std::string error;
  auto loaded = LoadProject(c, args[0], &error);
  if (!loaded) return c.Fail(error);
  // Converting a file in place needs no --yes.
  const fs::path target = WewTargetPath(PathFromUtf8(args[1]));
  std::error_code ec;
  // fs::equivalent compares the files themselves, so a different spelling of the input's path
  // still counts as in place. When it cannot compare the two paths it sets ec and returns false,
  // so the target then goes through RefuseOverwrite.
  if (!fs::equivalent(PathFromUtf8(args[0]), target, ec)) {
    if (auto refused = RefuseOverwrite(c, target)) return c.Fail(*refused);
  }
  if (!loaded->Save(args[1], &error)) return c.Fail(error);
  c.out << "Converted " << args[0] << " to " << loaded->project.FilePath << '\n';
  return 0;
}

}  // namespace qlmw
