#pragma once
// The one open project: its file, its mod options and its data set.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

// A mod this mod requires.
struct WdgRef {
  std::string FileName;   // mod archive file name
  std::string ModName;    // internal name
  std::int32_t Number = 0;  // priority / mod number
  bool operator==(const WdgRef&) const = default;
};

struct WdgOptions {
  std::string ModName = "MyMod";
  std::string FileName = "WeaponMod.wdg";
  std::int32_t Number = 500;
  std::vector<WdgRef> Corequisites;
  std::vector<std::string> ModelFiles;
  std::int32_t Flags = 0;  // compile options, set in the create-mod wizard
  bool operator==(const WdgOptions&) const = default;
};

// Areas of the change stamps: 0 whole project, 1..14 families,
// 15 warheads chart, 16 terrain table.
inline constexpr int kAreaWarheads = 15;
inline constexpr int kAreaTerrain = 16;
inline constexpr int kChangeAreas = 17;

struct ChangeStamps {
  std::int32_t ResetTime = 0;  // seconds since midnight
  std::array<std::int32_t, kChangeAreas> Minor{};
  std::array<std::int32_t, kChangeAreas> Major{};
  bool operator==(const ChangeStamps&) const = default;
};

// Indices into Project::SectionVersions after the fourteen families.
inline constexpr int kVersionPropGfx = 15;
inline constexpr int kVersionTerrain = 16;
inline constexpr int kVersionWarheads = 17;

inline constexpr std::uint32_t kLoadFlagWeaponsRead = 0x2;

struct Project {
  std::string FilePath;
  std::int16_t NameCoding = 0;
  std::int16_t FormatVersion = 0;
  std::string CreatorVersion;
  std::int16_t CreatorRevision = 0;
  std::string StandardName;       // the standard's file name, e.g. "Sample.sdb"
  WdgOptions ModOptions;
  DataSet Data;
  std::array<std::int16_t, 18> SectionVersions{};  // [0] unused, 1..14 families, 15..17 above
  std::uint32_t LoadFlags = 0;
  // Sections of the loaded file this program does not read (a newer layout
  // version, a tag it does not know), byte for byte from tag to end: a save
  // writes them back after its own sections, so nothing of them is lost.
  std::vector<std::string> KeptSections;
  // What of the loaded file was neither read nor kept (damaged or cut
  // sections, sections after damage), one line each: a save over that file
  // asks first, since it would lose them.  Emptied by every save.
  std::vector<std::string> UnreadParts;
  ChangeStamps Stamps;
  // Raised by every MarkChanged, NewProject and RebaseProject and never
  // saved: two equal readings mean the data did not change in between, even
  // within one second or across midnight, where the stamps cannot tell.
  std::uint64_t ChangeCounter = 0;
};

}  // namespace qlmw
