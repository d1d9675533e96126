#include "ProjectSession.h"

#include "base/AtomicFile.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw {

const Standard* ProjectSession::GetStandard(const std::string& requested, std::string* error) {
  std::string name = requested;
  if (name.empty()) {
    if (defaultName_.empty()) defaultName_ = GetDefaultStandard(folder_);
    name = defaultName_;
    if (name.empty()) {
      if (error) *error = "no default standard: \"user.dtb\" in " + folder_.string() + " names none";
      return nullptr;
    }
  }
  std::string key = ToLowerAscii(name);
  auto it = standards_.find(key);
  if (it != standards_.end()) return it->second.get();
  if (!IsBareFileName(name)) {
    if (error) *error = "the standard must be a file name in the program folder: " + name;
    return nullptr;
  }
  auto s = std::make_unique<Standard>();
  std::string loadError;
  int rc = LoadStandard(folder_, name, false, *s, &loadError);
  if (rc != kLoadOk) {
    if (error) *error = "cannot load the standard " + name + " (" + std::to_string(rc) + ")" +
                        (loadError.empty() ? "" : ": " + loadError);
    return nullptr;
  }
  return standards_.emplace(key, std::move(s)).first->second.get();
}

bool ProjectSession::Load(const std::filesystem::path& path, Project& project, const Standard** standard,
                          std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  const Standard* current = GetStandard("", nullptr);
  StandardAccess access;
  if (current) {
    access.currentName = current->FileName;
    access.currentDefaults = &current->Data;
  }
  access.load = [this](const std::string& name) -> const DataSet* {
    const Standard* s = GetStandard(name, nullptr);
    return s ? &s->Data : nullptr;
  };
  Project target;
  ReadOutcome outcome;
  int rc = ReadProjectBytes(bytes, path.filename().string(), target, access, prompter_, ReadOptions{}, &outcome);
  if (rc < 0) {
    if (error) *error = "cannot read the project file (" + std::to_string(rc) + ")";
    return false;
  }
  const Standard* used = nullptr;
  for (const auto& [key, s] : standards_) {
    if (outcome.standard == &s->Data) used = s.get();
  }
  if (!(rc & kResultStandardLoaded) || !used) {
    if (error) *error = "the project's standard \"" + outcome.standardName + "\" cannot be loaded";
    return false;
  }
  target.FilePath = path.string();
  project = std::move(target);
  if (standard) *standard = used;
  return true;
}

bool ProjectSession::Save(Project& project, const std::filesystem::path& path, std::string* error) {
  std::string message;
  int rc = SaveProject(project, path, prompter_, &message);
  if (rc == 1) return true;
  if (error) *error = "cannot save " + path.string() + " (" + std::to_string(rc) + ")" + (message.empty() ? "" : ": " + message);
  return false;
}

}  // namespace qlmw
