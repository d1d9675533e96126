#pragma once
// The open project's item search for the windows: one index over the
// project's data set, built once after the master window is ready (not
// inside a load) and kept current from the project's change notifications.
// A change of the whole project (a load, an import, a new standard) only
// marks the index stale; the next question rebuilds it.

#include <memory>
#include <string>
#include <vector>

#include "editors/ProjectChange.h"
#include "model/DataSet.h"
#include "search/SearchIndex.h"

namespace qlmw {

class EditorHost;

class ProjectSearch {
 public:
  ProjectSearch(const DataSet& data, ProjectEvents& events);
  ~ProjectSearch();
  ProjectSearch(const ProjectSearch&) = delete;
  ProjectSearch& operator=(const ProjectSearch&) = delete;

  // Builds the index now when it is stale.
  void Build();
  bool Stale() const { return stale_; }

  SearchResult Find(const std::string& query);
  std::vector<SearchHit> UsedBy(int family, const std::string& id);

 private:
  void OnChange(const ProjectChange& change);

  const DataSet& data_;
  SearchIndex index_;
  bool stale_ = true;
  ProjectEvents::Connection changes_;
};

// Opens the editor of a found item and shows the item there, on the page
// of its field when the hit names one.  False when no editor shows it.
bool OpenFoundItem(EditorHost& editors, const SearchHit& hit);

}  // namespace qlmw
