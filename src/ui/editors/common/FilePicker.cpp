/*
 * Keeps a drop-down of described files and a text box in step. Choosing an entry writes its file
 * into the box, and any change to the box reselects the matching entry. When nothing matches, the
 * index is files_.size(), which is the trailing "<User specified>".
 */
#include "ui/editors/common/FilePicker.h"

#include <QStyle>

#include "ui/editors/common/EditorStyle.h"

namespace qlmw {

FilePicker::FilePicker(QComboBox* combo, QLineEdit* box, QObject* parent) : QObject(parent), combo_(combo), box_(box) {
  // With no files yet this entry is index 0, which equals files_.size(), so it is the no-match
  // entry from the start.
  combo_->addItem(QString::fromLatin1(kUserSpecified));
  connect(combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    // The "<User specified>" index falls outside files_ and leaves the box as it is.
    if (index < 0 || index >= static_cast<int>(files_.size())) return;
    const QString file = ui::FromCp1252(files_[static_cast<std::size_t>(index)].File);
    if (box_->text().compare(file, Qt::CaseInsensitive) == 0) return;
    box_->setText(file);
    emit fileChosen(file);
  });
  connect(box_, &QLineEdit::textChanged, this, [this] { SyncToBox(); });
}

void FilePicker::SetFiles(const std::vector<PickerFile>& files) {
  files_ = files;
  combo_->blockSignals(true);
  combo_->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(files_.size()) + 1);
  for (const auto& f : files_) texts.append(ui::FromCp1252(f.Description));
  texts.append(QString::fromLatin1(kUserSpecified));
  combo_->addItems(texts);
  combo_->blockSignals(false);
  SyncToBox();
}

void FilePicker::SyncToBox() {
  const QString text = box_->text().trimmed();
  int found = static_cast<int>(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (ui::FromCp1252(files_[i].File).compare(text, Qt::CaseInsensitive) == 0) {
      found = static_cast<int>(i);
      break;
    }
  }
  combo_->blockSignals(true);
  combo_->setCurrentIndex(found);
  combo_->blockSignals(false);
  // The drop-down takes the box's colour.
  combo_->setProperty("fieldState", box_->property("fieldState"));
  // Re-polishing makes the style sheet apply the property that was just copied.
  combo_->style()->unpolish(combo_);
  combo_->style()->polish(combo_);
}

}  // namespace qlmw
