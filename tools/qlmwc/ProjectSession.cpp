/*
 * Serves the command line's view of the program folder: standards loaded by name on first request
 * and cached, project files loaded against the standard each names, and saves. Every load runs
 * while a WarningCollector gathers what it logs, and Report prints and counts those lines and,
 * under strict, turns any of them into a failure. Standards of loaded projects stay owned by the
 * session, so the pointers handed out remain valid while it lives.
 */
#include "ProjectSession.h"

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/WarningCollector.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "projectfiles/ProjectLoader.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {

void PrintGateFindings(std::ostream& out, const std::vector<GateFinding>& findings) {
  for (const GateFinding& f : findings) out << "qlmwc: warning: " << Cp1252ToUtf8(DescribeClamp(f)) << '\n';
}

// The cache is keyed by the lower-cased name, so "Std.dtb" and "std.dtb" load once; the default
// name from user.dtb is remembered once it is found.
const Standard* ProjectSession::GetStandard(const std::string& requested, std::string* error) {
  std::string name = requested;
  if (name.empty()) {
    if (defaultName_.empty()) defaultName_ = GetDefaultStandard(folder_);
    name = defaultName_;
    if (name.empty()) {
      if (error) *error = "no default standard: \"user.dtb\" in " + Utf8Path(folder_) + " names none";
      return nullptr;
    }
  }
  std::string key = ToLowerAscii(name);
  auto it = standards_.find(key);
  if (it != standards_.end()) return it->second.get();
  // Only a bare file name is loaded, and only from the program folder.
  if (!IsBareFileName(name)) {
    if (error) *error = "the standard must be a file name in the program folder: " + name;
    return nullptr;
  }
  auto s = std::make_unique<Standard>();
  std::string loadError;
  int rc = kLoadOk;
  {
    WarningCollector collector;
    rc = LoadStandard(folder_, name, false, *s, &loadError);
    // Under strict, logged warnings fail the request even when the load itself succeeded; a
    // standard that fails is not cached, so a later request tries again.
    if (!Report(collector.Warnings(UserTextForm::Utf8), "the standard " + name, error)) return nullptr;
  }
  if (rc != kLoadOk) {
    if (error) *error = "cannot load the standard " + name + " (" + std::to_string(rc) + ")" +
                        (loadError.empty() ? "" : ": " + loadError);
    return nullptr;
  }
  return standards_.emplace(key, std::move(s)).first->second.get();
}

bool ProjectSession::Load(const std::filesystem::path& path, Project& project, const Standard** standard,
                          std::string* error, bool salvage, std::vector<SectionNote>* notes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = "no such project file: " + Utf8Path(path);
    return false;
  }
  // The project's own standard is loaded straight into its place: offering
  // the default standard as the current one would have it copied there, a
  // second data set of the standard's size held for nothing.
  Standard none;
  // A salvaged file may have lost the section that names its standard.
  const Standard* fallback = salvage ? GetStandard("", nullptr) : nullptr;
  LoadEnvironment env{fallback ? *fallback : none, prompter_,
                      [this](std::string_view name, Standard& out) {
                        // Any standard the project file names is loaded from the program folder
                        // into the loader's target through this callback.
                        return LoadStandard(folder_, name, false, out, nullptr);
                      },
                      {}};
  env.standardsFolder = folder_;
  env.salvage = salvage;
  env.notes = notes;
  auto based = std::make_unique<Standard>();
  Project target;
  int rc = 0;
  {
    WarningCollector collector;
    rc = LoadFileByName(path, env, 0, target, *based);
    if (!Report(collector.Warnings(UserTextForm::Utf8), Utf8Path(path), error)) return false;
  }
  if (rc < 0) {
    if (error) *error = "cannot load " + Utf8Path(path) + " (" + std::to_string(rc) + ")";
    return false;
  }
  // A load that never filled the standard leaves its FileName empty, which counts as a failure.
  if (based->FileName.empty()) {
    if (error) *error = "no standard to load " + Utf8Path(path) + " with";
    return false;
  }
  // project is assigned only on success, so the caller's project is untouched by any failure; the
  // standard moves into loaded_, which keeps the pointer given through *standard valid.
  project = std::move(target);
  loaded_.push_back(std::move(based));
  if (standard) *standard = loaded_.back().get();
  return true;
}

bool ProjectSession::Report(const std::vector<std::string>& lines, const std::string& what, std::string* error) {
  // Without a LoadWarnings, or with nothing logged, a load passes silently. Example: two lines
  // under strict are printed and counted, then fail with "X loaded with 2 warnings (--strict)".
  if (warnings_ == nullptr || lines.empty()) return true;
  for (const std::string& line : lines) {
    if (warnings_->out) *warnings_->out << "qlmwc: warning: " << line << '\n';
  }
  warnings_->count += static_cast<int>(lines.size());
  if (!warnings_->strict) return true;
  if (error) {
    *error = what + " loaded with " + std::to_string(lines.size()) + (lines.size() == 1 ? " warning" : " warnings") +
             " (--strict)";
  }
  return false;
}

bool ProjectSession::Save(Project& project, const std::filesystem::path& path, std::string* error) {
  std::string message;
  // SaveProject returns 1 on success; any other code goes into the message together with
  // SaveProject's own text.
  int rc = SaveProject(project, path, prompter_, &message);
  if (rc == 1) return true;
  if (error) *error = "cannot save " + Utf8Path(path) + " (" + std::to_string(rc) + ")" + (message.empty() ? "" : ": " + message);
  return false;
}

}  // namespace qlmw
