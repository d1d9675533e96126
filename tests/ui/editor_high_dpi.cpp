// Every editor and the master window at twice the screen scale
// (QT_SCALE_FACTOR=2), on the sample standard with one item of each family
// listed: every page paints (a style sheet on the window once crashed the
// first paint at any scale but 1), at twice the pixels, with no caption,
// button or box text cut short; and the pictures drawn at run time carry
// the screen's pixel ratio.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "databases/StandardLoader.h"
#include "support/FakeClock.h"
#include "support/FakePrompter.h"
#include "ui/editors/common/EditorWindowBase.h"
#include "ui/editors/common/FamilyPane.h"
#include "ui/editors/common/ItemListView.h"
#include "ui/editors/common/StandardLists.h"
#include "ui/editors/common/TableGrid.h"
#include "ui/editors/design/DesignEditor.h"
#include "ui/editors/functions/FunctionsEditor.h"
#include "ui/editors/research/ResearchEditor.h"
#include "ui/editors/structures/StructuresEditor.h"
#include "ui/editors/systems/SystemsEditor.h"
#include "ui/editors/terrain/TerrainEditor.h"
#include "ui/editors/units/UnitsEditor.h"
#include "ui/editors/warheads/WarheadsEditor.h"
#include "ui/editors/weapons/WeaponsEditor.h"
#include "ui/master/FormMaster.h"
#include "ui/master/MasterEnv.h"
#include "ui/master/MasterIcons.h"

using namespace qlmw;

namespace {

using MakeEditor = std::function<EditorWindowBase*(EditorEnv)>;

template <typename E>
MakeEditor Maker() {
  return [](EditorEnv env) -> EditorWindowBase* { return new E(std::move(env)); };
}

struct EditorCase {
  const char* name;
  MakeEditor make;
};

const EditorCase kEditors[] = {
    {"weapons", Maker<WeaponsEditor>()},       {"systems", Maker<SystemsEditor>()},
    {"structures", Maker<StructuresEditor>()}, {"design", Maker<DesignEditor>()},
    {"research", Maker<ResearchEditor>()},     {"units", Maker<UnitsEditor>()},
    {"functions", Maker<FunctionsEditor>()},   {"warheads", Maker<WarheadsEditor>()},
    {"terrain", Maker<TerrainEditor>()},
};

// Captions and buttons on show that are narrower or lower than their text
// needs.
QStringList CutShort(QWidget* root) {
  QStringList out;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString text;
    QSize need;
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
      text = l->text();
      need = l->minimumSizeHint();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      // The caption itself, without the style's padding (small "..." and
      // ">" buttons are meant to be tight).
      text = b->text();
      need = QSize(b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 4,
                   b->fontMetrics().height());
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) need = b->minimumSizeHint();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // The text a box shows, inside its frame and margins.
      text = e->text();
      const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
      need = QSize(e->fontMetrics().horizontalAdvance(text) + 2 * frame + 4 + e->textMargins().left() +
                       e->textMargins().right(),
                   0);
    } else {
      continue;
    }
    if (text.trimmed().isEmpty()) continue;
    if (w->width() < need.width() || w->height() < need.height())
      out << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                 .arg(w->objectName(), text)
                 .arg(w->width())
                 .arg(w->height())
                 .arg(need.width())
                 .arg(need.height());
  }
  return out;
}

}  // namespace

class EditorHighDpiTest : public QObject {
  Q_OBJECT

  Standard standard_;
  Project project_;
  test::FakePrompter prompter_;
  test::FakeClock clock_;
  std::unique_ptr<EditorWindowBase> editor_;
  qreal ratio_ = 2;

  // Grabs the window as it is now and checks the picture and the captions.
  void Look(const QString& page, QWidget* window = nullptr) {
    if (!window) window = editor_.get();
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio_);
    QCOMPARE(shot.size(), window->size() * ratio_);
    const QByteArray dir = qgetenv("QLMW_SHOT_DIR");
    if (!dir.isEmpty()) shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + page + QStringLiteral(".png"));
    const QStringList cut = CutShort(window);
    QVERIFY2(cut.isEmpty(), qPrintable(page + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
  }

 public:
  // Twice the scale unless the run asks for another (1.5 for a look at a
  // fractional scale).
  static void initMain() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  }

 private slots:
  void initTestCase() {
    std::string error;
    QCOMPARE(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, standard_, &error), kLoadOk);
    ratio_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(ratio_ > 1);
    QCOMPARE(qApp->devicePixelRatio(), ratio_);
  }
  void cleanup() { editor_.reset(); }

  void masterWindow() {
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    MasterEnv env;
    env.project = &project_;
    env.clock = &clock_;
    env.prompter = &prompter_;
    env.programDir = QLMW_DATA_DIR;
    env.standardFileName = [] { return std::string("Sample.sdb"); };
    env.standardId = [] { return std::string("QL-Sample"); };
    FormMaster master(env);
    master.show();
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    master.SetStatus("1|Ready");
    Look(QStringLiteral("master"), &master);
  }

  void drawnPicturesCarryThePixelRatio() {
    QCOMPARE(StatusIcon(1).devicePixelRatio(), ratio_);
    QCOMPARE(StatusIcon(1).size(), QSize(16, 16) * ratio_);
    QCOMPARE(FamilyIcon(1).pixmap(QSize(16, 16), ratio_).size(), QSize(16, 16) * ratio_);
  }

  // Grid cells are as wide as their column's caption and share need, so
  // neighbouring texts never run together (they did with 36-pixel cells).
  void gridCellsHoldTheirTexts_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("share");
    QTest::newRow("narrow") << QStringLiteral("AB") << QString();
    QTest::newRow("share") << QStringLiteral("AB") << QStringLiteral("14.29%");
    QTest::newRow("caption") << QStringLiteral("WIDE-CAPTION") << QStringLiteral("4.76%");
  }
  void gridCellsHoldTheirTexts() {
    QFETCH(QString, caption);
    QFETCH(QString, share);
    TableGridSource source;
    source.Rows = 1;
    source.Columns = 3;
    source.Cell = QSize(20, 24);
    source.ColumnCaption = [caption](int) { return caption; };
    if (!share.isEmpty()) source.ColumnShare = [share](int) { return share; };
    source.Value = [](int, int) { return 100; };
    source.Standard = [](int, int) { return 100; };
    TableGrid grid(source);
    QFont small = grid.font();
    small.setPixelSize(10);
    const QFontMetrics fm(small);
    const int need = std::max(fm.horizontalAdvance(caption), share.isEmpty() ? 0 : fm.horizontalAdvance(share));
    for (int c = 0; c < 3; ++c) {
      QVERIFY(grid.CellRect(0, c).width() > need);
      if (c > 0) QVERIFY(grid.CellRect(0, c).left() >= grid.CellRect(0, c - 1).right());
    }
    QCOMPARE(grid.CellRect(0, 0).height(), 24);
    if (need + 4 <= 20) QCOMPARE(grid.CellRect(0, 0).width(), 20);
  }

  void everyPageOfEveryEditor_data() {
    QTest::addColumn<int>("which");
    for (int i = 0; i < static_cast<int>(std::size(kEditors)); ++i) QTest::newRow(kEditors[i].name) << i;
  }
  void everyPageOfEveryEditor() {
    QFETCH(int, which);
    NewProject(project_, standard_.Data, "Sample.sdb", clock_);
    EditorEnv env;
    env.project = &project_;
    env.prompter = &prompter_;
    env.clock = &clock_;
    UseStandard(env, standard_);
    editor_.reset(kEditors[which].make(env));
    editor_->Initialize();
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
    // One item of each family listed and selected, so that the pages show it.
    for (FamilyPane* pane : editor_->panes()) {
      pane->defaultList()->SelectNumber(pane->defaultList()->RowCount());
      pane->Add();
    }
    const QString name = QString::fromLatin1(kEditors[which].name);
    Look(name);
    int shot = 0;
    for (QTabWidget* tabs : editor_->findChildren<QTabWidget*>()) {
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Look(QStringLiteral("%1-%2").arg(name).arg(++shot));
      }
    }
    // Pages switched by bare tab bars (the Systems editor's families and pages).

    for (QTabBar* bar : editor_->findChildren<QTabBar*>()) {
      if (qobject_cast<QTabWidget*>(bar->parentWidget())) continue;
      for (int i = 0; i < bar->count(); ++i) {
        bar->setCurrentIndex(i);
        Look(QStringLiteral("%1-%2").arg(name).arg(++shot));
      }
    }

  }
};

QTEST_MAIN(EditorHighDpiTest)
#include "editor_high_dpi.moc"
