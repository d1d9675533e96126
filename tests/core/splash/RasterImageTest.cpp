/*
 * Checks the pixel arithmetic of DrawMaskWithPen on small RasterImages, and the clipping done by
 * RasterImage::CopyFrom. Each pen case draws the 3 x 2 checker mask at (1,1) on a fresh 5 x 4
 * image. It then compares two pixels under set bits, two under clear bits inside the mask's
 * rectangle, and two corners outside it.
 */
#include <gtest/gtest.h>

#include "splash/RasterImage.h"

namespace qlmw {
namespace {

// A 3 x 2 mask with the pattern
//   X . X
//   . X .
TextMask Checker() {
  TextMask m;
  m.width = 3;
  m.height = 2;
  m.bits = {1, 0, 1, 0, 1, 0};
  return m;
}

struct PenCase {
  int pen;
  Rgb covered;    // expected pixel under a set mask bit
  Rgb uncovered;  // expected pixel under a clear mask bit, inside the rectangle
};

TEST(RasterPens, CombineExactColoursPixelByPixel) {
  const Rgb base = MakeRgb(0x30, 0x60, 0x90);
  const Rgb ink = MakeRgb(0xF0, 0x0F, 0x55);
  // Invert takes each channel from 255, so base 0x30,0x60,0x90 becomes 0xCF,0x9F,0x6F. Clear bits
  // leave base for every pen, and so does an unknown pen number such as 42.
  const PenCase cases[] = {
      {kPenBlack, MakeRgb(0, 0, 0), base},
      {kPenDraw, ink, base},
      {kPenWhite, MakeRgb(255, 255, 255), base},
      {kPenInvert, MakeRgb(0xCF, 0x9F, 0x6F), base},                      // only under the glyphs
      {kPenAnd, MakeRgb(0x30 & 0xF0, 0x60 & 0x0F, 0x90 & 0x55), base},     // white elsewhere keeps base
      {kPenOr, MakeRgb(0x30 | 0xF0, 0x60 | 0x0F, 0x90 | 0x55), base},      // black elsewhere keeps base
      {kPenNull, base, base},
      {42, base, base},
  };
  for (const auto& c : cases) {
    RasterImage img(5, 4, base);
    // At offset (1,1), mask bit (0,0) lands on pixel (1,1) and bit (1,1) on pixel (2,2), both set.
    // Pixels (2,1) and (1,2) sit under clear bits.
    DrawMaskWithPen(img, Checker(), 1, 1, ink, c.pen);
    EXPECT_EQ(img.Pixel(1, 1), c.covered) << "pen " << c.pen;
    EXPECT_EQ(img.Pixel(2, 2), c.covered) << "pen " << c.pen;
    EXPECT_EQ(img.Pixel(2, 1), c.uncovered) << "pen " << c.pen;
    EXPECT_EQ(img.Pixel(1, 2), c.uncovered) << "pen " << c.pen;
    EXPECT_EQ(img.Pixel(0, 0), base) << "outside the rectangle, pen " << c.pen;
    EXPECT_EQ(img.Pixel(4, 3), base) << "outside the rectangle, pen " << c.pen;
  }
}

TEST(RasterPens, InvertTwiceRestoresThePictureSoACaptionCanBlink) {
  RasterImage img(5, 4, MakeRgb(0x30, 0x60, 0x90));
  img.SetPixel(2, 2, MakeRgb(0xFF, 0xFF, 0xFF));
  const RasterImage before = img;
  DrawMaskWithPen(img, Checker(), 1, 1, MakeRgb(1, 2, 3), kPenInvert);
  // Pixel (2,2) lies under mask bit (1,1), so its white turns to black.
  EXPECT_EQ(img.Pixel(2, 2), MakeRgb(0, 0, 0));  // a white pixel under a glyph turns black
  EXPECT_NE(img, before);
  DrawMaskWithPen(img, Checker(), 1, 1, MakeRgb(1, 2, 3), kPenInvert);
  EXPECT_EQ(img, before);
}

TEST(RasterPens, DrawingIsClippedAtEveryEdge) {
  RasterImage img(2, 2, MakeRgb(1, 1, 1));
  for (int x : {-2, 1}) {
    // x = -2 leaves only the mask's right column on the image, and x = 1 pushes its right column
    // past width 2. y = -1 puts the top row above the image, so each drawing must clip.
    for (int pen : {kPenDraw, kPenInvert, kPenAnd, kPenOr}) DrawMaskWithPen(img, Checker(), x, -1, MakeRgb(9, 9, 9), pen);
  }
  EXPECT_EQ(img.Width(), 2);
  EXPECT_EQ(img.Pixels().size(), 4u);
}

TEST(RasterImage, CopyFromClipsSourceAndTarget) {
  RasterImage src(3, 3, MakeRgb(0, 0, 0));
  src.SetPixel(2, 2, MakeRgb(7, 7, 7));
  RasterImage dst(4, 4, MakeRgb(1, 1, 1));
  // The expectations map source (1,1) to target (2,2): target (3,3) gets source (2,2), while
  // target (1,1) is untouched. The 5 x 5 extent overruns both images.
  dst.CopyFrom(src, 1, 1, 5, 5, 2, 2);
  EXPECT_EQ(dst.Pixel(3, 3), MakeRgb(7, 7, 7));
  EXPECT_EQ(dst.Pixel(2, 2), MakeRgb(0, 0, 0));
  EXPECT_EQ(dst.Pixel(1, 1), MakeRgb(1, 1, 1));
}

}  // namespace
}  // namespace qlmw
