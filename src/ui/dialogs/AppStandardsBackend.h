#pragma once
// The Standards dialog's backend on the real standard loader, the current
// standard and the open project.

#include <functional>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"
#include "ui/dialogs/StandardsBackend.h"

namespace qlmw {

class WarningCollector;

class AppStandardsBackend : public StandardsBackend {
 public:
  // All references must outlive the backend.  readProject loads a project
  // file into the project (negative on failure); reloadEditors makes open
  // editors reload their lists; autosave may be null.
  AppStandardsBackend(std::filesystem::path programDir, Standard& current, Project& project, Clock& clock,
                      AutosaveArm* autosave = nullptr);

  std::function<int(const std::filesystem::path&)> readProject;
  std::function<void()> reloadEditors;
  // Receives what each full load of a standard logged (the file loaded,
  // and the warnings seen).
  std::function<void(const std::filesystem::path& file, const WarningCollector& warnings)> loadWarnings;

  std::optional<StandardSummary> ReadDescription(const std::filesystem::path& file) override;
  int SwitchStandard(const std::filesystem::path& file) override;
  int ReadProject(const std::filesystem::path& file) override;
  std::string ProjectStandardFile() override;
  void NewProject() override;
  void MarkProject(int kind) override;
  void ReloadEditors() override;

 private:
  std::filesystem::path programDir_;
  Standard& current_;
  Project& project_;
  Clock& clock_;
  AutosaveArm* autosave_;
};

}  // namespace qlmw
