#pragma once
// What the file watcher shows of the project's change stamps, and what its
// cell menu does to them.

#include <array>
#include <string>
#include <string_view>

#include "base/Interfaces.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"

namespace qlmw {

// The text of a time that equals the reset time, and of an autosave that
// is off or not armed.
inline constexpr std::string_view kNoTime = "-----";

struct WatcherRow {
  std::string name;   // "Last Edit:", "Weapons" ...
  std::string minor;  // "hh:mm:ss" or kNoTime
  std::string major;
  bool changed = false;  // the minor time differs from the reset time (name drawn in blue)
  bool operator==(const WatcherRow&) const = default;
};

struct WatcherView {
  std::string clock;       // time of day, "hh:mm"
  std::string fileStamp;   // the reset time, "hh:mm:ss"
  std::string autoSaveIn;  // time left, "mm:ss", or kNoTime
  std::array<WatcherRow, kChangeAreas> rows;
};

// The cell that was clicked: an area's minor or major time.
enum class StampCell { Minor = 1, Major = 2 };

// The entries of a cell's menu, in menu order.
enum class WatcherAction { ApplyTweak, ApplyMajorChange, ClearAllChanges, SwitchOn, SwitchOff };
inline constexpr std::array<std::string_view, 5> kWatcherMenu = {"Apply Tweak", "Apply Major Change",
                                                                 "Clear all changes", "Switch on", "Switch off"};

// The name of an area 0..16; "" outside.
std::string_view WatcherAreaName(int area);

// "hh:mm:ss" of seconds since midnight.
std::string WatcherTime(int seconds);

// The display at `nowSeconds` (seconds since midnight).  `autosave` may be
// null (no autosave); a countdown shows whole seconds rounded up.
WatcherView MakeWatcherView(const ChangeStamps& stamps, int nowSeconds, const AutosaveArm* autosave);

// Carries out a menu entry on an area's cell.  The changes go through
// MarkChanged, so they arm the autosave like an edit; "Switch off" sets the
// cell back to the reset time (a major cell takes its minor time along) and
// arms nothing.  Areas outside 0..16 change nothing.
void ApplyWatcherAction(Project& project, int area, StampCell cell, WatcherAction action, Clock& clock,
                        AutosaveArm* autosave);

}  // namespace qlmw
