#pragma once
// The Research editor (`formResch`, editor code 8): research topics and
// research messages.  The framework does the lists, the bound values and
// undo; this window adds the page layout, the prerequisite and result
// panels, the icon and message pickers, the research time calibration and
// the research list with the AI order simulation.

#include <array>

#include "ui/editors/common/EditorWindowBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace qlmw {

class ResearchEditor : public EditorWindowBase {
  Q_OBJECT
 public:
  explicit ResearchEditor(EditorEnv env, QWidget* parent = nullptr);

  void Initialize() override;
  void Reload() override;

  int IndexCK() const { return 8; }

  // The "Calibrate" entry (1..5) the research time is figured with.
  void SetCalibration(int choice);
  int Calibration() const { return calibration_; }

  // The research list of tab 6: 0 the priority list, -1 the AI order;
  // colour: mark the current topic and its prerequisites.
  void ShowAiTopics(int mode, bool colour = true);

  // Prerequisite and result panels.
  void AddPrereq();
  void RemovePrereq();
  void ResetPrereqs();
  void SelectPrereq(int n);
  int ShownPrereq() const { return myPR_; }
  void AddResult();
  void RemoveResult();
  void ResetResults();
  void SelectResult(int n);
  int ShownResult() const { return myResult_; }
  // "Edit..." of the completion message.
  void EditMessage();
  // The hidden "Add to Project" pop-up's "Add All Items".
  void AddAllTopics();
  void DuplicateCurrent();
  void DeleteAllTopics();
  void DeleteAllMessages();

  QTreeWidget* prereqList() const { return prereqs_; }
  QTreeWidget* resultList() const { return results_; }
  QTreeWidget* researchList() const { return researchList_; }
  QTreeWidget* messageTopics() const { return msgTopics_; }
  QGroupBox* researchFrame() const { return researchFrame_; }
  QMenu* addPopup() const { return addPopup_; }

 protected:
  void ShowItem(int family) override;
  void OnProjectChanged(const ProjectChange& change) override;
  void OnActivated() override;
  // Prerequisites and results live in the lists the editor fills itself.
  QWidget* ControlOfField(int family, const FieldRef& field) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPopups();
  QWidget* BuildEditPage();
  QWidget* BuildMenuPage();
  QWidget* BuildResultsPage();
  QWidget* BuildAdvancedPage();
  QWidget* BuildMessagePage();
  void BuildMenus();

  const ItemRecord* Topic() const;
  const ItemRecord* Message() const;
  int TopicPosition() const;

  // Specials of a topic and of a message, shown from the records.
  void RefreshTopicSpecials();
  void RefreshFigures();
  void RefreshIcons();
  void RefreshShownItem();
  void FillPrereqList();
  void ShowPrereqPanel();
  void FillResultList();
  void ShowResultPanel();
  void FillResultPickers(int type, const std::string& id, const std::string& replaced);
  void RefreshResultColours();
  void RefreshMessageSpecials();

  // User choices.
  void OnIconChosen(int stri, QComboBox* combo);
  bool OnMenuIconChosen(int index);
  void OnShownItemChosen();
  void OnPrereqKindChosen();
  void OnPrereqItemChosen();
  void OnResultTypeChosen();
  void OnResultItemChosen(int k);

  FamilyPane* topics_ = nullptr;
  FamilyPane* messages_ = nullptr;
  int calibration_ = 0;
  int myPR_ = 0;
  int myResult_ = 0;
  int editedResult_ = 0;  // the result row that reads as edited

  QLineEdit* msgIdBox_ = nullptr;
  QLineEdit* cost_ = nullptr;
  QLineEdit* time_ = nullptr;
  QMenu* calibrateMenu_ = nullptr;
  QTreeWidget* prereqs_ = nullptr;
  QWidget* prereqPanel_ = nullptr;
  QComboBox* prereqKind_ = nullptr;
  QComboBox* prereqItem_ = nullptr;
  QComboBox* leftIcon_ = nullptr;
  QComboBox* rightIcon_ = nullptr;
  QStackedWidget* shownStack_ = nullptr;
  QComboBox* shownItem_ = nullptr;
  QPlainTextEdit* messageText_ = nullptr;
  QTreeWidget* results_ = nullptr;
  QWidget* resultPanel_ = nullptr;
  QComboBox* resultType_ = nullptr;
  QComboBox* resultAdd_ = nullptr;
  QComboBox* resultRemove_ = nullptr;
  QLabel* info_ = nullptr;
  QGroupBox* researchFrame_ = nullptr;
  QTreeWidget* researchList_ = nullptr;
  QComboBox* techLevel_ = nullptr;
  QLineEdit* labs_ = nullptr;
  QComboBox* movie_ = nullptr;
  std::array<QLineEdit*, 4> lines_{};
  QTreeWidget* msgTopics_ = nullptr;
  QMenu* addPopup_ = nullptr;
};

}  // namespace qlmw
