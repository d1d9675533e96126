#pragma once
// The Load Report window: the warnings of the session's last loads (a
// standard, a project, an import, a rebuild) in columns, one load at a time,
// whatever the activity log keeps; Copy and Save take the shown load as
// tab-separated text.  The window shows the core's LoadReport and keeps
// nothing of its own; it follows the report as loads come in.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Interfaces.h"
#include "shell/LoadReport.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace qlmw {

class FormLoadReport : public QDialog {
  Q_OBJECT

 public:
  // report must outlive the window.  folder: where Save proposes the file.
  FormLoadReport(const LoadReport& report, Prompter& prompter, std::filesystem::path folder,
                 QWidget* parent = nullptr);

  // The save dialog; empty: a Qt file dialog.  nullopt when cancelled.
  std::function<std::optional<std::filesystem::path>()> chooseFile;

  // Shows load i of the report (0: the newest).
  void ShowLoad(int index);
  int ShownLoad() const;
  // "Copy": the shown load's text onto the clipboard.
  void Copy();
  // "Save...": the shown load's text into a file the user picks (Windows-1252,
  // CRLF, as the program's other text files); true when written.
  bool Save();
  // The shown load's text, as Copy gives it.
  QString ShownText() const;

  // Controls, for tests.
  QComboBox* LoadChoice() const { return loads_; }
  QTreeWidget* List() const { return list_; }
  QLabel* Summary() const { return summary_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* SaveButton() const { return save_; }

 private:
  // Lists the report's loads again and shows the newest.
  void Refresh();
  const LoadRecord* Shown() const;

  const LoadReport& report_;
  Prompter& prompter_;
  std::filesystem::path folder_;
  Signal<>::Connection changed_;
  QComboBox* loads_ = nullptr;
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace qlmw
