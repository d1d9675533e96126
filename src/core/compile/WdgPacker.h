#pragma once
// The packer behind the MakeWDG and ShellWDG programs: reads the WRF lists in
// its working folder and packs the files they name into a mod archive.
//
// Command line (as the compile driver builds it, one argument each):
//   [-reg] -o OUTPUT -x PRIORITY NAME {-s PRIORITY NAME} -w PATTERN {-w PATTERN}
//   --list ARCHIVE          prints one packed path per line
//   --extract ARCHIVE DIR   writes every packed file under DIR
//   --help, --version
// "-reg" is accepted only by ShellWDG. WRF patterns are bare file names that
// may hold "*" and "?"; the packer expands them itself (sorted by name).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Exit codes of the packer programs.
inline constexpr int kPackerOk = 0;
inline constexpr int kPackerFailed = 1;
inline constexpr int kPackerUsage = 2;

// The report the packer keeps in its working folder: "result: packing" while
// it works, then its warnings and errors and a last line "result: ok" or
// "result: failed". The compile driver reads it to tell a failed packer from
// a slow one, and waits longer for one that is still packing.
inline constexpr std::string_view kPackerReportName = "MakeWDG.log";
inline constexpr std::string_view kPackerResultOk = "result: ok";
inline constexpr std::string_view kPackerResultFailed = "result: failed";
inline constexpr std::string_view kPackerResultPacking = "result: packing";

struct WdgModRef;

class WdgPacker {
 public:
  // programName is what usage and messages call the program ("MakeWDG" or
  // "ShellWDG"); acceptsRegister allows "-reg".
  WdgPacker(std::string programName, bool acceptsRegister);

  // Runs one command line in workDir. Returns an exit code above; messages
  // go to out (progress, listings) and err (warnings, errors).
  int Run(const std::vector<std::string>& args, const std::filesystem::path& workDir,
          std::ostream& out, std::ostream& err) const;

  // The usage text.
  std::string Usage() const;

 private:
  struct PackArgs;
  // Reads a packing command line into a; a message for a usage error.
  std::string ParsePackArgs(const std::vector<std::string>& args, PackArgs& a) const;
  int Pack(const PackArgs& a, const std::filesystem::path& workDir, std::ostream& out,
           std::vector<std::string>& report) const;
  int List(const std::filesystem::path& archive, std::ostream& out, std::ostream& err) const;
  int Extract(const std::filesystem::path& archive, const std::filesystem::path& dir,
              std::ostream& out, std::ostream& err) const;

  std::string program_;
  bool acceptsRegister_;
};

}  // namespace qlmw
