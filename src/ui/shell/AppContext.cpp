#include "ui/shell/AppContext.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/Log.h"
#include "shell/ActivityLog.h"

namespace qlmw {
namespace {

AppContext* g_app = nullptr;

}  // namespace

QtEditorWindow* AppEditorHost::Adapter(int code) const {
  return dynamic_cast<QtEditorWindow*>(session_.windows.Window(code));
}

bool AppEditorHost::IsAvailable(int code) const { return Adapter(code) != nullptr; }

QWidget* AppEditorHost::Window(int code) const {
  QtEditorWindow* a = Adapter(code);
  return a ? a->Widget() : nullptr;
}

QWidget* AppEditorHost::Open(int code) {
  QtEditorWindow* a = Adapter(code);
  if (!a) return nullptr;
  qlmw::OpenEditor(session_.windows, a, code, session_.settings.lastWindow);
  return a->Widget();
}

void AppEditorHost::Close(int code) {
  if (QtEditorWindow* a = Adapter(code)) a->Unload();
}

void AppEditorHost::Reload(int code) {
  if (QtEditorWindow* a = Adapter(code)) a->Reload();
}

AppContext::AppContext() : host_(CurrentSession()) { g_app = this; }

AppContext::~AppContext() {
  for (auto& [code, window] : editors_) session().windows.Register(code, nullptr);
  if (g_app == this) g_app = nullptr;
}

void AppContext::RegisterEditor(int code, QtEditorWindow::Factory factory) {
  auto window = std::make_unique<QtEditorWindow>(code, std::move(factory), session());
  session().windows.Register(code, window.get());
  editors_[code] = std::move(window);
}

AppContext& App() { return *g_app; }

void ViewSessionHistory(const std::filesystem::path& programFolder, Prompter& prompter) {
  LogLine("formMaster.ShowLog[");
  FlushLog();
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(ActivityLog::PathIn(programFolder).string()));
  if (!QDesktopServices::openUrl(url)) {
    // No program took the document: report it as the "no association" error.
    const std::string description = "No program is associated with RTF documents";
    const std::string number = "31";
    prompter.Ask("Could not access QLMW's Activity Log.", description + " (error " + number + ")",
                 PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    LogLine("{\\cf12 Unable to comply:" + description + " (error " + number + ")}");
  }
  LogLine("]");
}

}  // namespace qlmw
