#pragma once
// The create-mod wizard's rules apart from its window: the check before
// the analysis page, when the analysis runs (again), whether "Create WDG"
// may be pressed, and what it does before the compile starts.

#include <functional>
#include <optional>
#include <string>

#include "base/Interfaces.h"
#include "compile/validation/MessageTree.h"
#include "compile/validation/ValidationResult.h"
#include "compile/validation/Validator.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"

namespace qlmw {

struct Standard;

struct CreateModEnv {
  Project& project;
  const Standard& standard;  // the current standard (its base archives)
  Prompter& prompter;
  Clock& clock;
  AutosaveArm* autosave = nullptr;
  ValidationSettings settings;  // where model files are looked up; the scope is set here
  bool debugMode = false;       // errors do not block the compile
  // Records the repairs of an analysis as one undo step, marking them
  // changed; empty: they are only marked changed.
  std::function<void(const ValidationResult&)> recordRepairs;
};

class CreateModFlow {
 public:
  explicit CreateModFlow(CreateModEnv env);

  // Why the wizard must stay on its options page (a name the compile could
  // not use, or a priority not above the corequisites'); empty when it may go on.
  std::string OptionsRefusal() const;

  // Runs the analysis over the project: repairs of listed items are marked
  // as changes, then the project's change counter is recorded.
  void Analyse();
  // Runs the analysis again when the project changed since the last one;
  // true when it ran.
  bool RefreshIfStale();

  bool HasResult() const { return analysed_ || debugTest_; }
  // True when there is no result yet or the project changed since the last
  // analysis (or the debug test).
  bool IsStale() const;
  const ValidationResult& Result() const { return result_; }
  MessageTree Tree(MessageFilter filter) const;

  // Whether "Create WDG" may be pressed: an analysis of this project (not
  // the debug test's samples) without errors, or with errors in debug mode.
  bool CanCreate() const;

  // The debug test: the result becomes one sample of every message; "Create
  // WDG" stays off until the analysis runs again (a change to the project
  // runs it again on the next refresh).
  void ShowDebugTest();

  // "Create WDG": a stale analysis runs again first (reanalysed tells the
  // window to rebuild its tree); errors, possible only in debug mode, are
  // confirmed by the user. Returns the copy to compile, with every repair
  // made, or nothing when the compile must not start.
  std::optional<Project> PrepareCompile(bool* reanalysed = nullptr);

 private:
  ValidationSettings Scoped(RepairScope scope) const;

  CreateModEnv env_;
  ValidationResult result_;
  bool analysed_ = false;
  bool debugTest_ = false;
  std::uint64_t counter_ = 0;  // the project's change counter at the last analysis
};

}  // namespace qlmw
