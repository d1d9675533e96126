#pragma once
// "Create QL Mod", the create-mod wizard: page 1 edits the mod's options,
// page 2 runs the pre-compile analysis and shows its message tree, and
// "Create WDG" starts the compile. The rules live in the core
// (WdgOptionsRules, CreateModFlow); this window binds them to its controls.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "base/Interfaces.h"
#include "compile/validation/CreateModFlow.h"
#include "model/AutosaveArm.h"
#include "model/Project.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace qlmw {

class CompileFileSystem;
class EditHistory;
class MessageTreeView;
struct Standard;

struct WizardEnv {
  Project* project = nullptr;
  const Standard* standard = nullptr;  // the current standard; may change through changeStandard
  Prompter* prompter = nullptr;
  Clock* clock = nullptr;
  AutosaveArm* autosave = nullptr;
  EditHistory* history = nullptr;      // the analysis' repairs become one of its steps
  CompileFileSystem* files = nullptr;  // model files and the register program are looked up here
  std::filesystem::path programFolder;
  bool debugMode = false;
  bool* autoCompleteWarned = nullptr;  // the session's "already warned" flag
  // The Change Standard dialog; true when the standard changed.
  std::function<bool()> changeStandard;
  // The corequisite archive to add; empty function: a file dialog.
  std::function<std::optional<std::filesystem::path>()> chooseCorequisite;
  // Compiles the copy the wizard prepared (the checklist window and the compile driver).
  std::function<void(const Project& compiled)> compile;
  // Opens an item (family code, ID) in its editor; empty: a double click on
  // an alert or error only explains it.
  std::function<void(int family, const std::string& id)> openItem;
  // The file to save the report to; empty function: a file dialog.
  std::function<std::optional<std::filesystem::path>()> chooseReportFile;
};

class FormWizard : public QDialog {
  Q_OBJECT

 public:
  explicit FormWizard(WizardEnv env, QWidget* parent = nullptr);
  ~FormWizard() override;

  // Fills page 1 from the project's options and shows it.
  void Open();

  int Page() const;  // 1 or 2
  const CreateModFlow& Flow() const { return *flow_; }

  // The actions of the buttons and boxes, for the window and for tests.
  void OnNext();
  void OnBack();
  void OnCancel();
  void OnActivated();
  void OnTitleDoubleClicked();
  void OnAddCorequisite();
  void OnRemoveCorequisite();
  void OnAddPie();
  void OnRemovePie();
  // Page 2: the item of an alert or error node opens in its editor.
  void OnNodeDoubleClicked(const std::string& key);
  // Page 2: the whole report as text, to the clipboard or into a file.
  QString ReportText() const;
  void OnCopyReport();
  void OnSaveReport();

  // Controls, for tests.
  QLabel* Title() const { return lblTitle_; }
  QLabel* StatusText() const { return lblStatus_; }
  QPushButton* BackButton() const { return cmdBack_; }
  QPushButton* NextButton() const { return cmdNext_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QLineEdit* FileNameBox() const { return txtFileName_; }
  QRadioButton* ActiveOption() const { return optActive_; }
  QRadioButton* InactiveOption() const { return optInactive_; }
  QLineEdit* InternalNameBox() const { return txtInternalName_; }
  QLineEdit* PriorityBox() const { return txtPriority_; }
  QLineEdit* StandardBox() const { return txtStandard_; }
  QListWidget* CorequisiteList() const { return lstCoreq_; }
  QPlainTextEdit* CorequisiteInfo() const { return txtCoreqInfo_; }
  QPushButton* RemoveCorequisiteButton() const { return cmdCoreqRemove_; }
  QListWidget* PieList() const { return lstPie_; }
  QLineEdit* PieBox() const { return txtPie_; }
  QCheckBox* AutoCompleteCheck() const { return chkAutoComplete_; }
  QCheckBox* RegisterCheck() const { return chkRegister_; }
  QCheckBox* CopyCheck() const { return chkCopy_; }
  QRadioButton* ProjectOnlyOption() const { return optProjectOnly_; }
  QRadioButton* AllOption() const { return optAll_; }
  MessageTreeView* Tree() const { return tree_; }
  QPlainTextEdit* Explanation() const { return txtExplain_; }
  QPushButton* CopyReportButton() const { return cmdCopyReport_; }
  QPushButton* SaveReportButton() const { return cmdSaveReport_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPage1(QWidget* page);
  void BuildPage2(QWidget* page);
  void ShowPage(int page);
  void LoadOptions();
  void LoadLists();
  void ShowCorequisiteInfo();
  void ShowTree();
  MessageFilter Filter() const;
  void RunAnalysis(bool refreshOnly);
  void MarkOptionsChanged();
  void SetFlag(std::int32_t bit, bool on);
  int BaseArchiveCount() const;
  CreateModEnv FlowEnv() const;

  WizardEnv env_;
  std::unique_ptr<CreateModFlow> flow_;
  bool loading_ = false;

  QLabel* lblTitle_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QPushButton* cmdBack_ = nullptr;
  QPushButton* cmdNext_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;

  QLineEdit* txtFileName_ = nullptr;
  QRadioButton* optActive_ = nullptr;
  QRadioButton* optInactive_ = nullptr;
  QLineEdit* txtInternalName_ = nullptr;
  QLineEdit* txtPriority_ = nullptr;
  QCheckBox* chkAuto_ = nullptr;
  QLineEdit* txtStandard_ = nullptr;
  QPushButton* cmdChangeStandard_ = nullptr;
  QListWidget* lstCoreq_ = nullptr;
  QPushButton* cmdCoreqAdd_ = nullptr;
  QPushButton* cmdCoreqRemove_ = nullptr;
  QPlainTextEdit* txtCoreqInfo_ = nullptr;
  QListWidget* lstPie_ = nullptr;
  QPushButton* cmdPieAdd_ = nullptr;
  QPushButton* cmdPieRemove_ = nullptr;
  QLineEdit* txtPie_ = nullptr;
  QCheckBox* chkCopy_ = nullptr;
  QCheckBox* chkAutoComplete_ = nullptr;
  QCheckBox* chkRegister_ = nullptr;
  QCheckBox* chkSorted_ = nullptr;
  QCheckBox* chkFortress_ = nullptr;

  QRadioButton* optProjectOnly_ = nullptr;
  QRadioButton* optAll_ = nullptr;
  MessageTreeView* tree_ = nullptr;
  QPlainTextEdit* txtExplain_ = nullptr;
  QPushButton* cmdCopyReport_ = nullptr;
  QPushButton* cmdSaveReport_ = nullptr;
};

}  // namespace qlmw
