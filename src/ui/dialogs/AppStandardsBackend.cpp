/*
 * Implements the Standards dialog's backend over LoadStandard, the current Standard and the open
 * Project, all held by reference. SwitchStandard loads into a fresh record. It replaces the
 * current standard and the project's standard name only once the load succeeds and yields an ID.
 * The remaining calls forward to project helpers or to the optional callbacks set by the owner.
 */
#include "ui/dialogs/AppStandardsBackend.h"

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/WarningCollector.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"

namespace qlmw {

AppStandardsBackend::AppStandardsBackend(std::filesystem::path programDir, Standard& current, Project& project,
                                         Clock& clock, AutosaveArm* autosave)
    : programDir_(std::move(programDir)), current_(current), project_(project), clock_(clock), autosave_(autosave) {}

std::optional<StandardSummary> AppStandardsBackend::ReadDescription(const std::filesystem::path& file) {
  Standard preview;
  // Only the file name reaches the loader, which looks it up under programDir_. A negative result
  // gives no summary.
  if (LoadStandard(programDir_, Utf8Path(file.filename()), true, preview) < 0) return std::nullopt;
  return StandardSummary{preview.ID, preview.Name, preview.Notes};
}

int AppStandardsBackend::SwitchStandard(const std::filesystem::path& file) {
  // A fresh record: a standard that fails to load leaves the current one
  // and the project as they were.
  Standard fresh;
  std::string error;
  int rc = 0;
  {
    // The collector lives only for this block, so loadWarnings gets this load's warnings before
    // any error is logged.
    WarningCollector warnings;
    rc = LoadStandard(programDir_, Utf8Path(file.filename()), false, fresh, &error);
    if (loadWarnings) loadWarnings(file, warnings);
  }
  if (rc < 0) {
    LogLine("{\\cf12 " + LogValue(error) + "}");
    return rc;
  }
  // A file without an ID is no standard the project could name.
  if (fresh.ID.empty()) {
    LogLine("{\\cf12 " + LogPath(file.filename()) + " has no id= line}");
    // -5 is this backend's own code for a loaded file with an empty ID.
    return -5;
  }
  current_ = std::move(fresh);
  // The project refers to the standard by its file name.
  project_.StandardName = current_.FileName;
  RebaseProject(project_, current_.Data);
  RebaseProject(project_, current_.Data);
  return rc;
}

int AppStandardsBackend::ReadProject(const std::filesystem::path& file) {
  // Without a readProject callback, -1 reports the failure.
  return readProject ? readProject(file) : -1;
}

std::string AppStandardsBackend::ProjectStandardFile() { return project_.StandardName; }

void AppStandardsBackend::NewProject() { qlmw::NewProject(project_, current_.Data, current_.FileName, clock_); }

// The change is recorded with 0 and the given kind, through the shared clock and the optional
// autosave arm.
void AppStandardsBackend::MarkProject(int kind) { MarkChanged(project_, 0, kind, clock_, autosave_); }

void AppStandardsBackend::ReloadEditors() {
  if (reloadEditors) reloadEditors();
}

}  // namespace qlmw
