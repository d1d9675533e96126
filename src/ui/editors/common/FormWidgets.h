#pragma once
// The small makers every editor window builds its pages with: named
// controls (the object names tests and help topics find them by), fixed
// box widths and the editors' grid spacing.

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace qlmw::formwidgets {

inline QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

inline QGridLayout* Grid(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(4);
  return g;
}

template <typename W>
W* Named(QWidget* parent, const char* name, W* w) {
  w->setParent(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

inline QLineEdit* Box(QWidget* parent, const char* name, int width = 60) {
  auto* box = Named(parent, name, new QLineEdit);
  box->setFixedWidth(width);
  return box;
}

inline QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  return Named(parent, name, new QCheckBox(caption));
}

}  // namespace qlmw::formwidgets
