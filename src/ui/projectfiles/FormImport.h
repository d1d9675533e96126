#pragma once
// The Import Saved Data window: lists the items of another project file
// and copies the chosen ones into the open project.  The other file's
// project and the choice live in an ImportSession; the window binds them.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"
#include "projectfiles/ImportSession.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace qlmw {

struct ImportEnv {
  Project* project = nullptr;
  const Standard* standard = nullptr;  // the current standard
  Prompter* prompter = nullptr;
  Clock* clock = nullptr;
  AutosaveArm* autosave = nullptr;
  // Loads another standard by its file name (0 on success).
  std::function<int(std::string_view name, Standard& out)> loadStandard;
  // The open dialog ("Import From File"); empty: a Qt file dialog.
  std::function<std::optional<std::filesystem::path>()> chooseFile;
  // Told about every import that changed the project, which can be taken
  // back as one step with UndoImport.
  std::function<void(const ImportOutcome&)> imported;
  // An editor's import offers only its family (0: every family).
  int family = 0;
};

class FormImport : public QDialog {
  Q_OBJECT

 public:
  explicit FormImport(ImportEnv env, QWidget* parent = nullptr);

  // Opens the window the way the menu does: asks for a file first and
  // closes again when none was loaded.  True when items were imported.
  static bool Run(ImportEnv env, QWidget* parent = nullptr);

  // "Browse File...": true when a file was loaded.
  bool Browse();
  // Loads `path` into the window; true on success.
  bool LoadFile(const std::filesystem::path& path);

  // Button actions.
  void AddSelected();
  void SkipSelected();
  void AddAll();
  void SkipAll();
  void ImportData();

  const ImportSession& Session() const { return session_; }

  // Controls, for tests.
  QTreeWidget* LeftList() const { return left_; }
  QTreeWidget* RightList() const { return right_; }
  QLabel* LeftHeading() const { return leftHeading_; }
  QPushButton* Button(const char* objectName) const;
  QPushButton* PageButton(int page) const { return pages_[static_cast<std::size_t>(page)]; }

 private:
  void Fill();
  void UpdateButtons();
  std::optional<std::size_t> SelectedRow(const QTreeWidget* list) const;

  ImportEnv env_;
  ImportSession session_;
  std::array<QPushButton*, 4> pages_{};
  QLabel* leftHeading_ = nullptr;
  QTreeWidget* left_ = nullptr;
  QTreeWidget* right_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* addAll_ = nullptr;
  QPushButton* skipAll_ = nullptr;
  QPushButton* import_ = nullptr;
};

}  // namespace qlmw
