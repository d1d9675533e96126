#pragma once
// The Recover Data window: shows the raw sections of a damaged binary
// project file so that a user can see where it breaks.  The file is read
// once, when it is chosen.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Interfaces.h"

class QPushButton;
class QScrollArea;

namespace qlmw {

class RecoveryArea;

class FormRecover : public QDialog {
  Q_OBJECT

 public:
  // chooseFile: the open dialog (empty: a Qt file dialog); nullopt when cancelled.
  FormRecover(Prompter& prompter, std::function<std::optional<std::filesystem::path>()> chooseFile = {},
              QWidget* parent = nullptr);

  // "Load WEW...": asks for a file and shows it.
  void LoadWew();
  // Reads and shows `path`; false (after a message) when it cannot be shown.
  bool LoadFile(const std::filesystem::path& path);

  RecoveryArea* Area() const { return area_; }
  QPushButton* LoadButton() const { return load_; }

 private:
  Prompter& prompter_;
  std::function<std::optional<std::filesystem::path>()> chooseFile_;
  QPushButton* load_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RecoveryArea* area_ = nullptr;
};

}  // namespace qlmw
