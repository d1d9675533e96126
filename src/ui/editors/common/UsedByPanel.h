#pragma once
// "Used by": every item of any family that names the item an editor shows
// (templates using a chassis, topics granting a weapon, structures carrying
// a weapon or a function), with the field that names it.  A double click
// (or Enter) goes to that item.  The panel only shows what it is given.

#include <QWidget>
#include <functional>
#include <vector>

#include "search/SearchIndex.h"

class QLabel;
class QTreeWidget;

namespace qlmw {

class UsedByPanel : public QWidget {
  Q_OBJECT
 public:
  explicit UsedByPanel(std::function<void(const SearchHit& hit)> open, QWidget* parent = nullptr);

  // Shows the items naming `what` (its ID as the caption shows it); an
  // empty `what` shows nothing.
  void Fill(const QString& what, std::vector<SearchHit> hits);
  QTreeWidget* list() const { return list_; }
  QLabel* caption() const { return caption_; }
  const SearchHit* HitAt(int row) const;
  void OpenRow(int row);

 private:
  std::function<void(const SearchHit&)> open_;
  QLabel* caption_ = nullptr;
  QTreeWidget* list_ = nullptr;
  std::vector<SearchHit> hits_;
};

}  // namespace qlmw
