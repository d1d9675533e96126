/*
 * Decides from the first ten bytes of an existing file whether replacing it needs the user's
 * consent, and separately detects targets nobody may write. WriteTextExport calls RefuseReadOnly
 * first and then ConfirmOverwrite.
 */
#include "projectfiles/OverwriteQuestion.h"

#include <string>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"

#include "projectfiles/ProjectFormat.h"

namespace qlmw {

namespace {

// True for the version text of a project file of this family ("QLMW 2.#.#").
bool IsProjectVersionText(std::string_view t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Requires exactly ten characters with single-digit fields, such as "QLMW 2.5.0". A header like
  // "QLMW 2.10.0", or one that does not start with 2, fails the check, and the file is then
  // treated as no project file.
  return t.size() == 10 && t.substr(0, 5) == "QLMW " && t[5] == '2' && t[6] == '.' && digit(t[7]) && t[8] == '.' &&
         digit(t[9]);
}

}  // namespace

std::string OverwriteQuestion(const std::filesystem::path& target) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return {};
  std::string head;
  if (!ReadFileHead(target, 10, head) || !IsProjectVersionText(head)) {
    return DisplayPath(target) + " is not a QLMW project file.  Are you sure you want to replace it?";
  }
  const std::string mine = ToLowerAscii(kWewVersionText);
  const std::string theirs = ToLowerAscii(head);
  // This is a case-insensitive string comparison. With single-digit fields it orders versions
  // numerically: "qlmw 2.4.9" sorts before "qlmw 2.5.0".
  if (theirs < mine) {
    return DisplayPath(target) + " was saved in an older version of QLMW.  " +
           "Are you sure you want to overwrite the older file?  (Older versions of QLMW will no longer be able to "
           "read it)";
  }
  if (theirs > mine) return DisplayPath(target) + " was saved in a newer version of QLMW. Replace it?";
  return {};
}

bool ConfirmOverwrite(const std::filesystem::path& target, Prompter& prompter) {
  const std::string question = OverwriteQuestion(target);
  if (question.empty()) return true;
  const PromptAnswer a =
      prompter.Ask(question, "QLMW Confirmation", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No);
  return a == PromptAnswer::Yes;
}

bool RefuseReadOnly(const std::filesystem::path& target, Prompter& prompter) {
  std::error_code ec;
  const auto st = std::filesystem::status(target, ec);
  // A status error or a missing file does not count as read-only, so the caller goes on, and a
  // later write failure is reported on its own.
  if (ec || !std::filesystem::exists(st)) return false;
  using std::filesystem::perms;
  if ((st.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none) return false;
  prompter.Ask("Cannot save to this file: it is marked as read-only.", DisplayPath(target), PromptButtons::Ok,
               PromptIcon::Warning, PromptAnswer::Ok);
  return true;
}

}  // namespace qlmw
