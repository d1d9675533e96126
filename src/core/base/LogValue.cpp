/*
 * Each value is wrapped between a start mark and an end mark so a sink can find it, and
 * PlainLogText strips those marks again for sinks that keep plain text.
 */
#include "base/LogValue.h"

#include "base/NativePath.h"

namespace qlmw {
namespace {

std::string Marked(char mark, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back(mark);
  // Control bytes become blanks, so the marks 0x01 to 0x03 can never appear inside a value; "a\tb"
  // is logged as "a b".
  for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
  out.push_back(kLogEndMark);
  return out;
}

}  // namespace

std::string LogValue(std::string_view cp1252) { return Marked(kLogValueMark, cp1252); }

std::string LogPath(const std::filesystem::path& path) { return Marked(kLogNativeMark, Utf8Path(path)); }

std::string LogNativeText(std::string_view utf8) { return Marked(kLogNativeMark, utf8); }

std::string PlainLogText(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c != kLogValueMark && c != kLogNativeMark && c != kLogEndMark) out.push_back(c);
  }
  return out;
}

}  // namespace qlmw
