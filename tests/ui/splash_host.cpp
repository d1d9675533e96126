// The Qt splash host: pictures, text masks, confinement to the splash
// folder, and every shipped script played to its end.
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "splash/SplashEngine.h"
#include "ui/splash/FormSplash.h"
#include "ui/splash/QtSplashHost.h"

using namespace qlmw;

namespace {

// Plays without waiting so the test does not sit through pauses.
class NoWaitHost : public ui::QtSplashHost {
 public:
  using QtSplashHost::QtSplashHost;
  std::vector<std::string> messages;
  void Pause(double) override {}
  void WaitForClick() override {}
  void Message(const std::string& text, const std::string&, SplashIcon) override { messages.push_back(text); }
};

const std::filesystem::path kSplash = std::filesystem::path(QLMW_DATA_DIR) / "splash";

}  // namespace

class SplashHostTest : public QObject {
  Q_OBJECT
 private slots:
  void shippedScriptsPlayToTheEnd() {
    ui::FormSplash window(false);
    NoWaitHost host(kSplash, window);
    const auto scripts = host.ListScripts();
    QVERIFY(scripts.size() >= 3);
    for (const auto& name : scripts) {
      SplashEngine engine(host);
      const ScriptOutcome out = engine.RunScript(name, false);
      QVERIFY2(out == ScriptOutcome::Finished, (name + ": " + engine.LastError().title + " " + engine.LastError().detail).c_str());
      QVERIFY(engine.Displayed());
    }
    QVERIFY(host.messages.empty());
  }

  void debugModeStepsThroughAScript() {
    ui::FormSplash window(true);
    NoWaitHost host(kSplash, window);
    SplashEngine engine(host);
    QCOMPARE(engine.RunSplash("forge.dtb", SplashMode::Debug), std::string("forge.dtb"));
    QVERIFY(window.DebugArea()->toPlainText().startsWith("Script successful."));
  }

  void imagesLoadOrReportWhyNot() {
    ui::FormSplash window(false);
    const auto dir = std::filesystem::temp_directory_path() / "qlmw_splash_host_test";
    std::filesystem::create_directories(dir);
    QImage(8, 4, QImage::Format_RGB32).save(QString::fromStdString((dir / "p.png").string()), "PNG");
    QImage bmp(5, 3, QImage::Format_RGB32);
    bmp.fill(QColor(10, 200, 30));
    bmp.save(QString::fromStdString((dir / "p.bmp").string()), "BMP");
    std::ofstream(dir / "junk.jpg") << "not a picture";
    ui::QtSplashHost host(dir, window);
    RasterImage img;
    QCOMPARE(host.LoadImage("p.bmp", img), ImageLoadResult::Ok);
    QCOMPARE(img.Width(), 5);
    QCOMPARE(img.Pixel(4, 2), MakeRgb(10, 200, 30));
    QCOMPARE(host.LoadImage("p.png", img), ImageLoadResult::Unsupported);
    QCOMPARE(host.LoadImage("junk.jpg", img), ImageLoadResult::Unsupported);
    QCOMPARE(host.LoadImage("none.jpg", img), ImageLoadResult::NotFound);
    // Names from scripts never reach outside the splash folder.
    QCOMPARE(host.LoadImage("../qlmw_splash_host_test/p.bmp", img), ImageLoadResult::NotFound);
    QCOMPARE(host.LoadImage((dir / "p.bmp").string(), img), ImageLoadResult::NotFound);
    QVERIFY(!host.ScriptExists("../x.dtb"));
    std::filesystem::remove_all(dir);
  }

  void textMasksAreTwoLevelAndSized() {
    ui::FormSplash window(false);
    ui::QtSplashHost host(kSplash, window);
    const TextMask small = host.RenderText("Wg", SplashFont{false, false, 8});
    const TextMask big = host.RenderText("Wg", SplashFont{true, false, 24});
    QVERIFY(small.width > 0 && small.height > 0);
    QVERIFY(big.height > small.height);
    int set = 0;
    for (auto b : big.bits) {
      QVERIFY(b == 0 || b == 1);
      set += b;
    }
    QVERIFY(set > 0);
    QVERIFY(host.RenderText("", SplashFont{}).height > 0);  // an empty line still advances
  }
};

QTEST_MAIN(SplashHostTest)
#include "splash_host.moc"
