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
    // The compile refuses a standard whose list names are not plain names
    // or whose lines a list cannot carry.
    for (const std::string& line : e.Lines) plain = plain && CompileNameRules::IsWrfTemplateLine(line, e.WrfFile);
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
