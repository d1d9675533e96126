#pragma once
// The colour of every value control comes from one style sheet keyed by
// the control's "fieldState" property, so tests read the state of any
// control from the property instead of guessing colours.

#include <QColor>
#include <QString>
#include <QWidget>

#include "editors/FieldState.h"
#include "ui/shell/QtText.h"

namespace qlmw {

// Sets the state property and re-applies the style of the control.
void SetFieldState(QWidget* w, FieldState state);

// The state property of a control; NeverFilled when it was never set.
FieldState FieldStateOf(const QWidget* w);

// Caption tones of check boxes that are not value comparisons ("Add to
// WDG" red while excluded, "Auto Enable" grey when not designable).
enum class CaptionTone { Normal, Red, Grey };
void SetCaptionTone(QWidget* w, CaptionTone tone);

// The style sheet every editor window installs: one rule per state.
QString EditorStyleSheet();

// The rule for the list of a drop-down: black on white, the highlighted
// entry in the system's selection colours, whatever colour the box has.
QString DropDownListStyle();

// Colours of the editors' lists and damage bar.
inline const QColor kUsedRowColour{0x80, 0x80, 0x80};
inline const QColor kInactiveRowColour{0xC0, 0xC0, 0xC0};
inline const QColor kLightYellow{0xFF, 0xFF, 0x80};


}  // namespace qlmw
