#pragma once
// Reads WeaponSounds.txt back into the weapons of a data set.

#include <string>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

class WeaponSoundsReader {
 public:
  // For each line "ID,firing sound,explosion sound,row": the weapon with
  // that ID (the first one when several share it) gets both sounds as
  // written ("silence.wav" stays a name); the row column is ignored. Lines
  // with fewer than three columns or an unknown ID are skipped. Returns the
  // number of weapons updated.
  static int Apply(FamilyTable& weapons, const std::vector<std::string>& lines);
};

}  // namespace qlmw
