/*
 * Reads a limits script in two passes and stores the limits on structures. The values text is read
 * first and builds a map from variable name to structure ID. Each script line that calls
 * setStructureLimits is then split at its first two commas. The first argument is looked up as a
 * variable and the second is parsed as the limit. Only the second pass writes to the data set, so
 * a call whose variable is bound nowhere in the values text changes nothing.
 */
#include "compile/StructureLimitsReader.h"

#include <map>
#include <string>

#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/ScriptLines.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

constexpr int kStructures = static_cast<int>(Family::Structures);
constexpr std::string_view kCall = "setStructureLimits(";

// Tabs become spaces before trimming, so tab-indented lines still pass the start-of-line "//" test
// and the argument trims.
std::string Cleaned(const std::string& line) { return Trim(ReplaceAll(line, "\t", " ")); }

}  // namespace

int StructureLimitsReader::Read(DataSet& data, std::string_view values, std::string_view script) {
  std::map<std::string, std::string> bound;  // variable -> structure ID
  for (const std::string& raw : SplitLines(values)) {
    std::string line = Cleaned(raw);
    // The "//" test is made after trimming, so only a line that begins with a comment is skipped;
    // a comment later on a line does not hide it.
    if (line.rfind("//", 0) == 0 || line.find("STRUCTURESTAT") == std::string::npos) continue;
    std::string id;
    if (!ScriptLines::Quoted(line, id)) continue;
    // operator[] overwrites, so when two lines bind the same variable, the later line wins.
    bound[ScriptLines::FirstWord(line)] = id;
  }
  int set = 0;
  FamilyTable& structures = data.Table(kStructures);
  for (const std::string& raw : SplitLines(script)) {
    std::string line = Cleaned(raw);
    std::size_t open = line.find(kCall);
    if (open == std::string::npos) continue;
    std::size_t from = open + kCall.size();
    std::size_t comma1 = line.find(',', from);
    if (comma1 == std::string::npos) continue;
    std::size_t comma2 = line.find(',', comma1 + 1);
    // The limit is the text between the first and second comma, so a call with only two arguments
    // is skipped.
    if (comma2 == std::string::npos) continue;
    auto it = bound.find(Trim(line.substr(from, comma1 - from)));
    std::int32_t limit = 0;
    // Skips a variable that no values line bound, a limit that does not parse, and a limit of 0 or
    // below.
    if (it == bound.end() || !ParseInt32(line.substr(comma1 + 1, comma2 - comma1 - 1), limit) || limit <= 0) continue;
    int slot = FindSlot(kStructures, data, it->second);
    if (slot <= 0) continue;
    structures.Items[static_cast<std::size_t>(slot)].SetParm(structure_parm::kLimit, limit);
    // Each applied call counts, so two calls for one structure count twice, and the later one's
    // limit stays.
    ++set;
  }
  return set;
}

}  // namespace qlmw
