/*
 * Ties a command's project to its session: Load and Save turn the UTF-8 argument into a path and
 * call the session, salvaging only when the caller wants notes. LoadProject returns nullptr on a
 * failed load.
 */
#include "CommandProject.h"

#include "base/NativePath.h"

namespace qlmw {

bool CommandProject::Load(const std::string& path, std::string* error, std::vector<SectionNote>* salvageNotes) {
  return session.Load(PathFromUtf8(path), project, &standard, error, salvageNotes != nullptr, salvageNotes);
}

bool CommandProject::Save(const std::string& path, std::string* error) {
  return session.Save(project, PathFromUtf8(path), error);
}

std::unique_ptr<CommandProject> LoadProject(const CommandContext& c, const std::string& path, std::string* error) {
  auto opened = std::make_unique<CommandProject>(c);
  if (!opened->Load(path, error)) return nullptr;
  return opened;
}

}  // namespace qlmw
