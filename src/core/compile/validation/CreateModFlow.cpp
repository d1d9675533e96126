/*
 * Keeps the create-mod wizard's state between its pages. Analyse validates the project and records
 * its change counter, so IsStale can detect edits made since. ShowDebugTest swaps in sample
 * messages and blocks creation until a real analysis runs. PrepareCompile runs the analysis again
 * if it is stale, asks the user before a compile with errors, and returns a copy with every repair
 * made. The analysis repairs only listed items; the compile copy repairs all items.
 */
#include "compile/validation/CreateModFlow.h"

#include "compile/WdgOptionsRules.h"
#include "compile/validation/MessageSamples.h"
#include "databases/Standard.h"

namespace qlmw {

CreateModFlow::CreateModFlow(CreateModEnv env) : env_(std::move(env)) {}

ValidationSettings CreateModFlow::Scoped(RepairScope scope) const {
  ValidationSettings s = env_.settings;
  s.Repairs = scope;
  return s;
}

std::string CreateModFlow::OptionsRefusal() const {
  const WdgOptions& o = env_.project.ModOptions;
  // The file name is checked before the internal name, and only the first problem found is
  // returned.
  for (const std::string& problem : {WdgOptionsRules::FileNameProblem(o.FileName),
                                     WdgOptionsRules::InternalNameProblem(o.ModName)}) {
    if (!problem.empty()) return problem;
  }
  // The first prerequisite archive of the standard is left out of the base list; an empty list
  // stays empty.
  std::vector<WdgRef> base(env_.standard.PrereqMods.begin() + (env_.standard.PrereqMods.empty() ? 0 : 1),
                           env_.standard.PrereqMods.end());
  if (auto need = WdgOptionsRules::RequiredPriority(o, base)) return WdgOptionsRules::PriorityMessage(*need);
  return {};
}

void CreateModFlow::Analyse() {
  result_ = Validator::Run(env_.project, Scoped(RepairScope::ListedItems));
  if (env_.recordRepairs) {
    env_.recordRepairs(result_);
  } else {
    Validator::MarkRepairs(env_.project, result_, env_.clock, env_.autosave);
  }
  counter_ = env_.project.ChangeCounter;
  analysed_ = true;
  debugTest_ = false;
}

bool CreateModFlow::IsStale() const { return !HasResult() || env_.project.ChangeCounter != counter_; }

bool CreateModFlow::RefreshIfStale() {
  // Nothing runs before the first analysis or debug test.
  if (!HasResult() || !IsStale()) return false;
  Analyse();
  return true;
}

MessageTree CreateModFlow::Tree(MessageFilter filter) const {
  return MessageTree::Build(result_, filter, env_.debugMode);
}

bool CreateModFlow::CanCreate() const {
  return analysed_ && !debugTest_ && (!result_.HasErrors() || env_.debugMode);
}

void CreateModFlow::ShowDebugTest() {
  result_ = SampleOfEveryMessage();
  debugTest_ = true;
  analysed_ = false;
  // Recording the counter keeps the samples on screen until the project actually changes.
  counter_ = env_.project.ChangeCounter;
}

std::optional<Project> CreateModFlow::PrepareCompile(bool* reanalysed) {
  if (reanalysed) *reanalysed = false;
  // Compiling needs a real analysis, so nothing is returned before one or while the debug samples
  // are shown.
  if (!analysed_ || debugTest_) return std::nullopt;
  if (IsStale()) {
    Analyse();
    if (reanalysed) *reanalysed = true;
  }
  if (!CanCreate()) return std::nullopt;
  // The default answer is No, and any answer other than Yes cancels the compile.
  if (result_.HasErrors() &&
      env_.prompter.Ask("Errors were found in the mod data, compiling data now will most likely create a faulty WDG "
                        "file.  Are you sure you want to continue?",
                        "Important Message", PromptButtons::YesNo, PromptIcon::Critical,
                        PromptAnswer::No) != PromptAnswer::Yes) {
    return std::nullopt;
  }
  return Validator::CompileCopy(env_.project, Scoped(RepairScope::AllItems));
}

}  // namespace qlmw
