/*
 * Runs qlmwc compare: checks the arguments and the output file, loads the default standard when
 * there is one, then lets CompareFiles build the list. The list goes either to the output or
 * atomically to the --out file, and a summary line follows on the output in both cases.
 */
#include "CompareCommand.h"

#include <ostream>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "databases/DatabaseCompare.h"
#include "databases/StandardLoader.h"

namespace qlmw {

const char* const kCompareHelp =
    "Usage: qlmwc compare FILE1 FILE2 [--out FILE]\n"
    "Lists the records of FILE1 that FILE2 lacks, section by section. Databases (.dtb, .sdb)\n"
    "are loaded and their records compared by meaning, matched by ID; game stats files (.txt)\n"
    "are compared line by line. The list goes to FILE (replaced only with --yes) or to the\n"
    "output.\n";

int CompareCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--out"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (p.positional.size() != 2) return c.Fail("compare needs FILE1 FILE2");
  std::string out;
  // Only --out is accepted, so each option sets out and the last one wins; an empty out sends the
  // list to the output.
  for (const auto& [key, value] : p.options) out = value;
  if (!out.empty()) {
    if (auto refused = RefuseOverwrite(c, PathFromUtf8(out))) return c.Fail(*refused);
  }

  // Propulsion records keep their model triples for the chassis of the
  // default standard too, when there is one.
  Standard defaults;
  const bool haveDefaults = LoadDefaultStandard(c.programFolder, defaults) == kLoadOk;
  CompareResult result;
  std::string error;
  if (!CompareFiles(PathFromUtf8(p.positional[0]), PathFromUtf8(p.positional[1]), haveDefaults ? &defaults.Data : nullptr, result, error)) {
    return c.Fail(error);
  }
  if (out.empty()) {
    c.out << result.Text();
  } else if (!WriteFileAtomic(PathFromUtf8(out), result.Text(), &error)) {
    return c.Fail("cannot write " + out + ": " + error);
  }
  c.out << result.Summary() << '\n';
  // Exit 0 when FILE2 lacks nothing, 1 when any record is listed.
  return result.Count() == 0 ? 0 : 1;
}

}  // namespace qlmw
