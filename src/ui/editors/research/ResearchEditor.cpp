/*
 * Builds the Research editor, which has two families: research topics, with Overview, Edit, Menu
 * Options, Results and Advanced pages, and message types, with one Edit page. The form binds the
 * plain fields. This file handles the controls that span several fields or name other items: the
 * prerequisite and result lists with their pickers, the left and right icons, the shown-item
 * picker tied to the menu-icon family, cost and time figures with a calibration choice, the
 * completion message text, the list of topics using a message, and a simulated AI research order.
 * Refreshes come from form().AfterRefresh and OnProjectChanged. Every write is one named model
 * step, through Apply, EditItem, InsertTriple, RemoveTriple or Record. Handlers return early while
 * IsLoading(), so filling a control from code never writes back. The selected rows myPR_ and
 * myResult_, and editedResult_, survive list refills.
 */
#include "ui/editors/research/ResearchEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "editors/BindingRows.h"
#include "editors/FamilyQuestions.h"
#include "editors/GateNotice.h"
#include "editors/ResearchFieldTable.h"
#include "editors/ResearchFigures.h"
#include "editors/ResearchRules.h"
#include "editors/ResearchSimulation.h"
#include "editors/ResearchTexts.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "shell/ItemPicker.h"
#include "ui/editors/common/FormWidgets.h"
#include "ui/editors/common/ClickableLabel.h"
#include "ui/editors/common/EditorHelpers.h"
#include "ui/editors/common/ListCombo.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/FieldGrid.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/master/MasterIcons.h"

namespace qlmw {
namespace {
using namespace formwidgets;

// Family indices passed to the model, the pickers and FamilyIcon. Result types from 0 to
// kFunctions reuse the same numbers.
constexpr int kTopics = 12;
constexpr int kMessages = 13;
constexpr int kStructures = 7;
constexpr int kFunctions = 10;
namespace rp = research_parm;
namespace rs = research_stri;

// Conversions between Qt strings and the CP1252 byte strings the data holds.
QString Q(std::string_view s) { return ui::FromCp1252(s); }
std::string C(const QString& s) { return ui::ToCp1252(s); }
// Multi-line texts of the core end their lines with CR LF.
QString Lines(const std::string& s) {
  // For example "a\r\nb" becomes "a\nb", so the read-only message box and the info label show a
  // single line break.
  QString q = Q(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  return Named(parent, name, new QPushButton(caption));
}

QTreeWidget* LinkList(QWidget* parent, const char* name) {
  auto* list = Named(parent, name, new QTreeWidget);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setColumnCount(1);
  return list;
}

QIcon UnknownIcon() { return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion); }

void AddRow(QTreeWidget* list, const LinkRowText& row) {
  auto* it = new QTreeWidgetItem(list);
  it->setText(0, Q(row.Text));
  // A row whose target was not found gets the question-mark icon. A found row gets its family's
  // icon when Family is above 0, and no icon otherwise.
  it->setIcon(0, !row.Found ? UnknownIcon() : row.Family > 0 ? FamilyIcon(row.Family) : QIcon());
}

// The key of a picker's chosen entry.
std::string KeyOf(const QComboBox* picker) {
  // With no entry chosen (index -1) the key is empty, instead of reading the data of an invalid
  // index.
  return picker->currentIndex() < 0 ? std::string() : C(picker->currentData().toString());
}

}  // namespace

ResearchEditor::ResearchEditor(EditorEnv env, QWidget* parent) : EditorWindowBase(std::move(env), parent) {
  NameWindow(QStringLiteral("formResch"), QStringLiteral("Research Editor"));
  topics_ = AddFamily(ResearchFieldTable::TopicsFamily());
  messages_ = AddFamily(ResearchFieldTable::MessagesFamily());
  form().Add(ResearchFieldTable::Topics());
  form().Add(ResearchFieldTable::Messages());
  // The message family's page and the five topic pages are built through these callbacks. Tab
  // numbers such as 7 and 8 used by ChangeTab and CurrentTab elsewhere in this file refer to this
  // set of tabs.
  BuildFamilyTabs({{topics_,
                    QStringLiteral("&Research"),
                    {{QStringLiteral("Overview"), [this] { return new QWidget(this); }},
                     {QStringLiteral("&Edit ->"), [this] { return BuildEditPage(); }},
                     {QStringLiteral("&Menu Options"), [this] { return BuildMenuPage(); }},
                     {QStringLiteral("Re&sults"), [this] { return BuildResultsPage(); }},
                     {QStringLiteral("&Advanced"), [this] { return BuildAdvancedPage(); }}}},
                   {messages_,
                    QStringLiteral("&Messages"),
                    {{QStringLiteral("E&dit"), [this] { return BuildMessagePage(); }}}}},
                  230);
  BuildPopups();
  BuildMenus();
  // Each family refreshes only its own special controls.
  form().AfterRefresh = [this](int family) {
    if (family == kTopics) RefreshTopicSpecials();
    else if (family == kMessages) RefreshMessageSpecials();
  };
  // The menu icon's family chooses the item shown with it: one step.
  form().StoreInstead = [this](const FieldBinding& row, QWidget*, const FieldValue& v) {
    // Returning true makes the form skip its own store for this field. OnMenuIconChosen always
    // returns true once reached, so the family and the item shown with it are written together as
    // one undo step.
    return row.Family == kTopics && row.Field == binding_row::Parm(rp::kShownFamily) && OnMenuIconChosen(v.Number);
  };
}

// ---------------------------------------------------------------- building

void ResearchEditor::BuildPopups() {
  calibrateMenu_ = new QMenu(QStringLiteral("Calibrate"), this);
  calibrateMenu_->setObjectName(QStringLiteral("mnuCalibrate"));
  for (int i = 0; i < static_cast<int>(kResearchRates.size()); ++i) {
    QAction* a = calibrateMenu_->addAction(Q(kResearchRates[static_cast<std::size_t>(i)].Caption));
    a->setCheckable(true);
    // Actions are numbered from 0 but calibration choices from 1, so the first action selects
    // choice 1.
    connect(a, &QAction::triggered, this, [this, i] { SetCalibration(i + 1); });
  }

  // A right click on "<- Add Topic" offers the whole standard.
  addPopup_ = new QMenu(QStringLiteral("Add to Project"), this);
  addPopup_->setObjectName(QStringLiteral("mnuAddToProject"));
  // Adds through the pane's LoadDefaults and LoadCustom pair, the same two calls AddAllTopics ends
  // with.
  connect(addPopup_->addAction(QStringLiteral("Add Selected Item")), &QAction::triggered, this, [this] {
    topics_->LoadDefaults(true);
    topics_->LoadCustom();
  });
  connect(addPopup_->addAction(QStringLiteral("Add All Items")), &QAction::triggered, this,
          &ResearchEditor::AddAllTopics);
  QPushButton* add = topics_->addButton();
  // The custom policy is what makes the button emit customContextMenuRequested. The popup appears
  // at the click point mapped to screen coordinates.
  add->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(add, &QWidget::customContextMenuRequested, this,
          [this, add](const QPoint& at) { addPopup_->popup(add->mapToGlobal(at)); });
}

QWidget* ResearchEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  auto* ident = new QWidget(page);
  FieldGrid g(form(), ident);
  g->setContentsMargins(0, 0, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Internal ID:"), ident), 0, 0);
  g->addWidget(IdBox(ident, "txtTopicID", topics_, 101), 0, 1, 1, 4);
  g.Row(1, 0, "txtTopicName", 260, 4);
  g.Row(2, 0, "txtLength", 80);
  g->addWidget(new QLabel(QStringLiteral("Cost:"), ident), 2, 2, Qt::AlignRight);
  cost_ = Figure(ident, "txtCost", 60);
  g->addWidget(cost_, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("Time:"), ident), 3, 0);
  auto* timeRow = new QHBoxLayout;
  time_ = Figure(ident, "txtTime", 100);
  timeRow->addWidget(time_);
  auto* calibrate = Named(ident, "cmdCalibrate", new QToolButton);
  calibrate->setText(QStringLiteral(">"));
  calibrate->setToolTip(QStringLiteral("Calibrate"));
  calibrate->setFixedSize(20, 20);
  connect(calibrate, &QToolButton::clicked, this, [this, calibrate] {
    // Makes sure one calibration is checked before the menu opens below the button. Focus then
    // returns to the time box.
    if (calibration_ == 0) SetCalibration(1);
    calibrateMenu_->popup(calibrate->mapToGlobal(QPoint(0, calibrate->height())));
    time_->setFocus();
  });
  timeRow->addWidget(calibrate);
  timeRow->addStretch();
  g->addLayout(timeRow, 3, 1, 1, 4);
  auto* aiCaption = new ClickableLabel(QStringLiteral("AI Queue:"), ident);
  aiCaption->setObjectName(QStringLiteral("lblAiQueue"));
  aiCaption->setCursor(Qt::PointingHandCursor);
  aiCaption->setToolTip(QStringLiteral("Click to show the AI research order"));
  connect(aiCaption, &ClickableLabel::clicked, this, [this] { ShowAiTopics(-1, false); });
  g->addWidget(aiCaption, 4, 0);
  g.Bare(4, 1, "txtAiQueue");
  g.Row(5, 0, "cboAutoResearch", Width::AtLeast(170), 3);
  g.Check(6, 0, "chkNoPreqs", 2);
  g.Check(6, 2, "chkAddToWdg", 2);
  g->setColumnStretch(4, 1);
  v->addWidget(ident);

  auto* frame = Named(page, "fraPrereqs", new QGroupBox(QStringLiteral("Topic prerequisites:")));
  auto* f = Grid(frame);
  prereqs_ = LinkList(frame, "lstPrereqs");
  prereqs_->setMinimumHeight(110);
  prereqs_->setProperty("helpTopic", 108);
  connect(prereqs_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* it) { SelectPrereq(prereqs_->indexOfTopLevelItem(it) + 1); });
  f->addWidget(prereqs_, 0, 0, 1, 3);
  auto* addNew = Button(frame, "cmdAddPrereq", QStringLiteral("Add New"));
  auto* remove = Button(frame, "cmdRemovePrereq", QStringLiteral("Remove"));
  auto* reset = Button(frame, "cmdResetPrereqs", QStringLiteral("Reset"));
  connect(addNew, &QPushButton::clicked, this, &ResearchEditor::AddPrereq);
  connect(remove, &QPushButton::clicked, this, &ResearchEditor::RemovePrereq);
  connect(reset, &QPushButton::clicked, this, &ResearchEditor::ResetPrereqs);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addNew);
  buttons->addWidget(remove);
  buttons->addWidget(reset);
  buttons->addStretch();
  f->addLayout(buttons, 1, 0, 1, 3);
  prereqPanel_ = Named(frame, "fraPrereqPanel", new QWidget);
  auto* p = new QHBoxLayout(prereqPanel_);
  p->setContentsMargins(0, 0, 0, 0);
  prereqKind_ = Combo(prereqPanel_, "cboPrereqKind", 100, 108);
  prereqKind_->addItems({QStringLiteral("Research"), QStringLiteral("Structure")});
  prereqItem_ = Combo(prereqPanel_, "cboPrereqItem", 260, 108);
  connect(prereqKind_, QOverload<int>::of(&QComboBox::activated), this, &ResearchEditor::OnPrereqKindChosen);
  connect(prereqItem_, QOverload<int>::of(&QComboBox::activated), this, &ResearchEditor::OnPrereqItemChosen);
  p->addWidget(prereqKind_);
  p->addWidget(prereqItem_, 1);
  // The panel stays hidden until ShowPrereqPanel finds a selected prerequisite to edit.
  prereqPanel_->hide();
  f->addWidget(prereqPanel_, 2, 0, 1, 3);
  v->addWidget(frame);
  return page;
}

QWidget* ResearchEditor::BuildMenuPage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  leftIcon_ = Combo(page, "cboLeftIcon", 200, 109);
  rightIcon_ = Combo(page, "cboRightIcon", 200, 109);
  for (QComboBox* c : {leftIcon_, rightIcon_}) {
    for (const ResearchIcon& icon : ResearchTexts::Icons()) c->addItem(Q(icon.Caption));
    // These combos are not bound by the form, so they start NeverFilled until RefreshIcons sets
    // their state.
    SetFieldState(c, FieldState::NeverFilled);
  }
  // activated is emitted only for user choices, not for setCurrentIndex, so the refresh code can
  // set these combos without storing anything.
  connect(leftIcon_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnIconChosen(rs::kIcon1, leftIcon_); });
  connect(rightIcon_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnIconChosen(rs::kIcon2, rightIcon_); });
  g->addWidget(new QLabel(QStringLiteral("Left Icon"), page), 0, 0);
  g->addWidget(leftIcon_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Right Icon"), page), 1, 0);
  g->addWidget(rightIcon_, 1, 1);
  g.Row(2, 0, "cboMenuIcon", Width::AtLeast(200));
  // Page 0 holds the two model text fields and page 1 the item picker. RefreshShownItem chooses
  // between them from the topic's shown family.
  shownStack_ = Named(page, "stkShownItem", new QStackedWidget);
  auto* models = new QWidget(shownStack_);
  auto* m = new QHBoxLayout(models);
  m->setContentsMargins(0, 0, 0, 0);
  AddField(m, form(), models, "txtModel1", 150);
  AddField(m, form(), models, "txtModel2", 150);
  m->addStretch();
  shownStack_->addWidget(models);
  shownItem_ = Combo(shownStack_, "cboShownItem", 260, 110);
  SetFieldState(shownItem_, FieldState::NeverFilled);
  connect(shownItem_, QOverload<int>::of(&QComboBox::activated), this, &ResearchEditor::OnShownItemChosen);
  shownStack_->addWidget(shownItem_);
  // Fixing the height to the picker's height plus 4 keeps the layout still when the stack switches
  // pages.
  shownStack_->setFixedHeight(shownItem_->sizeHint().height() + 4);
  g->addWidget(shownStack_, 3, 1, 1, 2);
  g.Check(4, 1, "chkMajor");

  auto* msg = new QGroupBox(QStringLiteral("Completion Message:"), page);
  auto* mg = Grid(msg);
  auto* edit = Button(msg, "cmdEditMessage", QStringLiteral("Edit..."));
  connect(edit, &QPushButton::clicked, this, &ResearchEditor::EditMessage);
  mg->addWidget(form().Make("cboMessage", msg, Width::AtLeast(260)), 0, 0);
  mg->addWidget(edit, 0, 1);
  messageText_ = Named(msg, "txtMessageText", new QPlainTextEdit);
  messageText_->setReadOnly(true);
  messageText_->setFixedHeight(84);
  // The message text is only shown here. It is edited on the message page reached through Edit...
  messageText_->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #C0C0C0; }"));
  mg->addWidget(messageText_, 1, 0, 1, 2);
  mg->setColumnStretch(0, 1);
  g->addWidget(msg, 5, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* ResearchEditor::BuildResultsPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(QStringLiteral("Results of this research topic are:"), page));
  results_ = LinkList(page, "lstResults");
  results_->setMinimumHeight(120);
  results_->setProperty("helpTopic", 113);
  connect(results_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* it) { SelectResult(results_->indexOfTopLevelItem(it) + 1); });
  v->addWidget(results_);
  auto* buttons = new QHBoxLayout;
  auto* addNew = Button(page, "cmdAddResult", QStringLiteral("Add New"));
  auto* remove = Button(page, "cmdRemoveResult", QStringLiteral("Remove"));
  auto* reset = Button(page, "cmdResetResults", QStringLiteral("Reset"));
  connect(addNew, &QPushButton::clicked, this, &ResearchEditor::AddResult);
  connect(remove, &QPushButton::clicked, this, &ResearchEditor::RemoveResult);
  connect(reset, &QPushButton::clicked, this, &ResearchEditor::ResetResults);
  buttons->addWidget(addNew);
  buttons->addWidget(remove);
  buttons->addWidget(reset);
  buttons->addStretch();
  v->addLayout(buttons);
  resultPanel_ = Named(page, "fraResultPanel", new QWidget);
  auto* g = Grid(resultPanel_);
  g->setContentsMargins(0, 0, 0, 0);
  resultType_ = Combo(resultPanel_, "cboResultType", 120, 113);
  for (std::string_view t : ResearchTexts::ResultTypes()) resultType_->addItem(Q(t));
  resultAdd_ = Combo(resultPanel_, "cboResultAdd", 240, 113);
  resultRemove_ = Combo(resultPanel_, "cboResultRemove", 240, 113);
  for (QComboBox* c : {resultType_, resultAdd_, resultRemove_}) SetFieldState(c, FieldState::NeverFilled);
  connect(resultType_, QOverload<int>::of(&QComboBox::activated), this, &ResearchEditor::OnResultTypeChosen);
  // k is 1 for the Add picker and 2 for the Remove picker. OnResultItemChosen passes k on to
  // ChooseResult.
  connect(resultAdd_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnResultItemChosen(1); });
  connect(resultRemove_, QOverload<int>::of(&QComboBox::activated), this, [this] { OnResultItemChosen(2); });
  g->addWidget(new QLabel(QStringLiteral("Add:"), resultPanel_), 0, 0);
  g->addWidget(resultType_, 0, 1);
  g->addWidget(resultAdd_, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Remove:"), resultPanel_), 1, 0);
  g->addWidget(resultRemove_, 1, 2);
  auto* infoFrame = new QGroupBox(QStringLiteral("Information:"), resultPanel_);
  auto* iv = new QVBoxLayout(infoFrame);
  info_ = Named(infoFrame, "lblInfo", new QLabel);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setMinimumHeight(110);
  info_->setWordWrap(true);
  iv->addWidget(info_);
  g->addWidget(infoFrame, 2, 0, 1, 4);
  g->setColumnStretch(3, 1);
  // Shown only by ShowResultPanel, when a valid result is selected.
  resultPanel_->hide();
  v->addWidget(resultPanel_);
  return page;
}

QWidget* ResearchEditor::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* g = Grid(page);
  auto* misc = new QGroupBox(QStringLiteral("Miscellaneous"), page);
  auto* mv = new QVBoxLayout(misc);
  for (const char* name : {"chkTech1", "chkTech2", "chkTech3", "chkNoShare"}) AddField(mv, form(), misc, name);
  mv->addStretch();
  g->addWidget(misc, 0, 0);

  auto* ai = new QGroupBox(QStringLiteral("AI Customization"), page);
  auto* av = new QVBoxLayout(ai);
  auto* note = new QLabel(QStringLiteral("Quarsel's AI will attempt to research topics in ascending index order."), ai);
  note->setWordWrap(true);
  av->addWidget(note);
  auto* order = new QGroupBox(QStringLiteral("AI Research Order"), ai);
  auto* og = Grid(order);
  og->addWidget(new QLabel(QStringLiteral("Tech Level:"), order), 0, 0);
  techLevel_ = Combo(order, "cboTechLevel", 100);
  for (std::string_view t : kAiTechLevels) techLevel_->addItem(Q(t));
  // No tech level is chosen at first, so TechFigureOf receives -1 until the user picks one.
  techLevel_->setCurrentIndex(-1);
  og->addWidget(techLevel_, 0, 1);
  labs_ = Box(order, "txtLabs", 24);
  // One character at most, defaulting to "3". LabsOf parses whatever is typed.
  labs_->setMaxLength(1);
  labs_->setText(QStringLiteral("3"));
  og->addWidget(labs_, 1, 0, Qt::AlignRight);
  og->addWidget(new QLabel(QStringLiteral("Labs at a time"), order), 1, 1);
  auto* showAi = Button(order, "cmdShowAiOrder", QStringLiteral("Show AI Order"));
  auto* showOrder = Button(order, "cmdShowOrder", QStringLiteral("Show Order"));
  // Mode -1 shows the simulated AI order and mode 0 the priority list. The AI Queue caption uses
  // mode -1 with colouring turned off.
  connect(showAi, &QPushButton::clicked, this, [this] { ShowAiTopics(-1); });
  connect(showOrder, &QPushButton::clicked, this, [this] { ShowAiTopics(0); });
  og->addWidget(showAi, 2, 0, 1, 2);
  og->addWidget(showOrder, 3, 0, 1, 2);
  av->addWidget(order);
  av->addStretch();
  g->addWidget(ai, 1, 0);

  researchFrame_ = Named(page, "fraResearchList", new QGroupBox(QStringLiteral("Research List")));
  auto* rv = new QVBoxLayout(researchFrame_);
  researchList_ = Named(researchFrame_, "lstResearch", new QTreeWidget);
  researchList_->setColumnCount(2);
  researchList_->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Prior")});
  researchList_->setRootIsDecorated(false);
  researchList_->setMinimumSize(300, 300);
  // Only the Item column stretches. The Prior column keeps its own width.
  researchList_->header()->setStretchLastSection(false);
  researchList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  rv->addWidget(researchList_);
  auto* legend = new QHBoxLayout;
  auto* blue = new QLabel(QStringLiteral("blue ="), researchFrame_);
  blue->setStyleSheet(QStringLiteral("color: #0000FF;"));
  auto* red = new QLabel(QStringLiteral("red ="), researchFrame_);
  red->setStyleSheet(QStringLiteral("color: #FF0000;"));
  legend->addWidget(blue);
  legend->addWidget(new QLabel(QStringLiteral("current topic"), researchFrame_));
  legend->addSpacing(12);
  legend->addWidget(red);
  legend->addWidget(new QLabel(QStringLiteral("topic's prereqs"), researchFrame_));
  legend->addStretch();
  rv->addLayout(legend);
  g->addWidget(researchFrame_, 0, 1, 2, 1);
  g->setColumnStretch(1, 1);
  return page;
}

QWidget* ResearchEditor::BuildMessagePage() {
  auto* page = new QWidget(this);
  FieldGrid g(form(), page);
  g->addWidget(new QLabel(QStringLiteral("Message ID:"), page), 0, 0);
  g->addWidget(msgIdBox_ = IdBox(page, "txtMessageID", messages_, 115), 0, 1);
  g.Check(0, 2, "chkMsgAddToWdg");
  g.Caption(1, 0, "txtMovie");
  movie_ = Combo(page, "cboMovie", 200);
  movie_->setEditable(true);
  movie_->setInsertPolicy(QComboBox::NoInsert);
  // The fixed entries are choices only. NoInsert keeps typed text out of the list, and the line
  // edit is bound to txtMovie, so typing stores like any text field.
  movie_->addItems({QStringLiteral("res_com.rpl"), QStringLiteral("res_droid.rpl"), QStringLiteral("res_pow.rpl"),
                    QStringLiteral("res_struttech.rpl"), QStringLiteral("res_systech.rpl"),
                    QStringLiteral("res_weapons.rpl")});
  form().Attach(movie_->lineEdit(), "txtMovie");
  // A chosen entry is the text of the box: stored as if typed.
  connect(movie_, QOverload<int>::of(&QComboBox::activated), this, [this] {
    // Choosing an entry changes the line edit's text without a textEdited signal, so UserEdited is
    // called to store it. While loading, it is skipped.
    if (!IsLoading()) form().UserEdited(movie_->lineEdit());
  });
  g->addWidget(movie_, 1, 1);
  auto* text = new QGroupBox(QStringLiteral("Message Text:"), page);
  auto* tv = new QVBoxLayout(text);
  for (int k = 0; k < 4; ++k) {
    auto* line = qobject_cast<QLineEdit*>(AddField(tv, form(), text, "txtLine" + std::to_string(k + 1), Width::Free(), false));
    // This window filters the four lines' key presses for the Enter handling in eventFilter.
    line->installEventFilter(this);
    lines_[static_cast<std::size_t>(k)] = line;
  }
  g->addWidget(text, 2, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Research Topics using this message type:"), page), 3, 0, 1, 3);
  msgTopics_ = LinkList(page, "lstMsgTopics");
  msgTopics_->setMinimumHeight(120);
  g->addWidget(msgTopics_, 4, 0, 1, 3);
  g->setColumnStretch(2, 1);
  return page;
}

QWidget* ResearchEditor::ControlOfField(int family, const FieldRef& field) const {
  if (family != kTopics) return nullptr;
  // Result fields (Ref) map to the results list, and Stri fields from kFirstPrereq up map to the
  // prerequisites list. Any other field, and any message field, gives nullptr.
  if (field.Part == FieldPart::Ref) return results_;
  if (field.Part == FieldPart::Stri && field.Index >= research_stri::kFirstPrereq) return prereqs_;
  return nullptr;
}

void ResearchEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* begin = file->addMenu(QStringLiteral("Begin New"));
  AddMasterCommand(begin, QStringLiteral("New Project"), env().newProject);
  AddCommand(begin, QStringLiteral("New Research Topics"), &ResearchEditor::DeleteAllTopics);
  AddCommand(begin, QStringLiteral("New Message Types"), &ResearchEditor::DeleteAllMessages);
  AddProjectCommands(file, QStringLiteral("Load Project..."), QStringLiteral("Save Current Project!"),
                     QStringLiteral("Save Project As..."));
  QMenu* exportMenu = file->addMenu(QStringLiteral("Export"));
  for (const char* e : {"Research Topics", "Message Types", "Both of the above"}) exportMenu->addAction(QString::fromLatin1(e));
  // Kept for the menu layout; like the other editors' missing entries, it
  // says why it is off.
  exportMenu->setEnabled(false);
  exportMenu->menuAction()->setToolTip(QStringLiteral("Not available in this build"));
  file->setToolTipsVisible(true);
  AddCloseCommands(file, QStringLiteral("Close"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddUndoRedo(edit);
  edit->addSeparator();
  AddCommand(edit, QStringLiteral("Duplicate Current Item"), &ResearchEditor::DuplicateCurrent);
  edit->addMenu(calibrateMenu_);
}

// ---------------------------------------------------------------- lifecycle

void ResearchEditor::Initialize() {
  if (IsInitialized()) return;
  // This log line opens a bracket that the line after the base Initialize closes.
  LogLine("formResch.LoadDef[");
  adjustSize();
  // The window's size is fixed at the larger of its size hint and 980 by 600 in each dimension.
  setFixedSize(sizeHint().expandedTo(QSize(980, 600)));
  ChangeTab(1);
  EditorWindowBase::Initialize();
  LogLine("]Default list updated");
}

void ResearchEditor::OnActivated() { LogLine("- Research Editor now active"); }

void ResearchEditor::Reload() {
  EditorWindowBase::Reload();
  ChangeTab(-1);
}

const ItemRecord* ResearchEditor::Topic() const { return model().ItemAt(kTopics, topics_->CurrentPosition()); }
const ItemRecord* ResearchEditor::Message() const { return model().ItemAt(kMessages, messages_->CurrentPosition()); }
int ResearchEditor::TopicPosition() const { return topics_->CurrentPosition(); }

// ---------------------------------------------------------------- showing

void ResearchEditor::ShowItem(int family) {
  if (family == kTopics) {
    if (const ItemRecord* rec = Topic()) {
      LogLine("formResch.ChangeData[");
      // Cleared before the base shows the topic, so the new topic's results list uses the plain
      // row text.
      editedResult_ = 0;
      EditorWindowBase::ShowItem(family);
      LogLine("]Now editing research topic {\\cf3 " + LogValue(rec->Name) + "}");
    }
  } else if (family == kMessages && Message()) {
    EditorWindowBase::ShowItem(family);
  }
  ChangeTab(-1);
}

void ResearchEditor::OnProjectChanged(const ProjectChange& change) {
  // Rows name other items (a prerequisite's key, a result's name): a change
  // of any of them shows at once.
  const bool other = change.Scope == ChangeScope::Whole || change.Scope == ChangeScope::List ||
                     ((change.Scope == ChangeScope::Field || change.Scope == ChangeScope::Item) &&
                      change.Slot != topics_->CurrentSlot());
  if (other && Topic()) RefreshTopicSpecials();
  if (other && Message()) RefreshMessageSpecials();
}

void ResearchEditor::RefreshTopicSpecials() {
  // The helpers below dereference the topic without checking it, so this guard covers all of them.
  if (!Topic()) return;
  RefreshFigures();
  RefreshIcons();
  RefreshShownItem();
  messageText_->setPlainText(Lines(ResearchTexts::MessageLines(env().project->Data, Topic()->Stri(rs::kMessage))));
  FillPrereqList();
  FillResultList();
}

void ResearchEditor::RefreshFigures() {
  const ItemRecord* rec = Topic();
  if (!rec) return;
  // Calibration starts at 0 and is set to choice 1 the first time a figure is computed.
  // SetCalibration also writes the time text, which is then written again below.
  if (calibration_ == 0) SetCalibration(1);  // the first time the figure is needed
  const std::int32_t points = rec->Parm(rp::kPoints);
  // Both figures come from the topic's points parm. The time also depends on the rate of the
  // checked calibration.
  cost_->setText(QString::number(ResearchFigures::Cost(points)));
  time_->setText(Q(ResearchFigures::TimeText(points, ResearchFigures::RateOfChoice(calibration_))));
}

void ResearchEditor::SetCalibration(int choice) {
  // Choices outside 1..kResearchRates.size() are ignored, for example 0, so the current check mark
  // and time stay.
  if (choice < 1 || choice > static_cast<int>(kResearchRates.size())) return;
  calibration_ = choice;
  const auto actions = calibrateMenu_->actions();
  // Works like radio buttons: only the action at index choice-1 stays checked.
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i + 1 == choice);
  if (Topic()) {
    const std::int32_t points = Topic()->Parm(rp::kPoints);
    time_->setText(Q(ResearchFigures::TimeText(points, ResearchFigures::RateOfChoice(calibration_))));
  }
}

void ResearchEditor::RefreshIcons() {
  const ItemRecord* rec = Topic();
  const ItemRecord def = model().DefaultAt(kTopics, TopicPosition());
  // The guard marks the window as loading for this scope, so handlers that test IsLoading() store
  // nothing while the combos are set.
  LoadingGuard guard(loading());
  for (auto [combo, stri] : {std::pair{leftIcon_, rs::kIcon1}, std::pair{rightIcon_, rs::kIcon2}}) {
    combo->setCurrentIndex(ResearchTexts::IconIndex(rec->Stri(stri)));
    // Compared without regard to case, so "ICON" and "icon" both count as the default.
    SetFieldState(combo, EqualsNoCase(rec->Stri(stri), def.Stri(stri)) ? FieldState::Default : FieldState::Modified);
    const int d = ResearchTexts::IconIndex(def.Stri(stri));
    // The tag shows the default's caption when the default's value is in the icon table (d at 0 or
    // above). Otherwise it shows the raw default value.
    Tag(combo, d >= 0 ? Q(ResearchTexts::Icons()[static_cast<std::size_t>(d)].Caption) : Q(def.Stri(stri)));
  }
}

void ResearchEditor::RefreshShownItem() {
  const ItemRecord* rec = Topic();
  const ItemRecord def = model().DefaultAt(kTopics, TopicPosition());
  const int family = rec->Parm(rp::kShownFamily);
  LoadingGuard guard(loading());
  // Families 1 to 9 use the picker on page 1. Any other value shows the two model text fields on
  // page 0.
  if (family >= 1 && family <= 9) {
    FillItemPickerAt(shownItem_, env().project->Data, family, kPickTurrets | kPickInternal, DataGeneration());
    SelectItemByID(shownItem_, family, rec->Stri(rs::kShownItem));
    shownStack_->setCurrentIndex(1);
  } else {
    shownStack_->setCurrentIndex(0);
  }
  // Also counts as unchanged when both values are "none" by IsNone, so two different spellings of
  // none are not marked.
  const bool same = rec->Stri(rs::kShownItem) == def.Stri(rs::kShownItem) ||
                    (ResearchRules::IsNone(rec->Stri(rs::kShownItem)) && ResearchRules::IsNone(def.Stri(rs::kShownItem)));
  SetFieldState(shownItem_, same ? FieldState::Default : FieldState::Modified);
  Tag(shownItem_, Q(def.Stri(rs::kShownItem)));
}

// ---- prerequisites

void ResearchEditor::FillPrereqList() {
  const ItemRecord* rec = Topic();
  prereqs_->clear();
  ResearchPrereq p;
  std::set<QString> keys;
  // Numbered from 1 until GetPrereq returns false. A key is stored only on the first row that has
  // it, so a duplicate prerequisite's row carries no key.
  for (int n = 1; GetPrereq(*rec, n, p); ++n) {
    AddRow(prereqs_, ResearchTexts::PrereqRow(env().project->Data, p));
    const QString key = Q(ResearchRules::PrereqKey(p));
    if (keys.insert(key).second) prereqs_->topLevelItem(n - 1)->setData(0, Qt::UserRole, key);
  }
  // Clamps the selection to the new row count. If myPR_ was 4 and only 3 rows remain, row 3 is
  // selected. With no rows it becomes 0.
  myPR_ = std::min(myPR_, prereqs_->topLevelItemCount());
  if (myPR_ > 0) prereqs_->setCurrentItem(prereqs_->topLevelItem(myPR_ - 1));
  ShowPrereqPanel();
}

void ResearchEditor::SelectPrereq(int n) {
  // Any number outside 1..count, including 0, means no prerequisite is selected.
  myPR_ = n >= 1 && n <= prereqs_->topLevelItemCount() ? n : 0;
  if (myPR_ > 0) prereqs_->setCurrentItem(prereqs_->topLevelItem(myPR_ - 1));
  ShowPrereqPanel();
}

void ResearchEditor::ShowPrereqPanel() {
  const ItemRecord* rec = Topic();
  // A negative kind hides the panel, which also covers the case of no topic. Kind 1 picks from
  // structures and any other kind from topics.
  const int kind = rec ? ResearchRules::PrereqPanelKind(*rec, myPR_) : -1;
  if (kind < 0) {
    prereqPanel_->hide();
    return;
  }
  ResearchPrereq p;
  GetPrereq(*rec, myPR_, p);
  const int family = kind == 1 ? kStructures : kTopics;
  LoadingGuard guard(loading());
  // The kind is also the combo index: 0 is Research and 1 is Structure.
  prereqKind_->setCurrentIndex(kind);
  FillItemPickerAt(prereqItem_, env().project->Data, family, 0, DataGeneration());
  SelectItemByID(prereqItem_, family, p.id);
  prereqPanel_->show();
}

void ResearchEditor::OnPrereqKindChosen() {
  if (IsLoading()) return;
  LoadingGuard guard(loading());
  // Changing the kind only refills the picker with the other family and shows its first entry.
  // Nothing is stored until an item is chosen.
  FillItemPicker(prereqItem_, env().project->Data, prereqKind_->currentIndex() == 1 ? kStructures : kTopics, 0);
  prereqItem_->setCurrentIndex(0);
}

void ResearchEditor::OnPrereqItemChosen() {
  if (IsLoading() || !Topic() || myPR_ == 0) return;
  const int n = myPR_;
  // With no kind chosen (index -1) the kind is stored as 0. The picker's key is turned into the
  // stored ID before the edit.
  const int kind = std::max(prereqKind_->currentIndex(), 0);
  const std::string id = ResearchRules::StoredIdOfKey(KeyOf(prereqItem_));
  model().EditItem(kTopics, TopicPosition(), "Prerequisite",
                   [&](ItemRecord& t) { ResearchRules::SetPrereq(t, n, kind, id); });
}

void ResearchEditor::AddPrereq() {
  const ItemRecord* rec = Topic();
  if (!rec || IsLoading()) return;
  // The new prerequisite is numbered count+1 and selected before the insert, so a refill of the
  // list selects it.
  const int n = PrereqCount(*rec) + 1;
  myPR_ = n;
  // Adds a triple with the values "0", "0" and "" to the Stri list at prerequisite n. When the
  // model refuses, no status is shown.
  if (!model().InsertTriple(kTopics, TopicPosition(), TripleList::Stris, rs::kFirstPrereq, n, {"0", "0", ""},
                            "Add Prerequisite"))
    return;
  SetWindowStatus("1|Created a new prerequisite for this topic");
}

void ResearchEditor::RemovePrereq() {
  const ItemRecord* rec = Topic();
  if (!rec || myPR_ == 0) return;
  const Question q{"Remove this prerequisite?", "QLMW", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes};
  if (q.Ask(*env().prompter) != PromptAnswer::Yes) return;
  const int n = myPR_;
  // The row's text is read before the removal, because the list is rebuilt afterwards.
  const QString text = prereqs_->topLevelItem(n - 1) ? prereqs_->topLevelItem(n - 1)->text(0) : QString();
  // The row to select after the removal, worked out from the removed number and the count that
  // will remain.
  myPR_ = ResearchRules::RowAfterRemoval(n, PrereqCount(*rec) - 1);
  if (!model().RemoveTriple(kTopics, TopicPosition(), TripleList::Stris, rs::kFirstPrereq, n, "Remove Prerequisite"))
    return;
  SetWindowStatus("1|Removed the prerequisite \"" + C(text));
}

void ResearchEditor::ResetPrereqs() {
  if (!Topic()) return;
  // Without a standard topic of the same ID there is nothing to copy, so the user is warned and
  // nothing is changed.
  if (!model().HasDefault(kTopics, TopicPosition())) {
    env().prompter->Ask(
        "Cannot reset this topic's prerequisites to their default values -- no default topic with matching internal "
        "ID was found.",
        "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    SetWindowStatus("4|No default data available");
    return;
  }
  // The reset question defaults to No, while the remove questions default to Yes.
  const Question q{"Reset all of this topic's prerequisites to their default values?", "QLMW", PromptButtons::YesNo,
                   PromptIcon::Question, PromptAnswer::No};
  if (q.Ask(*env().prompter) != PromptAnswer::Yes) return;
  // The default is copied by value before the edit, and the whole set of prerequisites is
  // rewritten in one step.
  const ItemRecord def = model().DefaultAt(kTopics, TopicPosition());
  model().EditItem(kTopics, TopicPosition(), "Reset Prerequisites",
                   [&](ItemRecord& t) { ResearchRules::ResetPrereqs(t, def); });
}

// ---- results

void ResearchEditor::FillResultList() {
  const ItemRecord* rec = Topic();
  results_->clear();
  ResearchResult r;
  for (int n = 1; GetResult(*rec, n, r); ++n) {
    LinkRowText row = ResearchTexts::ResultRow(env().project->Data, r);
    // The result just edited reads what the edit did.
    if (n == editedResult_) row.Text = ResearchTexts::EditedResultRow(env().project->Data, r);
    AddRow(results_, row);
  }
  // Clamped like the prerequisite selection: for example 5 becomes 4 when four results remain.
  myResult_ = std::min(myResult_, results_->topLevelItemCount());
  if (myResult_ > 0) results_->setCurrentItem(results_->topLevelItem(myResult_ - 1));
  ShowResultPanel();
}

void ResearchEditor::SelectResult(int n) {
  myResult_ = n >= 1 && n <= results_->topLevelItemCount() ? n : 0;
  if (myResult_ > 0) results_->setCurrentItem(results_->topLevelItem(myResult_ - 1));
  ShowResultPanel();
}

void ResearchEditor::ShowResultPanel() {
  const ItemRecord* rec = Topic();
  ResearchResult r;
  // Clearing myResult_ here means a stale number cannot point at a result that no longer exists.
  if (!rec || myResult_ == 0 || !GetResult(*rec, myResult_, r)) {
    resultPanel_->hide();
    myResult_ = 0;
    return;
  }
  {
    LoadingGuard guard(loading());
    // Types from 0 to kFunctions select that entry. Anything else leaves the type combo with no
    // entry.
    resultType_->setCurrentIndex(r.family >= 0 && r.family <= kFunctions ? r.family : -1);
    FillResultPickers(r.family, r.id, r.replaced);
  }
  info_->setText(Lines(ResearchTexts::Info(env().project->Data, *env().defaults, r.family, r.id)));
  RefreshResultColours();
  resultPanel_->show();
}

void ResearchEditor::FillResultPickers(int type, const std::string& id, const std::string& replaced) {
  LoadingGuard guard(loading());
  const DataSet& data = env().project->Data;
  // For a function result the Add picker lists functions, while the Remove picker is filled for
  // family 0 and disabled.
  if (type == kFunctions) {
    FillItemPickerAt(resultAdd_, data, kFunctions, 0, DataGeneration());
    FillItemPickerAt(resultRemove_, data, 0, 0, DataGeneration());
    resultRemove_->setEnabled(false);
  } else {
    // Only families 1 to 9 fill the pickers, with turrets and internal items included. Other types
    // fill them for family 0.
    const int family = type >= 1 && type <= 9 ? type : 0;
    FillItemPickerAt(resultAdd_, data, family, kPickTurrets | kPickInternal, DataGeneration());
    FillItemPickerAt(resultRemove_, data, family, kPickTurrets | kPickInternal, DataGeneration());
    resultRemove_->setEnabled(true);
  }
  const int family = type >= 1 && type <= kFunctions ? type : 0;
  // An ID that counts as none selects nothing, through an empty ID, instead of searching for it.
  SelectItemByID(resultAdd_, family, ResearchRules::IsNone(id) ? std::string() : id);
  SelectItemByID(resultRemove_, family, ResearchRules::IsNone(replaced) ? std::string() : replaced);
}

void ResearchEditor::RefreshResultColours() {
  const ItemRecord* rec = Topic();
  ResearchResult r;
  if (!rec || !GetResult(*rec, myResult_, r)) return;
  const ItemRecord def = model().DefaultAt(kTopics, TopicPosition());
  const bool hasDefault = model().HasDefault(kTopics, TopicPosition());
  const int type = resultType_->currentIndex();
  SetFieldState(resultType_,
                ResearchRules::ResultTypeIsDefault(def, hasDefault, type) ? FieldState::Default : FieldState::Modified);
  // The Add and Remove pickers share one state, judged on the whole result against the default.
  const FieldState picks = ResearchRules::ResultIsDefault(def, hasDefault, r) ? FieldState::Default : FieldState::Modified;
  SetFieldState(resultAdd_, picks);
  SetFieldState(resultRemove_, picks);
}

void ResearchEditor::OnResultTypeChosen() {
  const ItemRecord* rec = Topic();
  ResearchResult r;
  if (IsLoading() || !rec || !GetResult(*rec, myResult_, r)) return;
  const int type = resultType_->currentIndex();
  // Nothing is stored until an item is chosen.
  if (type == r.family) FillResultPickers(type, r.id, r.replaced);
  else FillResultPickers(type, {}, {});
  RefreshResultColours();
}

void ResearchEditor::OnResultItemChosen(int k) {
  const ItemRecord* rec = Topic();
  ResearchResult stored;
  if (IsLoading() || !rec || !GetResult(*rec, myResult_, stored)) return;
  const int n = myResult_;
  // ChooseResult merges the stored result with the combo's type (clamped to 0), the picker k and
  // the picked ID.
  const ResearchResult r = ResearchRules::ChooseResult(stored, std::max(resultType_->currentIndex(), 0), k,
                                                       ResearchRules::IdOfKey(KeyOf(k == 1 ? resultAdd_ : resultRemove_)));
  // Marks this row so the refill after the edit shows what the edit did.
  editedResult_ = n;
  model().EditItem(kTopics, TopicPosition(), "Result", [&](ItemRecord& t) { ResearchRules::SetResult(t, n, r); });
}

void ResearchEditor::AddResult() {
  const ItemRecord* rec = Topic();
  if (!rec || IsLoading()) return;
  const int n = ResultCount(*rec) + 1;
  myResult_ = n;
  editedResult_ = 0;
  // Appends a result whose three Ref values are all "0" as number count+1. It is selected before
  // the insert, like AddPrereq.
  model().InsertTriple(kTopics, TopicPosition(), TripleList::Refs, 0, n, {"0", "0", "0"}, "Add Result");
}

void ResearchEditor::RemoveResult() {
  const ItemRecord* rec = Topic();
  if (!rec || myResult_ == 0) return;
  const Question q{"Remove this result from the research topic?", "QLMW", PromptButtons::YesNo, PromptIcon::Question,
                   PromptAnswer::Yes};
  if (q.Ask(*env().prompter) != PromptAnswer::Yes) return;
  const int n = myResult_;
  // Chooses the row to select after the removal from the removed number and the count that will
  // remain.
  myResult_ = ResearchRules::RowAfterRemoval(n, ResultCount(*rec) - 1);
  editedResult_ = 0;
  if (!model().RemoveTriple(kTopics, TopicPosition(), TripleList::Refs, 0, n, "Remove Result")) return;
  SetWindowStatus("1|Removed a result from this research topic");
}

void ResearchEditor::ResetResults() {
  if (!Topic()) return;
  if (!model().HasDefault(kTopics, TopicPosition())) {
    env().prompter->Ask(
        "Cannot reset this topic's results data to their default values -- a default topic with matching internal ID "
        "was not found.",
        "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    SetWindowStatus("4|No default data available");
    return;
  }
  const Question q{"Reset all of this topic's results data to their defaults?", "QLMW", PromptButtons::YesNo,
                   PromptIcon::Question, PromptAnswer::No};
  if (q.Ask(*env().prompter) != PromptAnswer::Yes) return;
  const ItemRecord def = model().DefaultAt(kTopics, TopicPosition());
  editedResult_ = 0;
  // The topic's whole Refs list is replaced by the default's, so added results disappear and
  // removed ones come back.
  model().EditItem(kTopics, TopicPosition(), "Reset Results", [&](ItemRecord& t) { t.Refs = def.Refs; });
}

// ---- menu options

void ResearchEditor::OnIconChosen(int stri, QComboBox* combo) {
  const int i = combo->currentIndex();
  // Index -1 means nothing is chosen, so the icon table is never read at -1.
  if (IsLoading() || !Topic() || i < 0) return;
  // The value stored is the icon table's Value, not the caption the combo shows.
  const std::string value(ResearchTexts::Icons()[static_cast<std::size_t>(i)].Value);
  model().Apply(ItemEdit{kTopics, TopicPosition(), {FieldPart::Stri, stri, 0}, {0, value}},
                stri == rs::kIcon1 ? "Left Icon" : "Right Icon");
}

// "Menu Icon:" chooses the family of the item shown and, with it, the item:
// the one the topic names when the family has it, else the first entry.
bool ResearchEditor::OnMenuIconChosen(int index) {
  const ItemRecord* rec = Topic();
  if (!rec) return true;
  // Index 0 or below clears the shown family with an empty value and leaves the shown item
  // untouched.
  if (index <= 0) {
    model().Apply(ItemEdit{kTopics, TopicPosition(), {FieldPart::Parm, rp::kShownFamily, 0}, {0, {}}}, "Menu Icon");
    return true;
  }
  std::string id;
  {
    // The picker is filled under the guard only to find the ID to store. Its own handler does not
    // run for these changes.
    LoadingGuard guard(loading());
    FillItemPicker(shownItem_, env().project->Data, index, kPickTurrets | kPickInternal);
    SelectItemByID(shownItem_, index, rec->Stri(rs::kShownItem));
    id = ResearchRules::StoredIdOfKey(KeyOf(shownItem_));
  }
  // The family and the item are written in one EditItem, so undo restores both together.
  model().EditItem(kTopics, TopicPosition(), "Menu Icon",
                   [&](ItemRecord& t) { ResearchRules::SetShownItem(t, index, id); });
  return true;
}

void ResearchEditor::OnShownItemChosen() {
  const ItemRecord* rec = Topic();
  if (IsLoading() || !rec) return;
  const std::string id = ResearchRules::StoredIdOfKey(KeyOf(shownItem_));
  // Keeps the topic's stored family and changes only the item.
  const int family = rec->Parm(rp::kShownFamily);
  model().EditItem(kTopics, TopicPosition(), "Item Shown",
                   [&](ItemRecord& t) { ResearchRules::SetShownItem(t, family, id); });
}

void ResearchEditor::EditMessage() {
  const ItemRecord* rec = Topic();
  if (!rec) return;
  int position = 0;
  // PlanMessageEdit sets position only when it finds the message listed. Otherwise position is set
  // by the add below.
  switch (ResearchRules::PlanMessageEdit(env().project->Data, *env().defaults, rec->Stri(rs::kMessage), position)) {
    case MessageEditPlan::NoMessage:
      SetWindowStatus(std::string(kNoMessageStatus));
      return;
    case MessageEditPlan::NotFound:
      QApplication::beep();
      SetWindowStatus(std::string(kMessageNotFoundStatus));
      return;
    case MessageEditPlan::AddFirst: {
      const Question q{std::string(kAddMessageQuestion), "QLMW", PromptButtons::YesNo, PromptIcon::Question,
                       PromptAnswer::Yes};
      if (q.Ask(*env().prompter) != PromptAnswer::Yes) {
        LogLine("]Operation cancelled");
        return;
      }
      ListChange add;
      add.Kind = ListChangeKind::Add;
      add.Family = kMessages;
      add.Id = rec->Stri(rs::kMessage);
      // Adds the standard message with Keep mode. A position of 0 or below means the add failed,
      // and the page is not switched.
      add.Mode = AddMode::Keep;
      position = model().Apply(add);
      if (position <= 0) return;
      break;
    }
    case MessageEditPlan::Listed: break;
  }
  messages_->SetCurrent(position);
  ChangeTab(8);
}

// ---- research list

void ResearchEditor::ShowAiTopics(int mode, bool colour) {
  SetWindowStatus("3|" + std::string(kPreparingStatus));
  researchList_->clear();
  // Sorting is off while rows are added and back on afterwards, sorted by the Prior column in
  // ascending order.
  researchList_->setSortingEnabled(false);
  const DataSet& data = env().project->Data;
  std::vector<ResearchListRow> rows;
  if (mode == 0) {
    researchFrame_->setTitle(Q(kPriorityCaption));
    rows = ResearchSimulation::PriorityList(data);
  } else {
    // The labs count is parsed from the text box and the tech figure from the combo index, which
    // may be -1.
    const int labs = ResearchSimulation::LabsOf(C(labs_->text()));
    const int tech = ResearchSimulation::TechFigureOf(techLevel_->currentIndex());
    researchFrame_->setTitle(Q(ResearchSimulation::AiCaption(labs, tech)));
    const AiOrderResult r = ResearchSimulation::AiOrder(data, labs, tech);
    rows = r.Rows;
    SetWindowStatus("3|" + ResearchSimulation::ProgressStatus(static_cast<int>(rows.size()), r.Pending));
  }
  for (const ResearchListRow& row : rows) {
    auto* it = new QTreeWidgetItem(researchList_);
    it->setText(0, Q(row.Text));
    it->setText(1, Q(row.Prior));
    it->setData(0, Qt::UserRole, Q(row.Key));
  }
  researchList_->setSortingEnabled(true);
  researchList_->sortByColumn(1, Qt::AscendingOrder);
  // Runs only when colouring was asked for and a topic is shown. The topic's row turns blue and is
  // scrolled into view, and its prerequisites turn red.
  for (int i = 0; colour && Topic() && i < researchList_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = researchList_->topLevelItem(i);
    const ResearchListMark mark = ResearchRules::MarkOf(*Topic(), C(it->data(0, Qt::UserRole).toString()));
    if (mark == ResearchListMark::None) continue;
    for (int col = 0; col < 2; ++col) it->setForeground(col, mark == ResearchListMark::Topic ? Qt::blue : Qt::red);
    if (mark == ResearchListMark::Topic) researchList_->scrollToItem(it);
  }
  // Clears the "preparing" status once the list is built.
  SetWindowStatus("");
}

// ---- messages

void ResearchEditor::RefreshMessageSpecials() {
  const ItemRecord* rec = Message();
  if (!rec) return;
  msgTopics_->clear();
  for (int slot : ResearchRules::TopicsUsingMessage(env().project->Data, rec->ID)) {
    // Each slot returned indexes the project's topic table directly. The row's key is "Rs"
    // followed by the topic's ID.
    const ItemRecord& topic = env().project->Data.Table(kTopics).Items[static_cast<std::size_t>(slot)];
    auto* it = new QTreeWidgetItem(msgTopics_);
    it->setText(0, Q(topic.Name));
    it->setIcon(0, FamilyIcon(kTopics));
    it->setData(0, Qt::UserRole, Q("Rs" + topic.ID));
  }
  // A single grey placeholder row stands in when no topic uses the message.
  if (msgTopics_->topLevelItemCount() == 0) {
    auto* it = new QTreeWidgetItem(msgTopics_);
    it->setText(0, Q(kUnusedMessage));
    it->setForeground(0, QColor(0x80, 0x80, 0x80));
  }
  // The ID is yellow for a message the standard does not have.
  SetFieldState(msgIdBox_, model().HasDefault(kMessages, messages_->CurrentPosition()) ? FieldState::Default
                                                                                       : FieldState::Modified);
}

// ---- commands

void ResearchEditor::AddAllTopics() {
  const Question q{"Do you want to preserve the topics already part of your WEW?  (Otherwise they will be reset to "
                   "their default values)",
                   "Confirmation", PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes};
  const PromptAnswer a = q.Ask(*env().prompter);
  if (a == PromptAnswer::Cancel) return;
  // Yes keeps topics already in the project and No replaces them with defaults. Cancel, checked
  // above, changes nothing.
  const AddMode mode = a == PromptAnswer::Yes ? AddMode::Keep : AddMode::Replace;
  const FamilyTable& standard = env().defaults->Table(kTopics);
  std::vector<GateFinding> gate;
  // The whole loop runs inside one Record, so a single undo removes every topic it added. Slots
  // are counted from 1, and standard entries with an empty ID are skipped.
  model().Record("Add All Topics", [&] {
    for (int slot = 1; slot <= standard.SlotCount(); ++slot) {
      const std::string& id = standard.Items[static_cast<std::size_t>(slot)].ID;
      if (id.empty()) continue;
      std::vector<GateFinding> found;
      AddToProject(*env().project, *env().defaults, kTopics, *env().defaults, id, mode, &found);
      gate.insert(gate.end(), found.begin(), found.end());
    }
  });
  // Gate findings from every add are collected first, then logged together and summed up in one
  // status.
  LogGateFindings(gate);
  if (!gate.empty()) SetWindowStatus(GateStatus(gate));
  topics_->LoadDefaults(true);
  topics_->LoadCustom();
}

// A current tab of 7 or more duplicates the selected message. Lower tabs duplicate the topic.
void ResearchEditor::DuplicateCurrent() { (CurrentTab() >= 7 ? messages_ : topics_)->Duplicate(); }

void ResearchEditor::DeleteAllTopics() {
  topics_->DeleteAll();
  ChangeTab(1);
}

void ResearchEditor::DeleteAllMessages() {
  messages_->DeleteAll();
  ChangeTab(7);
}

// Enter in message lines 1 to 3 goes on to the end of the next line.
bool ResearchEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (int k = 0; k < 3; ++k) {
        if (watched == lines_[static_cast<std::size_t>(k)]) {
          QLineEdit* next = lines_[static_cast<std::size_t>(k + 1)];
          next->setFocus();
          next->end(false);
          return true;
        }
      }
      if (watched == lines_[3]) return true;
    }
  }
  // Every other event, and keys other than Enter, go on to the base class filter.
  return EditorWindowBase::eventFilter(watched, event);
}

}  // namespace qlmw
