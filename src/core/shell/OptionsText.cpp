/*
 * Produces the texts and conversions behind the Options dialog: version lines for the program and
 * the open project, the auto-save delay shown in minutes and read back as seconds, the mapping
 * between start-window list entries and window codes, and the folder of a chosen file.
 */
#include "shell/OptionsText.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "model/Family.h"
#include "shell/StatusText.h"

namespace qlmw {

std::vector<std::string> ProgramVersionLines(int revision) {
  static const struct {
    const char* label;
    int version;
  } kSections[] = {{"Weapons: v", 270},         {"Commanders: v", 264},        {"Sensors: v", 265},
                   {"ECMs: v", 265},            {"Repair items: v", 261},      {"Trucks: v", 260},
                   {"Chassis types: v", 262},   {"Propulsions: v", 266},       {"Unit templates: v", 266},
                   {"Structures: v", 267},      {"Feature types: v", 261},     {"Research topics: v", 264},
                   {"Research messages: v", 261}, {"Functions/upgrades: v", 262}, {"Warheads chart: v", 261},
                   {"Terrain tables: v", 261}};
  std::vector<std::string> out{"QLMW2.0 Build " + std::to_string(revision), "WEW File Version 264, Binary"};
  // Program section lines are indented by three blanks, project section lines by two.
  for (const auto& s : kSections) out.push_back("   " + std::string(s.label) + std::to_string(s.version));
  return out;
}

std::vector<std::string> ProjectVersionLines(const Project& project) {
  std::vector<std::string> out;
  // A project without a file path shows no version lines.
  if (project.FilePath.empty()) return out;
  if (!project.CreatorVersion.empty()) out.push_back("Created using QLMW v" + project.CreatorVersion);
  out.push_back("WEW Version " + std::to_string(project.FormatVersion) + ", Binary");
  for (int f = 1; f <= kFamilyCount; ++f) {
    int v = project.SectionVersions[static_cast<std::size_t>(f)];
    // Sections with version 0 are left out; warheads and terrain follow the families at their own
    // indices.
    if (v == 0) continue;
    out.push_back("  " + std::string(GetFamilyInfo(f)->listTitle) + " data:  v" + std::to_string(v));
  }
  if (int v = project.SectionVersions[kVersionWarheads]; v != 0) out.push_back("  Warheads data:  v" + std::to_string(v));
  if (int v = project.SectionVersions[kVersionTerrain]; v != 0) out.push_back("  Terrain data:  v" + std::to_string(v));
  return out;
}

std::string ProjectVersionTitle(const Project& project) {
  return ProjectFileName(project.FilePath) + " versions:";
}

std::string AutoSaveMinutesText(double delaySeconds) {
  // A zero, negative or NaN delay shows the default of 5; otherwise seconds are divided by 60, so
  // 90 becomes 1.5 before formatting.
  if (!(delaySeconds > 0)) return "5";
  return FormatGeneral(delaySeconds / 60.0);
}

std::optional<double> DelayFromMinutesText(std::string_view text) {
  double minutes = 0;
  // Non-numeric, negative or infinite text gives nullopt; "2" gives 120 seconds.
  if (!IsNumeric(text) || !ParseDouble(text, minutes) || minutes < 0 || !std::isfinite(minutes)) return std::nullopt;
  return minutes * 60.0;
}

int StartWindowForEntry(int entry) {
  // Entries of 10 and above stand for the last-window code 50, and negative entries become 0.
  if (entry >= 10) return 50;
  return entry < 0 ? 0 : entry;
}

int EntryForStartWindow(int startWindow) {
  // Anything outside 0..9 other than 50, such as the File Watcher's 11, maps to entry 0.
  if (startWindow == 50) return 10;
  if (startWindow < 0 || startWindow > 9) return 0;
  return startWindow;
}

std::string FolderOfChosenFile(std::string_view fullName) {
  // Cuts after the last backslash or slash and keeps it, so "C:\a\b.txt" gives "C:\a\"; a bare
  // file name gives an empty folder.
  std::size_t cut = fullName.find_last_of("\\/");
  if (cut == std::string_view::npos) return {};
  return std::string(fullName.substr(0, cut + 1));
}

}  // namespace qlmw
