/*
 * Builds the Recover Data dialog. LoadWew asks for a file through the chooser, and LoadFile reads
 * its bytes once. LoadFile refuses files that the section view cannot show; otherwise it fills the
 * RecoveryArea with lines built from those bytes, sets a damage summary and remembers the path in
 * shown_. Salvage then hands shown_ to the salvageLoad callback and accepts the dialog only when
 * that callback reports success.
 */
#include "ui/projectfiles/FormRecover.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "projectfiles/DamageReport.h"
#include "projectfiles/RecoveryText.h"
#include "projectfiles/SectionScan.h"
#include "ui/projectfiles/RecoveryArea.h"
#include "ui/shell/QtText.h"

namespace qlmw {

FormRecover::FormRecover(Prompter& prompter, std::function<std::optional<std::filesystem::path>()> chooseFile,
                         QWidget* parent, std::function<bool(const std::filesystem::path&)> salvageLoad)
    : QDialog(parent), prompter_(prompter), chooseFile_(std::move(chooseFile)), salvageLoad_(std::move(salvageLoad)) {
  setWindowTitle("Recover Data");
  setObjectName("formRecover");
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  load_ = new QPushButton("Load WEW...", this);
  load_->setObjectName("cmdLoad");
  buttons->addWidget(load_);
  salvage_ = new QPushButton("Salvage Load", this);
  salvage_->setObjectName("cmdSalvage");
  salvage_->setToolTip("Load the shown file as the open project, keeping every intact section");
  salvage_->setEnabled(false);
  // The salvage button appears only when a salvage callback was given, and it stays disabled until
  // a file has been shown.
  salvage_->setVisible(bool(salvageLoad_));
  buttons->addWidget(salvage_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  summary_ = new QLabel(this);
  summary_->setObjectName("lblSummary");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);
  scroll_ = new QScrollArea(this);
  area_ = new RecoveryArea;
  scroll_->setWidget(area_);
  // The area is not stretched to the viewport: it sizes itself from its longest line and its line
  // count, and the scroll area scrolls over it.
  scroll_->setWidgetResizable(false);
  // The whole viewing area is dark grey, also below a short file.
  scroll_->viewport()->setPalette(area_->palette());
  scroll_->viewport()->setAutoFillBackground(true);
  layout->addWidget(scroll_, 1);
  resize(720, 420);
  connect(load_, &QPushButton::clicked, this, &FormRecover::LoadWew);
  connect(salvage_, &QPushButton::clicked, this, &FormRecover::Salvage);
  if (!chooseFile_) {
    chooseFile_ = [this]() -> std::optional<std::filesystem::path> {
      const QString file = QFileDialog::getOpenFileName(this, "Load WEW", QString(),
                                                        "QLMW2.0 Binary Data (*.wew);;All files (*)");
      if (file.isEmpty()) return std::nullopt;
      return ui::ToPath(file);
    };
  }
}

void FormRecover::LoadWew() {
  const auto path = chooseFile_();
  if (!path || path->empty()) return;
  LoadFile(*path);
}

bool FormRecover::LoadFile(const std::filesystem::path& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, &error)) {
    // A read error is reported as a warning and leaves the previous display and shown_ unchanged.
    prompter_.Ask("Cannot read " + DisplayPath(path) + ": " + error, "Recover Data", PromptButtons::Ok,
                  PromptIcon::Warning, PromptAnswer::Ok);
    return false;
  }
  // A non-empty refusal text means the bytes cannot be shown as sections; it is shown as
  // information, not as a warning.
  const std::string refusal = SectionViewRefusal(bytes, DisplayFileName(path));
  if (!refusal.empty()) {
    prompter_.Ask(refusal, "Recover Data", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
    return false;
  }
  area_->SetLines(RecoveryLines(bytes));
  // Returns to the top-left corner so a new file does not open at the old scroll position.
  scroll_->ensureVisible(0, 0);
  shown_ = path;
  summary_->setText(ui::FromCp1252(DamageSummary(CheckProjectSections(bytes, DisplayFileName(path)), bytes.size())));
  salvage_->setEnabled(true);
  return true;
}

bool FormRecover::Salvage() {
  // Nothing happens before a file is shown or without a callback, and a failed salvage keeps the
  // dialog open.
  if (shown_.empty() || !salvageLoad_) return false;
  if (!salvageLoad_(shown_)) return false;
  accept();
  return true;
}

}  // namespace qlmw
