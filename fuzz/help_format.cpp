// Feeds arbitrary bytes to the readers of the small files beside the
// standards: as "MWHelp.dtb" (help texts), "format.dtb" (display names) and
// "user.dtb" (the default standard). A help text ends before the entry's
// closing brace and hides what follows "]"; a display name is one line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "databases/CompanionFiles.h"
#include "shell/HelpMessage.h"

namespace {

using namespace qlmw;

// A few sections and topics the windows ask for, and one the input names.
void AskHelp(const std::filesystem::path& folder, std::string_view bytes) {
  std::string named;
  const std::size_t open = bytes.find("<!--");
  if (open != std::string_view::npos) {
    const std::size_t close = bytes.find("-->", open + 4);
    if (close != std::string_view::npos) named = std::string(bytes.substr(open + 4, close - open - 4));
  }
  for (const std::string& section : {std::string("formmaster"), std::string("formmain"), named}) {
    for (int topic : {0, 1, 2, 101, 112, -1}) {
      const std::string text = HelpText(folder, section, topic);
      fuzz::Require(text.find('}') == std::string::npos, "a help text ends before its closing brace", text);
      fuzz::Require(text.find(']') == std::string::npos, "a help text hides what follows ]", text);
      HelpMessage(topic, true, text);
    }
  }
}

void AskNames(const std::filesystem::path& folder) {
  for (int family = 0; family <= 15; ++family) {
    for (int index : {0, 1, 2, 10, 29}) {
      const std::string name = GetDisplayName(folder, family, index);
      fuzz::Require(name.find_first_of("\r\n") == std::string::npos, "a display name is one line", name);
    }
  }
  GetDefaultStandard(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& folder = fuzz::Scratch();
  for (const char* name : {"MWHelp.dtb", "format.dtb", "user.dtb"}) {
    fuzz::PutFile(folder / name, bytes);
  }
  AskHelp(folder, bytes);
  AskNames(folder);
  DefaultValueFromTag(bytes);
  return 0;
}
