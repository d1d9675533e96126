#pragma once
// A project as a qlmwc command opens it: the file loaded with the standard it
// is based on, by a session whose questions are answered as --yes says and
// whose load warnings are printed (and refused with --strict), and that
// saves the project again.

#include <memory>
#include <string>
#include <vector>

#include "CliPrompter.h"
#include "CommandArgs.h"
#include "ProjectSession.h"

namespace qlmw {

struct CommandProject {
  explicit CommandProject(const CommandContext& c)
      : prompter(c.err, c.assumeYes), session(c.programFolder, prompter, c.warnings) {}
  CommandProject(const CommandProject&) = delete;
  CommandProject& operator=(const CommandProject&) = delete;

  // Loads the project file a command argument (UTF-8) names. With
  // salvageNotes, every intact section of a damaged file is read and the
  // notes say what was not simply read. False with a message.
  bool Load(const std::string& path, std::string* error, std::vector<SectionNote>* salvageNotes = nullptr);
  // Saves the project into the file a command argument names. False with a
  // message.
  bool Save(const std::string& path, std::string* error);

  CliPrompter prompter;
  ProjectSession session;
  Project project;
  const Standard* standard = nullptr;  // the project's standard, kept by the session
};

// The project file a command argument names, loaded; nullptr with a message.
std::unique_ptr<CommandProject> LoadProject(const CommandContext& c, const std::string& path, std::string* error);

}  // namespace qlmw
