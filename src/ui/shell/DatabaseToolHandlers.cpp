#include "ui/shell/DatabaseToolHandlers.h"

// Before the toolkit's headers: their "slots" keyword would clash with a
// member of the data set delta.
#include "editors/DataSetDelta.h"

#include <QApplication>
#include <QFileDialog>
#include <memory>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/WarningCollector.h"
#include "compile/DatabaseRebuild.h"
#include "compile/NamesReader.h"
#include "compile/ResourcePrompt.h"
#include "databases/DatabaseToolCommands.h"
#include "model/ItemOps.h"
#include "ui/master/MasterEnv.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

std::optional<std::filesystem::path> QtChooseFile(const std::string& title, const std::filesystem::path& folder,
                                                  const std::string& filter) {
  const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                    ui::FromPath(folder), QString::fromStdString(filter));
  if (file.isEmpty()) return std::nullopt;
  return ui::ToPath(file);
}

struct NoQuestions : Prompter {
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer d) override {
    return d;
  }
};

// Runs an entry's reader on data, asking for its files; the status text.
std::string RunEntry(const RebuildEntry& entry, DataSet& data, ResourcePrompt& files, Prompter& prompter,
                     const std::filesystem::path& programFolder) {
  NamesReader names(prompter, programFolder);
  StatsReadEnv env{&prompter, &names};
  const StatsReadResult r = DatabaseRebuild::RunEntry(
      entry, data, [&](std::string_view name, bool first) { return files.Get(first, name); }, env);
  if (r.Ok()) return "1|" + std::string(entry.Reader->Label) + " read";
  if (r.Line == 0 && r.Error == 53) return "4|" + r.Message;
  return "5|" + r.Message;
}

}  // namespace

void InstallDatabaseTools(MasterEnv& env, DatabaseToolsContext context) {
  if (!context.chooseFile) context.chooseFile = QtChooseFile;
  auto ctx = std::make_shared<DatabaseToolsContext>(std::move(context));
  auto show = [ctx](const std::string& status) {
    if (!status.empty() && ctx->setStatus) ctx->setStatus(status);
  };
  // The end of a read of stats files: what it logged goes where every load's
  // warnings go.  A read that was not done (no file chosen) and logged
  // nothing is no load.
  auto loaded = [ctx, show](const std::string& title, const WarningCollector& warnings, const std::string& status) {
    if (!ctx->reportLoad || (warnings.Count() == 0 && status.rfind("1|", 0) != 0)) {
      show(status);
      return;
    }
    ctx->reportLoad(title, warnings, status);
  };
  auto noQuestions = std::make_shared<NoQuestions>();
  auto prompter = [ctx, noQuestions]() -> Prompter& { return ctx->prompter ? *ctx->prompter : *noQuestions; };
  // One prompt for every reader, so later files are found in the folder of
  // the last one chosen.
  auto files = std::make_shared<std::unique_ptr<ResourcePrompt>>();
  auto filePrompt = [ctx, files, prompter]() -> ResourcePrompt& {
    if (!*files) {
      // The standard's own folder under "data", when its name can be one:
      // files found there are read without asking.
      std::filesystem::path start = ctx->programFolder / "data";
      const std::string name = Cp1252ToUtf8(ctx->standard().Name);
      if (IsBareFileName(name)) start /= PathFromUtf8(name);
      *files = std::make_unique<ResourcePrompt>(
          prompter(),
          [ctx](const std::string& title, const std::filesystem::path& folder, const std::string& filter) {
            return ctx->chooseFile(title, folder, filter);
          },
          start);
    }
    return **files;
  };
  // The standard's default data set; a project open on it follows.
  auto rebuild = [ctx, loaded, prompter, filePrompt](const RebuildEntry* entry) {
    if (entry == nullptr || entry->Reader == nullptr) return;
    Standard& standard = ctx->standard();
    WarningCollector warnings;
    const std::string status = RunEntry(*entry, standard.Data, filePrompt(), prompter(), ctx->programFolder);
    if (ctx->project) {
      RebaseProject(ctx->project(), standard.Data);
      if (ctx->projectChanged) ctx->projectChanged();
    }
    if (ctx->renewEditor) {
      for (int code : entry->Editors) ctx->renewEditor(code);
    }
    loaded("Rebuild " + std::string(entry->Reader->Label), warnings, status);
  };
  env.rebuildDatabase = [rebuild](int index) { rebuild(DatabaseRebuild::Entry(index)); };
  env.rebuildResearch = [rebuild](int index) { rebuild(DatabaseRebuild::ResearchEntry(index)); };
  // Import TXT Data reads into a scratch copy of the standard's data and
  // brings into the project what is new or differs from the standard.
  env.importTxt = [ctx, loaded, prompter, filePrompt](int family) {
    const RebuildEntry* entry = DatabaseRebuild::EntryOfFamily(family);
    if (entry == nullptr || !ctx->project) return;
    const std::string title = "Import TXT " + std::string(entry->Reader->Label);
    const Standard& standard = ctx->standard();
    DataSet scratch = standard.Data;
    WarningCollector warnings;
    const std::string status = RunEntry(*entry, scratch, filePrompt(), prompter(), ctx->programFolder);
    if (status.rfind("1|", 0) != 0) {
      loaded(title, warnings, status);
      return;
    }
    Project& project = ctx->project();
    const DataSet before = project.Data;
    int brought = 0;
    int clamped = 0;
    {
      // Values past what the project file holds are clamped on the way in, and logged.
      WarningCollector gate;
      for (int f : entry->Families) brought += DatabaseRebuild::MergeFamily(project, standard.Data, f, scratch);
      clamped = gate.Count();
    }
    DataSetDelta change = DataSetDelta::Between(before, project.Data);
    if (ctx->recordStep && !change.Empty()) {
      ctx->recordStep("Import TXT Data: " + std::string(entry->Reader->Label), change);
    }
    if (ctx->projectChanged) ctx->projectChanged();
    if (ctx->renewEditor) {
      for (int code : entry->Editors) ctx->renewEditor(code);
    }
    loaded(title, warnings,
           clamped == 0 ? "1|" + std::to_string(brought) + " items imported"
                        : "4|" + std::to_string(brought) + " items imported; " + std::to_string(clamped) +
                              " values clamped or refused to fit the project file" +
                              (ctx->reportLoad ? "" : " (see the activity log)"));
  };
  env.saveDatabase = [ctx, show](int index) {
    const Standard& s = ctx->standard();
    show(RunSaveDatabase(ctx->programFolder, index, s, s.Data));
  };
  // The base is chosen too: the program ships no "Basic.dtb". The dialog
  // proposes the standard's first database.
  env.compactDatabase = [ctx, show, prompter] {
    const auto file = ctx->chooseFile("Compact database", ctx->programFolder, "QLMW Databases (*.dtb)");
    if (!file || file->empty()) return;
    const auto base = ctx->chooseFile("Base database to compact against",
                                      DefaultCompactBase(ctx->programFolder, ctx->standard()),
                                      "QLMW Databases (*.dtb)");
    if (!base || base->empty()) return;
    std::vector<std::string> notes;
    show(RunCompactDatabase(*file, *base, &notes));
    if (notes.empty()) return;
    std::string text = "The compacted file cannot express everything the file does:";
    for (const std::string& n : notes) text += "\r\n" + n;
    prompter().Ask(text, "Compact database", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
  };
  env.compareData = [ctx, show] {
    const auto first = ctx->chooseFile("Compare Data", ctx->programFolder,
                                       "Compiled TXT data to compare (*.txt);;QLMW Internal Database to compare (*.dtb)");
    if (!first) return;
    const bool text = ToLowerAscii(Utf8Path(first->extension())) == ".txt";
    const std::string name = Utf8Path(first->filename());
    // A blank would split the pattern in two: "?" matches it.
    const std::string pattern = ReplaceAll(name, " ", "?");
    const auto second = ctx->chooseFile("Compare with", first->parent_path(),
                                        text ? name + " to compare with (" + pattern + ")"
                                             : std::string("QLMW Database to compare with (*.dtb)"));
    if (!second) return;
    const Standard& s = ctx->standard();
    show(RunCompareData(ctx->programFolder, *first, *second, &s.Data));
  };
}

}  // namespace qlmw
