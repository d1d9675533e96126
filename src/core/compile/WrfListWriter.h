#pragma once
// The WRF list files that tell the packer what to pack, made from the
// standard's WRF templates (last step of the compile).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compile/WrfListTemplate.h"

namespace qlmw {

struct WrfListFile {
  std::string Name;   // file name in the staging folder
  bool Written = false;  // false: the file is deleted and not written (research-only list)
  std::string Bytes;  // the file, every line ended by CRLF
};

struct WrfListOptions {
  std::uint16_t AutoCompleteMask = 0;  // from the auto-complete script step
  bool AutoEnabled = false;            // the auto-enable script step enabled something
  bool HasResearch = false;            // the project customises a research topic
  std::vector<std::string> ModelFiles; // entries relative to the staging folder, "\" separated
  // Lists the regular files of a folder under the staging folder ("" is the
  // staging folder itself), for model-file entries with wildcards.
  std::function<std::vector<std::string>(const std::string& folder)> ListFiles;
};

class WrfListWriter {
 public:
  // Every list file for the templates, in template order, levels 1 to 3
  // for a name with a level marker. The directory text carries over from one
  // file to the next.
  // Model-file entries that name no existing file (a pattern that matches
  // none included) are added to *missing when ListFiles is given.
  static std::vector<WrfListFile> Build(const std::vector<WrfListTemplate>& templates,
                                        const WrfListOptions& options, std::vector<std::string>* missing = nullptr);

  // The file names a template yields: three (levels 1..3) when its WRF name
  // holds "*T" or "?T", else the name itself (level 0).
  static std::vector<std::pair<std::string, int>> FileNames(const std::string& wrfName);

  // value with its level marker replaced for level: "*T" by the level's
  // digit above 0, "?T" by the digit above 1, nothing otherwise.
  static std::string ReplaceMarker(std::string_view value, int level);
};

}  // namespace qlmw
