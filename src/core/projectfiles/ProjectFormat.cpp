/*
 * Maps a family code from 1 to 14 to its LoadFlags bit through a table indexed by family; any
 * other code, 0 included, gets 0.
 */
#include "projectfiles/ProjectFormat.h"

#include <array>

namespace qlmw {

std::uint32_t LoadFlagOfFamily(int family) {
  using namespace loadflag;
  static constexpr std::array<std::uint32_t, 15> kBits{
      0,          kWeapons,    kSensors,  kEcms,      kRepairs,  kTrucks,   kCommanders, kStructures,
      kChassis,   kPropulsions, kFunctions, kTemplates, kResearch, kMessages, kFeatures};
  if (family < 1 || family > 14) return 0;
  return kBits[static_cast<std::size_t>(family)];
}

}  // namespace qlmw
