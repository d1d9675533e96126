#pragma once
// What the Standards dialog needs from the standards databases and the
// project.  The application implements it on the real loader; tests on
// fakes.

#include <filesystem>
#include <optional>
#include <string>

namespace qlmw {

// The description part of a standard file (Windows-1252 texts).
struct StandardSummary {
  std::string Id;
  std::string Name;
  std::string Notes;
};

class StandardsBackend {
 public:
  virtual ~StandardsBackend() = default;
  // Reads only the description of a standard file; nullopt when the file
  // cannot be read.  An empty Id means the file cannot be chosen.
  virtual std::optional<StandardSummary> ReadDescription(const std::filesystem::path& file) = 0;
  // Loads the standard with its data into a fresh record.  Only on success
  // does it become the current standard: the project records its file name
  // and is rebased onto it.  Returns the loader's result code, negative on
  // failure (then nothing has changed).
  virtual int SwitchStandard(const std::filesystem::path& file) = 0;
  // Reads a project file as the current project; negative on failure.
  virtual int ReadProject(const std::filesystem::path& file) = 0;
  // The standard file name the current project records.
  virtual std::string ProjectStandardFile() = 0;
  // Resets the project to an empty project.
  virtual void NewProject() = 0;
  // Kind 2: the whole project changed; kind -1: the change stamps are reset.
  virtual void MarkProject(int kind) = 0;
  // Every open editor reloads its lists.
  virtual void ReloadEditors() = 0;
};

}  // namespace qlmw
