#include "databases/ModelNames.h"

#include "base/StringUtil.h"

namespace qlmw {
namespace {

bool NeedsNothing(const std::string& name) { return name.empty() || name == "0"; }

// Whether the name has no lower-case (upper-case) ASCII letter, checked
// without making a copy: every model name of a standard passes here.
bool HasNoLower(const std::string& name) {
  for (char c : name) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

bool HasNoUpper(const std::string& name) {
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') return false;
  }
  return true;
}

}  // namespace

std::string WithModelExtension(std::string name) {
  if (NeedsNothing(name) || ContainsNoCase(name, ".pie")) return name;
  name += HasNoLower(name) ? ".PIE" : ".Pie";
  return name;
}

std::string WithSegmentExtension(std::string name) {
  if (NeedsNothing(name)) return name;
  if (name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".pie")) return name;
  if (HasNoLower(name)) {
    name += ".PIE";
  } else if (HasNoUpper(name)) {
    name += ".pie";
  } else {
    name += ".Pie";
  }
  return name;
}

}  // namespace qlmw
