#pragma once
// One step of the compile that produces staged files. Each family adds a
// class: its step text, the files it owns and a write that returns the bytes
// of each file. Only the driver touches the disk.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compile/CompileError.h"
#include "compile/CompileInput.h"
#include "compile/CompileProgress.h"

namespace qlmw {

struct StagedFile {
  std::string Name;   // file name inside the stats folder
  std::string Bytes;  // the whole file
};

struct StatsOutput {
  std::vector<StagedFile> Files;   // empty: the family is left alone, nothing is written
  std::uint16_t AutoCompleteMask = 0;  // the auto-complete script step's result
  bool AutoEnabled = false;            // the auto-enable script step's result
};

class StatsWriter {
 public:
  virtual ~StatsWriter() = default;
  // The step text set before the writer runs ("CompileWDG: Weapon Data");
  // empty keeps the previous step's text.
  virtual std::string_view StepText() const = 0;
  // Short label for logs and the checklist ("Weapon data").
  virtual std::string_view Label() const = 0;
  // The stats-folder files this writer owns; the driver deletes them (in any
  // letter case) before every run, so a family left alone leaves no file.
  // A name with "*" or "?" is a pattern: every file it matches goes.
  virtual std::vector<std::string> OwnedFiles() const = 0;
  // Builds the files into out, printing progress. Returns an error with a
  // non-zero number to stop the compile.
  virtual CompileError Write(const CompileInput& input, CompileProgress& progress,
                             StatsOutput& out) const = 0;
};

}  // namespace qlmw
