#pragma once
// The Options dialog: the user configuration on four pages (General/About,
// Environment, Utilities, Versions).

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "model/Project.h"
#include "shell/UserConfig.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace qlmw {

class FormConfig : public QDialog {
  Q_OBJECT

 public:
  // config: the program-wide configuration (replaced on "Accept && Save");
  // save writes it to "user.cfg" (false with a message on failure).
  FormConfig(UserConfig& config, const Project& project, std::filesystem::path programDir, bool debugFunctions,
             int versionMajor, int versionMinor, int revision, QWidget* parent = nullptr);

  // Page to open: 0 the About page, 1 the options page.
  int ShowFrame = 1;

  std::function<bool(const UserConfig&, std::string* error)> save;
  // Called after "Accept && Save" when the show-null-items value changed.
  std::function<void()> showNullChanged;
  // File chooser for the Browse buttons: title, filter, initial folder.
  std::function<std::optional<std::filesystem::path>(const QString& filter, const std::filesystem::path& folder)>
      chooseFile;

  const UserConfig& WorkingCopy() const { return work_; }

  // Button actions.
  void AcceptAndSave();
  void UndoChanges();
  void Browse(int index);  // 0 the game, 1 WDG Explorer, 2 PIE Slicer

  // Controls, for tests.
  QTabWidget* Tabs() const { return tabs_; }
  QCheckBox* AutoSaveCheck() const { return chkAutoSave_; }
  QLineEdit* AutoSaveMinutes() const { return txtAutoSave_; }
  QLabel* ShellWdgLabel() const { return lblShellWdg_; }
  QLineEdit* RecentCount() const { return txtMaxFiles_; }
  QComboBox* StartWindow() const { return cboStart_; }
  QLabel* GamePathLabel() const { return pathLabels_[0]; }
  QListWidget* ProgramVersions() const { return lstProgram_; }
  QListWidget* ProjectVersions() const { return lstProject_; }
  QLabel* DebugLabel() const { return lblDebug_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildEnvironment();
  QWidget* BuildUtilities();
  QWidget* BuildVersions();
  void FillControls();
  void FillPaths();

  UserConfig& config_;
  UserConfig work_;
  const Project& project_;
  std::filesystem::path programDir_;
  bool debug_;
  int major_, minor_, revision_;
  bool filling_ = false;

  QTabWidget* tabs_ = nullptr;
  QLabel* lblDebug_ = nullptr;
  QLabel* lblDebugNote_ = nullptr;
  QRadioButton* optSimple_ = nullptr;
  QRadioButton* optAdvanced_ = nullptr;
  QCheckBox* chkKeepLog_ = nullptr;
  QCheckBox* chkWelcome_ = nullptr;
  QComboBox* cboStart_ = nullptr;
  QCheckBox* chkAutoSave_ = nullptr;
  QLineEdit* txtAutoSave_ = nullptr;
  QLineEdit* txtMaxFiles_ = nullptr;
  QLabel* pathLabels_[3] = {nullptr, nullptr, nullptr};  // game, WDG Explorer, PIE Slicer
  QLabel* lblProgramDir_ = nullptr;
  QLabel* lblShellWdg_ = nullptr;
  QListWidget* lstProgram_ = nullptr;
  QListWidget* lstProject_ = nullptr;
  QLabel* lblProjectTitle_ = nullptr;
};

}  // namespace qlmw
