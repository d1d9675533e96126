#pragma once
// How a value control compares with the item's default.

#include <string_view>

namespace qlmw {

enum class FieldState {
  NeverFilled,    // designed colour: the loading code never reached the control
  Default,        // equal to the default
  Modified,       // differs from the default
  NotApplicable,  // does not apply to this item (not compared)
};

// Stable lower-case name of a state, used as the style property value.
constexpr std::string_view FieldStateName(FieldState s) {
  switch (s) {
    case FieldState::NeverFilled: return "never";
    case FieldState::Default: return "default";
    case FieldState::Modified: return "modified";
    case FieldState::NotApplicable: return "na";
  }
  return "never";
}

}  // namespace qlmw
