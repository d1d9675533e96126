#pragma once
// The Warheads editor (`formModify`, editor code 6): the project's warheads
// chart as a drawn grid, a row custom when its check box is ticked, with
// the shares of the project's weapons, templates and structures beside
// the rows and columns.  Every edit is one step of the project's history.

#include "ui/editors/common/EditorWindowBase.h"

class QMenu;

namespace qlmw {

class TableGrid;

class WarheadsEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit WarheadsEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;
  int IndexCK() const { return 6; }

  TableGrid* grid() const { return grid_; }
  // "New &Warheads Chart": asks, then every row becomes the standard's.
  void NewChart();
  // "&Export Warheads...": the chart as text or as a project file.
  void ExportChart();
  // "Reset Values" > "Single Warhead" (row 1..6) and "Single Target"
  // (column 1..13): back to the standard's values, one undo step.
  void ResetWarhead(int row);
  void ResetTarget(int column);
  // Counts the shares behind the rows and columns again.
  void RefreshShares();

 protected:
  void OnProjectChanged(const ProjectChange& change) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildMenus();
  QWidget* BuildLegend(QWidget* parent);

  TableGrid* grid_ = nullptr;
  std::vector<QString> rowShares_;
  std::vector<QString> columnShares_;
};

}  // namespace qlmw
