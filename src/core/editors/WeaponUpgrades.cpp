/*
 * Finds, for one weapon subclass, the highest value each upgrade field reaches across the
 * project's included weapon-upgrade functions, and builds the pop-up texts that apply such
 * percentages. Maxima feeds TypeSummary, while Reload, Accuracy and Firepower each take one stored
 * value and one upgrade percentage.
 */
#include "editors/WeaponUpgrades.h"

#include <algorithm>

#include "base/NumberFormat.h"
#include "base/Numeric.h"

namespace qlmw {
namespace {

// Only functions whose parameter 1 equals kWeaponUpgradeType take part, and their values are read
// from text.
constexpr int kFunctionType = 1;
constexpr int kWeaponUpgradeType = 20;
// Values of a "Weapon Upgrade" function by their position in Stris.
constexpr int kUpgradeWhat = 1;
constexpr int kRofUp = 2;
constexpr int kShortAccUp = 3;
constexpr int kLongAccUp = 4;
constexpr int kFirepowerUp = 5;

// Integers parse directly; decimals within ±2e9 truncate toward zero, so "12.7" gives 12. Anything
// else reports false and the value is skipped.
bool ValueOf(const ItemRecord& f, int index, int& out) {
  std::int32_t v = 0;
  if (ParseInt32(f.Stri(index), v)) {
    out = v;
    return true;
  }
  double d = 0;
  if (ParseDouble(f.Stri(index), d) && d > -2.0e9 && d < 2.0e9) {
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// The first value replaces the 0 default even when it is negative, so a subclass with only
// negative upgrades gets a negative maximum.
void Raise(bool& seen, int& best, int value) {
  if (!seen || value > best) best = value;
  seen = true;
}

UpgradeEntry NoUpgrades() { return {"No upgrades", false}; }

}  // namespace

UpgradeMaxima WeaponUpgrades::Maxima(const DataSet& data, int subclass) {
  UpgradeMaxima m;
  bool seen[4] = {false, false, false, false};
  const FamilyTable& functions = data.Table(Family::Functions);
  // Slots run from 1, so index 0 of Items is never read.
  for (int slot = 1; slot <= functions.SlotCount(); ++slot) {
    const ItemRecord& f = functions.Items[static_cast<std::size_t>(slot)];
    if (f.ID.empty() || f.IsExcluded() || f.Parm(kFunctionType) != kWeaponUpgradeType) continue;
    int what = 0;
    if (!ValueOf(f, kUpgradeWhat, what) || what != subclass) continue;
    int v = 0;
    if (ValueOf(f, kRofUp, v)) Raise(seen[0], m.RateOfFire, v);
    if (ValueOf(f, kShortAccUp, v)) Raise(seen[1], m.ShortAccuracy, v);
    if (ValueOf(f, kLongAccUp, v)) Raise(seen[2], m.LongAccuracy, v);
    if (ValueOf(f, kFirepowerUp, v)) Raise(seen[3], m.Firepower, v);
  }
  return m;
}

UpgradeEntry WeaponUpgrades::Reload(int reloadTenths, int rofUp) {
  if (rofUp == 0 || rofUp <= -100) return NoUpgrades();
  // Long long keeps reload * 100 from overflowing, and the result is floored at 2 tenths: reload
  // 10 with +100% gives 1000 / 200 = 5, shown as "0.5 sec".
  const long long value = std::max<long long>(2, static_cast<long long>(reloadTenths) * 100 / (rofUp + 100));
  return {"Upgrades to " + FormatNumber(static_cast<double>(value) / 10.0, "##0.0") + " sec", true};
}

UpgradeEntry WeaponUpgrades::Accuracy(int hit, int accuracyUp) {
  if (accuracyUp == 0) return NoUpgrades();
  // Hit 50 with +50% gives 75; nothing caps the result at 100.
  const long long value = static_cast<long long>(hit) * (accuracyUp + 100LL) / 100;
  return {"Upgrades to " + std::to_string(value) + "%", true};
}

std::optional<UpgradeEntry> WeaponUpgrades::Firepower(int firepower, int firepowerUp) {
  if (firepower < 0) return std::nullopt;
  if (firepowerUp == 0) return NoUpgrades();
  const long long value = static_cast<long long>(firepower) * (firepowerUp + 100LL) / 100;
  return UpgradeEntry{"Upgrades to " + FormatNumber(static_cast<double>(value), "###,##0"), true};
}

std::vector<UpgradeEntry> WeaponUpgrades::TypeSummary(const std::string& typeText, const UpgradeMaxima& m) {
  std::vector<UpgradeEntry> out;
  out.push_back({typeText + " Upgrades:", true});
  const std::string indent = "     ";
  if (m.Firepower != 0) out.push_back({indent + "Firepower +" + std::to_string(m.Firepower) + "%", true});
  if (m.ShortAccuracy != 0 || m.LongAccuracy != 0) {
    std::string line = indent + "Accuracy +" + std::to_string(m.ShortAccuracy) + "%";
    // Unequal values split the line, for example "Accuracy +10% (SR) +20% (LR)".
    if (m.ShortAccuracy != m.LongAccuracy) line += " (SR) +" + std::to_string(m.LongAccuracy) + "% (LR)";
    out.push_back({line, true});
  }
  if (m.RateOfFire != 0) out.push_back({indent + "ROF +" + std::to_string(m.RateOfFire) + "%", true});
  // A list holding only the heading means no upgrades, so the heading is dropped as well.
  if (out.size() == 1) return {NoUpgrades()};
  return out;
}

}  // namespace qlmw
