// The editor windows behind the tool bar: opening, closing by the window
// itself, the register callbacks and help answers.

#include <QTest>
#include <QToolButton>
#include <vector>

#include "ui/master/FormMaster.h"
#include "ui/master/QtEditorHost.h"

using namespace qlmw;

// Each slot builds its own QtEditorHost, so no window or callback carries over from one slot to
// the next.
class EditorHostTest : public QObject {
  Q_OBJECT

 private slots:
  void openCloseAndRegister() {
    QtEditorHost host;
    std::vector<std::pair<int, bool>> changes;
    int initialized = 0;
    int reloaded = 0;
    host.openChanged = [&](int code, bool open) { changes.emplace_back(code, open); };
    // The four callbacks, in order, make the window, run once when it is first opened, run on each
    // Reload, and fill the help section, topic and default for a window.
    host.Register(1, {[] { return new QWidget; }, [&](QWidget*) { ++initialized; }, [&](QWidget*) { ++reloaded; },
                      [](QWidget*, QString& s, int& t, QString& d) {
                        s = "formMain";
                        t = 12;
                        d = "7";
                      }});
    QVERIFY(host.IsAvailable(1));
    QVERIFY(!host.IsAvailable(2));
    // An unregistered code opens nothing and gives a null window.
    QVERIFY(!host.Open(2));

    QWidget* w = host.Open(1);
    QVERIFY(w && w->isVisible());
    QCOMPARE(host.Open(1), w);  // already open: the same window
    QCOMPARE(initialized, 1);
    host.Reload(1);
    QCOMPARE(reloaded, 1);

    QString section, def;
    int topic = 0;
    QVERIFY(host.HelpInfo(w, section, topic, def));
    QCOMPARE(section, QString("formMain"));
    QCOMPARE(topic, 12);
    // A null window has no help to give, so the call returns false and leaves the outputs to the
    // caller.
    QVERIFY(!host.HelpInfo(nullptr, section, topic, def));

    w->close();  // the user closes the editor itself
    // QTRY_VERIFY keeps running the event loop until the host has dropped the window the user
    // closed.
    QTRY_VERIFY(host.Window(1) == nullptr);
    // The repeated Open(1) and the Reload add nothing here: openChanged reports only the first
    // opening and the close.
    QCOMPARE(changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
  }

  void toolbarWithRealHost() {
    QtEditorHost host;
    // Only the factory is set, so the other three callbacks may be left empty.
    host.Register(1, {[] { return new QWidget; }, {}, {}, {}});
    Project project;
    MasterEnv env;
    env.project = &project;
    env.editors = &host;
    FormMaster master(env);
    // A button's enabled state follows IsAvailable: code 5 was never registered.
    QVERIFY(master.EditorButton(1)->isEnabled());
    QVERIFY(!master.EditorButton(5)->isEnabled());
    QTest::mouseClick(master.EditorButton(1), Qt::LeftButton);
    QVERIFY(host.Window(1));
    QCOMPARE(host.Current(), 1);
    QTest::mouseClick(master.EditorButton(1), Qt::LeftButton);  // current and normal: closes
    QTRY_VERIFY(host.Window(1) == nullptr);
  }
};

// QTEST_MAIN makes main(), and the moc include builds the Q_OBJECT code of a class declared in
// this .cpp file.
QTEST_MAIN(EditorHostTest)
#include "master_editor_host.moc"
