/*
 * Maps the sensor, ECM and repair families to the three entries of DefaultSystems and back, and
 * compares the project's defaults with an item ID or with the standard's. IndexOf guards every
 * array access: a family it maps to -1 is rejected before DefaultSystems is indexed.
 */
#include "editors/SystemDefaults.h"

#include "model/SystemFields.h"

namespace qlmw {

int SystemDefaults::IndexOf(int family) {
  switch (family) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return -1;
  }
}

// Inverse of IndexOf, for example index 1 gives family 3 (ECMs); an index outside 0..2 gives 0,
// which IndexOf maps back to -1.
int SystemDefaults::FamilyOf(int index) { return index >= 0 && index <= 2 ? index + 2 : 0; }

std::optional<std::string> SystemDefaults::TickedValue(const ItemRecord& item, bool ticked) {
  if (item.Parm(system_parm::kKind) != 0) return std::nullopt;
  return ticked ? item.ID : std::string();
}

bool SystemDefaults::IsDefault(const DataSet& project, int family, std::string_view id) {
  const int index = IndexOf(family);
  if (index < 0 || id.empty()) return false;
  return project.DefaultSystems[static_cast<std::size_t>(index)] == id;
}

FieldState SystemDefaults::PickerState(const DataSet& project, const DataSet& standard, int index) {
  if (index < 0 || index > 2) return FieldState::Default;
  const auto i = static_cast<std::size_t>(index);
  return project.DefaultSystems[i] == standard.DefaultSystems[i] ? FieldState::Default : FieldState::Modified;
}

}  // namespace qlmw
