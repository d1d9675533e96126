/*
 * Keeps a SearchIndex over the data set in step with the project's changes: partial changes go
 * straight into the index, a whole-project change only sets stale_, and each question calls Build
 * first, which attaches the index on first use and rebuilds it after that.
 */
#include "ui/shell/ProjectSearch.h"

#include <QWidget>

#include "shell/EditorOfFamily.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/master/EditorHost.h"

namespace qlmw {

ProjectSearch::ProjectSearch(const DataSet& data, ProjectEvents& events) : data_(data) {
  changes_ = events.Connect([this](const ProjectChange& change) { OnChange(change); });
}

ProjectSearch::~ProjectSearch() { changes_.Disconnect(); }

void ProjectSearch::Build() {
  if (!stale_) return;
  if (index_.Attached()) index_.Rebuild();
  else index_.Attach(data_);
  stale_ = false;
}

void ProjectSearch::OnChange(const ProjectChange& change) {
  // While stale, changes are dropped, since the next Build reads the whole data set anyway.
  if (stale_) return;
  if (change.Scope == ChangeScope::Whole) stale_ = true;
  else index_.Apply(change);
}

SearchResult ProjectSearch::Find(const std::string& query) {
  Build();
  return index_.Find(query);
}

std::vector<SearchHit> ProjectSearch::UsedBy(int family, const std::string& id) {
  Build();
  return index_.UsedBy(family, id);
}

bool OpenFoundItem(EditorHost& editors, const SearchHit& hit) {
  const int code = EditorOfFamily(hit.Family);
  // Code 0 means no editor shows that family.
  if (code == 0 || !editors.IsAvailable(code)) return false;
  auto* editor = dynamic_cast<EditorWindowBase*>(editors.Open(code));
  if (!editor) return false;
  editor->raise();
  editor->activateWindow();
  return editor->GoToItem(hit.Family, hit.ID, hit.FieldSet ? &hit.Ref : nullptr);
}

}  // namespace qlmw
