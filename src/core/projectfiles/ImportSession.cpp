/*
 * Holds another file's loaded project, the rows it offers and the indices of the chosen rows. Row
 * numbers are indices into rows_, and chosen_ keeps them in the order they were chosen. Load
 * replaces all of this only when loading succeeds. Offered, Choose, Skip and the family variants
 * then move indices between the two lists, and Import passes the chosen rows, in chosen order, to
 * ImportItems.
 */
#include "projectfiles/ImportSession.h"

#include <algorithm>

namespace qlmw {

int ImportSession::Load(const std::filesystem::path& path, LoadEnvironment& env) {
  Project project;
  Standard standard;
  const int rc = LoadAnyFile(path, project, standard, env);
  // A failed load returns before any member changes, so the earlier file stays in place.
  if (rc < 0) return rc;
  incoming_ = std::move(project);
  standard_ = std::move(standard);
  rows_ = ImportRows(incoming_.Data);
  chosen_.clear();
  loaded_ = true;
  return rc;
}

bool ImportSession::IsChosen(std::size_t row) const {
  return std::find(chosen_.begin(), chosen_.end(), row) != chosen_.end();
}

void ImportSession::SetFamily(int family) {
  const std::span<const int> families = ImportFamilies();
  // A family that ImportFamilies does not list falls back to 0, which shows every row.
  family_ = std::find(families.begin(), families.end(), family) != families.end() ? family : 0;
}

std::vector<std::size_t> ImportSession::Offered() const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!IsChosen(i) && (family_ == 0 || rows_[i].family == family_)) out.push_back(i);
  }
  return out;
}

void ImportSession::Choose(std::size_t row) {
  if (row < rows_.size() && !IsChosen(row)) chosen_.push_back(row);
}

void ImportSession::Skip(std::size_t row) { std::erase(chosen_, row); }

void ImportSession::ChooseFamilyOf(std::optional<std::size_t> row) {
  // A row out of range does nothing.
  if (row && *row >= rows_.size()) return;
  // Offered already leaves out chosen rows and applies the family shown, so nothing is added
  // twice.
  for (std::size_t i : Offered()) {
    if (!row || rows_[i].family == rows_[*row].family) chosen_.push_back(i);
  }
}

void ImportSession::SkipFamilyOf(std::optional<std::size_t> row) {
  if (row && *row >= rows_.size()) return;
  std::erase_if(chosen_, [&](std::size_t i) { return !row || rows_[i].family == rows_[*row].family; });
}

ImportOutcome ImportSession::Import(Project& project, Prompter& prompter, Clock& clock, AutosaveArm* autosave) const {
  std::vector<ImportRow> rows;
  rows.reserve(chosen_.size());
  // Rows are copied in chosen order, which is the order ImportItems receives them.
  for (std::size_t i : chosen_) rows.push_back(rows_[i]);
  return ImportItems(project, incoming_.Data, rows, prompter, clock, autosave);
}

}  // namespace qlmw
