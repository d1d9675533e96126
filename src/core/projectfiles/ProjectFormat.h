#pragma once
// Constants of the WEW project file format shared by its writer and readers.

#include <cstdint>
#include <string_view>

namespace qlmw {

inline constexpr std::string_view kWewVersionText = "QLMW 2.6.4";  // 10 bytes
inline constexpr std::string_view kWewKindBinary = ".Binary";      // 7 bytes
inline constexpr std::string_view kWewKindCoded = ".Coded ";
inline constexpr int kWewFormatVersion = 264;

// The version this program writes into the information section: major,
// minor as two digits, revision as three digits.  Files whose creator
// revision is higher ask before loading.
inline constexpr std::string_view kCreatorVersion = "2.64.270";
inline constexpr int kCreatorRevision = 270;

// Bits of Project::LoadFlags set by the section readers.
namespace loadflag {
inline constexpr std::uint32_t kWeapons = 0x2;
inline constexpr std::uint32_t kSensors = 0x4;
inline constexpr std::uint32_t kEcms = 0x8;
inline constexpr std::uint32_t kRepairs = 0x10;
inline constexpr std::uint32_t kTrucks = 0x20;
inline constexpr std::uint32_t kCommanders = 0x40;
inline constexpr std::uint32_t kStructures = 0x80;
inline constexpr std::uint32_t kChassis = 0x100;
inline constexpr std::uint32_t kPropulsions = 0x200;
inline constexpr std::uint32_t kTemplates = 0x400;
inline constexpr std::uint32_t kResearch = 0x800;
inline constexpr std::uint32_t kMessages = 0x1000;
inline constexpr std::uint32_t kFunctions = 0x2000;
inline constexpr std::uint32_t kWarheads = 0x4000;
inline constexpr std::uint32_t kTerrain = 0x8000;
inline constexpr std::uint32_t kFeatures = 0x10000;
inline constexpr std::uint32_t kModelFiles = 0x20000;
inline constexpr std::uint32_t kDefaultSystems = 0x80000;
// Bits that count as customised data (the default systems do not).
inline constexpr std::uint32_t kCustomisedMask = ~kDefaultSystems;
}  // namespace loadflag

// LoadFlags bit of a family code (0 for none).
std::uint32_t LoadFlagOfFamily(int family);

// Result bits of the loaders.
inline constexpr int kResultStandardLoaded = 0x80;
inline constexpr int kResultCustomised = 0x10;

}  // namespace qlmw
