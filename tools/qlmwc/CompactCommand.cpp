/*
 * Runs qlmwc compact: reads the options, settles the base and output paths, refuses an overwrite,
 * then hands FILE and BASE to CompactDatabase and writes its bytes atomically to OUT. Items that
 * Edit sections cannot express are reported on the error stream only after OUT is written, and
 * they do not change the exit status of 0.
 */
#include "CompactCommand.h"

#include <ostream>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "databases/DatabaseCompact.h"

namespace qlmw {

const char* const kCompactHelp =
    "Usage: qlmwc compact FILE.dtb [--base BASE.dtb] [--out OUT.dtb]\n"
    "Writes the items of FILE that are new or differ from BASE (default: Basic.dtb in the\n"
    "program folder) as Edit sections, so that loading BASE and then OUT gives what loading\n"
    "BASE and then FILE gives. Tables and lists without an Edit form are copied whole when they\n"
    "differ. Base items that FILE drops cannot be expressed and are listed as removed. OUT\n"
    "defaults to FILE followed by \".dtb\" and is replaced only with --yes.\n";

int CompactCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--base", "--out"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 1) return c.Fail("compact needs FILE.dtb");
  const std::filesystem::path file = PathFromUtf8(p.positional[0]);
  std::filesystem::path base = c.programFolder / "Basic.dtb";
  // The default OUT appends ".dtb" to the whole name, so mod.dtb gives mod.dtb.dtb.
  std::filesystem::path out = PathFromUtf8(Utf8Path(file) + ".dtb");
  // A repeated option overwrites the earlier value, so the last --base or --out wins.
  for (const auto& [key, value] : p.options) {
    if (key == "--base") base = value;
    if (key == "--out") out = value;
  }
  std::error_code ec;
  // With an error code, equivalent yields false when OUT does not exist yet, so a new OUT passes;
  // only an existing file that is FILE itself is refused.
  if (std::filesystem::equivalent(out, file, ec)) return c.Fail("OUT must not be FILE itself");
  if (auto refused = RefuseOverwrite(c, out)) return c.Fail(*refused);

  CompactResult result;
  std::string error;
  if (!CompactDatabase(file, base, result, error)) return c.Fail(error);
  if (!WriteFileAtomic(out, result.Bytes, &error)) return c.Fail("cannot write " + Utf8Path(out) + ": " + error);
  for (const std::string& r : result.Removed) c.err << "qlmwc: removed, cannot be expressed: " << r << '\n';
  for (const std::string& r : result.Reordered) c.err << "qlmwc: moved, the base order stays: " << r << '\n';
  c.out << result.Modifications << " modifications found\n";
  return 0;
}

}  // namespace qlmw
