/*
 * Serves the splash engine on Qt. Every file name from a script goes through Inside, so only plain
 * names inside the splash folder are read. Pictures are copied pixel by pixel between QImage and
 * RasterImage, and text is drawn without antialiasing into a mask of 0 and 1. Waits poll the Qt
 * event loop and watch the window's click and close flags. PlaySplash creates the window, then the
 * host, which holds a reference to that window, then the engine, and runs the engine once.
 */
#include "ui/splash/QtSplashHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <algorithm>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "splash/SplashEngine.h"
#include "ui/shell/QtText.h"
#include "ui/splash/FormSplash.h"

namespace qlmw::ui {
namespace {

QColor ToQColor(Rgb c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Pixel values pass through unchanged, in the same packed QRgb form in which LoadImage stores
// them.
QImage ToQImage(const RasterImage& img) {
  QImage q(img.Width(), img.Height(), QImage::Format_RGB32);
  for (int y = 0; y < img.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < img.Width(); ++x) line[x] = img.Pixel(x, y);
  }
  return q;
}

// Processes events until the deadline or a click.  A monotonic timer keeps
// waits correct across midnight.
void WaitUntil(FormSplash& window, qint64 milliseconds) {
  QElapsedTimer timer;
  timer.start();
  // A negative wait has no deadline and ends only on a click or a close. Each round handles events
  // for up to 20 ms and then sleeps 10 ms. The closed check comes after the events, so a close
  // made during them ends the wait at once.
  while (!window.Clicked() && (milliseconds < 0 || timer.elapsed() < milliseconds)) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
    if (window.Closed()) break;
  }
}

}  // namespace

QtSplashHost::QtSplashHost(std::filesystem::path splashFolder, FormSplash& window)
    : folder_(std::move(splashFolder)), window_(window), random_(std::random_device{}()) {}

std::filesystem::path QtSplashHost::Inside(const std::string& name) const {
  // Names that hold a separator never reach ResolveInside. Each failure gives an empty path, which
  // every caller treats as a missing file.
  if (!IsBareFileName(name)) return {};
  auto p = ResolveInside(folder_, name);
  return p ? *p : std::filesystem::path{};
}

std::vector<std::string> QtSplashHost::ListScripts() {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder ends the loop at its first error and gives an empty or partial
  // list, never an exception.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string n = Utf8Path(it->path().filename());
    // The suffix is compared in any case and the name must be longer than four characters:
    // "Intro.DTB" is listed, while a file named just ".dtb" is not.
    if (n.size() > 4 && EqualsNoCase(n.substr(n.size() - 4), ".dtb")) names.push_back(n);
  }
  // Plain std::string order, so upper-case names sort before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

bool QtSplashHost::ScriptExists(const std::string& name) {
  const auto p = Inside(name);
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool QtSplashHost::ReadScript(const std::string& name, std::vector<std::string>& lines) {
  const auto p = Inside(name);
  return !p.empty() && ReadTextFile(p, lines);
}

ImageLoadResult QtSplashHost::LoadImage(const std::string& name, RasterImage& out) {
  const auto p = Inside(name);
  std::error_code ec;
  if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return ImageLoadResult::NotFound;
  QImageReader reader(FromPath(p));
  // Any other format QImageReader reports is refused here, before it is decoded.
  const QByteArray format = reader.format().toLower();
  // Only the picture kinds scripts are documented to use.
  if (format != "bmp" && format != "jpeg" && format != "jpg") return ImageLoadResult::Unsupported;
  QImage img = reader.read();
  // A file that fails to decode counts as Unsupported, not as NotFound.
  if (img.isNull()) return ImageLoadResult::Unsupported;
  // After the conversion, each scan line holds one 32-bit QRgb per pixel, which the loop below
  // reads.
  img = img.convertToFormat(QImage::Format_RGB32);
  out = RasterImage(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) out.SetPixel(x, y, line[x]);
  }
  return ImageLoadResult::Ok;
}

TextMask QtSplashHost::RenderText(std::string_view text, const SplashFont& font) {
  QFont f(QStringLiteral("Sans Serif"));
  // A size of zero or less becomes 1 point, so the font always has a valid size.
  f.setPointSize(std::max(1, font.size));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  // Raster pens combine exact colours, so glyph edges must not be blended.
  f.setStyleStrategy(QFont::NoAntialias);
  const QString s = ui::FromCp1252(text);
  const QFontMetrics fm(f);
  TextMask m;
  // The mask is as wide as the text's advance. An empty text gives width 0 and an empty mask,
  // returned just below.
  m.width = std::max(0, fm.horizontalAdvance(s));
  m.height = fm.height();
  m.bits.assign(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height), 0);
  if (m.width == 0 || m.height == 0) return m;
  QImage scratch(m.width, m.height, QImage::Format_RGB32);
  // White glyphs on black let the loop below test one channel alone: red above 127 sets a bit.
  scratch.fill(Qt::black);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(f);
    p.setPen(Qt::white);
    // Drawing at the ascent puts the baseline there, so the tops of the glyphs start at row 0.
    p.drawText(0, fm.ascent(), s);
  }
  // Bits are stored row by row at y * width + x; at width 40, the pixel (3, 2) is bit 83.
  for (int y = 0; y < m.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < m.width; ++x)
      if (qRed(line[x]) > 127) m.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(x)] = 1;
  }
  return m;
}

void QtSplashHost::InitDisplay(int width, int height) { window_.SetDisplaySize(width, height); }

// The window is shown and raised only the first time. The event pass lets each new frame paint
// before the script goes on.
void QtSplashHost::Present(const RasterImage& display) {
  window_.SetPicture(ToQImage(display));
  if (!window_.isVisible()) {
    window_.show();
    window_.raise();
  }
  QApplication::processEvents();
}

void QtSplashHost::Pause(double seconds) {
  // In debug mode a click steps on; otherwise a click skips the splash, and
  // one made while the script drew must not be forgotten.
  if (window_.DebugArea()) window_.ResetClick();
  // Fractions keep their milliseconds: 0.25 s waits 250 ms.
  WaitUntil(window_, static_cast<qint64>(seconds * 1000.0));
}

// In debug mode the splash is never skipped; clicks there only end pauses.
bool QtSplashHost::SkipRequested() { return !window_.DebugArea() && (window_.Clicked() || window_.Closed()); }

void QtSplashHost::WaitForClick() {
  // A click made before this call does not end the wait.
  window_.ResetClick();
  WaitUntil(window_, -1);
}

void QtSplashHost::DebugText(const std::vector<ColouredText>& runs) {
  QTextEdit* area = window_.DebugArea();
  if (!area) return;
  // Each call replaces the whole text. Each run keeps its own colour, as a separate insertion with
  // its own format.
  area->clear();
  QTextCursor cursor(area->document());
  for (const auto& r : runs) {
    QTextCharFormat fmt;
    fmt.setForeground(ToQColor(r.colour));
    cursor.insertText(ui::FromCp1252(r.text), fmt);  // plain text: script lines are never markup
  }
  QApplication::processEvents();
}

void QtSplashHost::Message(const std::string& text, const std::string& title, SplashIcon icon) {
  // Error shows the critical icon and every other icon the information one. The box is parented to
  // the splash window, so it opens over it.
  QMessageBox box(icon == SplashIcon::Error ? QMessageBox::Critical : QMessageBox::Information, ui::FromCp1252(title),
                  ui::FromCp1252(text), QMessageBox::Ok, &window_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::string QtSplashHost::PickScriptFile() {
  const QString chosen = QFileDialog::getOpenFileName(
      &window_, QStringLiteral("Select a splash screen to debug"), FromPath(folder_),
      QStringLiteral("QLMW Splash Screen Databases (*.dtb)"));
  if (chosen.isEmpty()) return {};
  const std::filesystem::path p = ToPath(chosen);
  // Scripts are only played from the splash folder.
  std::error_code ec;
  // A file chosen in any other folder gives "", as if the dialog were cancelled.
  if (std::filesystem::weakly_canonical(p.parent_path(), ec) != std::filesystem::weakly_canonical(folder_, ec)) return {};
  // Only the bare name is returned, since every later access resolves it through Inside.
  return Utf8Path(p.filename());
}

int QtSplashHost::Random(int n) {
  // For 0 or 1 the answer is 0 and nothing is drawn from the generator.
  if (n <= 1) return 0;
  std::uniform_int_distribution<int> d(0, n - 1);
  return d(random_);
}

std::string PlaySplash(const std::filesystem::path& programFolder, const std::string& requestedName,
                       SplashMode mode, bool pickWhenUnnamed) {
  // The window is declared first, so it outlives the host and the engine that use it.
  FormSplash window(mode == SplashMode::Debug);
  QtSplashHost host(programFolder / "splash", window);
  SplashEngine engine(host);
  std::string played = engine.RunSplash(requestedName, mode, pickWhenUnnamed);
  window.close();
  return played;
}

}  // namespace qlmw::ui
