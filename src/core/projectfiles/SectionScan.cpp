/*
 * Finds section boundaries in a binary project file from frame headers alone. Each frame is a
 * six-byte tag, a little-endian 16-bit version and a 32-bit length, followed by that many payload
 * bytes. ScanFramesFrom steps from frame to frame; at an unsound frame it records a damaged span
 * and resumes at NextSoundFrame. ScanSections first checks the header with SectionViewRefusal, and
 * KeepSections uses the same walk to copy chosen frames after the header.
 */
#include "projectfiles/SectionScan.h"

#include <algorithm>

#include "projectfiles/DataFileType.h"

namespace qlmw {
namespace {

constexpr std::size_t kFrameSize = 12;  // tag, version, length

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSectionTag(std::string_view t) {
  return t.size() == 6 && t.front() == '[' && t.back() == ']' && std::all_of(t.begin() + 1, t.end() - 1, IsLetter);
}

std::int32_t LittleEndian(std::string_view b, std::size_t at, std::size_t width) {
  std::uint32_t v = 0;
  // The low byte comes first. A 2-byte value is sign-extended, so 0xFF 0xFF reads as -1.
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  if (width == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int32_t>(v);
}

}  // namespace

int HeaderFormatVersion(std::string_view bytes) {
  if (bytes.size() < 10) return 0;
  int v = 0;
  // Reads the digits at offsets 5, 7 and 9; the digits 2, 6, 4 give 264.
  for (std::size_t i : {5u, 7u, 9u}) {
    if (bytes[i] < '0' || bytes[i] > '9') return 0;
    v = v * 10 + (bytes[i] - '0');
  }
  return v;
}

bool HeaderIsBinary(std::string_view bytes) {
  return (bytes.size() >= 17 && bytes.substr(11, 6) == "Binary") || (bytes.size() >= 16 && bytes.substr(11, 5) == "Coded");
}

std::string SectionViewRefusal(std::string_view bytes, std::string_view name) {
  if (DataFileTypeOfBytes(bytes, name) != kFileProject) return std::string(kNotDataFile);
  if (bytes.size() < kWewHeaderSize || !HeaderIsBinary(bytes) || HeaderFormatVersion(bytes) < 260) {
    return std::string(kNotBinary260);
  }
  return {};
}

bool FrameFitsAt(std::string_view bytes, std::size_t at) {
  // The size test comes before the subtraction and substr, so bytes.size() - at cannot wrap.
  if (at > bytes.size() || bytes.size() - at < kFrameSize || !IsSectionTag(bytes.substr(at, 6))) return false;
  const std::int32_t length = LittleEndian(bytes, at + 8, 4);
  // A negative length fails. A length that reaches exactly to the end of the file passes.
  return length >= 0 && static_cast<std::size_t>(length) <= bytes.size() - at - kFrameSize;
}

std::size_t NextSoundFrame(std::string_view bytes, std::size_t from) {
  for (std::size_t at = bytes.find('[', from); at != std::string_view::npos; at = bytes.find('[', at + 1)) {
    if (!FrameFitsAt(bytes, at)) continue;
    const std::size_t end = at + kFrameSize + static_cast<std::size_t>(LittleEndian(bytes, at + 8, 4));
    // The frame must end at the end of the file, or where at least six more bytes start with '['
    // and have ']' five bytes on. The letters of that next tag are not checked.
    if (end == bytes.size() || (bytes.size() - end >= 6 && bytes[end] == '[' && bytes[end + 5] == ']')) return at;
  }
  return std::string_view::npos;
}

SectionScanResult ScanFramesFrom(std::string_view bytes, std::size_t from) {
  SectionScanResult r;
  std::size_t pos = from;
  while (pos < bytes.size()) {
    const std::size_t left = bytes.size() - pos;
    // The tag is cut short near the end so substr never overruns, and a short tag then fails
    // IsSectionTag.
    const std::string_view tag = bytes.substr(pos, std::min<std::size_t>(6, left));
    std::string damage;
    if (!IsSectionTag(tag)) {
      damage = "no section tag";
    } else if (left < kFrameSize) {
      damage = "section frame cut short";
    } else {
      SectionEntry e{std::string(tag), pos, static_cast<std::int16_t>(LittleEndian(bytes, pos + 6, 2)),
                     LittleEndian(bytes, pos + 8, 4)};
      if (e.length < 0 || static_cast<std::size_t>(e.length) > left - kFrameSize) {
        damage = "section length runs past the end of the file";
      } else {
        pos += kFrameSize + static_cast<std::size_t>(e.length);
        r.sections.push_back(std::move(e));
        continue;
      }
    }
    // Only the first damage goes into damagedAt and damage; every later damage still gets its own
    // span.
    if (!r.damagedAt) {
      r.damagedAt = pos;
      r.damage = damage;
    }
    // The search starts one byte past pos, so the walk always moves forward. When no sound frame
    // follows, the rest of the file becomes one span.
    const std::size_t next = NextSoundFrame(bytes, pos + 1);
    const std::size_t stop = next == std::string_view::npos ? bytes.size() : next;
    r.damaged.push_back({pos, stop - pos, std::move(damage)});
    pos = stop;
  }
  return r;
}

SectionScanResult ScanSections(std::string_view bytes, std::string_view name) {
  std::string refused = SectionViewRefusal(bytes, name);
  if (!refused.empty()) {
    SectionScanResult r;
    r.refused = std::move(refused);
    return r;
  }
  return ScanFramesFrom(bytes, kWewHeaderSize);
}

std::string KeepSections(std::string_view bytes, const std::vector<std::string>& tags) {
  // Bytes too short to hold a header are returned unchanged.
  if (bytes.size() < kWewHeaderSize) return std::string(bytes);
  const SectionScanResult scan = ScanFramesFrom(bytes, kWewHeaderSize);
  std::string out(bytes.substr(0, kWewHeaderSize));
  for (const SectionEntry& e : scan.sections) {
    // "[Info]" is kept even when it is not listed, and damaged spans are never copied.
    if (e.tag != "[Info]" && std::find(tags.begin(), tags.end(), e.tag) == tags.end()) continue;
    out.append(bytes.substr(e.offset, kFrameSize + static_cast<std::size_t>(e.length)));
  }
  return out;
}

}  // namespace qlmw
