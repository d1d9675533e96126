#include "projectfiles/OverwriteQuestion.h"

#include <fstream>
#include <string>

#include "base/NativePath.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {

bool ConfirmOverwrite(const std::filesystem::path& target, Prompter& prompter) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return true;
  std::ifstream in(target, std::ios::binary);
  char head[10] = {};
  in.read(head, sizeof head);
  if (std::string_view(head, static_cast<std::size_t>(in.gcount())) == kWewVersionText) return true;
  const PromptAnswer a = prompter.Ask(
      DisplayPath(target) + " was saved in an older version of QLMW.  " +
          "Are you sure you want to overwrite the older file?  (Older versions of QLMW will no longer be able to "
          "read it)",
      "QLMW Confirmation", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No);
  return a == PromptAnswer::Yes;
}

bool RefuseReadOnly(const std::filesystem::path& target, Prompter& prompter) {
  std::error_code ec;
  const auto st = std::filesystem::status(target, ec);
  if (ec || !std::filesystem::exists(st)) return false;
  using std::filesystem::perms;
  if ((st.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none) return false;
  prompter.Ask("Cannot save to this file: it is marked as read-only.", DisplayPath(target), PromptButtons::Ok,
               PromptIcon::Warning, PromptAnswer::Ok);
  return true;
}

}  // namespace qlmw
