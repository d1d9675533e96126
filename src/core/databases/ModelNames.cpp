#include "databases/ModelNames.h"

#include "base/StringUtil.h"

namespace qlmw {
namespace {

bool NeedsNothing(const std::string& name) { return name.empty() || name == "0"; }

}  // namespace

std::string WithModelExtension(std::string name) {
  if (NeedsNothing(name) || ContainsNoCase(name, ".pie")) return name;
  name += (name == ToUpperAscii(name)) ? ".PIE" : ".Pie";
  return name;
}

std::string WithSegmentExtension(std::string name) {
  if (NeedsNothing(name)) return name;
  if (name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".pie")) return name;
  if (name == ToUpperAscii(name)) {
    name += ".PIE";
  } else if (name == ToLowerAscii(name)) {
    name += ".pie";
  } else {
    name += ".Pie";
  }
  return name;
}

}  // namespace qlmw
