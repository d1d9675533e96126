#pragma once
// The core's questions shown as message boxes.

#include <QWidget>

#include "base/Interfaces.h"

namespace qlmw {

class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons, PromptIcon icon,
                   PromptAnswer defaultAnswer) override;

 private:
  QWidget* parent_;
};

}  // namespace qlmw
