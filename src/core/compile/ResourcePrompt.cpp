/*
 * Get returns a path for a named source file. It first looks in the current folder, then loops on
 * a notice and an open-file dialog. Each chosen file's folder becomes folder_, so later calls look
 * there first.
 */
#include "compile/ResourcePrompt.h"

#include "base/NativePath.h"
#include "compile/DatabaseRebuild.h"

namespace qlmw {

std::optional<std::filesystem::path> ResourcePrompt::Get(bool alwaysAsk, std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (!alwaysAsk) {
    if (auto found = FindResourceFile(folder_, name)) return found;
  }
  const std::string wanted(name);
  for (;;) {
    prompter_.Ask("Please locate the \"" + wanted + "\" source file.", "Rebuild Database", PromptButtons::Ok,
                  PromptIcon::Information, PromptAnswer::Ok);
    const auto chosen = dialog_("Import " + wanted + " data", folder_, "Quarsel " + wanted + " Data (" + wanted + ")");
    // An empty path from the dialog counts as a cancel.
    if (!chosen || chosen->empty()) return std::nullopt;
    if (chosen->has_parent_path()) folder_ = chosen->parent_path();
    // A file of another name is not accepted; the loop asks again, now starting in that file's
    // folder.
    if (MatchesResourceName(Utf8Path(chosen->filename()), name)) return chosen;
  }
}

}  // namespace qlmw
