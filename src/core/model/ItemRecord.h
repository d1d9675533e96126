#pragma once
// The one record layout shared by every item of every family.

#include <cstdint>
#include <string>
#include <vector>

namespace qlmw {

// Bits of ItemRecord::Flags shared by all families.
inline constexpr std::uint32_t kFlagTechOne = 0x1;
inline constexpr std::uint32_t kFlagTechTwo = 0x2;
inline constexpr std::uint32_t kFlagTechThree = 0x4;
inline constexpr std::uint32_t kFlagTechMask = 0x7;
inline constexpr std::uint32_t kFlagDesignable = 0x8;  // "Show on Design Screen"

inline constexpr std::uint8_t kByteTrue = 255;  // Excluded / AutoEnable set

// One item.  Parms and Stris keep index 0 unused so that indices match the
// parameter numbers used everywhere in files and messages (Parms[1] is the
// first parameter).  Refs holds triples (family code text, ID, extra) from
// index 0 and is only used by research topics.
struct ItemRecord {
  std::string ID;
  std::string Name;
  std::int16_t ListPos = 0;
  std::uint8_t Excluded = 0;
  std::uint8_t AutoEnable = 0;
  std::uint8_t Family = 0;
  std::uint32_t Flags = 0;
  std::vector<std::int32_t> Parms;   // [0] unused
  std::vector<std::string> Stris;    // [0] unused
  std::vector<std::string> Refs;     // triples from [0]

  bool IsExcluded() const { return Excluded != 0; }
  bool IsAutoEnabled() const { return AutoEnable != 0; }

  // Bounds-checked accessors: reading past the end gives 0 / "", writing
  // past the end grows the array.  Index 0 is never data.
  std::int32_t Parm(int i) const;
  void SetParm(int i, std::int32_t v);
  const std::string& Stri(int i) const;
  void SetStri(int i, std::string v);

  bool operator==(const ItemRecord&) const = default;
};

}  // namespace qlmw
