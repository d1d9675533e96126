/*
 * Runs qlmwc export, which writes either the plain-text export or a project file holding one
 * family. The OUT suffix picks the form and --family picks the part. ParsePart maps the family
 * word, and the checks refuse any combination the chosen form cannot hold before the project is
 * loaded. After the load, the text branch calls WriteTextExport with a scope and the project
 * branch calls ExportFamilyFile. Both return a status whose sign tells whether the file was
 * written, declined or failed.
 */
#include "ExportCommand.h"

#include <ostream>

#include "base/NativePath.h"
#include "CommandProject.h"
#include "base/StringUtil.h"
#include "model/Family.h"
#include "projectfiles/FamilyExport.h"
#include "projectfiles/PlainTextExport.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {

const char* const kExportHelp =
    "Usage: qlmwc export PROJECT.wew OUT.txt [--family Wp|warheads]\n"
    "       qlmwc export PROJECT.wew OUT.wew --family Wp|warheads|Sx\n"
    "OUT.txt: the plain-text export (every weapon, untouched defaults included, and the warheads\n"
    "chart when it differs from the standard's), or the weapons or the chart alone.\n"
    "OUT.wew: a project file holding only one family's customised items: weapons, structures,\n"
    "or the customised rows of the warheads chart. FAMILY takes the names of the other commands;\n"
    "\"warheads\" names the chart. An existing OUT is only replaced with --yes.\n";

namespace {

// Other covers every family word except weapons, structures and "warheads", and the command
// refuses it; All means no --family was given.
enum class Part { All, Weapons, Structures, Warheads, Other };

Part ParsePart(const std::string& text) {
  if (text == "warheads") return Part::Warheads;
  switch (ParseFamily(text)) {
    case static_cast<int>(Family::Weapons): return Part::Weapons;
    case static_cast<int>(Family::Structures): return Part::Structures;
    default: return Part::Other;
  }
}

// The suffix is compared with the lowercased name, so OUT.TXT and out.Wew both count; the suffix
// passed must itself be lowercase.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return ToLowerAscii(text).ends_with(suffix);
}

}  // namespace

int ExportCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--family"});
  if (!p.error.empty()) return c.Fail(p.error);
  // ParseArgs accepts only --family, so more than one option means --family was repeated.
  if (p.positional.size() != 2 || p.options.size() > 1) return c.Fail("export needs PROJECT.wew OUT [--family FAMILY]");
  const std::filesystem::path out = PathFromUtf8(p.positional[1]);
  const bool text = EndsWithNoCase(Utf8Path(out.filename()), ".txt");
  const bool binary = EndsWithNoCase(Utf8Path(out.filename()), ".wew");
  if (!text && !binary) return c.Fail("OUT must end in .txt (text export) or .wew (one family's project file)");
  Part part = Part::All;
  if (!p.options.empty()) {
    part = ParsePart(p.options[0].second);
    if (part == Part::Other) return c.Fail("unknown or unexportable family \"" + p.options[0].second + "\"");
  }
  if (text && part == Part::Structures) return c.Fail("the text export holds weapons and the warheads chart only");
  // Structures are refused for text, and a .wew file needs a single family, so All is refused
  // there.
  if (binary && part == Part::All) return c.Fail("a .wew export needs --family weapons, warheads or structures");

  if (auto refused = RefuseOverwrite(c, out)) return c.Fail(*refused);

  std::string error;
  auto loaded = LoadProject(c, p.positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;
  const Standard* standard = loaded->standard;

  int rc = 0;
  std::string what;
  if (text) {
    const TextExportScope scope = part == Part::Weapons    ? TextExportScope::Weapons
                                  : part == Part::Warheads ? TextExportScope::Warheads
                                                           : TextExportScope::Full;
    rc = WriteTextExport(out, PlainTextExport(project.Data, standard->Data, scope), loaded->prompter, &error);
    what = part == Part::Weapons ? "the weapons" : part == Part::Warheads ? "the warheads chart" : "the weapons and chart";
  } else {
    const ExportFamily family = part == Part::Weapons    ? ExportFamily::Weapons
                                : part == Part::Warheads ? ExportFamily::Warheads
                                                         : ExportFamily::Structures;
    // The chart export holds only customised rows, so with none the command fails before
    // ExportFamilyFile is called.
    if (family == ExportFamily::Warheads && !AnyWarheadCustomised(project.Data.Warheads)) {
      return c.Fail("the warheads chart of " + p.positional[0] + " is not customised; there is nothing to export");
    }
    rc = ExportFamilyFile(project, family, out, loaded->prompter, &error);
    // Warheads never use this code; weapons count the rows of table 1 and structures those of
    // table 7, each shown with its family's list title in lowercase.
    const int code = family == ExportFamily::Weapons ? 1 : 7;
    what = family == ExportFamily::Warheads
               ? "the customised warheads chart"
               : std::to_string(project.Data.Table(code).ListCount()) + " " +
                     ToLowerAscii(GetFamilyInfo(code)->listTitle);
  }
  // A zero status means the prompter declined the replacement and a negative one a write failure;
  // only a positive status reports success.
  if (rc == 0) return c.Fail(Utf8Path(out) + " was not replaced");
  if (rc < 0) return c.Fail("cannot write " + Utf8Path(out) + (error.empty() ? "" : ": " + error));
  c.out << "Exported " << what << " to " << Utf8Path(out) << '\n';
  return 0;
}

}  // namespace qlmw
