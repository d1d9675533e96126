#include "databases/StandardLimits.h"

#include <array>

#include "base/WarningCollector.h"
#include "model/Family.h"
#include "model/ValueGate.h"

namespace qlmw {
namespace {

// The database section of each family, as the load report names it.
constexpr std::array<std::string_view, kFamilyCount + 1> kSections{
    "",      "Weps",  "Sensors", "ECMs",  "Repair", "Trucks", "Brains", "Strux",
    "Bodys", "Props", "Funcs",   "Units", "Topics", "Msgs",   "Features"};

}  // namespace

int StandardLimits::Report(const DataSet& data, std::string_view file) {
  int reported = 0;
  for (int family = 1; family <= kFamilyCount; ++family) {
    const FamilyTable& table = data.Table(family);
    for (int slot = 1; slot <= table.SlotCount(); ++slot) {
      for (const GateFinding& f : CheckStoredValues(table.Items[static_cast<std::size_t>(slot)])) {
        // A value is told once, by the database that brought it.
        std::string key = std::to_string(family) + '\n' + f.id + '\n' + f.field + '\n' + f.value;
        if (!reported_.insert(std::move(key)).second) continue;
        const std::string after = f.clampable ? "compiled as it is while the item is not customised; customising it "
                                                "stores " + f.stored
                                              : "the item cannot be customised";
        ReportLoadWarning(LoadWarning{std::string(file), 0, std::string(kSections[static_cast<std::size_t>(family)]),
                                      f.id, DescribeValue(f) + "; " + after});
        ++reported;
      }
    }
  }
  return reported;
}

}  // namespace qlmw
