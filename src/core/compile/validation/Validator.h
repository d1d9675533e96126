#pragma once
// The pre-compile analysis: checks the whole project against the game's
// limits in a fixed order (model files, sensors and ECMs, repair and
// construction turrets, commanders, weapons, chassis, propulsions, unit
// templates, structures, functions, research), collects notes, alerts and
// errors, and repairs a few values in place.
//
// Repairs: salvo settings that cannot work, sensor ranges above the game's
// cap and factory limits above five. In the project only listed items are
// repaired (an unlisted default would lose the repair on reload); the copy
// that is compiled has every item repaired, so both the wizard and the batch
// compile write the same bytes.

#include <filesystem>

#include "compile/validation/ValidationResult.h"
#include "model/Project.h"

namespace qlmw {

class CompileFileSystem;
struct AutosaveArm;
struct Clock;

enum class RepairScope {
  ListedItems,  // the project as the user edits it
  AllItems,     // a copy about to be compiled
};

struct ValidationSettings {
  // Where the model-file entries are looked up (the compile's "MakeWDG"
  // folder); without a file system every entry is reported as not found.
  CompileFileSystem* Files = nullptr;
  std::filesystem::path StagingFolder;
  RepairScope Repairs = RepairScope::ListedItems;
};

class Validator {
 public:
  // Runs the analysis over the project and returns what it found and
  // repaired. Repairs change the project; the caller marks it changed
  // (MarkRepairs).
  static ValidationResult Run(Project& project, const ValidationSettings& settings);

  // A copy of the project with every repair made, ready to compile.
  static Project CompileCopy(const Project& project, const ValidationSettings& settings);

  // Marks each family the result repaired as changed (a minor edit).
  static void MarkRepairs(Project& project, const ValidationResult& result, Clock& clock,
                          AutosaveArm* autosave = nullptr);
};

}  // namespace qlmw
