#pragma once
// The leading bytes of a mod archive that other mods depend on.

#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

// Header fields as the create-mod wizard reads them: "WDG4" marks a base game
// archive (name "quarsel", priority 0), "WDG5" a mod (name from bytes 9..24
// up to the first zero byte, priority from bytes 25..28), anything else or a
// file shorter than its header gives priority -1 (not an archive).
struct WdgHeader {
  std::string Signature;
  std::string InternalName;
  std::int32_t Priority = -1;

  // True for a base game archive or a mod.
  bool IsArchive() const { return Priority >= 0; }

  // Reads the fields from the first bytes of an archive file.
  static WdgHeader FromBytes(std::string_view leadingBytes);
};

}  // namespace qlmw
