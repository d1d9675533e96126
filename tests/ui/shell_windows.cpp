// The loading window grows with its lines; editor adapters keep the
// register and the last window up to date.

#include <QtTest>

#include "shell/Session.h"
#include "ui/shell/FormMisc.h"
#include "ui/shell/QtEditorWindow.h"
#include "ui/shell/QtPrompter.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace qlmw {

class EditorStub : public QWidget {
  Q_OBJECT
 public:
  int initialized = 0;
  int reloaded = 0;
  Q_INVOKABLE void Initialize() { ++initialized; }
  Q_INVOKABLE void Reload() { ++reloaded; }
};

class ShellWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void loadingWindowPrintsLinesAndGrows() {
    FormMisc w;
    QCOMPARE(w.windowTitle(), QString("Loading QLMW...."));
    const int start = w.height();
    w.DrawText("Loading data for Sample.sdb standard....\r\n");
    w.DrawText("Loading QLMW modules...\r\n");
    w.DrawText("Loading ");
    w.DrawText("x.wew ... \r\n");
    QCOMPARE(w.Lines().size(), 4);
    QCOMPARE(w.Lines()[2], QString("Loading x.wew ... "));
    QCOMPARE(w.Lines()[3], QString());
    const int afterFour = w.height();
    for (int i = 0; i < 10; ++i) w.DrawText("line\r\n");
    QVERIFY(w.height() > afterFour);
    QVERIFY(afterFour >= start);
    // Every line fits: the window is at least as tall as its lines.
    QVERIFY(w.height() >= w.Lines().size() * QFontMetrics(w.font()).height());
  }

  void loadingWindowShowsCp1252Text() {
    FormMisc w;
    w.DrawText("caf\xE9\r\n");
    QCOMPARE(w.Lines()[0], QString::fromUtf8("caf\xC3\xA9"));
  }

  // A question belongs to the window that asks: the box is its child, and
  // the focus goes back to the control that had it.
  void promptsBelongToTheAskingWindow() {
    QWidget master;
    master.show();
    QWidget editor;
    auto* box = new QLineEdit(&editor);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    box->setFocus();
    QtPrompter prompter(&master);
    QWidget* parentSeen = nullptr;
    QTimer::singleShot(0, [&] {
      auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!mb) return;
      parentSeen = mb->parentWidget();
      mb->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(prompter.Ask("Go on?", "Question", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No),
             PromptAnswer::Yes);
    QCOMPARE(parentSeen, &editor);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
  }

  void adapterKeepsRegister() {
    Session session;
    EditorStub* stub = nullptr;
    QtEditorWindow adapter(kEditorDesign, [&] { return stub = new EditorStub; }, session);
    session.windows.Register(kEditorDesign, &adapter);
    QVERIFY(OpenEditor(session.windows, nullptr, kEditorLastWindow, kEditorDesign) == &adapter);
    QVERIFY(stub);
    QCOMPARE(stub->initialized, 1);
    QVERIFY(session.editors.IsOpen(kEditorDesign));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(stub, &activate);
    QCOMPARE(int(session.settings.lastWindow), int(kEditorDesign));
    QCOMPARE(session.editors.Front(), int(kEditorDesign));
    adapter.Reload();
    QCOMPARE(stub->reloaded, 1);
    adapter.Unload();
    QVERIFY(!adapter.Widget());
    QVERIFY(!session.editors.IsOpen(kEditorDesign));
    // Closing the window by hand also clears the entry.
    adapter.Load();
    QVERIFY(session.editors.IsOpen(kEditorDesign));
    adapter.Widget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!session.editors.IsOpen(kEditorDesign));
  }

  // A window may ask for its own unloading from one of its handlers (its
  // menu's Exit): it is closed for the register at once and destroyed only
  // from the event loop.  Opened again meanwhile, the new window keeps its
  // register entry when the old one goes.
  void unloadFromTheWindowsOwnHandler() {
    Session session;
    QtEditorWindow adapter(kEditorResearch, [] { return new EditorStub; }, session);
    session.windows.Register(kEditorResearch, &adapter);
    QVERIFY(adapter.Load());
    QPointer<QWidget> first = adapter.Widget();
    first->show();
    bool aliveAfterUnload = false;
    QWidget* reopened = nullptr;
    auto* exit = new QAction(first);
    connect(exit, &QAction::triggered, first, [&] {
      adapter.Unload();
      aliveAfterUnload = !first.isNull();
      QVERIFY(adapter.Load());
      reopened = adapter.Widget();
    });
    exit->trigger();
    QVERIFY(aliveAfterUnload);
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(reopened && reopened != first.data());
    QVERIFY(session.editors.IsOpen(kEditorResearch));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(adapter.Widget(), reopened);
    QVERIFY(session.editors.IsOpen(kEditorResearch));
    adapter.Unload();
    QVERIFY(!session.editors.IsOpen(kEditorResearch));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!session.editors.IsOpen(kEditorResearch));
  }
};

}  // namespace qlmw

QTEST_MAIN(qlmw::ShellWindowsTest)
#include "shell_windows.moc"
