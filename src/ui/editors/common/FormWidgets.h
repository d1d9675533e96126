#pragma once
// The small makers every editor window builds its pages with: named
// controls (the object names tests and help topics find them by), fixed
// box widths, read-only figure boxes, drop-downs, "def=" tags and the
// editors' grid spacing.

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <string_view>

#include "editors/FieldState.h"
#include "ui/editors/common/EditorStyle.h"
#include "ui/editors/common/ListCombo.h"
#include "ui/shell/QtText.h"

namespace qlmw::formwidgets {

inline QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A grid with the editors' spacing (the systems editor's pages are wider).
inline QGridLayout* Grid(QWidget* w, int horizontal = 6, int vertical = 4) {
  auto* g = new QGridLayout(w);
  g->setHorizontalSpacing(horizontal);
  g->setVerticalSpacing(vertical);
  return g;
}

template <typename W>
W* Named(QWidget* parent, const QString& name, W* w) {
  w->setParent(parent);
  w->setObjectName(name);
  return w;
}
template <typename W>
W* Named(QWidget* parent, const char* name, W* w) {
  return Named(parent, QString::fromLatin1(name), w);
}

inline QLineEdit* Box(QWidget* parent, const QString& name, int width = 60) {
  auto* box = Named(parent, name, new QLineEdit);
  box->setFixedWidth(width);
  return box;
}
inline QLineEdit* Box(QWidget* parent, const char* name, int width = 60) {
  return Box(parent, QString::fromLatin1(name), width);
}

// A box showing a figure the editor works out: read only, focused by a
// click only (so that its help can be asked for).
inline QLineEdit* Figure(QWidget* parent, const char* name, int width = 80) {
  auto* box = Box(parent, name, width);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

inline QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  return Named(parent, name, new QCheckBox(caption));
}

// A drop-down of items or files at least `width` wide; its help topic when
// given.
inline ListCombo* Combo(QWidget* parent, const char* name, int width, int topic = 0) {
  auto* c = Named(parent, name, new ListCombo);
  c->setMinimumWidth(width);
  if (topic > 0) c->setProperty("helpTopic", topic);
  return c;
}
// The same, exactly `width` wide.
inline ListCombo* FixedCombo(QWidget* parent, const char* name, int width, int topic = 0) {
  auto* c = Combo(parent, name, width, topic);
  c->setFixedWidth(width);
  return c;
}

// A control the editor fills itself, in the never-filled colour until it
// first shows a value.
template <typename W>
W* Unfilled(W* w) {
  SetFieldState(w, FieldState::NeverFilled);
  return w;
}

// The "def=" help text of a control the editor compares itself.
inline void Tag(QWidget* w, const QString& text) { w->setProperty("tag", QStringLiteral("def=") + text); }
inline void Tag(QWidget* w, const std::string& cp1252) { Tag(w, ui::FromCp1252(cp1252)); }

}  // namespace qlmw::formwidgets
