/*
 * Two commands for damaged project files. sections reads the raw bytes, lets ScanSections refuse
 * the file outright, then prints one row per note from CheckProjectSections, using the reader's
 * own verdict on each section. salvage loads the file through CommandProject, collecting the same
 * kind of notes, and saves what loaded into a new file. It then lists the damaged stretches as
 * lost and the refused or skipped sections as kept unread.
 */
#include "SectionsCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "CommandProject.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "model/DataSet.h"
#include "projectfiles/DamageReport.h"
#include "projectfiles/ProjectSaver.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {

const char* const kSectionsHelp =
    "Usage: qlmwc sections FILE.wew\n"
    "Prints the tag, offset, version and length of every section of a binary project file and\n"
    "what loading makes of it (read, dropped when its fields cannot be read, kept unread when\n"
    "it is newer or unknown), and every stretch of damaged bytes. Past damage the listing goes\n"
    "on with the intact sections that follow.\n";

const char* const kSalvageHelp =
    "Usage: qlmwc salvage BAD.wew OUT.wew\n"
    "Loads every intact section of a damaged project file, passing over damaged bytes to the\n"
    "next intact section, saves the items into OUT.wew and lists what was lost. Sections a\n"
    "newer version wrote are kept unchanged. An existing OUT is only replaced with --yes.\n";

namespace {

// For example, a note with both an ID and a detail gives the fate text, two spaces, the ID, two
// spaces and the detail in parentheses. An empty ID or detail is left out, along with its spacing.
std::string Describe(const SectionNote& n) {
  std::string s(SectionFateText(n.fate));
  if (!n.id.empty()) s += "  " + Cp1252ToUtf8(n.id);
  if (!n.detail.empty()) s += "  (" + Cp1252ToUtf8(n.detail) + ")";
  return s;
}

}  // namespace

int SectionsCommand(const CommandContext& c, const std::vector<std::string>& given) {
  // A "--" is stripped first, so a file name starting with "-" can still be given.
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 1) return c.Fail("sections needs FILE.wew");
  std::string bytes, error;
  if (!ReadFileBytes(PathFromUtf8(args[0]), bytes, &error)) return c.Fail("cannot read " + args[0] + ": " + error);
  const std::string name = DisplayFileName(PathFromUtf8(args[0]));
  // Only the refusal message is used from the scan. A non-empty one ends the command before any
  // listing is printed.
  const SectionScanResult scan = ScanSections(bytes, name);
  if (!scan.refused.empty()) return c.Fail(scan.refused);

  // The reader itself tells which payloads load.
  const std::vector<SectionNote> notes = CheckProjectSections(bytes, name);
  c.out << "TAG       OFFSET  VERSION   LENGTH  STATE\n";
  bool damaged = false;
  for (const SectionNote& n : notes) {
    // snprintf truncates a row that would overrun the 128 bytes instead of writing past it.
    char line[128];
    if (n.fate == SectionFate::Damaged) {
      // A damaged stretch has no tag or version, so dashes stand in and the raw byte count is
      // shown.
      std::snprintf(line, sizeof line, "%-6s %10zu %8s %8zu  ", "-", n.offset, "-", n.size);
    } else {
      std::snprintf(line, sizeof line, "%-6s %10zu %8d %8zu  ", n.tag.c_str(), n.offset, n.version,
                    n.size >= 12 ? n.size - 12 : 0);
    }
    c.out << line << Describe(n) << '\n';
    damaged = damaged || NoteIsDamage(n);
  }
  c.out << Cp1252ToUtf8(DamageSummary(notes, bytes.size())) << '\n';
  // The whole listing and summary are printed first; the status is 1 when any note counted as
  // damage.
  return damaged ? 1 : 0;
}

int SalvageCommand(const CommandContext& c, const std::vector<std::string>& given) {
  const std::vector<std::string> args = WithoutEndOfOptions(given);
  if (args.size() != 2) return c.Fail("salvage needs BAD.wew and OUT.wew");
  // The target path is normalised before the overwrite check, so the check sees the file that will
  // be written.
  const std::filesystem::path out = WewTargetPath(PathFromUtf8(args[1]));
  if (auto refused = RefuseOverwrite(c, out)) return c.Fail(*refused);
  CommandProject salvaged(c);
  std::string error;
  std::vector<SectionNote> notes;
  if (!salvaged.Load(args[0], &error, &notes)) return c.Fail(error);
  Project& project = salvaged.project;
  // The salvaged file is a new file: nothing of the damaged one is left to ask about.
  project.UnreadParts.clear();
  if (!salvaged.session.Save(project, out, &error)) return c.Fail(error);
  int items = 0;
  // Family numbers run from 1 to kFamilyCount, and each family adds its listed item count.
  for (int f = 1; f <= kFamilyCount; ++f) items += project.Data.Table(f).ListCount();
  int lost = 0;
  for (const SectionNote& n : notes) {
    if (!NoteIsDamage(n)) continue;
    // The heading is printed once, before the first damaged note. lost counts only damage notes.
    if (lost++ == 0) c.out << "Lost:\n";
    c.out << "  offset " << n.offset << ", " << n.size << " bytes: ";
    if (!n.tag.empty()) c.out << n.tag << " (" << n.number << ") ";
    c.out << Describe(n) << '\n';
  }
  for (const SectionNote& n : notes) {
    // Refused and skipped sections are reported as kept unread and are not counted as lost.
    if (n.fate != SectionFate::Refused && n.fate != SectionFate::Skipped) continue;
    c.out << "Kept unread: offset " << n.offset << ": " << n.tag << " (" << n.number << ") " << Describe(n) << '\n';
  }
  // For example, 1 item with no damage prints "Salvaged 1 item into … ; nothing was lost". Salvage
  // returns 0 even when parts were lost.
  c.out << "Salvaged " << items << (items == 1 ? " item" : " items") << " into " << Utf8Path(out) << "; "
        << (lost == 0 ? "nothing was lost" : std::to_string(lost) + (lost == 1 ? " part was lost" : " parts were lost"))
        << '\n';
  return 0;
}

}  // namespace qlmw
