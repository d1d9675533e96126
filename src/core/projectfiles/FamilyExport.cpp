/*
 * Builds a copy of the project that holds one family and saves it through SaveProject, limited to
 * that family's section tags. FamilyCode maps the export choice to the model's family number.
 * SingleFamilyProject trims every other family and clears the customised flags of the shared
 * charts. ExportFamilyFile chains the two, and because it works on a copy the caller's project is
 * left as it was.
 */
#include "projectfiles/FamilyExport.h"

#include "model/Family.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {
namespace {

int FamilyCode(ExportFamily family) {
  switch (family) {
    case ExportFamily::Weapons: return static_cast<int>(Family::Weapons);
    case ExportFamily::Structures: return static_cast<int>(Family::Structures);
    case ExportFamily::Chassis: return static_cast<int>(Family::Chassis);
    case ExportFamily::Propulsions: return static_cast<int>(Family::Propulsions);
    case ExportFamily::Repairs: return static_cast<int>(Family::Repairs);
    case ExportFamily::Units: return static_cast<int>(Family::Templates);
    // Warheads have no family number here, so 0 comes back; it matches no f in 1..kFamilyCount,
    // and every family's list is then cut.
    case ExportFamily::Warheads: break;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ExportFamilyTags(ExportFamily family) {
  switch (family) {
    case ExportFamily::Weapons: return {"[Wepn]"};
    case ExportFamily::Structures: return {"[Strx]"};
    case ExportFamily::Units: return {"[Unit]"};
    case ExportFamily::Warheads: return {"[WarH]"};
    case ExportFamily::Chassis: return {"[Body]"};
    case ExportFamily::Propulsions: return {"[Prpl]"};
    case ExportFamily::Repairs: return {"[Repr]"};
  }
  return {};
}

Project SingleFamilyProject(const Project& project, ExportFamily family) {
  Project cut = project;
  const int keep = FamilyCode(family);
  for (int f = 1; f <= kFamilyCount; ++f) {
    // Each other family's index list is left with its first entry only.
    if (f != keep) cut.Data.Table(f).IndexList.resize(1);
  }
  if (family != ExportFamily::Warheads) {
    // Warhead rows stay customised only for a warheads export, so no other export writes the
    // warheads chart.
    for (auto& row : cut.Data.Warheads.Rows) row.Customised = false;
  }
  for (auto& row : cut.Data.Terrain.Rows) row.Customised = false;
  cut.ModOptions.ModelFiles.clear();
  return cut;
}

int ExportFamilyFile(const Project& project, ExportFamily family, const std::filesystem::path& target,
                     Prompter& prompter, std::string* error) {
  Project cut = SingleFamilyProject(project, family);
  const std::vector<std::string> tags = ExportFamilyTags(family);
  SaveOptions options;
  // onlySections points at the local tags, which outlive the SaveProject call that reads them.
  options.onlySections = &tags;
  return SaveProject(cut, target, prompter, error, options);
}

}  // namespace qlmw
