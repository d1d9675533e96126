#include "ui/editors/common/EditorStyle.h"

#include <QStyle>


namespace qlmw {

void SetFieldState(QWidget* w, FieldState state) {
  if (!w) return;
  const QString name = QString::fromLatin1(FieldStateName(state).data(), static_cast<int>(FieldStateName(state).size()));
  if (w->property("fieldState").toString() == name && w->property("fieldState").isValid()) return;
  w->setProperty("fieldState", name);
  w->style()->unpolish(w);
  w->style()->polish(w);
  w->update();
}

FieldState FieldStateOf(const QWidget* w) {
  const QString s = w ? w->property("fieldState").toString() : QString();
  if (s == QLatin1String("default")) return FieldState::Default;
  if (s == QLatin1String("modified")) return FieldState::Modified;
  if (s == QLatin1String("na")) return FieldState::NotApplicable;
  return FieldState::NeverFilled;
}

void SetCaptionTone(QWidget* w, CaptionTone tone) {
  if (!w) return;
  const char* name = tone == CaptionTone::Red ? "red" : tone == CaptionTone::Grey ? "grey" : "normal";
  if (w->property("tone").toString() == QLatin1String(name)) return;
  w->setProperty("tone", QString::fromLatin1(name));
  w->style()->unpolish(w);
  w->style()->polish(w);
}

QString EditorStyleSheet() {
  // Text and list boxes show the state in their background; check boxes and
  // option buttons mark a modified value with a yellow background behind a
  // black caption (yellow text cannot be read on the window's grey); cyan
  // marks a control never filled.
  return QStringLiteral(
      "QLineEdit[fieldState=\"never\"], QComboBox[fieldState=\"never\"] { background-color: #00FFFF; }\n"
      "QCheckBox[fieldState=\"never\"], QRadioButton[fieldState=\"never\"] { color: #008080; }\n"
      "QLineEdit[fieldState=\"default\"], QComboBox[fieldState=\"default\"] { background-color: #FFFFFF; color: #000000; }\n"
      "QLineEdit[fieldState=\"modified\"], QComboBox[fieldState=\"modified\"] { background-color: #FFFF00; color: #000000; }\n"
      "QLineEdit[fieldState=\"na\"], QComboBox[fieldState=\"na\"] { background-color: #C0C0C0; color: #000000; }\n"
      "QCheckBox[fieldState=\"default\"], QRadioButton[fieldState=\"default\"] { color: #000000; }\n"
      "QCheckBox[fieldState=\"modified\"], QRadioButton[fieldState=\"modified\"] { color: #000000; background-color: #FFFF00; }\n"
      "QCheckBox[fieldState=\"na\"], QRadioButton[fieldState=\"na\"] { color: #808080; }\n"
      "QCheckBox[tone=\"red\"] { color: #FF0000; }\n"
      "QCheckBox[tone=\"grey\"] { color: #808080; }\n"
      // Last, so that a disabled control looks disabled whatever its state.
      "QLineEdit:disabled, QComboBox:disabled { color: #606060; }\n"
      "QCheckBox:disabled, QRadioButton:disabled { color: #808080; }\n") +
         DropDownListStyle();
}

QString DropDownListStyle() {
  return QStringLiteral(
      "QComboBox QAbstractItemView { background-color: #FFFFFF; color: #000000; "
      "selection-background-color: palette(highlight); selection-color: palette(highlighted-text); }\n");
}


}  // namespace qlmw
