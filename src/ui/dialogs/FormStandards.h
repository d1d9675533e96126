#pragma once
// The Standards dialog in its three forms: Change Standard, Create New Mod
// and the welcome form shown at start-up when no standard could be loaded.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Interfaces.h"
#include "ui/dialogs/StandardsBackend.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qlmw {

enum StandardsForm { kFormChangeStandard = 0, kFormCreateNewMod = 1, kFormWelcome = 2 };
inline constexpr int kStandardsCancelled = -2;

class FormStandards : public QDialog {
  Q_OBJECT

 public:
  FormStandards(StandardsBackend& backend, Prompter& prompter, std::filesystem::path programDir,
                QWidget* parent = nullptr);

  // Prepares the dialog for a form (0, 1, 2) and fills the list.  The
  // welcome form resets the project first.
  void SetMode(int form);
  // Fills the list of standards from the program folder.
  void LoadFormData();

  // The outcome after the dialog closed: 0 chosen, -2 cancelled or exited.
  int Outcome() const { return outcome_; }
  int Form() const { return form_; }

  // File chooser for "Load Project..."; empty: a Qt file dialog.
  std::function<std::optional<std::filesystem::path>(const std::string& title)> chooseOpenFile;

  // Controls, for tests.
  QListWidget* List() const { return lstStandards_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QPushButton* LoadButton() const { return cmdLoad_; }
  QCheckBox* DefaultCheck() const { return chkDefault_; }
  QLabel* NameLabel() const { return lblName_; }
  QLabel* NotesLabel() const { return lblNotes_; }
  QLabel* ExplainLabel() const { return lblExplain_; }

  // Button actions.
  void OnSelect();
  void OnOk();
  void OnCancel();
  void OnLoadProject();

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  void CouldNotLoad(const std::string& fileName, int code);

  StandardsBackend& backend_;
  Prompter& prompter_;
  std::filesystem::path programDir_;
  int form_ = 0;
  int outcome_ = kStandardsCancelled;
  std::optional<StandardSummary> preview_;

  QLabel* lblExplain_ = nullptr;
  QListWidget* lstStandards_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblNotes_ = nullptr;
  QCheckBox* chkDefault_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdLoad_ = nullptr;
};

}  // namespace qlmw
