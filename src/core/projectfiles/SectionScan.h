#pragma once
// A walk over the section frames of a binary project file, without reading
// what they hold: where each section starts, how long it says it is, and
// where the file stops making sense.  Used to show a damaged file and to
// cut a file down to some of its sections.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Offset of the first section: the version text and the kind text.
inline constexpr std::size_t kWewHeaderSize = 17;

// The message for bytes that are a project file but not a binary one of
// format version 260 or later (including files too short for the header).
inline constexpr std::string_view kNotBinary260 =
    "This function only works on binary WEW's with a version stamp of 260 or higher.";
// The message for bytes that are no project file at all.
inline constexpr std::string_view kNotDataFile = "Unable to comply; selected file is not a QLMW data file.";

struct SectionEntry {
  std::string tag;          // "[Wepn]"
  std::size_t offset = 0;   // of the tag
  std::int16_t version = 0;
  std::int32_t length = 0;  // bytes after the length field
};

// A stretch of bytes between sound sections that is no section.
struct DamagedSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::string what;  // what is wrong at its start
};

struct SectionScanResult {
  std::string refused;                   // why the bytes cannot be walked; empty when they could
  std::vector<SectionEntry> sections;    // every sound section, in file order, also those after damage
  std::optional<std::size_t> damagedAt;  // where the first unsound frame starts
  std::string damage;                    // what is wrong there
  std::vector<DamagedSpan> damaged;      // every stretch that is no sound section, in file order
};

// The format version of a header: the 6th, 8th and 10th characters read as
// one number; 0 when they are not three digits.
int HeaderFormatVersion(std::string_view bytes);

// True when characters 12 to 17 are "Binary" or 12 to 16 "Coded".
bool HeaderIsBinary(std::string_view bytes);

// Why the bytes cannot be shown section by section (kNotDataFile or
// kNotBinary260); empty when they can.  `name` is the file's name, which
// decides how a text file is classified.
std::string SectionViewRefusal(std::string_view bytes, std::string_view name);

// Walks the frames after the header.  A frame is sound when its tag is "["
// + four letters + "]" and its length stays inside the file.  Past an
// unsound frame the walk goes on at the next frame that looks sound (see
// NextSoundFrame), so every intact section after damage is listed too.
SectionScanResult ScanSections(std::string_view bytes, std::string_view name = {});

// The same walk from `from` on, for bytes known to be a binary project file.
SectionScanResult ScanFramesFrom(std::string_view bytes, std::size_t from);

// True when a sound frame starts at `at`: its tag, and a length that stays
// inside the file.
bool FrameFitsAt(std::string_view bytes, std::size_t at);

// Where reading can pick up again after damage: the first offset at or
// after `from` where a sound frame starts that ends with the file or where
// another tag starts (a tag-like run inside a payload rarely does both);
// npos when there is none.
std::size_t NextSoundFrame(std::string_view bytes, std::size_t from);

// The header, the "[Info]" section and the sections whose tag is listed, in
// their order; damaged bytes are dropped.
std::string KeepSections(std::string_view bytes, const std::vector<std::string>& tags);

}  // namespace qlmw
