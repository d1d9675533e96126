#pragma once
// The qlmwc commands that work on a project's list of customised items:
//   list PROJECT.wew FAMILY [--defaults]   one "ID<tab>name" line per item
//   add PROJECT.wew FAMILY ID... [--replace]  copy standard items into the project
//   remove PROJECT.wew FAMILY ID...        take items off the project's list

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace qlmw {

struct LoadWarnings;

class ItemListCommands {
 public:
  // Loads print their warnings to warnings (and --strict stops at them), as
  // every command's loads do.
  ItemListCommands(std::filesystem::path programFolder, bool assumeYes, std::ostream& out, std::ostream& err,
         LoadWarnings* warnings = nullptr)
      : folder_(std::move(programFolder)), assumeYes_(assumeYes), out_(out), err_(err), warnings_(warnings) {}

  // The help text of each command, by command name.
  static const std::map<std::string, std::string>& Help();

  // Runs one of the commands above with the arguments after its name;
  // returns the exit status.
  int Run(const std::string& command, const std::vector<std::string>& args);

 private:
  int List(const std::vector<std::string>& args);
  int Change(bool add, const std::vector<std::string>& args);
  int Fail(const std::string& message);

  std::filesystem::path folder_;
  bool assumeYes_;
  std::ostream& out_;
  std::ostream& err_;
  LoadWarnings* warnings_;
};

}  // namespace qlmw
