#include "SectionsCommand.h"

#include <cstdio>
#include <ostream>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {

const char* const kSectionsHelp =
    "Usage: qlmwc sections FILE.wew\n"
    "Prints the tag, offset, version and length of every section of a binary project file,\n"
    "then the offset of the first damaged frame. The exit status is 1 when the file is damaged.\n";

int SectionsCommand(const CommandContext& c, const std::vector<std::string>& args) {
  if (args.size() != 1) return c.Fail("sections needs FILE.wew");
  std::string bytes, error;
  if (!ReadFileBytes(PathFromUtf8(args[0]), bytes, &error)) return c.Fail("cannot read " + args[0] + ": " + error);
  const SectionScanResult scan = ScanSections(bytes, DisplayFileName(PathFromUtf8(args[0])));
  if (!scan.refused.empty()) return c.Fail(scan.refused);
  c.out << "TAG       OFFSET  VERSION   LENGTH\n";
  for (const SectionEntry& s : scan.sections) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %10zu %8d %8d\n", s.tag.c_str(), s.offset, s.version, s.length);
    c.out << line;
  }
  if (scan.damagedAt) {
    c.out << "First damaged offset: " << *scan.damagedAt << " (" << scan.damage << ")\n";
    return 1;
  }
  c.out << "No damage: " << scan.sections.size() << " sections end with the file at offset " << bytes.size() << '\n';
  return 0;
}

}  // namespace qlmw
