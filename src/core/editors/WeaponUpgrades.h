#pragma once
// The best upgrades the project offers for a weapon subclass, and the texts
// of the editor's "Show upgraded value" pop-ups.

#include <optional>
#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Highest percentage of each weapon-upgrade value over the project's
// included "Weapon Upgrade" functions for one subclass; 0 when none.
struct UpgradeMaxima {
  int RateOfFire = 0;
  int ShortAccuracy = 0;
  int LongAccuracy = 0;
  int Firepower = 0;
};

// First entry of an upgrade pop-up: its text and whether it is enabled.
struct UpgradeEntry {
  std::string Text;
  bool Enabled = false;
};

class WeaponUpgrades {
 public:
  // Scans every function slot of the data set (listed or not).
  static UpgradeMaxima Maxima(const DataSet& data, int subclass);

  // "Upgrades to 0.5 sec" for a reload in tenths; "No upgrades" (disabled)
  // when the upgrade is 0 or so low (-100 or less) that it would divide by 0.
  static UpgradeEntry Reload(int reloadTenths, int rofUp);

  // "Upgrades to 75%" for a hit chance; "No upgrades" when the upgrade is 0.
  static UpgradeEntry Accuracy(int hit, int accuracyUp);

  // "Upgrades to 1,200"; no entry at all for a negative firepower.
  static std::optional<UpgradeEntry> Firepower(int firepower, int firepowerUp);

  // The type pop-up: heading then one line per non-zero upgrade; a single
  // disabled "No upgrades" entry when there is none.
  static std::vector<UpgradeEntry> TypeSummary(const std::string& typeText, const UpgradeMaxima& m);
};

}  // namespace qlmw
