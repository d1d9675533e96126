/*
 * Lets the user pick a standard file from the program folder in one of three forms chosen by
 * SetMode: change the project's standard, create a new mod, or the welcome screen, which also
 * offers loading a project. SetMode resets the dialog and calls LoadFormData. LoadFormData lists
 * the files, preselecting the project's current standard in the change form. OnSelect reads the
 * chosen file's description into preview_ and enables OK only for one with an Id. OnOk and
 * OnLoadProject switch the standard through the backend and accept with outcome_ 0. Cancel, Escape
 * and other rejects go through OnCancel, which sets kStandardsCancelled.
 */
#include "ui/dialogs/FormStandards.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "shell/StandardChoice.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// Plain text, so names and notes read from files are shown literally, never as rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

FormStandards::FormStandards(StandardsBackend& backend, Prompter& prompter, std::filesystem::path programDir,
                             QWidget* parent)
    : QDialog(parent), backend_(backend), prompter_(prompter), programDir_(std::move(programDir)) {
  setObjectName("formStandards");
  setWindowTitle("Change QLMW Standard");
  // CustomizeWindowHint with only the title hint gives a title bar without the close and minimize
  // buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  auto* lay = new QVBoxLayout(this);
  lblExplain_ = PlainLabel(QString(), this);
  lblExplain_->setWordWrap(true);
  lay->addWidget(lblExplain_);

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(PlainLabel("Available Standards:", this));
  lstStandards_ = new QListWidget(this);
  lstStandards_->setObjectName("lstStandards");
  // Entries keep the order ListStandardFiles returns.
  lstStandards_->setSortingEnabled(false);
  left->addWidget(lstStandards_);
  middle->addLayout(left, 1);

  auto* details = new QGroupBox("Details:", this);
  auto* dl = new QVBoxLayout(details);
  lblName_ = PlainLabel(QString(), details);
  lblName_->setObjectName("lblName");
  QPalette np = lblName_->palette();
  np.setColor(QPalette::WindowText, Qt::blue);
  lblName_->setPalette(np);
  QFont nf = lblName_->font();
  nf.setBold(true);
  lblName_->setFont(nf);
  // A long standard name wraps instead of running out of the frame.
  lblName_->setWordWrap(true);
  lblNotes_ = PlainLabel(QString(), details);
  lblNotes_->setObjectName("lblNotes");
  lblNotes_->setWordWrap(true);
  lblNotes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  dl->addWidget(lblName_);
  dl->addWidget(lblNotes_, 1);
  middle->addWidget(details, 1);
  lay->addLayout(middle, 1);

  chkDefault_ = new QCheckBox("Make this QLMW's default standard", this);
  chkDefault_->setObjectName("chkDefault");
  lay->addWidget(chkDefault_);

  auto* buttons = new QHBoxLayout;
  cmdLoad_ = new QPushButton("Load Project...", this);
  cmdLoad_->setObjectName("cmdLoad");
  cmdLoad_->setAutoDefault(false);
  // Shown only in the welcome form.
  cmdLoad_->setVisible(false);
  buttons->addWidget(cmdLoad_);
  buttons->addStretch(1);
  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  // Only OK is default; the other buttons have auto-default off, so Enter always means OK.
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setAutoDefault(false);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  lay->addLayout(buttons);

  connect(lstStandards_, &QListWidget::currentRowChanged, this, [this] { OnSelect(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(cmdLoad_, &QPushButton::clicked, this, [this] { OnLoadProject(); });

  setMinimumSize(480, 204);
  resize(520, 300);
}

// Every call resets the outcome, the preview, the details and the button texts, so a reused dialog
// carries nothing over from its last form.
void FormStandards::SetMode(int form) {
  form_ = form;
  outcome_ = kStandardsCancelled;
  preview_.reset();
  lblName_->clear();
  lblNotes_->clear();
  cmdLoad_->setVisible(false);
  cmdCancel_->setText("Cancel");
  switch (form) {
    case kFormChangeStandard:
      setWindowTitle("Change Standard");
      lblExplain_->setText(
          "A \"QLMW standard\" is a set of resources and data that you can readily use in your mod, and it also "
          "assigns your mod's basic compatibility.");
      cmdOK_->setText("Convert");
      // In the change form OK starts enabled; OnOk still refuses a file without an Id.
      cmdOK_->setEnabled(true);
      break;
    case kFormCreateNewMod:
      setWindowTitle("Create New Mod");
      lblExplain_->setText(
          "Please select what version of Quarsel that this mod will be made for.  You may change this later with "
          "the \"Change Standard\" command in QLMW's Tools menu.");
      cmdOK_->setText("OK");
      // Stays disabled until OnSelect finds a standard with an Id.
      cmdOK_->setEnabled(false);
      break;
    // Any other value becomes the welcome form, which starts a new project in the backend each
    // time.
    default:
      form_ = kFormWelcome;
      backend_.NewProject();
      setWindowTitle("Welcome to Quarsel Modwright, v2.0");
      lblExplain_->setText(
          "If you would like to create a new project, select a QL standard from the list below, then click \"New "
          "Project\".  Or, to load an existing project file, click on \"Load Project\".");
      cmdOK_->setText("New Project");
      cmdOK_->setEnabled(false);
      cmdCancel_->setText("Exit");
      cmdLoad_->setVisible(true);
      break;
  }
  LoadFormData();
}

void FormStandards::LoadFormData() {
  QSignalBlocker block(lstStandards_);
  lstStandards_->clear();
  // Only the change form preselects; elsewhere current is empty, so no row matches.
  const std::string current = form_ == kFormChangeStandard ? backend_.ProjectStandardFile() : std::string();
  int select = -1;
  for (const std::string& name : ListStandardFiles(programDir_)) {
    lstStandards_->addItem(ui::FromPath(PathFromUtf8(name)));
    if (!current.empty() && name == current) select = lstStandards_->count() - 1;
  }
  // The row is set while signals are blocked, then OnSelect runs once directly so the details
  // fill. Without a match no row is current and the details stay empty.
  if (select >= 0) {
    lstStandards_->setCurrentRow(select);
    block.unblock();
    OnSelect();
  }
}

void FormStandards::OnSelect() {
  QListWidgetItem* item = lstStandards_->currentItem();
  std::optional<StandardSummary> d;
  // The list shows file names; the description is read from that name inside the program folder.
  if (item) d = backend_.ReadDescription(programDir_ / ui::ToPath(item->text()));
  if (!d || d->Id.empty()) {
    // Nothing usable is chosen: a new mod cannot be made from it.
    preview_.reset();
    lblName_->clear();
    lblNotes_->clear();
    // In the change form OK stays enabled, and OnOk then shows the missing-Id warning.
    if (form_ != kFormChangeStandard) cmdOK_->setEnabled(false);
    return;
  }
  preview_ = d;
  lblName_->setText(ui::FromCp1252(d->Name));
  lblNotes_->setText(d->Notes.empty() ? QString("No details available") : ui::FromCp1252(d->Notes));
  cmdOK_->setEnabled(true);
}

// The caption is the current window title, so the message names the form it came from.
void FormStandards::CouldNotLoad(const std::string& fileName, int code) {
  prompter_.Ask("Could not load " + fileName + " due to errors.\r\n\r\nCode: " + std::to_string(code),
                ui::ToCp1252(windowTitle()), PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
}

void FormStandards::OnOk() {
  QListWidgetItem* item = lstStandards_->currentItem();
  // No row chosen: OK is disabled and nothing happens.
  if (!item) {
    cmdOK_->setEnabled(false);
    return;
  }
  const std::filesystem::path file = ui::ToPath(item->text());
  // A file without an ID describes no standard: the project could not name
  // it, and the status would announce a standard without a name.
  if (!preview_ || preview_->Id.empty()) {
    prompter_.Ask(DisplayPath(file) + " is not a QLMW standard: it has no \"id=\" line.  Please choose another one.",
                  ui::ToCp1252(windowTitle()), PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    return;
  }
  // The wait cursor is restored before the code is checked, so any error prompt shows the normal
  // cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int code = backend_.SwitchStandard(programDir_ / file);
  QApplication::restoreOverrideCursor();
  if (code < 0) {
    CouldNotLoad(DisplayPath(file), code);
    return;
  }
  // The switch has succeeded by now and is not undone if the default cannot be written; that
  // failure is only logged and shown.
  hide();
  if (chkDefault_->isChecked()) {
    std::string error;
    if (!WriteDefaultStandard(programDir_, Utf8Path(file), &error)) {
      LogLine("{\\cf12 Could not write user.dtb: " + LogValue(error) + "}");
      prompter_.Ask("Could not make " + DisplayPath(file) + " the default standard: " + error,
                    "Change QLMW Standard", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    }
  }
  // Only the change form reloads the editors after marking the project.
  if (form_ == kFormChangeStandard) {
    backend_.MarkProject(2);
    backend_.ReloadEditors();
  } else {
    backend_.MarkProject(-1);
  }
  // 0 marks success; OnCancel and SetMode set kStandardsCancelled.
  outcome_ = 0;
  QDialog::accept();
}

void FormStandards::OnCancel() {
  outcome_ = kStandardsCancelled;
  QDialog::reject();
}

// Escape and any other reject path go through OnCancel, so the outcome is always the cancelled
// value.
void FormStandards::reject() { OnCancel(); }

// The chooseOpenFile hook gets the title; without it a Qt dialog opens in the program folder.
void FormStandards::OnLoadProject() {
  std::optional<std::filesystem::path> path;
  if (chooseOpenFile) {
    path = chooseOpenFile("Load WEW file");
  } else {
    QString f = QFileDialog::getOpenFileName(
        this, "Load WEW file", ui::FromPath(programDir_),
        "All QLMW Data Files (*.wew *.web);;QLMW2.0 Binary Data (*.wew);;QLMW1.2 Weapons Data (*.wew);;"
        "QLMW1.2 Chassis Data (*.web);;All files (*)");
    if (!f.isEmpty()) path = ui::ToPath(f);
  }
  if (!path) return;
  // A project that fails to read leaves the dialog open without a further message.
  if (backend_.ReadProject(*path) < 0) return;
  const std::string standard = backend_.ProjectStandardFile();
  // The name comes from the file: only a plain file name in the program
  // folder is accepted.
  std::optional<std::filesystem::path> standardPath = StandardPathInProgramFolder(programDir_, standard);
  // A standard name that is not a plain file in the program folder is reported as code -5, without
  // trying to load it.
  int code = standardPath ? backend_.SwitchStandard(*standardPath) : -5;
  if (code < 0) {
    CouldNotLoad(standard, code);
    return;
  }
  backend_.MarkProject(-1);
  outcome_ = 0;
  hide();
  QDialog::accept();
}

void FormStandards::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* s = screen()) {
    QRect avail = s->availableGeometry();
    // Centred horizontally, with the top at two fifths of the spare height: a 300-pixel dialog on
    // a 1080-pixel area starts (1080-300)*2/5 = 312 pixels down.
    move(avail.left() + (avail.width() - width()) / 2, avail.top() + (avail.height() - height()) * 2 / 5);
  }
}

}  // namespace qlmw
