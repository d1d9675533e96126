#pragma once
// A program folder for whole-program benchmarks: the shipped data without
// the splash scripts (so start-up shows none), a synthetic standard of n
// items per family made the default standard, a user.cfg that keeps the
// one-time warning away, and a project that lists every item of the
// standard with a changed name (research topics up to 3,000).

#include <algorithm>
#include <filesystem>
#include <string>

#include "SyntheticStandard.h"
#include "base/AtomicFile.h"
#include "base/Interfaces.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"

namespace qlmw::bench {

struct SyntheticFolder {
  std::filesystem::path Folder;
  std::filesystem::path ProjectFile;  // Synthetic.wew in Folder
  std::uintmax_t StandardBytes = 0;   // the description file and databases
  std::uintmax_t ProjectBytes = 0;
  std::string Error;  // why ProjectFile is empty
};

namespace synthetic_folder_detail {

struct AnswerDefault : Prompter {
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer d) override { return d; }
};

}  // namespace synthetic_folder_detail

// Fills folder (created when missing) from dataFolder, the shipped data.
// Empty ProjectFile when the standard did not load or the project was not saved.
inline SyntheticFolder MakeSyntheticFolder(const std::filesystem::path& folder, const std::filesystem::path& dataFolder,
                                           int n) {
  namespace fs = std::filesystem;
  SyntheticFolder out;
  out.Folder = folder;
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(dataFolder)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  const SyntheticStandard standardFiles = WriteSyntheticStandard(folder, n);
  out.StandardBytes = standardFiles.TotalBytes;
  WriteFileAtomic(folder / "user.dtb", "QLMW 2.0\r\nload " + standardFiles.DescriptionFile + "\r\n");
  WriteFileAtomic(folder / "user.cfg", "[QLMW 2.0]\r\n[Options]\r\nKeepLog=1\r\n");

  Standard standard;
  if (LoadStandard(folder, standardFiles.DescriptionFile, false, standard, &out.Error) < 0) {
    out.Error = "the standard did not load: " + out.Error;
    return out;
  }
  Project project;
  project.StandardName = standardFiles.DescriptionFile;
  project.Data = standard.Data;
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = project.Data.Table(f);
    // A topic's priority (ten times its slot) is a 16-bit field of the
    // project file: topics past slot 3,276 cannot be saved.
    const int last = f == static_cast<int>(Family::Research) ? std::min(t.SlotCount(), 3000) : t.SlotCount();
    for (int slot = 1; slot <= last; ++slot) {
      ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
      if (item.ID.empty()) continue;
      t.IndexList.push_back(static_cast<std::int16_t>(slot));
      item.ListPos = static_cast<std::int16_t>(t.ListCount());
      if (!item.Name.empty()) item.Name += " (mod)";
    }
  }
  synthetic_folder_detail::AnswerDefault prompter;
  const fs::path file = folder / "Synthetic.wew";
  if (SaveProject(project, file, prompter, &out.Error) != 1) {
    out.Error = "the project was not saved: " + out.Error;
    return out;
  }
  out.ProjectFile = file;
  out.ProjectBytes = fs::file_size(file);
  return out;
}

}  // namespace qlmw::bench
