#pragma once
// The source-file prompt of the database rebuild: finds each stats file a
// reader wants in the folder of the last file chosen, and otherwise asks for
// it until a file of that name (any letter case) is chosen or the user
// cancels.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Interfaces.h"

namespace qlmw {

class ResourcePrompt {
 public:
  // An open-file dialog: title, initial folder, filter; nullopt when cancelled.
  using Dialog = std::function<std::optional<std::filesystem::path>(
      const std::string& title, const std::filesystem::path& folder, const std::string& filter)>;

  ResourcePrompt(Prompter& prompter, Dialog dialog, std::filesystem::path folder)
      : prompter_(prompter), dialog_(std::move(dialog)), folder_(std::move(folder)) {}

  // The path of the wanted file; nullopt for an empty name or a cancel.
  // Without alwaysAsk a file of that name in the current folder is taken
  // without asking.  Each choice makes its folder the current one.
  std::optional<std::filesystem::path> Get(bool alwaysAsk, std::string_view name);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  Prompter& prompter_;
  Dialog dialog_;
  std::filesystem::path folder_;
};

}  // namespace qlmw
