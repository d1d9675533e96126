/*
 * Maps a list code to the editor's subclass, flight path or warhead wording and looks up a stored
 * value's text in it.
 */
#include "editors/WeaponVocabulary.h"

#include "model/Vocabulary.h"

namespace qlmw {

std::span<const std::string_view> WeaponVocabulary::List(int which) {
  switch (which) {
    case kVocabSubclass: return WeaponSubclassEditor();
    case kVocabTrajectory: return FlightPathEditor();
    case kVocabWarhead: return WarheadEditor();
    default: return {};
  }
}

std::string_view WeaponVocabulary::Entry(int which, int value) { return VocabText(List(which), value); }

bool WeaponVocabulary::HasProjectile(int subclass) {
  // Exactly these five subclass codes report no projectile; every other value, unknown ones
  // included, reports one.
  return subclass != 6 && subclass != 9 && subclass != 13 && subclass != 15 && subclass != 16;
}

}  // namespace qlmw
