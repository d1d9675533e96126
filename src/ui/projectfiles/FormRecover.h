#pragma once
// The Recover Data window: shows the raw sections of a damaged binary
// project file so that a user can see where it breaks, says where the
// damage is, and offers a salvage load that keeps every intact section.
// The file is read once, when it is chosen.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Interfaces.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace qlmw {

class RecoveryArea;

class FormRecover : public QDialog {
  Q_OBJECT

 public:
  // chooseFile: the open dialog (empty: a Qt file dialog); nullopt when cancelled.
  // salvageLoad: loads the shown file keeping every intact section, true
  // when it became the open project (empty: no salvage button).
  FormRecover(Prompter& prompter, std::function<std::optional<std::filesystem::path>()> chooseFile = {},
              QWidget* parent = nullptr, std::function<bool(const std::filesystem::path&)> salvageLoad = {});

  // "Load WEW...": asks for a file and shows it.
  void LoadWew();
  // Reads and shows `path`; false (after a message) when it cannot be shown.
  bool LoadFile(const std::filesystem::path& path);
  // "Salvage Load": the shown file through salvageLoad; the window closes
  // when it was loaded.
  bool Salvage();

  RecoveryArea* Area() const { return area_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* SalvageButton() const { return salvage_; }
  // Where the shown file is damaged, or that it is not.
  QLabel* Summary() const { return summary_; }

 private:
  Prompter& prompter_;
  std::function<std::optional<std::filesystem::path>()> chooseFile_;
  std::function<bool(const std::filesystem::path&)> salvageLoad_;
  std::filesystem::path shown_;
  QPushButton* load_ = nullptr;
  QPushButton* salvage_ = nullptr;
  QLabel* summary_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RecoveryArea* area_ = nullptr;
};

}  // namespace qlmw
