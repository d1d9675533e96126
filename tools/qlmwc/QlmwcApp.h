#pragma once
// The qlmwc commands. Run takes the arguments after the program name and
// returns the exit status: 0 only when the command did all it was asked.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "ProjectSession.h"

namespace qlmw {

class QlmwcApp {
 public:
  // executable: path of the running program, for finding the program folder.
  QlmwcApp(std::filesystem::path executable, std::ostream& out, std::ostream& err)
      : executable_(std::move(executable)), out_(out), err_(err) {}

  // With --strict, a run whose loads logged any warning exits with 3.
  int Run(std::vector<std::string> args);

 private:
  int RunCommand(std::vector<std::string> args);
  bool ResolveFolder();
  int Fail(const std::string& message);

  std::filesystem::path executable_;
  std::ostream& out_;
  std::ostream& err_;
  std::filesystem::path programFolder_;
  bool assumeYes_ = false;
  LoadWarnings warnings_;
};

}  // namespace qlmw
