// Every editor window on a project that lists all N items of every family
// of a synthetic standard (2,500 and 5,000 items per family), offscreen:
// opening it as the master window's tool bar does (loaded, filled, shown
// and painted), and switching the item shown in each of its family lists.
//
// Goals: opening within 100 ms, switching within 10 ms, both linear.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>

#include "SyntheticFolder.h"
#include "base/TempDir.h"
#include "projectfiles/ProjectReader.h"
#include "shell/EditorRegister.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/shell/AppContext.h"
#include "ui/shell/InstallEditors.h"

namespace qlmw::bench {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept to the end of the process with the windows below: nothing of the
  // program is torn down at exit, in an order Qt does not expect.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct NoQuestions : Prompter {
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer d) override { return d; }
};

// The program's context on the synthetic standard with its project loaded.
struct Program {
  explicit Program(int n) {
    App();
    made = MakeSyntheticFolder(dir.path() / "program", QLMW_DATA_DIR, n);
    LoadStandard(made.Folder, "Synthetic.sdb", false, context.standard);
    StandardAccess access;
    access.currentName = context.standard.FileName;
    access.currentDefaults = &context.standard.Data;
    NoQuestions prompter;
    ok = !made.ProjectFile.empty() &&
         ReadProjectFile(made.ProjectFile, context.project, access, prompter, ReadOptions{}) >= 0;
    context.ProjectReplaced();
    InstallEditors(context);
  }
  TempDir dir;
  SyntheticFolder made;
  AppContext context;
  bool ok = false;
};

Program& ProgramFor(int n) {
  // The application first, so that it outlives the windows made below.
  App();
  static auto* made = new std::map<int, Program*>;
  Program*& p = (*made)[n];
  if (!p) p = new Program(n);
  return *p;
}

void Settle() { QApplication::processEvents(); }

void BM_OpenEditor(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  Program& p = ProgramFor(static_cast<int>(state.range(1)));
  if (!p.ok) return state.SkipWithError("could not load the synthetic project");
  for (auto _ : state) {
    QWidget* w = p.context.Editors().Open(code);
    Settle();
    if (!w) return state.SkipWithError("the editor did not open");
    state.PauseTiming();
    p.context.Editors().Close(code);
    Settle();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(EditorToolKey(code)));
}

void BM_SwitchItem(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  Program& p = ProgramFor(static_cast<int>(state.range(1)));
  if (!p.ok) return state.SkipWithError("could not load the synthetic project");
  auto* editor = qobject_cast<EditorWindowBase*>(p.context.Editors().Open(code));
  Settle();
  if (!editor || editor->panes().empty()) return state.SkipWithError("the editor has no item lists");
  // Every family list of the editor in turn, each time a different item.
  const auto& panes = editor->panes();
  std::size_t pane = 0;
  int step = 0;
  for (auto _ : state) {
    FamilyPane* list = panes[pane];
    const int count = list->Family() > 0 ? p.context.project.Data.Table(list->Family()).ListCount() : 0;
    if (count > 0) list->SetCurrent(1 + (step * 7919) % count);
    Settle();
    pane = (pane + 1) % panes.size();
    ++step;
  }
  p.context.Editors().Close(code);
  Settle();
  state.SetLabel(std::string(EditorToolKey(code)));
}

// Editors 1 to 9 at 2,500 and 5,000 items per family.
void Codes(benchmark::internal::Benchmark* b) {
  for (int n : {2500, 5000}) {
    for (int code = kEditorWeapons; code <= kEditorFunctions; ++code) b->Args({code, n});
  }
}

BENCHMARK(BM_OpenEditor)->Apply(Codes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchItem)->Apply(Codes)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qlmw::bench
