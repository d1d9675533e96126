#pragma once
// The Functions editor (`formFuncs`, editor code 9): the standard's and the
// project's functions, and a page with the selected function's ID,
// inclusion, type and value grid.  The framework does the lists, the bound
// controls and undo; this window adds the grid, the ID rule and the type
// change.

#include "ui/editors/common/EditorWindowBase.h"

class QLabel;
class QLineEdit;

namespace qlmw {

class FunctionValueGrid;

class FunctionsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit FunctionsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;
  int IndexCK() const { return 9; }

  // Selects and shows the project function at a list position.
  void SetCurFunc(int position);
  // The position of the selected project function (0: none).
  int getCurFunc() const;

  // The menu commands.
  void AddSelectedDefault();
  void RemoveSelected();
  void DuplicateFunction();
  void ResetFunction();
  void DeleteAllFunctions();

  FunctionValueGrid* grid() const { return grid_; }
  QLineEdit* idBox() const { return idBox_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  void OnActivated() override;

 private:
  QWidget* BuildEditPage();
  void BuildMenus();
  bool CommitId(const QString& typed);
  void RefreshSpecials();
  const ItemRecord* Function() const;

  FamilyPane* functions_ = nullptr;
  QLineEdit* idBox_ = nullptr;
  QWidget* addToWdg_ = nullptr;
  QWidget* type_ = nullptr;
  QLabel* dataCaption_ = nullptr;
  FunctionValueGrid* grid_ = nullptr;
};

}  // namespace qlmw
