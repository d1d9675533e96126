#pragma once
// "Other references to this ...": the items of the project's data set that
// use the shown item, with a name editor for a listed referring item and an
// "Add" button for one the project does not list yet.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "editors/EditorModel.h"

namespace qlmw {

class LoadingFlag;

class ReferencesPanel : public QWidget {
  Q_OBJECT
 public:
  ReferencesPanel(const QString& caption, QWidget* parent = nullptr);

  // Where edits go; must be set before Fill.
  void SetModel(EditorModel* model, LoadingFlag* loading);
  // Refills the list for the item; the selected row is kept when present.
  void Fill(const ItemRecord& item);

  QTreeWidget* list() const { return list_; }
  QLineEdit* nameBox() const { return name_; }
  QPushButton* addButton() const { return add_; }
  QLabel* notice() const { return notice_; }

 private:
  void ShowSelected();
  int ListedPosition(int family, const std::string& id) const;

  EditorModel* model_ = nullptr;
  LoadingFlag* loading_ = nullptr;
  QTreeWidget* list_;
  QLabel* kind_;
  QLabel* nameCaption_;
  QLineEdit* name_;
  QLabel* notice_;
  QPushButton* add_;
};

}  // namespace qlmw
