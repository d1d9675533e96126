#pragma once
// Edit > Find: one query box over every family's items, default and listed
// alike, a result table (family, ID, name, matched field, listed) and the
// query's error under the box.  A double click (or Enter) on a result opens
// the item in its editor.  The window only shows what its find hook answers.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "search/SearchIndex.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qlmw {

class FindWindow : public QDialog {
  Q_OBJECT
 public:
  // Rows shown at most; a note tells how many more matched.
  static constexpr int kMaxRows = 1000;

  FindWindow(std::function<SearchResult(const std::string& query)> find,
             std::function<void(const SearchHit& hit)> open, QWidget* parent = nullptr);

  QLineEdit* queryBox() const { return query_; }
  QTreeWidget* results() const { return results_; }
  QLabel* message() const { return message_; }

  // Runs the query in the box (done as the user types).
  void Run();
  // Opens the result of a row (0-based).
  void OpenRow(int row);
  // The hit of a row; nullptr when outside.
  const SearchHit* HitAt(int row) const;

 private:
  std::function<SearchResult(const std::string&)> find_;
  std::function<void(const SearchHit&)> open_;
  QLineEdit* query_ = nullptr;
  QLabel* message_ = nullptr;
  QTreeWidget* results_ = nullptr;
  std::vector<SearchHit> hits_;
};

}  // namespace qlmw
