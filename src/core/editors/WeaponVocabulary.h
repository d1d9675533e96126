#pragma once
// The editor wording of the weapon drop-downs: subclass, flight path and
// warhead type, each indexed by the stored value.

#include <span>
#include <string_view>

namespace qlmw {

class WeaponVocabulary {
 public:
  // Editor wording of one list: 1 subclass ("Type:"), 2 flight path
  // ("Trajectory:"), 3 warhead ("Warhead Type:"); empty for others.
  static std::span<const std::string_view> List(int which);

  // The entry text of a value, or "" when the value is outside the list.
  static std::string_view Entry(int which, int value);

  // Subclasses that fire no projectile (no projectile graphic, no "Face Target").
  static bool HasProjectile(int subclass);
};

inline constexpr int kVocabSubclass = 1;
inline constexpr int kVocabTrajectory = 2;
inline constexpr int kVocabWarhead = 3;

}  // namespace qlmw
