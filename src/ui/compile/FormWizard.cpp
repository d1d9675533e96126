/*
 * Runs a two-page, non-modal dialog that turns the current project into a mod archive. Page one
 * edits the project's ModOptions straight from its widgets and marks the project changed; checkbox
 * flags are set without marking it. The loading_ flag silences the handlers while LoadOptions and
 * LoadLists fill the widgets. "Next" runs the CreateModFlow analysis and shows page two, where the
 * message tree, the explanation pane and the copied or saved report all read the flow's result.
 * "Create WDG" asks the flow for a prepared project and hands it to env_.compile. Closing only
 * hides the dialog, and each activation reloads the lists and refreshes a stale analysis.
 */
#include "ui/compile/FormWizard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <fstream>

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "compile/CompileFileSystem.h"
#include "compile/PackerCommand.h"
#include "compile/WdgHeader.h"
#include "compile/WdgOptionFlags.h"
#include "compile/WdgOptionsRules.h"
#include "databases/Standard.h"
#include "editors/AnalysisRepairSteps.h"
#include "editors/EditHistory.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "ui/compile/MessageTreeView.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

const char* kCaption = "Create QL Mod";
const char* kChecking = "Checking data for errors...";
const char* kOptionsStatus =
    "Specify any needed options to customize the behaviour of your project for play in Quarsel.  When you are ready "
    "to continue, press \"Next\".";
const char* kCompileStatus =
    "Review the information displayed below, and if there are no errors, press \"Create WDG\" to compile your mod "
    "for play in Quarsel.";

// Q turns the core's Windows-1252 bytes into a QString by way of UTF-8, and Bytes goes back the
// other way for text typed into the widgets.
QString Q(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string Bytes(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// Multi-line texts of the core end lines with CRLF.
QString Lines(std::string_view text) { return Q(ReplaceAll(text, "\r\n", "\n")); }

// The first bytes of a file, enough for an archive header.
std::string LeadingBytes(const std::filesystem::path& path) {
  // Reads at most 64 bytes, and gcount trims the string to what was read. A short file gives fewer
  // bytes, and a file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::string bytes(64, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Shows the wait cursor and another caption while the analysis runs.
class Busy {
 public:
  // The constructor saves the caption, then shows kChecking and the wait cursor. The destructor
  // restores both at scope exit, so they come back even when RunAnalysis returns early.
  explicit Busy(QWidget* window) : window_(window), caption_(window->windowTitle()) {
    window_->setWindowTitle(kChecking);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Busy() {
    QApplication::restoreOverrideCursor();
    window_->setWindowTitle(caption_);
  }

 private:
  QWidget* window_;
  QString caption_;
};

}  // namespace

// FlowEnv reads env_, which the initialiser list has already moved in, so the flow must be made
// after that and before any page callback can call flow_.
FormWizard::FormWizard(WizardEnv env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  flow_ = std::make_unique<CreateModFlow>(FlowEnv());

  auto* root = new QVBoxLayout(this);
  lblTitle_ = new QLabel(this);
  QFont titleFont("Times New Roman", 18, QFont::Bold, true);
  titleFont.setStyleHint(QFont::Serif);
  lblTitle_->setFont(titleFont);
  lblTitle_->setStyleSheet("color: #000080;");
  // The filter lets eventFilter see double-clicks on the title, which start the debug message
  // test.
  lblTitle_->installEventFilter(this);
  root->addWidget(lblTitle_);
  lblStatus_ = new QLabel(this);
  lblStatus_->setWordWrap(true);
  root->addWidget(lblStatus_);

  pages_ = new QStackedWidget(this);
  auto* page1 = new QWidget(pages_);
  auto* page2 = new QWidget(pages_);
  BuildPage1(page1);
  BuildPage2(page2);
  pages_->addWidget(page1);
  pages_->addWidget(page2);
  root->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdBack_ = new QPushButton("<- Back", this);
  cmdNext_ = new QPushButton("Next ->", this);
  cmdCancel_ = new QPushButton("Cancel", this);
  // Without autoDefault, pressing Enter in a line edit does not press Next or Cancel.
  for (QPushButton* b : {cmdBack_, cmdNext_, cmdCancel_}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  connect(cmdBack_, &QPushButton::clicked, this, [this] { OnBack(); });
  connect(cmdNext_, &QPushButton::clicked, this, [this] { OnNext(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
  resize(640, 560);
  // The size is fixed at 640x560, or at the layout's size hint where that is larger.
  setFixedSize(sizeHint().expandedTo(QSize(640, 560)));
}

FormWizard::~FormWizard() = default;

// The staging folder is programFolder/MakeWDG, made absolute and normalised; if absolute() fails,
// the folder is used as given. recordRepairs is set only when a history exists, so the repairs the
// analysis makes get recorded into it.
CreateModEnv FormWizard::FlowEnv() const {
  ValidationSettings settings;
  settings.Files = env_.files;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(env_.programFolder, ec);
  settings.StagingFolder = (ec ? env_.programFolder : folder.lexically_normal()) / "MakeWDG";
  CreateModEnv env{*env_.project, *env_.standard, *env_.prompter, *env_.clock, env_.autosave, settings,
                   env_.debugMode, {}};
  if (EditHistory* history = env_.history) {
    env.recordRepairs = [history](const ValidationResult& result) { AnalysisRepairSteps::Record(*history, result); };
  }
  return env;
}

void FormWizard::BuildPage1(QWidget* page) {
  auto* grid = new QGridLayout(page);
  int row = 0;
  grid->addWidget(new QLabel("File Name:", page), row, 0);
  txtFileName_ = new QLineEdit(page);
  txtFileName_->setMaxLength(static_cast<int>(kMaxModFileNameLength));
  grid->addWidget(txtFileName_, row, 1);
  optActive_ = new QRadioButton("Active", page);
  optInactive_ = new QRadioButton("Inactive", page);
  auto* state = new QHBoxLayout;
  state->addWidget(optActive_);
  state->addWidget(optInactive_);
  // row advances only on the last widget of a row, so the label, field and radio buttons share one
  // grid row.
  grid->addLayout(state, row++, 2);

  grid->addWidget(new QLabel("Internal Name:", page), row, 0);
  txtInternalName_ = new QLineEdit(page);
  txtInternalName_->setMaxLength(static_cast<int>(kMaxInternalNameLength));
  grid->addWidget(txtInternalName_, row++, 1);

  grid->addWidget(new QLabel("Priority:", page), row, 0);
  auto* priority = new QHBoxLayout;
  txtPriority_ = new QLineEdit(page);
  txtPriority_->setMaxLength(static_cast<int>(kMaxPriorityLength));
  txtPriority_->setAlignment(Qt::AlignCenter);
  priority->addWidget(txtPriority_);
  chkAuto_ = new QCheckBox("Auto", page);
  // The Auto box is always disabled and has no handler.
  chkAuto_->setEnabled(false);
  priority->addWidget(chkAuto_);
  grid->addLayout(priority, row++, 1);

  grid->addWidget(new QLabel("Compile For:", page), row, 0);
  txtStandard_ = new QLineEdit(page);
  txtStandard_->setReadOnly(true);
  txtStandard_->setStyleSheet("background: #C0C0C0;");
  grid->addWidget(txtStandard_, row, 1);
  cmdChangeStandard_ = new QPushButton("Change...", page);
  grid->addWidget(cmdChangeStandard_, row++, 2);

  grid->addWidget(new QLabel("Corequisite WDG's:", page), row++, 0, 1, 3);
  lstCoreq_ = new QListWidget(page);
  // The list spans two grid rows so that Add and Remove stack beside it.
  grid->addWidget(lstCoreq_, row, 0, 2, 2);
  cmdCoreqAdd_ = new QPushButton("Add...", page);
  grid->addWidget(cmdCoreqAdd_, row++, 2);
  cmdCoreqRemove_ = new QPushButton("Remove", page);
  grid->addWidget(cmdCoreqRemove_, row++, 2, Qt::AlignTop);
  txtCoreqInfo_ = new QPlainTextEdit(page);
  txtCoreqInfo_->setReadOnly(true);
  txtCoreqInfo_->setMaximumHeight(70);
  grid->addWidget(txtCoreqInfo_, row++, 0, 1, 2);

  grid->addWidget(new QLabel("Include PIE Files:", page), row++, 0, 1, 3);
  lstPie_ = new QListWidget(page);
  lstPie_->setMaximumHeight(90);
  grid->addWidget(lstPie_, row, 0, 2, 2);
  cmdPieAdd_ = new QPushButton("Add", page);
  grid->addWidget(cmdPieAdd_, row++, 2);
  cmdPieRemove_ = new QPushButton("Remove", page);
  grid->addWidget(cmdPieRemove_, row++, 2, Qt::AlignTop);
  txtPie_ = new QLineEdit(page);
  // Hidden until a PIE entry is selected; it then edits that entry in place.
  txtPie_->setVisible(false);
  grid->addWidget(txtPie_, row++, 0, 1, 2);

  chkCopy_ = new QCheckBox("Copy to QL folder", page);
  chkAutoComplete_ = new QCheckBox("Compile research Auto-complete data", page);
  chkRegister_ = new QCheckBox("Register this WDG", page);
  chkSorted_ = new QCheckBox("Sorted Functions Data", page);
  chkFortress_ = new QCheckBox("Create \"Fortress\" Fix WDG", page);
  // Sorted and Fortress are hidden and never added to the grid, yet LoadOptions still sets them
  // from the flags.
  chkSorted_->setVisible(false);
  chkFortress_->setVisible(false);
  for (QCheckBox* c : {chkCopy_, chkAutoComplete_, chkRegister_}) grid->addWidget(c, row++, 0, 1, 3);

  // Typing stores the name as is, then syncs the radios: "mod.wdg" checks Active and "mod.qlw"
  // checks Inactive, and when both appear Inactive wins because it is set last. loading_ keeps
  // chooseState from rewriting the name while the user is typing it.
  connect(txtFileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    std::string name = Bytes(text);
    env_.project->ModOptions.FileName = name;
    std::string lower = ToLowerAscii(name);
    loading_ = true;
    if (lower.find(".wdg") != std::string::npos) optActive_->setChecked(true);
    if (lower.find(".qlw") != std::string::npos) optInactive_->setChecked(true);
    loading_ = false;
    MarkOptionsChanged();
  });
  // When the user picks a radio, WdgOptionsRules::WithState rewrites FileName for that state. If
  // the name comes back unchanged, nothing is set or marked.
  auto chooseState = [this](bool active) {
    if (loading_) return;
    std::string name = WdgOptionsRules::WithState(env_.project->ModOptions.FileName, active);
    if (name == env_.project->ModOptions.FileName) return;
    env_.project->ModOptions.FileName = name;
    txtFileName_->setText(Q(name));
    MarkOptionsChanged();
  };
  // toggled fires for both radios of the pair, once on and once off; only the one turned on acts.
  connect(optActive_, &QRadioButton::toggled, this, [chooseState](bool on) {
    if (on) chooseState(true);
  });
  connect(optInactive_, &QRadioButton::toggled, this, [chooseState](bool on) {
    if (on) chooseState(false);
  });
  connect(txtInternalName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    env_.project->ModOptions.ModName = Bytes(text);
    MarkOptionsChanged();
  });
  // If the text does not parse, Number keeps its old value, so the field and the stored priority
  // can differ until the text is a number again.
  connect(txtPriority_, &QLineEdit::textEdited, this, [this](const QString& text) {
    std::int32_t value = 0;
    // Taken only while the text is a number.
    if (!ParseInt32(text.toStdString(), value)) return;
    env_.project->ModOptions.Number = value;
    MarkOptionsChanged();
  });
  connect(cmdChangeStandard_, &QPushButton::clicked, this, [this] {
    // The standard is refreshed only when the optional hook reports a change. The lists are
    // reloaded too, because their base archive rows come from the standard.
    if (env_.changeStandard && env_.changeStandard()) {
      txtStandard_->setText(Q(env_.standard->Name));
      LoadLists();
    }
  });
  connect(lstCoreq_, &QListWidget::currentRowChanged, this, [this](int) { ShowCorequisiteInfo(); });
  connect(cmdCoreqAdd_, &QPushButton::clicked, this, [this] { OnAddCorequisite(); });
  connect(cmdCoreqRemove_, &QPushButton::clicked, this, [this] { OnRemoveCorequisite(); });
  // When the list is cleared, row is -1, which hides the editor.
  connect(lstPie_, &QListWidget::currentRowChanged, this, [this](int row) {
    const auto& pies = env_.project->ModOptions.ModelFiles;
    bool selected = row >= 0 && static_cast<std::size_t>(row) < pies.size();
    txtPie_->setVisible(selected);
    if (selected) txtPie_->setText(Q(pies[static_cast<std::size_t>(row)]));
  });
  // The edit writes back to the selected entry and mirrors the text in its list item. A stale row
  // is ignored.
  connect(txtPie_, &QLineEdit::textEdited, this, [this](const QString& text) {
    int row = lstPie_->currentRow();
    auto& pies = env_.project->ModOptions.ModelFiles;
    if (row < 0 || static_cast<std::size_t>(row) >= pies.size()) return;
    pies[static_cast<std::size_t>(row)] = Bytes(text);
    lstPie_->item(row)->setText(text);
    MarkOptionsChanged();
  });
  connect(cmdPieAdd_, &QPushButton::clicked, this, [this] { OnAddPie(); });
  connect(cmdPieRemove_, &QPushButton::clicked, this, [this] { OnRemovePie(); });

  connect(chkCopy_, &QCheckBox::toggled, this, [this](bool on) { SetFlag(kWdgFlagCopyToGame, on); });
  connect(chkRegister_, &QCheckBox::toggled, this, [this](bool on) { SetFlag(kWdgFlagRegister, on); });
  connect(chkSorted_, &QCheckBox::toggled, this, [this](bool on) { SetFlag(kWdgFlagSortedFunctions, on); });
  connect(chkFortress_, &QCheckBox::toggled, this, [this](bool on) { SetFlag(kWdgFlagFortressFix, on); });
  // The option is refused when the project has no Research items. The box is unchecked under
  // loading_, so the toggled(false) this causes returns at once. The warning shows only once,
  // through the shared autoCompleteWarned flag, which is set before asking.
  connect(chkAutoComplete_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    if (on && env_.project->Data.Table(Family::Research).ListCount() == 0) {
      env_.prompter->Ask("This option applies only to research-containing QLMW mods.", kCaption, PromptButtons::Ok,
                         PromptIcon::Information, PromptAnswer::Ok);
      loading_ = true;
      chkAutoComplete_->setChecked(false);
      loading_ = false;
      return;
    }
    if (on && env_.autoCompleteWarned && !*env_.autoCompleteWarned) {
      *env_.autoCompleteWarned = true;
      env_.prompter->Ask("To get full use of QLMW autocomplete settings (in the Research editor), you need to run "
                         "Quarsel under a v1.12 compatible ruleset.  Failure to do so may cause a run-time mod error "
                         "when running your mod in Quarsel.",
                         "Warning", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    }
    SetFlag(kWdgFlagAutoComplete, on);
  });
}

void FormWizard::BuildPage2(QWidget* page) {
  auto* box = new QVBoxLayout(page);
  optProjectOnly_ = new QRadioButton("Show only messages regarding the current project", page);
  optAll_ = new QRadioButton("Show All Messages", page);
  // The two radios share a button group, so a change of either one toggles optProjectOnly_, and
  // one connection covers both.
  optProjectOnly_->setChecked(true);
  auto* filter = new QButtonGroup(page);
  filter->addButton(optProjectOnly_);
  filter->addButton(optAll_);
  box->addWidget(optProjectOnly_);
  box->addWidget(optAll_);
  auto* split = new QHBoxLayout;
  tree_ = new MessageTreeView(page);
  txtExplain_ = new QPlainTextEdit(page);
  txtExplain_->setReadOnly(true);
  split->addWidget(tree_, 3);
  split->addWidget(txtExplain_, 2);
  box->addLayout(split, 1);
  // The explanation is computed from the flow's current result for the clicked node's key.
  tree_->onNodeClicked = [this](const std::string& key) {
    txtExplain_->setPlainText(Lines(MessageTree::Explain(key, flow_->Result())));
  };
  tree_->onNodeDoubleClicked = [this](const std::string& key) { OnNodeDoubleClicked(key); };
  tree_->setToolTip("Double-click an alert or error to open its item");
  auto* reportRow = new QHBoxLayout;
  cmdCopyReport_ = new QPushButton("Copy Report", page);
  cmdCopyReport_->setObjectName("cmdCopyReport");
  cmdCopyReport_->setToolTip("Copies the whole report, with every explanation, as text");
  cmdSaveReport_ = new QPushButton("Save Report...", page);
  cmdSaveReport_->setObjectName("cmdSaveReport");
  cmdSaveReport_->setToolTip("Saves the whole report, with every explanation, as a text file");
  reportRow->addStretch(1);
  reportRow->addWidget(cmdCopyReport_);
  reportRow->addWidget(cmdSaveReport_);
  box->addLayout(reportRow);
  connect(cmdCopyReport_, &QPushButton::clicked, this, &FormWizard::OnCopyReport);
  connect(cmdSaveReport_, &QPushButton::clicked, this, &FormWizard::OnSaveReport);
  connect(optProjectOnly_, &QRadioButton::toggled, this, [this](bool) {
    if (flow_->HasResult()) ShowTree();
  });
}

// Page numbers are 1-based and map to stacked widget indices 0 and 1.
int FormWizard::Page() const { return pages_->currentIndex() + 1; }

void FormWizard::Open() {
  LoadOptions();
  ShowPage(1);
}

void FormWizard::LoadOptions() {
  // loading_ stays set while the widgets are filled, so the toggled handlers neither rewrite the
  // name, nor set flags, nor mark the project changed.
  loading_ = true;
  const WdgOptions& o = env_.project->ModOptions;
  // Older qlmwc versions stored the name as UTF-8; it shows as the letters
  // the archive will be named with.
  txtFileName_->setText(QString::fromStdString(StoredFileNameUtf8(o.FileName)));
  // The state is inactive only when ".qlw" is present and ".wdg" is absent. For example,
  // "x.wdg.qlw" shows as Active.
  bool inactive = ToLowerAscii(o.FileName).find(".qlw") != std::string::npos &&
                  ToLowerAscii(o.FileName).find(".wdg") == std::string::npos;
  (inactive ? optInactive_ : optActive_)->setChecked(true);
  txtInternalName_->setText(Q(o.ModName));
  txtPriority_->setText(QString::number(o.Number));
  txtStandard_->setText(Q(env_.standard->Name));
  // Register needs the shell program in the MakeWDG folder; with no file system in env_ it is
  // disabled.
  bool registerable = env_.files && env_.files->Exists(env_.programFolder / "MakeWDG" / ShellWdgProgramName());
  chkRegister_->setEnabled(registerable);
  // A box that is disabled is always shown unchecked.
  chkRegister_->setChecked(registerable && (o.Flags & kWdgFlagRegister));
  chkCopy_->setChecked(o.Flags & kWdgFlagCopyToGame);
  chkAutoComplete_->setChecked(o.Flags & kWdgFlagAutoComplete);
  chkSorted_->setChecked(o.Flags & kWdgFlagSortedFunctions);
  chkFortress_->setChecked(o.Flags & kWdgFlagFortressFix);
  loading_ = false;
  LoadLists();
}

int FormWizard::BaseArchiveCount() const { return env_.standard->PrereqCount(); }

// The coreq list shows the standard's PrereqMods[1..count] first, then the project's corequisites;
// entry 0 of PrereqMods is never listed. The current row is kept and clamped to the last row. An
// empty list gives min(row, -1) = -1, so nothing is selected.
void FormWizard::LoadLists() {
  int coreq = lstCoreq_->currentRow();
  lstCoreq_->clear();
  for (int i = 1; i <= BaseArchiveCount(); ++i) {
    lstCoreq_->addItem(QString::fromStdString(StoredFileNameUtf8(env_.standard->PrereqMods[static_cast<std::size_t>(i)].FileName)));
  }
  for (const WdgRef& r : env_.project->ModOptions.Corequisites) {
    lstCoreq_->addItem(QString::fromStdString(StoredFileNameUtf8(r.FileName)));
  }
  lstCoreq_->setCurrentRow(std::min(coreq, lstCoreq_->count() - 1));
  ShowCorequisiteInfo();

  int pie = lstPie_->currentRow();
  lstPie_->clear();
  for (const std::string& e : env_.project->ModOptions.ModelFiles) lstPie_->addItem(Q(e));
  lstPie_->setCurrentRow(std::min(pie, lstPie_->count() - 1));
  txtPie_->setVisible(lstPie_->currentRow() >= 0);
}

void FormWizard::ShowCorequisiteInfo() {
  int row = lstCoreq_->currentRow();
  int base = BaseArchiveCount();
  // Remove works only on the project's own rows; base rows and -1 stay below base.
  cmdCoreqRemove_->setEnabled(row >= base);
  if (row < 0) {
    txtCoreqInfo_->clear();
    return;
  }
  // With base = 2, row 1 maps to PrereqMods[2] and row 4 maps to Corequisites[2].
  const WdgRef& r = row < base ? env_.standard->PrereqMods[static_cast<std::size_t>(row + 1)]
                               : env_.project->ModOptions.Corequisites[static_cast<std::size_t>(row - base)];
  // Lines are built with CRLF as in the core texts; Lines turns them into plain newlines for the
  // widget.
  std::string text = "\r\n";
  if (row < base) {
    text += env_.standard->Name + "\r\n";
  } else if (r.ModName == "WeaponMOD" && r.Number == 300) {
    text += "QLMW1.2 Weapons mod\r\n";
  }
  text += "\r\nInternal ID - " + r.ModName + "#" + std::to_string(r.Number);
  txtCoreqInfo_->setPlainText(QString::fromStdString(StoredFileNameUtf8(r.FileName)) + Lines(text));
}

void FormWizard::OnAddCorequisite() {
  std::optional<std::filesystem::path> file;
  // The hook lets the caller supply the file without showing a dialog.
  if (env_.chooseCorequisite) {
    file = env_.chooseCorequisite();
  } else {
    QString chosen = QFileDialog::getOpenFileName(
        this, "Add Corequisite WDG", ui::FromPath(env_.programFolder),
        "Quarsel Mod Files (*.wdg *.qlw);;Active Mods only (*.wdg);;Inactive Mods only (*.qlw)");
    if (!chosen.isEmpty()) file = ui::ToPath(chosen);
  }
  if (!file) return;
  // The project keeps the name as Windows-1252 text; a "?" in place of a
  // letter would name another file.
  std::optional<std::string> name = Utf8ToCp1252Exactly(Utf8Path(file->filename()));
  if (!name) {
    env_.prompter->Ask("The file name of this archive holds letters a project file cannot store.", kCaption,
                       PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    return;
  }
  // The header is parsed from the first 64 bytes. The base list drops PrereqMods[0] to match the
  // listed rows.
  WdgHeader header = WdgHeader::FromBytes(LeadingBytes(*file));
  std::vector<WdgRef> base(env_.standard->PrereqMods.begin() + 1, env_.standard->PrereqMods.end());
  // AddCorequisite can change the priority, so it is compared afterwards to refresh the field.
  // LoadLists runs before the outcome checks, so the list shows whatever the rules left.
  std::int32_t before = env_.project->ModOptions.Number;
  CoreqAddResult added = WdgOptionsRules::AddCorequisite(env_.project->ModOptions, header, *name, base);
  LoadLists();
  if (added == CoreqAddResult::BadName) {
    env_.prompter->Ask("The internal name of this archive cannot be passed to the packer.", kCaption,
                       PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    return;
  }
  // Outcomes other than Added or BadName end here without a message or change mark.
  if (added != CoreqAddResult::Added) return;
  lstCoreq_->setCurrentRow(lstCoreq_->count() - 1);
  if (env_.project->ModOptions.Number != before) txtPriority_->setText(QString::number(env_.project->ModOptions.Number));
  MarkOptionsChanged();
}

void FormWizard::OnRemoveCorequisite() {
  // The list row is turned into a Corequisites index by subtracting the base rows; a base row
  // gives a negative index and is ignored.
  int row = lstCoreq_->currentRow() - BaseArchiveCount();
  auto& coreqs = env_.project->ModOptions.Corequisites;
  if (row < 0 || static_cast<std::size_t>(row) >= coreqs.size()) return;
  coreqs.erase(coreqs.begin() + row);
  LoadLists();
  MarkOptionsChanged();
}

void FormWizard::OnAddPie() {
  // Each new entry starts as the pattern "*.pie" and is selected, so txtPie_ shows it for editing.
  env_.project->ModOptions.ModelFiles.push_back("*.pie");
  LoadLists();
  lstPie_->setCurrentRow(lstPie_->count() - 1);
  MarkOptionsChanged();
}

void FormWizard::OnRemovePie() {
  int row = lstPie_->currentRow();
  auto& pies = env_.project->ModOptions.ModelFiles;
  if (row < 0 || static_cast<std::size_t>(row) >= pies.size()) return;
  pies.erase(pies.begin() + row);
  LoadLists();
  MarkOptionsChanged();
}

void FormWizard::MarkOptionsChanged() {
  // Skipped while loading_, so filling the widgets never marks the project changed.
  if (loading_) return;
  MarkChanged(*env_.project, 0, 1, *env_.clock, env_.autosave);
}

void FormWizard::SetFlag(std::int32_t bit, bool on) {
  if (loading_) return;
  // Compile options are not kept in project files, so no change is marked.
  std::int32_t& flags = env_.project->ModOptions.Flags;
  // Sets or clears one bit. For example, flags 5 with bit 4 and on false gives 1.
  flags = on ? (flags | bit) : (flags & ~bit);
}

void FormWizard::ShowPage(int page) {
  pages_->setCurrentIndex(page - 1);
  if (page == 1) {
    lblTitle_->setText("Project Options");
    lblStatus_->setText(kOptionsStatus);
    cmdBack_->setEnabled(false);
    cmdNext_->setText("Next");
    cmdNext_->setEnabled(true);
  } else {
    lblTitle_->setText("Compile WDG");
    lblStatus_->setText(kCompileStatus);
    cmdBack_->setEnabled(true);
    cmdNext_->setText("Create WDG");
    // Create WDG stays disabled until ShowTree enables it through CanCreate.
    cmdNext_->setEnabled(false);
  }
}

// The tree is rebuilt for the current filter. The explanation is cleared because the node it
// belonged to may be gone.
void FormWizard::ShowTree() {
  MessageTree tree = flow_->Tree(Filter());
  tree_->Show(tree);
  txtExplain_->clear();
  cmdNext_->setEnabled(flow_->CanCreate());
}

MessageFilter FormWizard::Filter() const {
  return optAll_->isChecked() ? MessageFilter::All : MessageFilter::ProjectOnly;
}

void FormWizard::OnNodeDoubleClicked(const std::string& key) {
  if (!flow_->HasResult()) return;
  const ValidationMessage* m = MessageTree::MessageOf(key, flow_->Result());
  // Only messages tied to an item open anything, and only when an openItem hook is given.
  if (!m || m->ItemID.empty() || !env_.openItem) return;
  env_.openItem(m->ItemFamily, m->ItemID);
}

QString FormWizard::ReportText() const {
  if (!flow_->HasResult()) return {};
  // The report uses the same filter as the tree, so the project-only view copies a project-only
  // report.
  return Lines(flow_->Tree(Filter()).Report(flow_->Result()));
}

void FormWizard::OnCopyReport() {
  if (!flow_->HasResult()) return;
  QApplication::clipboard()->setText(ReportText());
}

void FormWizard::OnSaveReport() {
  if (!flow_->HasResult()) return;
  std::optional<std::filesystem::path> path;
  if (env_.chooseReportFile) {
    path = env_.chooseReportFile();
  } else {
    QString file = QFileDialog::getSaveFileName(this, "Save Report", ui::FromPath(env_.programFolder),
                                                "Text files (*.txt);;All files (*)");
    if (!file.isEmpty()) path = ui::ToPath(file);
  }
  // An empty path from the hook counts as a cancel.
  if (!path || path->empty()) return;
  // As the other text files the program writes: Windows-1252, CRLF.
  std::string error;
  // The core's CRLF report is written as is, without the newline conversion used for the
  // clipboard. On failure the message names the path and the error.
  if (!WriteFileAtomic(*path, flow_->Tree(Filter()).Report(flow_->Result()), &error)) {
    env_.prompter->Ask("Could not save the report to " + Utf8ToCp1252(Utf8Path(*path)) + ".\r\n\r\n" +
                           Utf8ToCp1252(error),
                       kCaption, PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
  }
}

// Busy has its own scope so the cursor and caption are restored before ShowTree. A refresh with
// nothing stale returns without redrawing.
void FormWizard::RunAnalysis(bool refreshOnly) {
  {
    Busy busy(this);
    if (refreshOnly) {
      if (!flow_->RefreshIfStale()) return;
    } else {
      flow_->Analyse();
    }
  }
  ShowTree();
}

void FormWizard::OnNext() {
  // Any refusal text from the flow keeps the user on page one; otherwise page two shows, and then
  // a full analysis runs.
  if (Page() == 1) {
    std::string refusal = flow_->OptionsRefusal();
    if (!refusal.empty()) {
      env_.prompter->Ask(refusal, kCaption, PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
      return;
    }
    ShowPage(2);
    RunAnalysis(false);
    return;
  }
  bool reanalysed = false;
  // PrepareCompile may run the analysis again, and then the tree is redrawn. Compiling happens
  // only when a project comes back and a compile hook exists.
  std::optional<Project> compiled = flow_->PrepareCompile(&reanalysed);
  if (reanalysed) ShowTree();
  if (compiled && env_.compile) env_.compile(*compiled);
}

void FormWizard::OnBack() {
  if (Page() == 2) ShowPage(1);
}

void FormWizard::OnCancel() { hide(); }

void FormWizard::closeEvent(QCloseEvent* event) {
  // Hiding instead of closing keeps the dialog and its flow alive for the next Open.
  hide();
  event->ignore();
}

// Lists are reloaded on every activation. The analysis is refreshed only on page two, when a
// result exists and is stale.
void FormWizard::OnActivated() {
  LoadLists();
  if (Page() == 2 && flow_->HasResult() && flow_->IsStale()) RunAnalysis(true);
}

void FormWizard::OnTitleDoubleClicked() {
  // A debug-mode test on page two only, defaulting to No.
  if (Page() != 2 || !env_.debugMode) return;
  if (env_.prompter->Ask("Test all installed warning/error messages?", kCaption, PromptButtons::YesNo,
                         PromptIcon::Question, PromptAnswer::No) != PromptAnswer::Yes) {
    return;
  }
  flow_->ShowDebugTest();
  ShowTree();
}

bool FormWizard::event(QEvent* event) {
  // OnActivated runs before the default handling, which still receives every event.
  if (event->type() == QEvent::WindowActivate) OnActivated();
  return QDialog::event(event);
}

bool FormWizard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblTitle_ && event->type() == QEvent::MouseButtonDblClick) OnTitleDoubleClicked();
  return QDialog::eventFilter(watched, event);
}

}  // namespace qlmw
