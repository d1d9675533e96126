/*
 * Shows a modal message box for a prompt: the texts arrive in Windows-1252, the buttons and icon
 * map onto Qt's standard ones, and the button pressed comes back as a PromptAnswer. Before showing
 * it, Ask picks an owner window and remembers the focused widget, and a scope guard gives both
 * back when Ask returns.
 */
#include "ui/shell/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "base/Cp1252.h"
#include "ui/shell/QtText.h"

namespace qlmw {
namespace {

QMessageBox::StandardButton ButtonOf(PromptAnswer a) {
  switch (a) {
    case PromptAnswer::Ok: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    case PromptAnswer::Retry: return QMessageBox::Retry;
    case PromptAnswer::Abort: return QMessageBox::Abort;
    case PromptAnswer::Ignore: return QMessageBox::Ignore;
  }
  // Reached only for a value outside the enum.
  return QMessageBox::Ok;
}

}  // namespace

PromptAnswer QtPrompter::Ask(std::string_view text, std::string_view title, PromptButtons buttons,
                             PromptIcon icon, PromptAnswer defaultAnswer) {
  // The box belongs to the window that asks: centred on it, and the focus
  // goes back to where it was when the box closes.
  QWidget* owner = QApplication::activeWindow();
  // Falls back to the prompter's own parent when no visible window is active or the active one is
  // itself a message box, so that a box never owns another box.
  if (!owner || !owner->isVisible() || qobject_cast<QMessageBox*>(owner)) owner = parent_.data();
  QPointer<QWidget> focus = QApplication::focusWidget();
  // The QPointer guards let the give-back skip a window or widget deleted while the box was open.
  QPointer<QWidget> ownerGuard = owner;
  struct GiveBack {
    QPointer<QWidget>& owner;
    QPointer<QWidget>& focus;
    ~GiveBack() {
      if (owner) owner->activateWindow();
      if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
  } giveBack{ownerGuard, focus};
  QMessageBox box(owner);
  box.setTextFormat(Qt::PlainText);
  box.setText(ui::FromCp1252(text));
  box.setWindowTitle(ui::FromCp1252(title));
  switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  QMessageBox::StandardButtons set;
  // The escape answer stays Cancel unless the set has no Cancel: Ok alone escapes to Ok, Yes/No to
  // No, and Abort/Retry/Ignore to Abort.
  PromptAnswer escape = PromptAnswer::Cancel;
  switch (buttons) {
    case PromptButtons::Ok: set = QMessageBox::Ok; escape = PromptAnswer::Ok; break;
    case PromptButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case PromptButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; escape = PromptAnswer::No; break;
    case PromptButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case PromptButtons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    case PromptButtons::AbortRetryIgnore:
      set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
      escape = PromptAnswer::Abort;
      break;
  }
  box.setStandardButtons(set);
  // A default answer that is not among the buttons is ignored, so Cancel with YesNo leaves Qt's
  // own default.
  if (set.testFlag(ButtonOf(defaultAnswer))) box.setDefaultButton(ButtonOf(defaultAnswer));
  box.setEscapeButton(ButtonOf(escape));
  switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    case QMessageBox::Abort: return PromptAnswer::Abort;
    case QMessageBox::Ignore: return PromptAnswer::Ignore;
    // Any result not listed maps to the escape answer.
    default: return escape;
  }
}

}  // namespace qlmw
