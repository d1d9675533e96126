// Draws the splash pictures procedurally: a deterministic random generator
// scatters stars, a radial planet, nebula clouds and a metal forge scene.
// Usage: splashart OUTPUT_FOLDER
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Each star is one pixel at a uniform random position with grey brightness 120–255 and blue raised
// by 20 (capped at 255); about one in ten (s is 0 of 0..9) gets pixels to its right and below.
// Callers pass their own generator, so stars depend on every value drawn before.
void Stars(QPainter& p, int w, int h, int count, std::mt19937& rng) {
  std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1), b(120, 255), s(0, 9);
  for (int i = 0; i < count; ++i) {
    const int v = b(rng);
    p.setPen(QColor(v, v, std::min(255, v + 20)));
    const int px = x(rng), py = y(rng);
    p.drawPoint(px, py);
    if (s(rng) == 0) {
      p.drawPoint(px + 1, py);
      p.drawPoint(px, py + 1);
    }
  }
}

QImage DefaultPicture() {
  QImage img(400, 240, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0, QColor(4, 6, 24));
  sky.setColorAt(1, QColor(20, 12, 48));
  p.fillRect(img.rect(), sky);
  // The fixed seed makes every run draw the same stars.
  std::mt19937 rng(7);
  Stars(p, 400, 240, 350, rng);
  // Antialiasing is turned on only after the stars, so they stay single crisp pixels.
  p.setRenderHint(QPainter::Antialiasing);
  // The focal point (260,130) lies up and left of the centre, so the bright side faces the upper
  // left.
  QRadialGradient planet(300, 170, 110, 260, 130);
  planet.setColorAt(0, QColor(230, 170, 90));
  planet.setColorAt(0.7, QColor(150, 70, 40));
  planet.setColorAt(1, QColor(30, 10, 10));
  p.setBrush(planet);
  p.setPen(Qt::NoPen);
  // Centred at y 190 with radius 110, the disc reaches y 300, and everything below the bottom edge
  // at 240 is cut off, leaving a horizon.
  p.drawEllipse(QPointF(300, 190), 110, 110);
  p.setBrush(QColor(190, 200, 220));
  p.drawEllipse(QPointF(90, 70), 14, 14);
  return img;
}

QImage NebulaPicture() {
  // Two frames side by side: the script pans across them.
  QImage img(800, 240, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 10));
  QPainter p(&img);
  std::mt19937 rng(11);
  p.setRenderHint(QPainter::Antialiasing);
  std::uniform_real_distribution<double> fx(0, 800), fy(0, 240), fr(30, 110);
  std::uniform_int_distribution<int> hue(180, 320);
  // Each of the 50 clouds fades from alpha 70 at its centre to 0 at its rim, so overlapping clouds
  // blend.
  for (int i = 0; i < 50; ++i) {
    const QPointF c(fx(rng), fy(rng));
    const double r = fr(rng);
    QRadialGradient g(c, r);
    QColor col = QColor::fromHsv(hue(rng), 200, 180);
    col.setAlpha(70);
    g.setColorAt(0, col);
    col.setAlpha(0);
    g.setColorAt(1, col);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
  }
  // The stars continue the same generator after the clouds, so changing the cloud loop moves them.
  p.setRenderHint(QPainter::Antialiasing, false);
  Stars(p, 800, 240, 600, rng);
  return img;
}

QImage ForgePicture() {
  QImage img(360, 220, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient glow(0, 220, 0, 0);
  glow.setColorAt(0, QColor(180, 60, 10));
  glow.setColorAt(0.45, QColor(60, 24, 16));
  glow.setColorAt(1, QColor(16, 16, 20));
  p.fillRect(img.rect(), glow);
  p.setPen(QColor(90, 90, 100));
  // Slanted lines every 24 px and rows every 16 px draw a floor grid below y 120.
  for (int x = 0; x < 360; x += 24) p.drawLine(x, 120, x + 40, 220);
  for (int y = 120; y < 220; y += 16) p.drawLine(0, y, 360, y);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(40, 40, 48));
  p.setPen(QColor(120, 120, 130));
  QPainterPath hull;
  hull.moveTo(60, 150);
  hull.lineTo(120, 110);
  hull.lineTo(250, 110);
  hull.lineTo(300, 150);
  hull.closeSubpath();
  p.drawPath(hull);
  p.drawRect(150, 80, 60, 30);
  p.drawRect(205, 90, 70, 8);
  return img;
}

bool Save(const QImage& img, const QString& path, const char* format) {
  if (!img.save(path, format, 90)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: splashart OUTPUT_FOLDER\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // The && stops at the first failed save, so later pictures are not written and the exit status
  // is 1.
  const bool ok = Save(DefaultPicture(), out + "/!default.bmp", "BMP") && Save(NebulaPicture(), out + "/nebula.jpg", "JPG") &&
                  Save(ForgePicture(), out + "/forge.jpg", "JPG");
  return ok ? 0 : 1;
}
