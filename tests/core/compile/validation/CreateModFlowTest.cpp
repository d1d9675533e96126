// The create-mod wizard's rules: the options check, when the analysis runs
// again, when "Create WDG" may be pressed and what it hands to the compile.

#include <gtest/gtest.h>

#include <functional>

#include "../CompileFakes.h"
#include "ValidationFixture.h"
#include "compile/validation/CreateModFlow.h"
#include "compile/validation/ValidationCodes.h"
#include "databases/Standard.h"

namespace qlmw::test {
namespace {

// Clean project with a standard whose prerequisite archives carry priorities 0 and 10, so the
// lowest priority the mod may take is 11.
class FlowTest : public testing::Test {
 protected:
  FlowTest() : project(CleanProject()) {
    standard.Name = "Clean";
    standard.PrereqMods.push_back({"base.wdg", "quarsel", 0});
    standard.PrereqMods.push_back({"patch.wdg", "patch", 10});
  }
  // Every flow shares the fixture's project, prompter and clock; only the debug flag varies
  // between tests.
  CreateModFlow Flow(bool debug = false) {
    return CreateModFlow({project, standard, prompter, clock, nullptr, ValidationSettings{}, debug, {}});
  }
  // An edit as the editors make it, in the same second as the analysis.
  void Edit(const std::function<void(Project&)>& change) {
    change(project);
    // The clock is never advanced, so the edit carries the same time as the analysis and the flow
    // has to notice it some other way than by a later timestamp.
    MarkChanged(project, 1, 1, clock);
  }

  Project project;
  Standard standard;
  RecordingPrompter prompter;
  FakeClock clock;  // never moves unless told
};

// An empty refusal means the options pass and the wizard may leave its first page.
struct OptionsCase {
  const char* name;
  std::function<void(WdgOptions&)> change;
  std::string refusal;
};

const OptionsCase kOptions[] = {
    {"fine", [](WdgOptions& o) { o.Number = 11; }, ""},
    {"priority_equal_to_a_base_archive",
     [](WdgOptions& o) { o.Number = 10; },
     "You must assign a higher priority value (at least 11) before you can compile a WDG from your project data."},
    {"priority_below_a_corequisite",
     [](WdgOptions& o) {
       // The corequisite's priority 35 overrides the prerequisites' 10, so the minimum rises to 36
       // rather than 11.
       o.Number = 20;
       o.Corequisites.push_back({"other.wdg", "other", 35});
     },
     "You must assign a higher priority value (at least 36) before you can compile a WDG from your project data."},
    {"file_name_without_ending",
     [](WdgOptions& o) { o.FileName = "mymod"; },
     "The file name must be a plain file name ending in \".wdg\" (active) or \".qlw\" (inactive), and not "
     "\"WeaponMod_old.wdg\"."},
    {"internal_name_with_blank",
     [](WdgOptions& o) { o.ModName = "my mod"; },
     "The internal name must be 1 to 13 printable characters without blanks or quotes."},
};

class OptionsCheck : public FlowTest, public testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsCheck, KeepsTheWizardOnItsFirstPage) {
  GetParam().change(project.ModOptions);
  // The refusal text is compared exactly, so any change to the wording also breaks this test.
  EXPECT_EQ(Flow().OptionsRefusal(), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsCheck, testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced in order: with no result there is nothing to refresh; right after Analyse nothing is
// stale; an edit makes it stale; RefreshIfStale reanalyses once, returns true and clears
// staleness; the new result holds the flight-path error that the edit caused.
TEST_F(FlowTest, AnEditInTheSameSecondMakesTheAnalysisStale) {
  CreateModFlow flow = Flow();
  EXPECT_FALSE(flow.HasResult());
  EXPECT_FALSE(flow.RefreshIfStale()) << "nothing to refresh before the first analysis";
  flow.Analyse();
  EXPECT_FALSE(flow.IsStale());
  EXPECT_FALSE(flow.RefreshIfStale());
  Edit([](Project& p) { ItemOf(p, Family::Weapons, "Bomb").SetParm(weapon_parm::kFlightPath, 1); });
  EXPECT_TRUE(flow.IsStale());
  EXPECT_TRUE(flow.RefreshIfStale());
  EXPECT_FALSE(flow.IsStale());
  ASSERT_EQ(flow.Result().Errors.size(), 1u);
  EXPECT_EQ(flow.Result().Errors[0].Code, vcode::kInvalidFlightPath);
}

// Analyse sets the customised Gun's salvo size from 1 back to 0 and raises ChangeCounter, yet the
// flow is not stale afterwards, so it must count its own repairs as seen.
TEST_F(FlowTest, ItsOwnRepairsDoNotMakeItStale) {
  ItemOf(project, Family::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  Customise(project, Family::Weapons, "Gun");
  std::uint64_t before = project.ChangeCounter;
  CreateModFlow flow = Flow();
  flow.Analyse();
  EXPECT_NE(project.ChangeCounter, before) << "a repair is a change of the project";
  EXPECT_EQ(ItemOf(project, Family::Weapons, "Gun").Parm(weapon_parm::kSalvoSize), 0);
  EXPECT_FALSE(flow.IsStale());
}

// error injects an invalid flight path; answers are queued for the prompter; enabled is the
// expected CanCreate and Next state; compiles says whether PrepareCompile yields a project;
// questions is how many prompts are expected.
struct CreateCase {
  const char* name;
  bool error;
  bool debug;
  std::vector<PromptAnswer> answers;
  bool enabled;
  bool compiles;
  int questions;
};

// In debug mode an error leaves Create enabled, but PrepareCompile asks one Yes/No question first,
// and a No answer yields no project.
const CreateCase kCreates[] = {
    {"clean", false, false, {}, true, true, 0},
    {"error_blocks", true, false, {}, false, false, 0},
    {"error_in_debug_mode_declined", true, true, {PromptAnswer::No}, true, false, 1},
    {"error_in_debug_mode_confirmed", true, true, {PromptAnswer::Yes}, true, true, 1},
};

class Create : public FlowTest, public testing::WithParamInterface<CreateCase> {};

TEST_P(Create, ErrorsBlockOrAreConfirmed) {
  const CreateCase& c = GetParam();
  if (c.error) ItemOf(project, Family::Weapons, "Bomb").SetParm(weapon_parm::kFlightPath, 3);
  prompter.answers.assign(c.answers.begin(), c.answers.end());
  CreateModFlow flow = Flow(c.debug);
  flow.Analyse();
  EXPECT_EQ(flow.CanCreate(), c.enabled);
  // The Next button of the message tree must agree with CanCreate in every case.
  EXPECT_EQ(flow.Tree(MessageFilter::ProjectOnly).NextEnabled(), c.enabled);
  EXPECT_EQ(flow.PrepareCompile().has_value(), c.compiles);
  ASSERT_EQ(prompter.asked.size(), static_cast<std::size_t>(c.questions));
  if (c.questions) {
    EXPECT_EQ(prompter.asked[0].title, "Important Message");
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Critical);
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, Create, testing::ValuesIn(kCreates),
                         [](const auto& info) { return std::string(info.param.name); });

// PrepareCompile reanalyses a stale result itself and reports that through the flag, so an error
// added after the last analysis stops the compile and also disables Create.
TEST_F(FlowTest, CreateRunsAStaleAnalysisAgainAndStopsOnANewError) {
  CreateModFlow flow = Flow();
  flow.Analyse();
  ASSERT_TRUE(flow.CanCreate());
  Edit([](Project& p) { ItemOf(p, Family::Weapons, "Bomb").SetParm(weapon_parm::kFlightPath, 1); });
  bool reanalysed = false;
  EXPECT_FALSE(flow.PrepareCompile(&reanalysed).has_value()) << "no compile past an error the tree did not show";
  EXPECT_TRUE(reanalysed);
  EXPECT_FALSE(flow.CanCreate());
}

// Gun is customised and gets its repair in the project itself, while the uncustomised Factory's
// limit is set to 5 only in the compiled copy; the project keeps 8.
TEST_F(FlowTest, CompiledCopyHasEveryRepairTheProjectOnlyTheListedOnes) {
  ItemOf(project, Family::Weapons, "Gun").SetParm(weapon_parm::kSalvoSize, 1);
  ItemOf(project, Family::Structures, "Factory").SetParm(structure_parm::kLimit, 8);
  Customise(project, Family::Weapons, "Gun");
  CreateModFlow flow = Flow();
  flow.Analyse();
  std::optional<Project> compiled = flow.PrepareCompile();
  ASSERT_TRUE(compiled);
  EXPECT_EQ(ItemOf(*compiled, Family::Structures, "Factory").Parm(structure_parm::kLimit), 5);
  EXPECT_EQ(ItemOf(project, Family::Structures, "Factory").Parm(structure_parm::kLimit), 8);
  EXPECT_EQ(ItemOf(*compiled, Family::Weapons, "Gun").Parm(weapon_parm::kSalvoSize), 0);
  EXPECT_EQ(ItemOf(project, Family::Weapons, "Gun").Parm(weapon_parm::kSalvoSize), 0);
}

// ShowDebugTest replaces the result with 56 sample alerts that block Create and compile. Even an
// empty edit marks the project changed, so the next refresh reanalyses, drops the samples and
// enables Create again.
TEST_F(FlowTest, DebugTestSamplesAreNeverCompiled) {
  CreateModFlow flow = Flow(true);
  flow.Analyse();
  flow.ShowDebugTest();
  EXPECT_TRUE(flow.HasResult());
  EXPECT_EQ(flow.Result().Alerts.size(), 56u);
  EXPECT_FALSE(flow.CanCreate());
  EXPECT_FALSE(flow.PrepareCompile().has_value());
  EXPECT_FALSE(flow.RefreshIfStale()) << "the samples stay while nothing changes";
  Edit([](Project&) {});
  EXPECT_TRUE(flow.RefreshIfStale());
  EXPECT_TRUE(flow.CanCreate());
}

}  // namespace
}  // namespace qlmw::test
