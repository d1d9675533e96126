#include "ui/projectfiles/FormRecover.h"

#include <QFileDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "projectfiles/RecoveryText.h"
#include "projectfiles/SectionScan.h"
#include "ui/projectfiles/RecoveryArea.h"
#include "ui/shell/QtText.h"

namespace qlmw {

FormRecover::FormRecover(Prompter& prompter, std::function<std::optional<std::filesystem::path>()> chooseFile,
                         QWidget* parent)
    : QDialog(parent), prompter_(prompter), chooseFile_(std::move(chooseFile)) {
  setWindowTitle("Recover Data");
  setObjectName("formRecover");
  auto* layout = new QVBoxLayout(this);
  load_ = new QPushButton("Load WEW...", this);
  load_->setObjectName("cmdLoad");
  layout->addWidget(load_, 0, Qt::AlignLeft);
  scroll_ = new QScrollArea(this);
  area_ = new RecoveryArea;
  scroll_->setWidget(area_);
  scroll_->setWidgetResizable(false);
  // The whole viewing area is dark grey, also below a short file.
  scroll_->viewport()->setPalette(area_->palette());
  scroll_->viewport()->setAutoFillBackground(true);
  layout->addWidget(scroll_, 1);
  resize(720, 420);
  connect(load_, &QPushButton::clicked, this, &FormRecover::LoadWew);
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
    prompter_.Ask("Cannot read " + DisplayPath(path) + ": " + error, "Recover Data", PromptButtons::Ok,
                  PromptIcon::Warning, PromptAnswer::Ok);
    return false;
  }
  const std::string refusal = SectionViewRefusal(bytes, DisplayFileName(path));
  if (!refusal.empty()) {
    prompter_.Ask(refusal, "Recover Data", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
    return false;
  }
  area_->SetLines(RecoveryLines(bytes));
  scroll_->ensureVisible(0, 0);
  return true;
}

}  // namespace qlmw
