/*
 * Turns the project's change stamps into display text for the watcher, and carries out its cell
 * menu. Times are seconds since midnight shown as hh:mm:ss, and any stamp that equals the reset
 * time shows as kNoTime. Every menu entry except "Switch off" goes through MarkChanged with a
 * level: 1 for a tweak, 2 for a major change, -1 on area 0 to clear all. "Switch off" writes the
 * reset time straight into the stamps.
 */
#include "projectfiles/FileWatcherView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr std::array<std::string_view, kChangeAreas> kAreaNames = {
    "Last Edit:", "Weapons",  "Sensors",     "ECMs",      "Repairs", "Trucks", "Commanders", "Structures", "Chassis",
    "Propulsions", "Functions", "Units", "Topics", "Res.Messages", "Features", "Warheads",  "Terrain"};

std::string TwoDigits(int a, int b) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", a, b);
  return buf;
}

}  // namespace

std::string_view WatcherAreaName(int area) {
  return area >= 0 && area < kChangeAreas ? kAreaNames[static_cast<std::size_t>(area)] : std::string_view();
}

std::string WatcherTime(int seconds) {
  // Wraps any value into 0..86399, negative ones too: -1 gives 86399, shown "23:59:59", and 90000
  // gives "01:00:00".
  seconds = ((seconds % 86400) + 86400) % 86400;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

WatcherView MakeWatcherView(const ChangeStamps& stamps, int nowSeconds, const AutosaveArm* autosave) {
  WatcherView v;
  // The first five characters keep hh:mm.
  v.clock = WatcherTime(nowSeconds).substr(0, 5);
  v.fileStamp = WatcherTime(stamps.ResetTime);
  if (autosave != nullptr && autosave->IsRunning() && autosave->ConfiguredDelay() > 0) {
    // Part seconds round up and negatives clamp to 0, e.g. 59.2 gives 60, shown "01:00".
    const int left = std::max(0, static_cast<int>(std::ceil(autosave->SecondsLeft())));
    v.autoSaveIn = TwoDigits(left / 60, left % 60);
  } else {
    v.autoSaveIn = std::string(kNoTime);
  }
  const auto shown = [&](std::int32_t t) { return t == stamps.ResetTime ? std::string(kNoTime) : WatcherTime(t); };
  for (int a = 0; a < kChangeAreas; ++a) {
    const auto i = static_cast<std::size_t>(a);
    // The changed flag follows only the minor time.
    v.rows[i] = {std::string(kAreaNames[i]), shown(stamps.Minor[i]), shown(stamps.Major[i]),
                 stamps.Minor[i] != stamps.ResetTime};
  }
  return v;
}

void ApplyWatcherAction(Project& project, int area, StampCell cell, WatcherAction action, Clock& clock,
                        AutosaveArm* autosave) {
  if (area < 0 || area >= kChangeAreas) return;
  ChangeStamps& st = project.Stamps;
  const auto i = static_cast<std::size_t>(area);
  switch (action) {
    case WatcherAction::ApplyTweak:
      MarkChanged(project, area, 1, clock, autosave);
      break;
    case WatcherAction::ApplyMajorChange:
      MarkChanged(project, area, 2, clock, autosave);
      break;
    case WatcherAction::ClearAllChanges:
      MarkChanged(project, 0, -1, clock, autosave);
      break;
    case WatcherAction::SwitchOn:
      // The cell's value, 1 or 2, is the same level that a tweak or a major change uses.
      MarkChanged(project, area, static_cast<int>(cell), clock, autosave);
      break;
    case WatcherAction::SwitchOff:
      // Clearing a major cell also clears its minor one, and neither goes through MarkChanged.
      if (cell == StampCell::Major) st.Major[i] = st.ResetTime;
      st.Minor[i] = st.ResetTime;
      break;
  }
}

}  // namespace qlmw
