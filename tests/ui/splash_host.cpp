// The Qt splash host: pictures, text masks, confinement to the splash
// folder, and every shipped script played to its end.
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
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
  // Every text a script sends through Message lands here, and shippedScriptsPlayToTheEnd requires
  // the list to stay empty after all scripts, so any script that reports through Message fails
  // that test.
  std::vector<std::string> messages;
  void Pause(double) override {}
  void WaitForClick() override {}
  void Message(const std::string& text, const std::string&, SplashIcon) override { messages.push_back(text); }
};

// The shipped splash folder under the data folder; ListScripts, the pictures and the scripts of
// the playing tests all come from here.
const std::filesystem::path kSplash = std::filesystem::path(QLMW_DATA_DIR) / "splash";

// Integer weighted luma with weights summing to 1000, so channels up to 255 give 0 to 255; pure
// red 255 gives 255*299/1000 = 76, white gives 255.
int Luma(Rgb c) { return (RedOf(c) * 299 + GreenOf(c) * 587 + BlueOf(c) * 114) / 1000; }

// Compares the picture before and after every <WRITE>: the pixels a caption
// changed must stand out from what was there, and form letters rather than
// fill the caption's box.
class CaptionHost : public NoWaitHost {
 public:
  using NoWaitHost::NoWaitHost;
  // One entry for each Present that followed exactly one RenderText, holding the text rendered and
  // what it did to the picture.
  struct Caption {
    std::string text;
    double meanLumaChange = 0;  // over the changed pixels
    double boxCoverage = 0;     // changed pixels / their bounding box
  };
  std::vector<Caption> captions;

  // Counts renders since the last Present and keeps the last text, so Present can tell a write
  // (one render) from a display step (two titles).
  TextMask RenderText(std::string_view text, const SplashFont& font) override {
    ++rendered_;
    lastText_ = std::string(text);
    return NoWaitHost::RenderText(text, font);
  }
  void Present(const RasterImage& display) override {
    // A write renders one text; a display step renders the two titles.
    if (rendered_ == 1 && last_.Width() == display.Width() && last_.Height() == display.Height()) {
      // Held in long because a full-frame change adds up one luma difference per pixel.
      long changed = 0, lumaChange = 0;
      // The box starts inverted (minimum beyond the image, maximum at -1), so the first changed
      // pixel sets all four; it stays inverted only when nothing changed, which is why both ratios
      // wait for changed > 0.
      int x0 = display.Width(), y0 = display.Height(), x1 = -1, y1 = -1;
      for (int y = 0; y < display.Height(); ++y)
        for (int x = 0; x < display.Width(); ++x) {
          if (display.Pixel(x, y) == last_.Pixel(x, y)) continue;
          ++changed;
          // The absolute luma difference of each changed pixel, so darkening and lightening both
          // count toward the mean.
          lumaChange += std::abs(Luma(display.Pixel(x, y)) - Luma(last_.Pixel(x, y)));
          x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
        }
      Caption c{lastText_};
      if (changed > 0) {
        c.meanLumaChange = static_cast<double>(lumaChange) / static_cast<double>(changed);
        // Example: 30 changed pixels in a 10 by 6 box give 30/60 = 0.5, within the 0.6 limit; a
        // caption that fills its box solid gives 1.0.
        c.boxCoverage = static_cast<double>(changed) / ((x1 - x0 + 1) * (y1 - y0 + 1));
      }
      // Pushed even when nothing changed, with both ratios left at 0, which the reading test skips
      // as a blink-off.
      captions.push_back(c);
    }
    // Reset on every Present, measured or not, so the next frame is compared with exactly what was
    // last shown.
    rendered_ = 0;
    last_ = display;
    NoWaitHost::Present(display);
  }

 private:
  int rendered_ = 0;
  std::string lastText_;
  RasterImage last_;
};

}  // namespace

class SplashHostTest : public QObject {
  Q_OBJECT
 private slots:
  // A fresh engine for each script over one shared host, so host.messages gathers the messages of
  // all scripts for the check after the loop.
  void shippedScriptsPlayToTheEnd() {
    ui::FormSplash window(false);
    NoWaitHost host(kSplash, window);
    const auto scripts = host.ListScripts();
    QVERIFY(scripts.size() >= 3);
    for (const auto& name : scripts) {
      SplashEngine engine(host);
      const ScriptOutcome out = engine.RunScript(name, false);
      // On failure the message names the script and the engine's last error title and detail.
      QVERIFY2(out == ScriptOutcome::Finished, (name + ": " + engine.LastError().title + " " + engine.LastError().detail).c_str());
      QVERIFY(engine.Displayed());
    }
    QVERIFY(host.messages.empty());
  }

  void shippedCaptionsCanBeRead() {
    ui::FormSplash window(false);
    CaptionHost host(kSplash, window);
    for (const auto& name : host.ListScripts()) {
      // Cleared per script so each script must itself yield at least one caption.
      host.captions.clear();
      SplashEngine engine(host);
      QVERIFY(engine.RunScript(name, false) == ScriptOutcome::Finished);
      QVERIFY2(!host.captions.empty(), name.c_str());
      for (const auto& c : host.captions) {
        const std::string what = name + ": \"" + c.text + "\" changes luma by " + std::to_string(c.meanLumaChange) +
                                 ", covers " + std::to_string(c.boxCoverage) + " of its box";
        // A caption that blinks off restores the picture: nothing to read.
        if (c.meanLumaChange == 0) continue;
        // A shown caption must move luma by at least 60 on average over its changed pixels and
        // cover at most 0.6 of its bounding box.
        QVERIFY2(c.meanLumaChange >= 60, what.c_str());
        QVERIFY2(c.boxCoverage <= 0.6, what.c_str());
      }
    }
  }

  void debugModeStepsThroughAScript() {
    ui::FormSplash window(true);
    NoWaitHost host(kSplash, window);
    SplashEngine engine(host);
    // RunSplash returns the name of the script it ran; the debug window's text area then starts
    // with the success line.
    QCOMPARE(engine.RunSplash("forge.dtb", SplashMode::Debug), std::string("forge.dtb"));
    QVERIFY(window.DebugArea()->toPlainText().startsWith("Script successful."));
  }

  void imagesLoadOrReportWhyNot() {
    ui::FormSplash window(false);
    // A private temporary folder serves as the splash folder, so the loads below see only the
    // three files written here.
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
    // (4, 2) is the bottom-right pixel of the 5 by 3 bitmap, so the whole fill was read.
    QCOMPARE(img.Pixel(4, 2), MakeRgb(10, 200, 30));
    // A real PNG is refused as Unsupported just like junk bytes named .jpg; only a missing name
    // gives NotFound.
    QCOMPARE(host.LoadImage("p.png", img), ImageLoadResult::Unsupported);
    QCOMPARE(host.LoadImage("junk.jpg", img), ImageLoadResult::Unsupported);
    QCOMPARE(host.LoadImage("none.jpg", img), ImageLoadResult::NotFound);
    // Names from scripts never reach outside the splash folder.
    QCOMPARE(host.LoadImage("../qlmw_splash_host_test/p.bmp", img), ImageLoadResult::NotFound);
    // An absolute path to an existing file is refused like a missing one.
    QCOMPARE(host.LoadImage((dir / "p.bmp").string(), img), ImageLoadResult::NotFound);
    QVERIFY(!host.ScriptExists("../x.dtb"));
    // Removes the temporary folder so reruns start empty.
    std::filesystem::remove_all(dir);
  }

  void textMasksAreTwoLevelAndSized() {
    ui::FormSplash window(false);
    ui::QtSplashHost host(kSplash, window);
    // The same text in two fonts whose last field is 8 and 24; the larger must give a taller mask.
    const TextMask small = host.RenderText("Wg", SplashFont{false, false, 8});
    const TextMask big = host.RenderText("Wg", SplashFont{true, false, 24});
    QVERIFY(small.width > 0 && small.height > 0);
    QVERIFY(big.height > small.height);
    int set = 0;
    for (auto b : big.bits) {
      // Every mask byte is 0 or 1, and at least one is set.
      QVERIFY(b == 0 || b == 1);
      set += b;
    }
    QVERIFY(set > 0);
    QVERIFY(host.RenderText("", SplashFont{}).height > 0);  // an empty line still advances
  }
};

QTEST_MAIN(SplashHostTest)
#include "splash_host.moc"
