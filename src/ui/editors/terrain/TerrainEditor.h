#pragma once
// The Terrain Types editor (`formTerrain`, editor code 7): the project's
// terrain table as a drawn grid with a colour swatch under every terrain
// type, a row custom when its check box is ticked, and the impassable
// cells marked while the View menu says so (Ctrl+I).

#include "ui/editors/common/EditorWindowBase.h"

class QAction;

namespace qlmw {

class TableGrid;

class TerrainEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit TerrainEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;
  int IndexCK() const { return 7; }

  TableGrid* grid() const { return grid_; }
  QAction* impassableAction() const { return impassable_; }
  // "Begin Ne&w Terrain...": asks, then every row becomes the standard's.
  void NewTerrain();
  // The "?" button's note.
  void ShowNote();

 protected:
  void OnProjectChanged(const ProjectChange& change) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildMenus();

  TableGrid* grid_ = nullptr;
  QAction* impassable_ = nullptr;
};

}  // namespace qlmw
