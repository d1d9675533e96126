// Feeds arbitrary bytes to the database loader as a database holding WRF
// templates, then builds the WRF lists a compile would write from every
// template whose list names the compile accepts, with every switch of the
// templates on and off. What the compile writes, the packer reads: every
// list must read back without a malformed line, one entry per file line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/TextFile.h"
#include "compile/CompileNameRules.h"
#include "compile/WrfListReader.h"
#include "compile/WrfListWriter.h"
#include "databases/DtbLoader.h"

namespace {

using namespace qlmw;

int FileLines(const std::string& bytes) {
  int n = 0;
  for (std::size_t at = 0; (at = bytes.find("\r\nfile\t", at)) != std::string::npos; at += 2) ++n;
  if (bytes.rfind("file\t", 0) == 0) ++n;
  return n;
}

bool Writable(const std::string& line) {
  const std::size_t colon = line.find(':');
  const std::string tag = line.substr(0, colon);
  for (unsigned char c : tag) {
    if (c <= ' ' || c == '"' || c == 0x7F) return false;
  }
  if (tag == "*AC" || tag == "*AE" || tag == "*T" || tag == "**") return true;  // switches
  // A file line's type is the tag up to "(": "SCRIPT(AE)" is a script.
  if (tag.substr(0, tag.find('(')).empty()) return false;
  std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  value = value.substr(0, value.find(':'));
  for (unsigned char c : value) {
    if (c < ' ' || c == '"') return false;
  }
  // A folder may be the top one; a file needs a name at every level (a
  // level marker may stand for nothing).
  if (tag == "FOLDER") return true;
  for (int level = 0; level <= 3; ++level) {
    if (WrfListWriter::ReplaceMarker(value, level).find_first_not_of(' ') == std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Standard standard;
  Load_DTB_Bytes(bytes, "fuzz.dtb", standard);

  std::vector<WrfListTemplate> templates;
  for (int i = 1; i <= standard.WrfCount(); ++i) {
    const WrfEntry& e = standard.Wrfs[static_cast<std::size_t>(i)];
    bool plain = true;
    for (const auto& [name, level] : WrfListWriter::FileNames(e.WrfFile)) {
      plain = plain && CompileNameRules::IsWrfListName(name);
    }
    // The compile refuses a standard whose list names are not plain names.
    // A line whose tag or value the list form cannot carry (blanks or
    // control characters in the tag, quotes in the value, no value) is not
    // checked here.
    for (const std::string& line : e.Lines) plain = plain && Writable(line);
    if (plain) templates.push_back({e.ID, e.WrfFile, e.Lines});
  }
  if (templates.empty()) return 0;

  const std::uint8_t switches = size > 0 ? data[size - 1] : 0;
  WrfListOptions options;
  options.AutoCompleteMask = switches & 7;
  options.AutoEnabled = (switches & 8) != 0;
  options.HasResearch = (switches & 16) != 0;
  for (const WrfListFile& file : WrfListWriter::Build(templates, options)) {
    if (!file.Written) continue;
    const WrfListReading reading = WrfListReader::Read(SplitLines(file.Bytes));
    fuzz::Require(reading.Error.empty(), "a written WRF list reads without a malformed line",
                  file.Name + ": " + reading.Error + " at line " + std::to_string(reading.ErrorLine) + "\n" +
                      file.Bytes);
    fuzz::Require(static_cast<int>(reading.Entries.size()) == FileLines(file.Bytes),
                  "every file line of a written WRF list is an entry", file.Bytes);
  }
  return 0;
}
