#pragma once
// The program folder as the command line uses it: its standards (loaded on
// demand and kept), and loading and saving project files against them.

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/Project.h"
#include "model/ValueGate.h"
#include "projectfiles/ProjectReader.h"

namespace qlmw {

// The warnings and red lines that loads log, for the command line: each is
// printed as "qlmwc: warning: ..." and counted; with strict a load that
// logged any fails.
struct LoadWarnings {
  std::ostream* out = nullptr;
  bool strict = false;
  int count = 0;
};

// Prints what the value gate did to an item as "qlmwc: warning: ..." lines
// (a refusal too), in UTF-8.
void PrintGateFindings(std::ostream& out, const std::vector<GateFinding>& findings);

class ProjectSession {
 public:
  ProjectSession(std::filesystem::path programFolder, Prompter& prompter, LoadWarnings* warnings = nullptr)
      : folder_(std::move(programFolder)), prompter_(prompter), warnings_(warnings) {}

  const std::filesystem::path& Folder() const { return folder_; }

  // The standard with that file name (a bare name in the program folder),
  // loaded once; empty name: the default standard of "user.dtb". nullptr
  // with a message when it cannot be loaded.
  const Standard* GetStandard(const std::string& name, std::string* error);

  // Loads a project file of any kind the program reads (older formats
  // included). On success project holds it and *standard the standard it is
  // based on (kept by the session). `salvage` reads every intact section of
  // a damaged project file (a file that names no standard is placed on the
  // default one); *notes receives what was not simply read.
  bool Load(const std::filesystem::path& path, Project& project, const Standard** standard, std::string* error,
            bool salvage = false, std::vector<SectionNote>* notes = nullptr);

  // Saves the project (through a temporary file). False with a message.
  bool Save(Project& project, const std::filesystem::path& path, std::string* error);

 private:
  // Prints and counts what a load logged; false when strict refuses it.
  bool Report(const std::vector<std::string>& lines, const std::string& what, std::string* error);

  std::filesystem::path folder_;
  Prompter& prompter_;
  LoadWarnings* warnings_;
  std::map<std::string, std::unique_ptr<Standard>> standards_;
  std::string defaultName_;
  std::vector<std::unique_ptr<Standard>> loaded_;  // standards of loaded projects
};

}  // namespace qlmw
