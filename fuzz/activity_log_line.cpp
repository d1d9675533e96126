// Any log line turns into RTF without fault; block depth never goes
// negative and the text's bytes above 127 never reach the document raw.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/ActivityLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int depth = size % 5;
  int newDepth = -1;
  bool block = false;
  std::string rtf = qlmw::ActivityLog::LineToRtf(text, depth, newDepth, block);
  if (newDepth < 0 || newDepth > depth + 1) std::abort();
  for (char c : rtf) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') std::abort();
  }
  return 0;
}
