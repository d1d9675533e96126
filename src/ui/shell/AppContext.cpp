/*
 * Finds, opens, closes and reloads editors by code through the session's window register, and lets
 * the one application context register editor windows, own those it creates or adopts, and clear
 * their register entries when it ends. A QtEditorWindow entry gives its own widget; any other
 * entry's widget comes from the source set beside it. The context publishes itself through a
 * file-local pointer that App() dereferences, so App() needs a live context.
 */
#include "ui/shell/AppContext.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/Log.h"
#include "base/WarningCollector.h"
#include "base/LogValue.h"
#include "shell/ActivityLog.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

AppContext* g_app = nullptr;

}  // namespace

QtEditorWindow* AppEditorHost::Adapter(int code) const {
  return dynamic_cast<QtEditorWindow*>(session_.windows.Window(code));
}

int AppEditorHost::CodeOf(const EditorWindow* entry) const {
  for (int code = 1; code <= kEditorFileWatcher; ++code) {
    // The null check keeps a null entry from matching the first code with no registered window.
    if (entry && session_.windows.Window(code) == entry) return code;
  }
  return 0;
}

bool AppEditorHost::IsAvailable(int code) const { return session_.windows.Window(code) != nullptr; }

QWidget* AppEditorHost::Window(int code) const {
  // An adapter wins over a widget source; an unset or empty source gives nullptr.
  if (QtEditorWindow* a = Adapter(code)) return a->Widget();
  auto it = widgets_.find(code);
  return it != widgets_.end() && it->second ? it->second() : nullptr;
}

QWidget* AppEditorHost::Open(int code) {
  EditorWindow* entry = session_.windows.Window(code);
  if (!entry) return nullptr;
  // Returns the widget looked up after opening, so the loaded window is returned.
  qlmw::OpenEditor(session_.windows, entry, code, session_.settings.lastWindow);
  return Window(code);
}

void AppEditorHost::Close(int code) {
  if (EditorWindow* entry = session_.windows.Window(code)) entry->Unload();
}

void AppEditorHost::Reload(int code) {
  // Entries without an adapter get their widget's "Reload" method invoked by name.
  if (QtEditorWindow* a = Adapter(code)) a->Reload();
  else InvokeEditorMethod(Window(code), "Reload");
}

AppContext::AppContext() : host_(CurrentSession()) { g_app = this; }

AppContext::~AppContext() {
  // Runs before the owning maps are destroyed, so the register never points at a deleted window.
  for (auto& [code, window] : editors_) session().windows.Register(code, nullptr);
  for (auto& [code, window] : adopted_) session().windows.Register(code, nullptr);
  // Clears the global only if no later context replaced it.
  if (g_app == this) g_app = nullptr;
}

void AppContext::RegisterEditor(int code, QtEditorWindow::Factory factory) {
  auto window = std::make_unique<QtEditorWindow>(code, std::move(factory), session());
  session().windows.Register(code, window.get());
  editors_[code] = std::move(window);
}

void AppContext::RegisterEditor(int code, EditorWindow* entry, std::function<QWidget*()> widget) {
  session().windows.Register(code, entry);
  host_.SetWidgetSource(code, std::move(widget));
}

void AppContext::AdoptEditor(int code, std::unique_ptr<EditorWindow> entry, std::function<QWidget*()> widget) {
  RegisterEditor(code, entry.get(), std::move(widget));
  adopted_[code] = std::move(entry);
}

void AppContext::ProjectReplaced() {
  history.Clear();
  events.Emit(ProjectChange{});
}

void AppContext::RecordLoad(std::string title, const WarningCollector& warnings) {
  loadWarnings = warnings.Count();
  loadReport.Add(std::move(title), warnings);
}

AppContext& App() { return *g_app; }

void ViewSessionHistory(const std::filesystem::path& programFolder, Prompter& prompter) {
  // Flushed so the opened file already holds this line; the bracket is closed after the attempt.
  LogLine("formMaster.ShowLog[");
  FlushLog();
  QUrl url = QUrl::fromLocalFile(ui::FromPath(ActivityLog::PathIn(programFolder)));
  if (!QDesktopServices::openUrl(url)) {
    // No program took the document: report it as the "no association" error.
    const std::string description = "No program is associated with RTF documents";
    const std::string number = "31";
    prompter.Ask("Could not access QLMW's Activity Log.", description + " (error " + number + ")",
                 PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    LogLine("{\\cf12 Unable to comply:" + LogValue(description + " (error " + number + ")") + "}");
  }
  LogLine("]");
}

}  // namespace qlmw
