// The weapons editor window on a standard of 5,000 weapons: filling the
// default and custom lists, and showing one weapon.  Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "EditorSynthetic.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/weapons/WeaponsEditor.h"

namespace qlmw::bench {
namespace {

// The function-local statics create the QApplication once; argc and argv stay static because Qt
// keeps using them after construction. The platform variable is set before that first
// construction, so the window runs offscreen.
QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct NoPrompts : Prompter {
  // Every question gets its default answer d, so no dialog blocks a run.
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer d) override { return d; }
};

// The editor is declared last, so it is destroyed first, while the project, standard, clock and
// prompter its env points to still exist. App() is called before the editor is made.
struct Fixture {
  explicit Fixture(int count) : standard(ManyWeapons(count)) {
    App();
    ListEveryTenth(project, standard, clock);
    EditorEnv env;
    env.project = &project;
    env.defaults = &standard;
    env.prompter = &prompts;
    env.clock = &clock;
    editor = std::make_unique<WeaponsEditor>(env);
    editor->Initialize();
  }
  DataSet standard;
  Project project;
  QuietClock clock;
  NoPrompts prompts;
  std::unique_ptr<WeaponsEditor> editor;
};

void BM_WindowFillBothLists(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  FamilyPane* weapons = f.editor->panes().front();
  for (auto _ : state) {
    // Both lists are reloaded each iteration.
    weapons->LoadDefaults(true);
    weapons->LoadCustom();
  }
}
BENCHMARK(BM_WindowFillBothLists)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WindowShowOneWeapon(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int count = f.project.Data.Table(1).ListCount();
  int pos = 1;
  for (auto _ : state) {
    f.editor->SetCurWeapon(pos);
    // The position cycles through 1 to count: with count 500, position 500 is followed by 1.
    pos = pos % count + 1;
  }
}
BENCHMARK(BM_WindowShowOneWeapon)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
