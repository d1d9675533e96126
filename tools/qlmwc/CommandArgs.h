#pragma once
// What every qlmwc command shares: the folder, the streams, the family
// names and the splitting of its arguments.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qlmw {

struct LoadWarnings;

// What a command runs with.
struct CommandContext {
  const std::filesystem::path& programFolder;
  bool assumeYes;
  std::ostream& out;
  std::ostream& err;
  LoadWarnings* warnings = nullptr;  // where loads report their warnings
  std::filesystem::path executable = {};  // the running program; the packer lies beside it
  // What the command exits with when it cannot do its work; the dispatch
  // takes it from the command table.
  int failureStatus = 1;
  // Prints "qlmwc: message" and returns the command's failure status.
  int Fail(const std::string& message) const;
};

// The refusal to write over an existing file without --yes, as the message
// to fail with ("OUT exists; give --yes to replace it"); nothing when the
// file may be written.
std::optional<std::string> RefuseOverwrite(const CommandContext& c, const std::filesystem::path& target);

// The family code named by a key code ("Wp") or a list title in lower case
// without blanks ("weapons"); 0 when unknown.
int ParseFamily(const std::string& text);

// The arguments split into positional ones, "--name value" options and
// "--name" flags (kept with an empty value), in the order given; an option
// in neither list, or a valued one without a value, is an error. After "--"
// every argument is positional (a file named "--x" or "-h").
struct Parsed {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  // True when the option or flag was given.
  bool Has(const std::string& name) const;
};
Parsed ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                 const std::vector<std::string>& flags = {});

// The arguments of a command that takes no options, the first "--" left out.
std::vector<std::string> WithoutEndOfOptions(const std::vector<std::string>& args);

}  // namespace qlmw
