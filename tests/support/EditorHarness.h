#pragma once
// What the editor window tests share: the standard, project and fakes an
// editor is opened on, finding a named control, doing what the user does
// (typing, committing a box, choosing a drop-down entry, clicking a list
// row), saving the project, and the pictures a run with QLMW_SHOT_DIR set
// keeps of the window.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>

#include "base/TempDir.h"
#include "databases/StandardLoader.h"
#include "model/Project.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorEnv.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"

namespace qlmw::test {

// The child of root with that object name; a warning names a missing one.
template <typename T>
T* Find(const QObject* root, const QString& name) {
  T* w = root ? root->findChild<T*>(name) : nullptr;
  if (!w) qWarning("no control %s", qPrintable(name));
  return w;
}

// Selects all of a box and types the text key by key, as the user does.
inline void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// Enter in a box: what is typed is committed.
inline void Commit(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }

// Chooses a drop-down entry as the user does.
inline void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Clicks the row whose Index cell shows the number, as the user does.
inline void ClickRow(ItemListView* list, int number) {
  const int row = list->rows()->RowOfNumber(number);
  QVERIFY2(row >= 0, "row not found");
  list->scrollTo(list->rows()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RectOfNumber(number).center());
}

// The entry of that text in the window's menu of that title; null (with a
// warning) when there is none.
inline QAction* MenuEntry(const QWidget* window, const QString& menu, const QString& text) {
  for (QMenu* m : window->findChildren<QMenu*>())
    if (m->title() == menu)
      for (QAction* a : m->actions())
        if (a->text() == text) return a;
  qWarning("no menu entry %s", qPrintable(text));
  return nullptr;
}

// A picture of the window as NAME.png in $QLMW_SHOT_DIR; nothing without it.
inline void Shot(QWidget* window, const QString& name) {
  const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
  if (dir.isEmpty()) return;
  QCoreApplication::processEvents();
  window->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The project saved as dir/name, read back; empty when the save failed.
inline QByteArray SavedBytes(Project& project, Prompter& prompter, const TempDir& dir, const char* name) {
  const std::filesystem::path file = dir.path() / name;
  std::string error;
  if (SaveProject(project, file, prompter, &error) != 1) return {};
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The state a test of one editor window keeps: the sample standard, the
// project, the scripted prompter and clock, the editor, and the helpers
// above bound to them.
template <typename Editor>
class EditorFixture : public QObject {
 protected:
  Standard standard_;
  Project project_;
  FakePrompter prompter_;
  FakeClock clock_;
  std::unique_ptr<Editor> editor_;

  // The sample standard loaded and a new project on it, the prompter
  // without answers; false when the standard did not load.
  bool StartOnSample() {
    std::string error;
    if (LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error) != kLoadOk) return false;
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    prompter_ = FakePrompter();
    return true;
  }
  // What an editor on the project and standard reaches: the fakes and the
  // standard's lists.
  EditorEnv Env(Project& project, const Standard& standard) {
    EditorEnv env;
    env.project = &project;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard);
    return env;
  }
  // The editor on the project, initialised and shown.
  void Open() {
    editor_ = std::make_unique<Editor>(Env(project_, standard_));
    editor_->Initialize();
    editor_->show();
  }

  template <typename T>
  T* Find(const char* name) const {
    return test::Find<T>(editor_.get(), QString::fromLatin1(name));
  }
  template <typename T>
  T* Find(const QString& name) const {
    return test::Find<T>(editor_.get(), name);
  }
  // The project's record at a list position of the family.
  ItemRecord& Listed(int family, int pos) {
    return project_.Data.Table(family).Items[static_cast<std::size_t>(editor_->model().SlotOf(family, pos))];
  }
  QByteArray SavedBytes(const TempDir& dir, const char* name) {
    return test::SavedBytes(project_, prompter_, dir, name);
  }
  QAction* MenuEntry(const QString& menu, const QString& text) const {
    return test::MenuEntry(editor_.get(), menu, text);
  }
  void Shot(const QString& name) { test::Shot(editor_.get(), name); }
  static void Type(QLineEdit* box, const QString& text) { test::Type(box, text); }
  static void Commit(QLineEdit* box) { test::Commit(box); }
  static void ClickRow(ItemListView* list, int number) { test::ClickRow(list, number); }
  static void Choose(QComboBox* box, int index) { test::Choose(box, index); }
};

}  // namespace qlmw::test
