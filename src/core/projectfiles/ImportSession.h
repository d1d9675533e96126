#pragma once
// The state behind the import window: the other file's project and
// standard (never shown in the editors), the rows it offers and the rows
// chosen for import, in the order they were chosen.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "databases/Standard.h"
#include "model/Project.h"
#include "projectfiles/ProjectImport.h"
#include "projectfiles/ProjectLoader.h"

namespace qlmw {

class ImportSession {
 public:
  // Loads `path` with LoadAnyFile (its messages go through env.prompter).
  // On success the rows are those of the new file and nothing is chosen;
  // on failure the session keeps what it had.  Returns the loader's result.
  int Load(const std::filesystem::path& path, LoadEnvironment& env);

  bool Loaded() const { return loaded_; }
  // The file held customised data: the "Components" page can be shown.
  bool HasCustomisedData() const { return loaded_ && incoming_.LoadFlags != 0; }
  const Project& Incoming() const { return incoming_; }

  const std::vector<ImportRow>& Rows() const { return rows_; }
  // Shows only the rows of one family (an editor's import); 0, or a family
  // the import does not offer, shows every row.  Rows already chosen stay.
  void SetFamily(int family);
  int FamilyShown() const { return family_; }

  // Rows not chosen, in row order (the left list), of the family shown.
  std::vector<std::size_t> Offered() const;
  // Rows chosen, in the order they were chosen (the right list).
  const std::vector<std::size_t>& Chosen() const { return chosen_; }

  // Moves one row to the chosen list or back; out-of-range rows and rows
  // already on that side are ignored.
  void Choose(std::size_t row);
  void Skip(std::size_t row);
  // Moves every offered (or chosen) row of the family of `row`; with no row,
  // every offered (or chosen) row.
  void ChooseFamilyOf(std::optional<std::size_t> row);
  void SkipFamilyOf(std::optional<std::size_t> row);

  bool CanImport() const { return !chosen_.empty(); }

  // Imports the chosen rows into `project` through the same-ID questions.
  ImportOutcome Import(Project& project, Prompter& prompter, Clock& clock, AutosaveArm* autosave = nullptr) const;

 private:
  bool IsChosen(std::size_t row) const;

  bool loaded_ = false;
  int family_ = 0;
  Project incoming_;
  Standard standard_;
  std::vector<ImportRow> rows_;
  std::vector<std::size_t> chosen_;
};

}  // namespace qlmw
