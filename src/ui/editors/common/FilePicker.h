#pragma once
// A graphics or sound picker: a drop-down of described files ending with
// "<User specified>" beside the text box that holds the file name.
// Choosing an entry writes its file into the box; editing the box selects
// the entry with that file (without case) or "<User specified>".

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

namespace qlmw {

struct PickerFile {
  std::string File;         // Windows-1252
  std::string Description;  // Windows-1252
};

class FilePicker : public QObject {
  Q_OBJECT
 public:
  FilePicker(QComboBox* combo, QLineEdit* box, QObject* parent = nullptr);

  // Refills the drop-down; keeps the box's text.
  void SetFiles(const std::vector<PickerFile>& files);
  // Selects the entry matching the box's trimmed text.
  void SyncToBox();
  QComboBox* combo() const { return combo_; }
  QLineEdit* box() const { return box_; }

 signals:
  // The box's text was replaced by a chosen entry (a user edit of the box).
  void fileChosen(const QString& file);

 private:
  QComboBox* combo_;
  QLineEdit* box_;
  std::vector<PickerFile> files_;
};

inline const char* const kUserSpecified = "<User specified>";

}  // namespace qlmw
