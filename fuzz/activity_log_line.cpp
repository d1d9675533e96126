// Any log line turns into RTF without fault; block depth never goes
// negative and the text's bytes above 127 never reach the document raw.
// Lines that carry the input as wrapped values, the way the program logs
// paths, IDs and names, leave a document whose groups balance after every
// flush, whatever bytes the values hold.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "shell/ActivityLog.h"

namespace {

// The document's groups: none closes before it opens, the outermost closes
// with the last byte. Escaped braces and backslashes do not count.
bool GroupsBalance(std::string_view rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\') {
      ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return false;
      if (depth == 0 && i + 1 != rtf.size()) return false;
    }
  }
  return depth == 0;
}

void CheckDocument(const std::filesystem::path& file) {
  std::string doc;
  if (!qlmw::ReadFileBytes(file, doc)) return;
  if (!GroupsBalance(doc)) std::abort();
  for (char c : doc) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || c == '\0' || c == qlmw::kLogValueMark || c == qlmw::kLogNativeMark ||
        c == qlmw::kLogEndMark) {
      std::abort();
    }
  }
}

// One line as a caller would build it around the value.
std::string AsCallerLine(std::uint8_t form, std::string_view value) {
  const std::string path = qlmw::LogNativeText(value);
  const std::string item = qlmw::LogValue(value);
  switch (form % 7) {
    case 0: return "* Command-line {\\cf3 " + path + "} not found";
    case 1: return "modFiles.SaveBinary({\\cf3 " + path + "})[";
    case 2: return "]{\\cf12 Error #5: " + item + "}";
    case 3: return "  - ID: {\\cf2 " + item + "}";
    case 4: return "Now loading " + path;
    case 5: return "]" + item;
    default: return item + "[";
  }
}

void FuzzDocument(std::string_view data) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qlmw-fuzz-log-" + std::to_string(::getpid()) + ".rtf");
  std::error_code ec;
  std::filesystem::remove(file, ec);
  qlmw::ActivityLog log(file);
  log.SetEnabled(true);
  std::size_t cut = data.find('\n');
  log.SetSessionInfo("1/2/2026 3:04:05", std::string(data.substr(0, cut)));
  log.LogHeader();
  log.Flush();
  CheckDocument(file);
  while (cut != std::string_view::npos) {
    data.remove_prefix(cut + 1);
    cut = data.find('\n');
    std::string_view value = data.substr(0, cut);
    const std::uint8_t form = value.empty() ? 0 : static_cast<std::uint8_t>(value[0]);
    log.Line(AsCallerLine(form, value), form & 0x80);
    log.Flush();
    CheckDocument(file);
  }
  std::filesystem::remove(file, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int depth = size % 5;
  int newDepth = -1;
  bool block = false;
  std::string rtf = qlmw::ActivityLog::LineToRtf(text, depth, newDepth, block);
  if (newDepth < 0 || newDepth > depth + 1) std::abort();
  for (char c : rtf) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || c == '\0' || c == qlmw::kLogValueMark || c == qlmw::kLogNativeMark ||
        c == qlmw::kLogEndMark) {
      std::abort();
    }
  }
  FuzzDocument(text);
  return 0;
}
