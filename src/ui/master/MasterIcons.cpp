/*
 * Draws the program's small icons in code with QPainter: status-bar icons by message code, a
 * padlock for read-only files, family and kind tiles, and an excluded-item mark. Family and kind
 * tiles both go through FamilyColour and LabelIcon, so the tiles of one family share a colour and
 * differ only in their labels. Each icon is painted on a square pixmap from Blank: 16 logical
 * pixels for status-bar marks and 32 for tiles.
 */
#include "ui/master/MasterIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "model/Family.h"
#include "ui/shell/HiDpi.h"

namespace qlmw {
namespace {

QPixmap Blank(int size) { return ui::LogicalPixmap(size, size); }

QColor FamilyColour(int family) {
  static const QColor kColours[] = {
      QColor(0x80, 0x80, 0x80), QColor(0xb0, 0x30, 0x30), QColor(0x2a, 0x7a, 0xb8), QColor(0x6a, 0x4a, 0xa8),
      QColor(0x2e, 0x9d, 0x3a), QColor(0xc0, 0x8a, 0x10), QColor(0x8a, 0x3a, 0x8a), QColor(0x70, 0x58, 0x40),
      QColor(0x4a, 0x6a, 0x7a), QColor(0x30, 0x30, 0x30), QColor(0x20, 0x8a, 0x8a), QColor(0x3a, 0x5a, 0x20),
      QColor(0x1a, 0x4a, 0x9a), QColor(0x9a, 0x6a, 0x2a), QColor(0x3a, 0x7a, 0x3a)};
  // Known families, those where GetFamilyInfo is non-null, index the 15-entry table directly, so
  // their numbers must lie in 0..14. Families 15 and 16 have their own colours, and every other
  // value gets entry 0.
  if (GetFamilyInfo(family)) return kColours[family];
  return family == 15 ? QColor(0xd0, 0x50, 0x20) : family == 16 ? QColor(0x6a, 0x8a, 0x3a) : kColours[0];
}

// A 32 x 32 rounded tile in the colour with the label in white.
QIcon LabelIcon(const QColor& c, const QString& label) {
  QPixmap pix = Blank(32);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 32);
  g.setColorAt(0, c.lighter(140));
  g.setColorAt(1, c.darker(120));
  p.setBrush(g);
  p.setPen(QPen(c.darker(160), 1));
  // The 1.5 inset puts the 1-pixel outline on pixel centres, and the 29-pixel side keeps it inside
  // the 32-pixel tile, from 1.5 to 30.5.
  p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  QFont f = p.font();
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, label);
  return QIcon(pix);
}

}  // namespace

QPixmap StatusIcon(int code) {
  // Codes outside 1..5, including 0, give a null pixmap.
  if (code < 1 || code > 5) return {};
  QPixmap pix = Blank(16);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  QRectF box(1, 1, 14, 14);
  switch (code) {
    case 1: {  // done: green disc with a tick
      p.setBrush(QColor(0x2e, 0x9d, 0x3a));
      p.setPen(Qt::NoPen);
      p.drawEllipse(box);
      p.setPen(QPen(Qt::white, 2));
      p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
      break;
    }
    // Codes 2 and 3 share the disc and differ only in the glyph.
    case 2:
    case 3: {  // question / information: blue disc
      p.setBrush(QColor(0x25, 0x5f, 0xc8));
      p.setPen(Qt::NoPen);
      p.drawEllipse(box);
      p.setPen(Qt::white);
      p.drawText(box, Qt::AlignCenter, code == 2 ? "?" : "i");
      break;
    }
    case 4: {  // warning: yellow triangle
      QPainterPath tri;
      tri.moveTo(8, 1);
      tri.lineTo(15, 15);
      tri.lineTo(1, 15);
      tri.closeSubpath();
      p.setBrush(QColor(0xf2, 0xc2, 0x1d));
      p.setPen(QPen(QColor(0x8a, 0x6a, 0x00), 1));
      p.drawPath(tri);
      p.setPen(Qt::black);
      // The text box starts lower than the triangle so the mark sits in the triangle's wider lower
      // part.
      p.drawText(QRectF(1, 4, 14, 12), Qt::AlignCenter, "!");
      break;
    }
    case 5: {  // error: red disc with a cross
      p.setBrush(QColor(0xc8, 0x24, 0x24));
      p.setPen(Qt::NoPen);
      p.drawEllipse(box);
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(QPointF(5, 5), QPointF(11, 11));
      p.drawLine(QPointF(11, 5), QPointF(5, 11));
      break;
    }
  }
  return pix;
}

QPixmap ReadOnlyIcon() {
  QPixmap pix = Blank(16);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, so this draws the upper half of the ellipse as
  // the shackle; its two legs follow.
  p.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
  p.drawLine(QPointF(4, 5.5), QPointF(4, 8));
  p.drawLine(QPointF(12, 5.5), QPointF(12, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc8, 0x96, 0x1e));
  // The body is drawn last so it covers the lower ends of the shackle legs, which run from 5.5 to
  // 8 while the body starts at 7.
  p.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
  return pix;
}

QIcon FamilyIcon(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  // The label is the family's key code read as Latin-1. Families 15 and 16 get fixed labels,
  // matching their own entries in FamilyColour.
  const QString label = info ? QString::fromLatin1(info->keyCode.data(), static_cast<int>(info->keyCode.size()))
                             : family == 15 ? QStringLiteral("WH")
                             : family == 16 ? QStringLiteral("TT")
                                            : QStringLiteral("?");
  return LabelIcon(FamilyColour(family), label);
}

QIcon KindIcon(int family, const std::string& label) {
  // Draws the same tile as FamilyIcon in the family's colour, but with a label the caller
  // supplies.
  return LabelIcon(FamilyColour(family), QString::fromLatin1(label.data(), static_cast<int>(label.size())));
}

QIcon ExcludedItemIcon() {
  QPixmap pix = Blank(32);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(QColor(0xd8, 0xd8, 0xd8));
  p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
  p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 23), QPointF(23, 9));
  return QIcon(pix);
}

}  // namespace qlmw
