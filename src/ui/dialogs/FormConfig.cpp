/*
 * Builds the modal Options / Configuration dialog with four tabs, which edits a working copy of
 * the user configuration. Every control handler writes into work_, and the filling_ flag keeps
 * them quiet while FillControls loads the controls. config_ is replaced only by Accept && Save.
 * Undo Changes copies config_ back over work_ and refills the controls, and Cancel rejects with
 * config_ untouched. The three tool paths share one index order (0 gamePath, 1 wdgExplorerPath, 2
 * pieSlicerPath) across pathLabels_, FillPaths and Browse, while the Utilities page lists them in
 * reverse.
 */
#include "ui/dialogs/FormConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <system_error>

#include "base/Cp1252.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "ui/shell/HiDpi.h"
#include "base/Numeric.h"
#include "compile/PackerCommand.h"
#include "shell/OptionsText.h"
#include "shell/StatusText.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

// Plain text, so captions with markup-like characters appear exactly as written.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Sets both WindowText and Text so labels and text-entry widgets alike take the colour.
void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// One swatch of the colour key: a boxed, centred caption in black on the given background.
QLabel* ColourSample(const QString& text, const QColor& back, QWidget* parent) {
  QLabel* l = PlainLabel(text, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

// A 64×64 logical pixmap holding a disc with a diagonal gradient, inset 2 pixels, with bold
// centred lettering.
QPixmap Logo() {
  QPixmap pix = ui::LogicalPixmap(64, 64);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 64, 64);
  g.setColorAt(0, QColor(0x3a, 0x6e, 0xb8));
  g.setColorAt(1, QColor(0x1a, 0x2e, 0x58));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(2, 2, 60, 60));
  QFont f = p.font();
  f.setPixelSize(24);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, "QL");
  return pix;
}

// The combo entries in display order. StartWindowForEntry and EntryForStartWindow convert between
// these indices and the stored loadWindow value.
const char* const kStartEntries[] = {"Master Window Only", "Weapons Editor",  "Systems Editor",  "Design Editor",
                                     "Units Editor",       "Structures Editor", "Warheads Chart", "Terrain Tables",
                                     "Research Editor",    "Functions Editor", "Last Open Window"};

}  // namespace

// work_ starts as a copy of config, and edits stay in it until AcceptAndSave copies it back.
FormConfig::FormConfig(UserConfig& config, const Project& project, std::filesystem::path programDir,
                       bool debugFunctions, int versionMajor, int versionMinor, int revision, QWidget* parent)
    : QDialog(parent),
      config_(config),
      work_(config),
      project_(project),
      programDir_(std::move(programDir)),
      debug_(debugFunctions),
      major_(versionMajor),
      minor_(versionMinor),
      revision_(revision) {
  setObjectName("formConfig");
  setWindowTitle("Options / Configuration");
  // CustomizeWindowHint with only a title hint leaves the title bar without its system buttons, so
  // the dialog is left through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  auto* lay = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(BuildGeneral(), "General");
  tabs_->addTab(BuildEnvironment(), "Environment");
  tabs_->addTab(BuildUtilities(), "Utilities");
  tabs_->addTab(BuildVersions(), "Versions");
  lay->addWidget(tabs_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // The doubled ampersand shows a literal "&" instead of marking a shortcut key.
  auto* accept = new QPushButton("Accept && Save", this);
  accept->setObjectName("cmdAccept");
  auto* undo = new QPushButton("Undo Changes", this);
  undo->setObjectName("cmdUndo");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(accept);
  buttons->addWidget(undo);
  buttons->addWidget(cancel);
  lay->addLayout(buttons);
  connect(accept, &QPushButton::clicked, this, [this] { AcceptAndSave(); });
  connect(undo, &QPushButton::clicked, this, [this] { UndoChanges(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

  setMinimumHeight(264);
  resize(520, 380);
  // Filled only after all four pages exist, because FillControls touches widgets on the
  // Environment, Utilities and Versions pages.
  FillControls();
}

QWidget* FormConfig::BuildGeneral() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  auto* logo = new QLabel(page);
  logo->setPixmap(Logo());
  lay->addWidget(logo, 0, 0, 2, 1, Qt::AlignTop);
  QLabel* title = PlainLabel("Quarsel Modwright v2.0 RE", page);
  QFont tf = title->font();
  // The title is 1.4 times the default point size.
  tf.setPointSizeF(tf.pointSizeF() * 1.4);
  tf.setBold(true);
  title->setFont(tf);
  lay->addWidget(title, 0, 1);
  QLabel* credits = PlainLabel(
      "Design and programming: Merrow of ORV\n"
      "Data formats and standards: the ORV Group\n"
      "Beta testers: the Quarsel modding community",
      page);
  credits->setWordWrap(true);
  lay->addWidget(credits, 1, 1);
  lay->addWidget(PlainLabel("Version Number: " + QString::fromStdString(VersionNumberText(major_, minor_, revision_)),
                            page),
                 2, 1);
  lblDebug_ = PlainLabel(QString(), page);
  lblDebug_->setObjectName("lblDebug");
  lblDebugNote_ = PlainLabel(QString(), page);
  lblDebugNote_->setWordWrap(true);
  SetTextColour(lblDebug_, Qt::magenta);
  SetTextColour(lblDebugNote_, Qt::magenta);
  // Both debug labels are always in the layout; outside debug mode they stay empty.
  if (debug_) {
    lblDebug_->setText("QLMW Debug Mode Activated!");
    lblDebugNote_->setText(
        "Debug Mode functions are not designed for general (public) use.  Merrow and ORV are not responsible for "
        "any damages that might occur from misuse of QLMW's Debug Mode.  Proceed with caution!");
  }
  lay->addWidget(lblDebug_, 3, 1);
  lay->addWidget(lblDebugNote_, 4, 1);
  lay->setRowStretch(5, 1);
  lay->setColumnStretch(1, 1);
  return page;
}

QWidget* FormConfig::BuildEnvironment() {
  auto* page = new QWidget;
  auto* lay = new QVBoxLayout(page);

  auto* general = new QGroupBox("General", page);
  auto* gl = new QGridLayout(general);
  optSimple_ = new QRadioButton("Simple Mode", general);
  optAdvanced_ = new QRadioButton("Advanced Mode", general);
  auto* modes = new QButtonGroup(general);
  modes->addButton(optSimple_);
  modes->addButton(optAdvanced_);
  gl->addWidget(optSimple_, 0, 0);
  gl->addWidget(optAdvanced_, 0, 1);
  chkKeepLog_ = new QCheckBox("Keep Log File", general);
  gl->addWidget(chkKeepLog_, 1, 0);
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(PlainLabel("Show", general));
  cboStart_ = new QComboBox(general);
  cboStart_->setObjectName("cboStart");
  for (const char* e : kStartEntries) cboStart_->addItem(e);
  startRow->addWidget(cboStart_);
  startRow->addWidget(PlainLabel("on startup", general));
  startRow->addStretch(1);
  gl->addLayout(startRow, 2, 0, 1, 2);
  chkWelcome_ = new QCheckBox("Show Welcome dialog box", general);
  // Hidden, so showWelcome keeps the value it was loaded with.
  chkWelcome_->setVisible(false);
  gl->addWidget(chkWelcome_, 3, 0);
  lay->addWidget(general);

  auto* files = new QGroupBox("File Options", page);
  auto* fl = new QGridLayout(files);
  chkAutoSave_ = new QCheckBox("Auto-save data to disk every", files);
  chkAutoSave_->setObjectName("chkAutoSave");
  txtAutoSave_ = new QLineEdit(files);
  txtAutoSave_->setObjectName("txtAutoSave");
  // At most three digits of minutes.
  txtAutoSave_->setMaxLength(3);
  txtAutoSave_->setFixedWidth(40);
  fl->addWidget(chkAutoSave_, 0, 0);
  fl->addWidget(txtAutoSave_, 0, 1);
  fl->addWidget(PlainLabel("minutes", files), 0, 2);
  fl->addWidget(PlainLabel("Show", files), 1, 0, Qt::AlignRight);
  txtMaxFiles_ = new QLineEdit(files);
  txtMaxFiles_->setObjectName("txtMaxFiles");
  // One digit, matching the 0 to 9 range the handler accepts.
  txtMaxFiles_->setMaxLength(1);
  txtMaxFiles_->setFixedWidth(40);
  fl->addWidget(txtMaxFiles_, 1, 1);
  fl->addWidget(PlainLabel("items in the Recent File List", files), 1, 2);
  fl->setColumnStretch(3, 1);
  lay->addWidget(files);

  auto* key = new QGroupBox("Color Key", page);
  auto* kl = new QHBoxLayout(key);
  kl->addWidget(ColourSample("Default", Qt::white, key));
  kl->addWidget(ColourSample("No Defaults", Qt::white, key));
  kl->addWidget(ColourSample("Modified", Qt::yellow, key));
  kl->addWidget(ColourSample("Inactive", QColor(0xC0, 0xC0, 0xC0), key));
  kl->addWidget(ColourSample("Bug", Qt::cyan, key));
  kl->addWidget(ColourSample("Warning", Qt::red, key));
  lay->addWidget(key);
  lay->addStretch(1);

  // Only Advanced is wired. The two buttons are exclusive in one group, so its toggled state alone
  // decides work_.advanced.
  connect(optAdvanced_, &QRadioButton::toggled, this, [this](bool on) {
    if (!filling_) work_.advanced = on;
  });
  connect(chkKeepLog_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) work_.keepLog = on;
  });
  connect(chkWelcome_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) work_.showWelcome = on;
  });
  connect(cboStart_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // i is -1 when the combo has no current entry, which leaves loadWindow alone.
    if (!filling_ && i >= 0) work_.loadWindow = static_cast<std::int16_t>(StartWindowForEntry(i));
  });
  connect(chkAutoSave_, &QCheckBox::toggled, this, [this](bool on) {
    // While filling, FillControls sets the box's enabled state and text itself.
    if (filling_) return;
    txtAutoSave_->setEnabled(on);
    if (on) {
      // Showing the minutes sets the delay through the box, so an auto-save
      // switched back on starts at five minutes.
      txtAutoSave_->setText(QString::fromStdString(AutoSaveMinutesText(work_.autoSave)));
    } else {
      txtAutoSave_->setText("0");
      work_.autoSave = 0;
    }
  });
  connect(txtAutoSave_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Ignored while auto-save is off, so the "0" written on switching off never becomes a delay.
    // Text that DelayFromMinutesText rejects leaves autoSave as it was.
    if (filling_ || !chkAutoSave_->isChecked()) return;
    if (auto delay = DelayFromMinutesText(text.toStdString())) work_.autoSave = static_cast<float>(*delay);
  });
  connect(txtMaxFiles_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (filling_) return;
    std::int32_t n = 0;
    // For example, "7" sets 7, while an empty box or "-" fails ParseInt32 and keeps the previous
    // count.
    if (ParseInt32(text.toStdString(), n) && n >= 0 && n <= 9) work_.maxFiles = static_cast<std::int16_t>(n);
  });
  return page;
}

QWidget* FormConfig::BuildUtilities() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  QLabel* note = PlainLabel("The following are reserved for possible future implementation.", page);
  lay->addWidget(note, 0, 0, 1, 3);
  // A framed, read-only but selectable label for showing a path.
  auto box = [page]() {
    QLabel* l = PlainLabel(QString(), page);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(260);
    return l;
  };
  lay->addWidget(PlainLabel("QLMW 2.0:", page), 1, 0);
  lblProgramDir_ = box();
  lay->addWidget(lblProgramDir_, 1, 1);
  // Rows in page order; the Browse index is the configuration's order.
  struct Row {
    const char* caption;
    int index;
  } rows[] = {{"PIE Slicer:", 2}, {"WDG Explorer:", 1}, {"Quarsel:", 0}};
  int r = 2;
  for (const Row& row : rows) {
    lay->addWidget(PlainLabel(row.caption, page), r, 0);
    pathLabels_[row.index] = box();
    lay->addWidget(pathLabels_[row.index], r, 1);
    auto* browse = new QPushButton("Browse...", page);
    int index = row.index;
    connect(browse, &QPushButton::clicked, this, [this, index] { Browse(index); });
    lay->addWidget(browse, r, 2);
    ++r;
  }
  lay->addWidget(PlainLabel("Shell WDG:", page), r, 0);
  lblShellWdg_ = box();
  lay->addWidget(lblShellWdg_, r, 1);
  lay->setRowStretch(r + 1, 1);
  lay->setColumnStretch(1, 1);
  return page;
}

QWidget* FormConfig::BuildVersions() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  lay->addWidget(PlainLabel("QLMW File versions:", page), 0, 0);
  lblProjectTitle_ = PlainLabel(QString(), page);
  lblProjectTitle_->setWordWrap(true);
  lay->addWidget(lblProjectTitle_, 0, 1);
  lstProgram_ = new QListWidget(page);
  lstProject_ = new QListWidget(page);
  lay->addWidget(lstProgram_, 1, 0);
  lay->addWidget(lstProject_, 1, 1);
  return page;
}

void FormConfig::FillPaths() {
  lblProgramDir_->setText(ui::FromPath(programDir_));
  // Same order as pathLabels_ indices and Browse's target array.
  const std::string* paths[3] = {&work_.gamePath, &work_.wdgExplorerPath, &work_.pieSlicerPath};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = pathLabels_[i];
    if (paths[i]->empty()) {
      l->setText(" - Not Found -");
      SetTextColour(l, Qt::gray);
    } else {
      l->setText(QString::fromStdString(*paths[i]));
      SetTextColour(l, Qt::black);
    }
  }
  // The error_code form of exists, so a path that cannot be checked shows "(Not Found)" instead of
  // throwing.
  std::error_code ec;
  // The packer's name on this system ("ShellWDG", with ".exe" on Windows).
  std::filesystem::path shell = programDir_ / "MakeWDG" / ShellWdgProgramName();
  lblShellWdg_->setText(std::filesystem::exists(shell, ec) ? ui::FromPath(shell) : QString("(Not Found)"));
}

void FormConfig::FillControls() {
  // Set first so the handlers ignore every signal the setters below emit.
  filling_ = true;
  optAdvanced_->setChecked(work_.advanced);
  optSimple_->setChecked(!work_.advanced);
  chkKeepLog_->setChecked(work_.keepLog);
  chkWelcome_->setChecked(work_.showWelcome);
  cboStart_->setCurrentIndex(EntryForStartWindow(work_.loadWindow));
  const bool autoSave = work_.autoSave > 0;
  chkAutoSave_->setChecked(autoSave);
  txtAutoSave_->setEnabled(autoSave);
  // Off shows "0"; on shows the stored delay as minutes.
  txtAutoSave_->setText(autoSave ? QString::fromStdString(AutoSaveMinutesText(work_.autoSave)) : QString("0"));
  txtMaxFiles_->setText(QString::number(work_.maxFiles));
  FillPaths();

  lstProgram_->clear();
  for (const std::string& line : ProgramVersionLines(revision_)) lstProgram_->addItem(ui::FromCp1252(line));
  lstProject_->clear();
  lblProjectTitle_->setText(ui::FromCp1252(ProjectVersionTitle(project_)));
  std::vector<std::string> lines = ProjectVersionLines(project_);
  // A project with no version lines gets a grey placeholder row instead of an empty list.
  if (lines.empty()) {
    auto* item = new QListWidgetItem("No version info available for current QLMW project data.", lstProject_);
    item->setForeground(Qt::gray);
  } else {
    for (const std::string& line : lines) lstProject_->addItem(ui::FromCp1252(line));
  }
  // Both lists show their longest line whole.
  for (QListWidget* list : {lstProgram_, lstProject_}) {
    // Width = widest row + a frame on each side + a vertical scroll bar's width + 4 pixels of
    // slack.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  }
  filling_ = false;
}

void FormConfig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs on every show: ShowFrame 0 opens the General tab, and any other value opens Environment.
  tabs_->setCurrentIndex(ShowFrame == 0 ? 0 : 1);
}

void FormConfig::AcceptAndSave() {
  // Compared before the copy, since afterwards the two values are always equal.
  const bool nullChanged = work_.showNull != config_.showNull;
  config_ = work_;
  std::string error;
  // A missing or failed save still applies the settings in memory and closes the dialog; the
  // failure is only logged.
  if (save && !save(config_, &error)) LogLine("{\\cf12 Could not write user.cfg: " + LogValue(error) + "}");
  // Runs after config_ already holds the new value.
  if (nullChanged && showNullChanged) showNullChanged();
  accept();
}

void FormConfig::UndoChanges() {
  // Throws away every edit held in work_ and reloads the controls from config_.
  work_ = config_;
  FillControls();
}

void FormConfig::Browse(int index) {
  static const char* const kNames[] = {"Quarsel", "WDG Explorer", "Pie Slicer"};
  static const char* const kFilters[] = {
      // Qt filters separate patterns by blanks, so "?" stands for the blank
      // inside the file names.
      "Quarsel (quarsel.exe)", "WDG Explorer (WDG?Explorer.exe)",
      "Pie Slicer (Pie?Slicer.exe PieSlicer.exe PieSlicerDX.exe Pie?Slicer?DX.exe)"};
  // Any other index returns before anything is logged.
  if (index < 0 || index > 2) return;
  LogLine("formConfig.cmdSearch_Click[", true);
  LogLine("- Index=" + std::to_string(index));
  LogLine(std::string("Searching for ") + kNames[index] + "...");
  std::string* target[] = {&work_.gamePath, &work_.wdgExplorerPath, &work_.pieSlicerPath};
  // Starts in the program folder while the tool path is empty, otherwise in the stored path.
  std::filesystem::path folder = target[index]->empty() ? programDir_ : PathFromUtf8(*target[index]);
  std::optional<std::filesystem::path> chosen;
  // When set, the chooseFile hook replaces the native file dialog.
  if (chooseFile) {
    chosen = chooseFile(kFilters[index], folder);
  } else {
    QString f = QFileDialog::getOpenFileName(this, QString(), ui::FromPath(folder),
                                             kFilters[index]);
    // A cancelled dialog returns an empty name, which leaves chosen unset.
    if (!f.isEmpty()) chosen = ui::ToPath(f);
  }
  if (!chosen) {
    LogLine("]User selected cancel", true);
    return;
  }
  *target[index] = FolderOfChosenFile(Utf8Path(*chosen));
  // Refreshes the labels so the new path shows at once.
  FillPaths();
  LogLine("]", true);
}

}  // namespace qlmw
