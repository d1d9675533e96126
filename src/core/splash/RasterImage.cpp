/*
 * Stores pixels row-major and forces the top byte to 0xFF on every write, so pictures compare
 * equal by colour alone. Reads outside a picture give black and writes outside are ignored, which
 * lets the copy and combine methods clip one pixel at a time. DrawMaskWithPen builds on these: it
 * either paints glyph pixels directly or combines a mask-sized scratch picture with the display.
 */
#include "splash/RasterImage.h"

#include <algorithm>

namespace qlmw {

RasterImage::RasterImage(int width, int height, Rgb fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill | 0xFF000000u);
}

Rgb RasterImage::Pixel(int x, int y) const {
  // A read outside the picture gives opaque black, 0xFF000000.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return MakeRgb(0, 0, 0);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void RasterImage::SetPixel(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      c | 0xFF000000u;
}

void RasterImage::CopyFrom(const RasterImage& source, int sx, int sy, int w, int h, int tx, int ty) {
  for (int dy = 0; dy < h; ++dy) {
    const int syy = sy + dy, tyy = ty + dy;
    // Rows outside either picture are skipped whole before the column loop runs.
    if (syy < 0 || syy >= source.height_ || tyy < 0 || tyy >= height_) continue;
    for (int dx = 0; dx < w; ++dx) {
      const int sxx = sx + dx, txx = tx + dx;
      if (sxx < 0 || sxx >= source.width_ || txx < 0 || txx >= width_) continue;
      SetPixel(txx, tyy, source.Pixel(sxx, syy));
    }
  }
}

void RasterImage::AndWith(const RasterImage& patch, int x, int y) {
  for (int py = 0; py < patch.height_; ++py)
    for (int px = 0; px < patch.width_; ++px) {
      const int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      // Both operands carry a 0xFF top byte, so AND and OR keep it.
      SetPixel(tx, ty, Pixel(tx, ty) & patch.Pixel(px, py));
    }
}

void RasterImage::OrWith(const RasterImage& patch, int x, int y) {
  for (int py = 0; py < patch.height_; ++py)
    for (int px = 0; px < patch.width_; ++px) {
      const int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      SetPixel(tx, ty, Pixel(tx, ty) | patch.Pixel(px, py));
    }
}

void RasterImage::XorWith(const RasterImage& patch, int x, int y) {
  for (int py = 0; py < patch.height_; ++py)
    for (int px = 0; px < patch.width_; ++px) {
      const int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      // Only the colour bits are flipped, so the patch's 0xFF top byte cannot clear the stored
      // one.
      SetPixel(tx, ty, Pixel(tx, ty) ^ (patch.Pixel(px, py) & 0x00FFFFFFu));
    }
}

void DrawMaskWithPen(RasterImage& display, const TextMask& mask, int x, int y, Rgb colour, int pen) {
  switch (pen) {
    case kPenBlack:
    case kPenDraw:
    case kPenWhite: {
      const Rgb c = pen == kPenBlack ? MakeRgb(0, 0, 0) : pen == kPenWhite ? MakeRgb(255, 255, 255) : colour;
      for (int py = 0; py < mask.height; ++py)
        for (int px = 0; px < mask.width; ++px)
          if (mask.At(px, py)) display.SetPixel(x + px, y + py, c);
      return;
    }
    case kPenInvert:
    case kPenAnd:
    case kPenOr: {
      // Each background is neutral for its operation, white for AND and black for OR and exclusive
      // or, so display pixels outside the glyphs stay unchanged.
      const Rgb background = pen == kPenAnd ? MakeRgb(255, 255, 255) : MakeRgb(0, 0, 0);
      // Example: the invert pen turns 0x336699 under a glyph into 0xCC9966, and the AND pen with
      // red ink turns white to red while black stays black.
      const Rgb ink = pen == kPenInvert ? MakeRgb(255, 255, 255) : colour;
      RasterImage scratch(mask.width, mask.height, background);
      for (int py = 0; py < mask.height; ++py)
        for (int px = 0; px < mask.width; ++px)
          if (mask.At(px, py)) scratch.SetPixel(px, py, ink);
      if (pen == kPenAnd) display.AndWith(scratch, x, y);
      else if (pen == kPenOr) display.OrWith(scratch, x, y);
      else display.XorWith(scratch, x, y);
      return;
    }
    default:
      return;  // NULL and unknown pens draw nothing
  }
}

}  // namespace qlmw
