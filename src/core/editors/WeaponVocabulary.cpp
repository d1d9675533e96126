#include "editors/WeaponVocabulary.h"

#include <array>

namespace qlmw {
namespace {

constexpr std::array<std::string_view, 17> kSubclass{
    "Cannon", "Mortar",      "Missile",     "Rocket",    "Energy (Lasers)", "Gauss",
    "Flame",  "Howitzer",    "Machinegun",  "Electronic", "AA Gun",         "Slow Missile",
    "Slow Rocket", "Laser Sat", "Bomb",     "Commander", "EMP"};
constexpr std::array<std::string_view, 6> kTrajectory{"Direct",         "Indirect", "Homing-Direct",
                                                      "Homing-Indirect", "Erratic-Direct", "Sweep"};
constexpr std::array<std::string_view, 6> kWarhead{"Anti Personnel", "Anti Tank", "Artillery Round",
                                                   "Bunker Buster",  "Flamer",    "Anti Aircraft"};

}  // namespace

std::span<const std::string_view> WeaponVocabulary::List(int which) {
  switch (which) {
    case kVocabSubclass: return kSubclass;
    case kVocabTrajectory: return kTrajectory;
    case kVocabWarhead: return kWarhead;
    default: return {};
  }
}

std::string_view WeaponVocabulary::Entry(int which, int value) {
  auto list = List(which);
  if (value < 0 || static_cast<std::size_t>(value) >= list.size()) return {};
  return list[static_cast<std::size_t>(value)];
}

bool WeaponVocabulary::HasProjectile(int subclass) {
  return subclass != 6 && subclass != 9 && subclass != 13 && subclass != 15 && subclass != 16;
}

}  // namespace qlmw
