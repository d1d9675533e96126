#include "projectfiles/ProjectSaver.h"

#include <system_error>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/NativeFile.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "projectfiles/OverwriteQuestion.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {
namespace {

std::string SaveErrorText(int number, const std::string& operation) {
  return "Internal Error #" + std::to_string(number) + " in " + operation +
         "\n\n -- Unable to save this WEW to disk. Sorry!";
}

// Saving over the file the project was loaded from loses what that file
// holds unread (damaged sections, sections after damage): asks first.
bool ConfirmLosingUnread(const Project& project, const std::filesystem::path& target, Prompter& prompter) {
  if (project.UnreadParts.empty() || project.FilePath.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::equivalent(target, PathFromUtf8(project.FilePath), ec) || ec) return true;
  constexpr std::size_t kShown = 8;
  std::string list;
  for (std::size_t i = 0; i < project.UnreadParts.size() && i < kShown; ++i) list += "\n- " + project.UnreadParts[i];
  if (project.UnreadParts.size() > kShown) {
    list += "\n- and " + std::to_string(project.UnreadParts.size() - kShown) + " more";
  }
  const PromptAnswer a = prompter.Ask(
      DisplayFileName(target) + " holds data that could not be read when it was loaded:" + list +
          "\n\nSaving over it loses that data for good.  Save anyway?",
      "QLMW Confirmation", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No);
  return a == PromptAnswer::Yes;
}

}  // namespace

std::filesystem::path WewTargetPath(const std::filesystem::path& target) {
  std::string name = target.filename().string();
  if (ToLowerAscii(name).ends_with(".wew")) return target;
  std::filesystem::path out = target;
  out += ".wew";
  return out;
}

int SaveProject(Project& project, const std::filesystem::path& requested, Prompter& prompter,
                std::string* error, const SaveOptions& options) {
  if (requested.empty()) return kSaveEmptyPath;
  const std::filesystem::path target = WewTargetPath(requested);
  LogLine("modFiles.SaveBinary({\\cf3 " + LogPath(target) + "})[");
  if (RefuseReadOnly(target, prompter)) {
    LogLine("]{\\cf12 Read-only target}");
    if (error) *error = "read-only target";
    return kSaveReadOnly;
  }

  // Retries a failed step when the user asks for it (debug mode only).
  auto failed = [&](const std::string& text, const std::string& title) {
    PromptAnswer a = prompter.Ask(text, title, options.debugMode ? PromptButtons::RetryCancel : PromptButtons::Ok,
                                  PromptIcon::Warning, options.debugMode ? PromptAnswer::Retry : PromptAnswer::Ok);
    return options.debugMode && a == PromptAnswer::Retry;
  };

  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  while (true) {
    w = WewWriter{};
    versions = {};
    if (WriteProjectImage(project, w, versions, options.creatorVersion)) break;
    if (failed(SaveErrorText(w.ErrorNumber(), w.ErrorOperation()), w.ErrorDescription())) continue;
    LogLine("]{\\cf12 Error #" + std::to_string(w.ErrorNumber()) + " in " + LogValue(w.ErrorOperation()) + "}");
    if (error) *error = w.ErrorDescription() + " in " + w.ErrorOperation();
    return -w.ErrorNumber();
  }
  for (const std::string& cut : w.CutTexts()) {
    LogLine("{\\cf12 Warning}:  text cut to 63 characters: {\\cf2 " + LogValue(cut) + "}");
  }

  // A link is followed: the file it points to is replaced, the link stays.
  std::error_code ec;
  std::filesystem::path real = target;
  if (std::filesystem::is_symlink(target, ec)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) real = resolved;
  }
  // The replacement keeps the permission bits of the file it replaces.
  const unsigned mode = RegularFilePermissions(real).value_or(NewFilePermissions());

  const std::string bytes = options.onlySections ? KeepSections(w.Data(), *options.onlySections) : std::string();
  // The temporary file goes beside the file it replaces; a killed save's
  // leftover is removed by the next save of the same file.
  AtomicWriter temp(real);
  std::string why;
  while (true) {
    why.clear();
    if (temp.Open(&why) && temp.Write(options.onlySections ? bytes : w.Data(), &why) && temp.Sync(mode, &why)) break;
    const std::string reason = temp.LastError().message();
    temp.Abandon();
    // The body names the file and the cause too: a title alone is easily
    // missed ("No space left on device", "Permission denied").
    if (!failed(SaveErrorText(kErrFileAccess, "SaveBinary") + "\n\n" + why, reason)) {
      LogLine("]{\\cf12 Cannot write temporary file: " + LogValue(reason) + "}");
      if (error) *error = reason;
      return -kErrFileAccess;
    }
  }

  if (!ConfirmLosingUnread(project, real, prompter)) {
    temp.Abandon();
    LogLine("]User declined to lose what the file holds unread");
    if (error) *error = "the file holds data that was not loaded; not saved over";
    return kSaveDeclined;
  }

  if (!ConfirmOverwrite(real, prompter)) {
    temp.Abandon();
    LogLine("]User declined to overwrite");
    return kSaveDeclined;
  }

  if (!temp.Commit(&why)) {
    // The target is untouched and the project still open, so the temporary
    // file is not needed: nothing is left behind.
    const std::string desc = temp.LastError().message();
    temp.Abandon();
    prompter.Ask("Could not save " + DisplayFileName(target) +
                     " back to disk.  Please make sure the existing file is not in use or set as read-only. (Error #" +
                     std::to_string(kErrFileAccess) + " -- " + desc + ")",
                 "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    LogLine("]{\\cf12 Could not replace the target: " + LogValue(desc) + "}");
    if (error) *error = desc;
    return -kErrFileAccess;
  }

  project.FilePath = Utf8Path(target);
  project.NameCoding = 5;
  project.FormatVersion = kWewFormatVersion;
  project.SectionVersions = versions;
  // What the loaded file held unread is gone from this file, or was never
  // in it: no later save needs to ask again.
  project.UnreadParts.clear();
  LogLine("]Saved");
  return 1;
}

}  // namespace qlmw
