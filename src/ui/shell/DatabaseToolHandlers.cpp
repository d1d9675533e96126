#include "ui/shell/DatabaseToolHandlers.h"

#include <QApplication>
#include <QFileDialog>
#include <memory>

#include "databases/DatabaseToolCommands.h"
#include "ui/master/MasterEnv.h"

namespace qlmw {
namespace {

std::optional<std::filesystem::path> QtChooseFile(const std::string& title, const std::filesystem::path& folder,
                                                  const std::string& filter) {
  const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                    QString::fromStdString(folder.string()),
                                                    QString::fromStdString(filter));
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

}  // namespace

void InstallDatabaseTools(MasterEnv& env, DatabaseToolsContext context) {
  if (!context.chooseFile) context.chooseFile = QtChooseFile;
  auto ctx = std::make_shared<DatabaseToolsContext>(std::move(context));
  auto show = [ctx](const std::string& status) {
    if (!status.empty() && ctx->setStatus) ctx->setStatus(status);
  };
  env.saveDatabase = [ctx, show](int index) {
    const Standard& s = ctx->standard();
    show(RunSaveDatabase(ctx->programFolder, index, s, s.Data));
  };
  env.compactDatabase = [ctx, show] {
    const auto file = ctx->chooseFile("Compact database", ctx->programFolder, "QLMW Databases (*.dtb)");
    if (!file || file->empty()) return;
    show(RunCompactDatabase(ctx->programFolder, *file));
  };
  env.compareData = [ctx, show] {
    const auto first = ctx->chooseFile("Compare Data", ctx->programFolder,
                                       "Compiled TXT data to compare (*.txt);;QLMW Internal Database to compare (*.dtb)");
    if (!first) return;
    const bool text = first->extension() == ".txt" || first->extension() == ".TXT";
    const std::string name = first->filename().string();
    const auto second = ctx->chooseFile("Compare with", first->parent_path(),
                                        text ? name + " to compare with (" + name + ")"
                                             : std::string("QLMW Database to compare with (*.dtb)"));
    if (!second) return;
    const Standard& s = ctx->standard();
    show(RunCompareData(ctx->programFolder, *first, *second, &s.Data));
  };
}

}  // namespace qlmw
