#include "ui/shell/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Platform.h"
#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "projectfiles/ProjectFormat.h"
#include "editors/DataSetChangeCommand.h"
#include "editors/EditorModel.h"
#include "base/Log.h"
#include "base/NativePath.h"
#include "base/Cp1252.h"
#include "base/LogValue.h"
#include "base/WarningCollector.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"
#include "shell/ActivityLog.h"
#include "shell/CommandLine.h"
#include "shell/ProgramFolder.h"
#include "shell/Startup.h"
#include "compile/DiskFileSystem.h"
#include "ui/compile/FormWizard.h"
#include "ui/dialogs/AppStandardsBackend.h"
#include "ui/dialogs/FormLoadReport.h"
#include "ui/dialogs/FormStandards.h"
#include "base/SafePath.h"
#include "ui/master/FormMaster.h"
#include "ui/master/MasterCommands.h"
#include "ui/master/MasterEnv.h"
#include "ui/shell/AppContext.h"
#include "ui/shell/DatabaseToolHandlers.h"
#include "projectfiles/ProjectLoader.h"
#include "ui/shell/FormMisc.h"
#include "ui/shell/InstallEditors.h"
#include "ui/projectfiles/ProjectFileWindows.h"
#include "ui/shell/QtText.h"
#include "ui/splash/QtSplashHost.h"

namespace qlmw {
namespace {


// Reads a project file of any kind the program knows (current, older and
// 1.x formats) into the open project; on failure the open project and the
// current standard stay as they were.
// A salvage load asks nothing about damage and keeps every intact section.
int LoadWewProject(AppContext& app, const std::filesystem::path& path, bool salvage = false) {
  const std::filesystem::path folder = app.session().programFolder;
  LoadEnvironment env{app.standard, app.prompter,
                      [folder](std::string_view name, Standard& out) {
                        // The name comes from the file: only a plain file
                        // name in the program folder is looked up.
                        if (!IsBareFileName(name)) return -5;
                        const int rc = LoadStandard(folder, std::string(name), false, out);
                        return rc < 0 ? rc : 0;
                      },
                      {}};
  env.standardsFolder = folder;
  env.debugMode = app.session().settings.debugFunctions;
  env.salvage = salvage;
  Project project;
  Standard standard;
  int rc = 0;
  {
    WarningCollector warnings;
    rc = LoadFileByName(path, env, kLoadShowProgress, project, standard);
    // A refused file is reported too: its warnings say why.
    app.RecordLoad((salvage ? "Salvage of " : "Project ") + Utf8ToCp1252(Utf8Path(path.filename())), warnings);
  }
  if (rc < 0) return rc;
  app.standard = std::move(standard);
  app.project = std::move(project);
  MarkChanged(app.project, 0, -1, app.clock);
  app.ProjectReplaced();
  return rc;
}

// Saves the open project; 1 saved, negative when not saved (a declined
// overwrite counts as not saved so that shutdown does not go on).
int SaveWewProject(AppContext& app, const std::filesystem::path& path) {
  SaveOptions options;
  options.debugMode = app.session().settings.debugFunctions;
  int rc = SaveProject(app.project, path, app.prompter, nullptr, options);
  if (rc <= 0) return rc == 0 ? -1 : rc;
  MarkChanged(app.project, 0, -1, app.clock);
  // Undoing back to this state clears the changed mark again.
  app.history.SetClean();
  return rc;
}

std::filesystem::path ExecutablePath() { return ui::ToPath(QCoreApplication::applicationFilePath()); }

}  // namespace

int RunApplication(int argc, char** argv) {
  // Answered before any window system is needed, so scripts and packaging
  // checks can ask a machine without a display.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("qlmw (Quarsel Modwright) %.*s\n", static_cast<int>(kCreatorVersion.size()), kCreatorVersion.data());
    return 0;
  }
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Quarsel Modwright");

  // The arguments stay as typed (UTF-8; on Windows read from the wide
  // command line): a path reaches the file system unchanged.
  std::vector<std::string> args = CommandArguments(argc, argv);
  const std::string commandLine = BuildCommandLine(args);

  std::string error;
  auto folder = ResolveProgramFolder(ProgramFolderInputsFromEnvironment(ExecutablePath()), &error);
  if (!folder) {
    QMessageBox::critical(nullptr, "Quarsel Modwright", QString::fromStdString(error));
    return 1;
  }

  AppContext app;
  Session& session = app.session();
  session.programFolder = *folder;
  // Where the user started the program: a relative project path on the
  // command line is taken from here.
  {
    std::error_code ec;
    session.startFolder = std::filesystem::current_path(ec);
  }
  ActivityLog log(ActivityLog::PathIn(*folder));
  SetLogSink(&log);

  app.loadProject = [&app](const std::filesystem::path& p) { return LoadWewProject(app, p); };
  app.saveProject = [&app](const std::filesystem::path& p) { return SaveWewProject(app, p); };

  MasterEnv env;
  std::unique_ptr<FormMisc> loading;
  // The create-mod wizard, made when first opened; owned by the master window.
  QPointer<FormWizard> wizard;
  // The Load Report window while it is open; owned by the master window.
  QPointer<FormLoadReport> loadReport;
  DiskFileSystem wizardFiles;
  bool autoCompleteWarned = false;  // the auto-complete warning shows once a session
  // Shutdown may be asked for from any window's handler: the wizard goes
  // away from the event loop, as the editors do.
  app.unloadWizard = [&wizard] {
    if (!wizard) return;
    wizard->hide();
    wizard->deleteLater();
  };
  std::unique_ptr<AppStandardsBackend> standards;
  Startup* running = nullptr;

  StartupHooks hooks;
  hooks.createEmptyStandard = [&app] { ResetStandard(app.standard); };
  hooks.pickSplashScript = [](const std::filesystem::path& initial) {
    QString file = QFileDialog::getOpenFileName(nullptr, "Select a splash screen to debug", ui::FromPath(initial),
                                                "Quarsel Splash Screen Data Files (*.dtb)", nullptr,
                                                QFileDialog::DontUseNativeDialog);
    return file.isEmpty() ? std::filesystem::path() : ui::ToPath(file);
  };
  hooks.playSplash = [&session, &commandLine](const std::string& script, bool debug) {
    // Debug mode picked its script already; "-script:" without a name lets
    // the user pick one for the ordinary splash.
    ui::PlaySplash(session.programFolder, script, debug ? SplashMode::Debug : SplashMode::Normal,
                   !debug && ContainsNoCase(commandLine, "-script:"));
  };
  hooks.newProject = [&app] {
    NewProject(app.project, app.standard.Data, app.standard.FileName, app.clock);
    app.ProjectReplaced();
  };
  hooks.loadLoadingWindow = [&loading] { loading = std::make_unique<FormMisc>(); };
  hooks.drawText = [&loading](const std::string& text) {
    if (loading) loading->DrawText(text);
  };
  hooks.clearStandardLists = [&app] { ResetStandard(app.standard); };
  hooks.defaultStandardName = [&session] { return GetDefaultStandard(session.programFolder); };
  hooks.loadStandard = [&app, &session](const std::string& name) {
    Standard fresh;
    std::string err;
    int rc = 0;
    {
      WarningCollector warnings;
      rc = LoadStandard(session.programFolder, name, false, fresh, &err);
      app.RecordLoad("Standard " + Utf8ToCp1252(name), warnings);
    }
    if (rc < 0) {
      LogLine("{\\cf12 " + LogValue(err) + "}");
      return false;
    }
    app.standard = std::move(fresh);
    app.project.Data = app.standard.Data;
    app.project.StandardName = app.standard.FileName;
    app.ProjectReplaced();
    return true;
  };
  standards = std::make_unique<AppStandardsBackend>(session.programFolder, app.standard, app.project, app.clock);
  standards->readProject = [&app](const std::filesystem::path& p) {
    const int rc = app.loadProject(p);
    // "Load Project..." of the welcome dialog is a load like any other.
    if (rc >= 0 && AddRecentFile(app.session().settings, Utf8Path(p))) app.session().SaveNow();
    return rc;
  };
  standards->reloadEditors = [&app] {
    // The project moved onto another standard outside the edit history.
    app.ProjectReplaced();
    if (app.master) app.master->RefreshEditors();
  };
  standards->loadWarnings = [&app](const std::filesystem::path& file, const WarningCollector& warnings) {
    app.RecordLoad("Standard " + Utf8ToCp1252(Utf8Path(file.filename())), warnings);
  };
  auto showStandards = [&](int form) {
    FormStandards dialog(*standards, app.prompter, session.programFolder, app.master);
    dialog.SetMode(form);
    dialog.exec();
    return dialog.Outcome() != kStandardsCancelled;
  };
  hooks.showWelcome = [&] { return showStandards(kFormWelcome); };
  hooks.showLoadingWindow = [&loading] {
    if (!loading) return;
    loading->move(QApplication::primaryScreen()->availableGeometry().topLeft());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    loading->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
  };
  hooks.loadMasterWindow = [&] {
    env.project = &app.project;
    env.clock = &app.clock;
    env.prompter = &app.prompter;
    env.editors = &app.Editors();
    env.programDir = session.programFolder;
    env.debugFunctions = session.settings.debugFunctions;
    ProgramVersionNumbers(env.versionMajor, env.versionMinor, env.revision);
    env.showOptions = [&](int page) {
      RunOptionsDialog(session, app.project, page, app.master, [&app] {
        if (app.master) app.master->RefreshEditors();
      });
    };
    env.compileWdg = [&] {
      if (!wizard) {
        WizardEnv w;
        w.project = &app.project;
        w.standard = &app.standard;
        w.prompter = &app.prompter;
        w.clock = &app.clock;
        w.autosave = app.master ? app.master->Autosave() : nullptr;
        w.history = &app.history;
        w.files = &wizardFiles;
        w.programFolder = session.programFolder;
        w.debugMode = session.settings.debugFunctions;
        w.autoCompleteWarned = &autoCompleteWarned;
        w.changeStandard = [&] { return showStandards(kFormChangeStandard); };
        w.compile = [&app, &session](const Project& compiled) {
          CompileProject(compiled, app.standard, session, app.clock, app.prompter, [&app](std::string_view s) {
            if (app.master) app.master->SetStatus(s);
          });
        };
        // A double click on an alert or error opens its item, as Find does.
        w.openItem = [&app](int family, const std::string& id) {
          SearchHit hit;
          hit.Family = family;
          hit.ID = id;
          OpenFoundItem(app.Editors(), hit);
        };
        wizard = new FormWizard(std::move(w), app.master);
      }
      wizard->Open();
      wizard->show();
      wizard->raise();
      wizard->activateWindow();
    };
    env.autoSaveDelay = [&session] { return static_cast<double>(session.config.autoSave); };
    env.maxFiles = [&session] { return static_cast<int>(session.config.maxFiles); };
    env.recentFiles = [&session] { return session.settings.recentFiles; };
    // The recent files are written as they change, so that a crash keeps them.
    env.addRecentFile = [&session](const std::string& p) {
      if (AddRecentFile(session.settings, p)) session.SaveNow();
    };
    env.removeRecentFile = [&session](int i) {
      RemoveRecentFile(session.settings, i);
      session.SaveNow();
    };
    env.standardFileName = [&app] { return app.standard.FileName; };
    env.standardId = [&app] { return app.standard.ID; };
    env.takeLoadWarnings = [&app] { return std::exchange(app.loadWarnings, 0); };
    env.loadProject = [&app](const std::filesystem::path& p) { return app.loadProject ? app.loadProject(p) : -1; };
    env.salvageProject = [&app](const std::filesystem::path& p) { return LoadWewProject(app, p, true); };
    env.saveProject = [&app](const std::filesystem::path& p) { return app.saveProject ? app.saveProject(p) : -1; };
    env.newProject = [&app] {
      NewProject(app.project, app.standard.Data, app.standard.FileName, app.clock);
      app.ProjectReplaced();
    };
    env.markProject = [&app](int kind) {
      MarkChanged(app.project, 0, kind, app.clock, app.master ? app.master->Autosave() : nullptr);
    };
    env.helpDatabasePresent = [&session] {
      std::error_code ec;
      return std::filesystem::exists(session.programFolder / "MWHelp.dtb", ec);
    };
    env.helpText = [&session](const std::string& section, int topic) -> std::optional<std::string> {
      return HelpText(session.programFolder, section, topic);
    };
    env.showStandards = showStandards;
    env.viewSessionHistory = [&app, &session] { ViewSessionHistory(session.programFolder, app.prompter); };
    env.showLoadReport = [&app, &loadReport, &session] {
      if (!loadReport) {
        // Saved by default beside the open project, else in the program folder.
        const std::filesystem::path folder = app.project.FilePath.empty()
                                                 ? session.programFolder
                                                 : PathFromUtf8(app.project.FilePath).parent_path();
        loadReport = new FormLoadReport(app.loadReport, app.prompter, folder, app.master);
        loadReport->setAttribute(Qt::WA_DeleteOnClose);
      }
      loadReport->show();
      loadReport->raise();
      loadReport->activateWindow();
    };
    env.importData = [&app] { ImportSavedData(app); };
    env.recoverData = [&app] { RunRecoverWindow(app); };
    {
      DatabaseToolsContext tools;
      tools.programFolder = session.programFolder;
      tools.standard = [&app]() -> Standard& { return app.standard; };
      tools.project = [&app]() -> Project& { return app.project; };
      tools.prompter = &app.prompter;
      tools.setStatus = [&app](const std::string& s) {
        if (app.master) app.master->SetStatus(s);
      };
      tools.reportLoad = [&app](const std::string& title, const WarningCollector& warnings, const std::string& status) {
        app.RecordLoad(title, warnings);
        if (app.master) app.master->ReportLoad(status);
      };
      tools.renewEditor = [&app](int code) { app.Editors().Reload(code); };
      // An import of stats files is one undo step; a rebuilt standard moved
      // the project outside the history, so no earlier step may rewind it.
      auto recorded = std::make_shared<bool>(false);
      tools.recordStep = [&app, recorded](const std::string& text, const DataSetDelta& change) {
        app.history.Push(std::make_unique<DataSetChangeCommand>(text, 0, 2, change));
        *recorded = true;
      };
      tools.projectChanged = [&app, recorded] {
        MarkChanged(app.project, 0, 2, app.clock, app.master ? app.master->Autosave() : nullptr);
        if (!std::exchange(*recorded, false)) app.ProjectReplaced();
        if (app.master) app.master->RefreshEditors();
      };
      InstallDatabaseTools(env, std::move(tools));
    }
    env.history = &app.history;
    env.findItems = [&app](const std::string& query) { return app.search.Find(query); };
    env.openItem = [&app](const SearchHit& hit) { OpenFoundItem(app.Editors(), hit); };
    env.confirmClose = [&running] { return running ? running->Close() : true; };
    app.master = new FormMaster(env);
    app.master->setAttribute(Qt::WA_DeleteOnClose, false);
    app.history.SetAutosave(app.master->Autosave());
    app.prompter.SetParent(app.master);
  };
  hooks.loadProject = [&app](const std::filesystem::path& path) {
    if (!app.loadProject || app.loadProject(path) < 0) return;
    if (AddRecentFile(app.session().settings, Utf8Path(path))) app.session().SaveNow();
    if (!app.master) return;
    // The master window was made before the load: it names the file at once.
    app.master->ShowRecentFiles();
    app.master->ProjectFileChanged();
  };
  hooks.startMasterWindow = [&app] {
    app.master->StartTimers();
    app.master->ShowRecentFiles();
    app.master->show();
    // The search index is built outside the load, a moment after the window
    // has painted, so a large project does not hold back the first screen;
    // Find and the Used-by panel build it themselves if asked sooner.
    QTimer::singleShot(300, app.master, [&app] { app.search.Build(); });
    // A damaged standard or project met at start-up is not kept quiet.
    if (app.loadWarnings > 0) app.master->ReportLoad("Ready");
  };
  hooks.unloadStartupWindows = [&loading] { loading.reset(); };
  hooks.placeEditorBelowMaster = [&app](EditorWindow* editor) {
    QWidget* w = app.Editors().Window(app.Editors().CodeOf(editor));
    if (!w || !app.master) return;
    w->setVisible(true);
    w->move(w->x(), app.master->frameGeometry().bottom() + 1);
    w->raise();
    w->activateWindow();
  };
  hooks.hasUnsavedChanges = [&app] { return app.project.Stamps.Minor[0] != app.project.Stamps.ResetTime; };
  hooks.saveProject = [&app] { return app.master && app.master->SaveCommand(); };
  hooks.unloadWizard = [&app] {
    if (app.unloadWizard) app.unloadWizard();
  };

  InstallEditors(app);
  Startup startup(session, log, app.prompter, app.clock, hooks);
  running = &startup;
  if (startup.Run(commandLine) == StartResult::Exit || !app.master) {
    SetLogSink(nullptr);
    delete app.master.data();
    return 0;
  }
  // Start-up benchmarks: the program prints the monotonic clock once its
  // event loop has run, and ends without the shutdown questions (exit, not
  // quit: a quit closes the windows, and the master window asks first).
  if (qEnvironmentVariableIsSet("QLMW_QUIT_WHEN_READY")) {
    QTimer::singleShot(0, &qapp, [] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("ready_ns=%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  // Shutdown unloads every editor, so the program ends with the master window.
  int rc = qapp.exec();
  running = nullptr;
  // The windows unloaded during shutdown are deleted from the event loop,
  // which may have ended before it came to them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetLogSink(nullptr);
  delete app.master.data();
  return rc;
}

}  // namespace qlmw
