#pragma once
// Message boxes for the core's questions, shown as plain text.

#include <QPointer>
#include <QWidget>

#include "base/Interfaces.h"

namespace qlmw {

class QtPrompter : public Prompter {
 public:
  // parent (may be null) owns the boxes for placement only.
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  // Texts are Windows-1252; rich-text markup in them is shown as typed.
  PromptAnswer Ask(std::string_view text, std::string_view title, PromptButtons buttons,
                   PromptIcon icon, PromptAnswer defaultAnswer) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace qlmw
