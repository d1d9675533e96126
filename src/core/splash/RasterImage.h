#pragma once
// A plain 32-bit RGB picture and the raster combinations the splash pens use.

#include <cstdint>
#include <vector>

namespace qlmw {

// 0x00RRGGBB; the top byte is ignored and kept 0xFF when written.
using Rgb = std::uint32_t;

inline constexpr Rgb MakeRgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
         static_cast<Rgb>(b & 0xFF);
}
inline constexpr int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

class RasterImage {
 public:
  RasterImage() = default;
  // A picture of the given size filled with one colour (sizes below 0 give 0).
  RasterImage(int width, int height, Rgb fill = MakeRgb(0, 0, 0));

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsNull() const { return width_ == 0 || height_ == 0; }

  // Pixel access; reads outside give black, writes outside are ignored.
  Rgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgb c);

  const std::vector<Rgb>& Pixels() const { return pixels_; }
  std::vector<Rgb>& Pixels() { return pixels_; }

  // Copies a rectangle of `source` to (tx, ty), clipped to both pictures.
  void CopyFrom(const RasterImage& source, int sx, int sy, int w, int h, int tx, int ty);

  // Raster combinations of `patch` with this picture at (x, y), clipped.
  void AndWith(const RasterImage& patch, int x, int y);
  void OrWith(const RasterImage& patch, int x, int y);
  void XorWith(const RasterImage& patch, int x, int y);

  bool operator==(const RasterImage&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

// A one-bit picture of rendered text: set where the glyphs cover a pixel.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits;  // row-major, 0 or 1

  bool At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
  }
};

// Pen codes of the splash language.
enum SplashPen : int {
  kPenBlack = 0,
  kPenInvert = 6,
  kPenAnd = 9,
  kPenNull = 11,
  kPenDraw = 13,
  kPenOr = 15,
  kPenWhite = 16,
};

// Draws `mask` at (x, y) on `display` in `colour` with the given pen:
// 0, 13 and 16 paint the glyph pixels (black, colour, white); 6 combines the
// text's white-on-black picture by exclusive or, so the picture is inverted
// under the glyphs and the letters read on any background; 9 ANDs a white
// patch with the glyphs in colour; 15 ORs a black patch with the glyphs in
// colour; 11 and unknown pens draw nothing.
void DrawMaskWithPen(RasterImage& display, const TextMask& mask, int x, int y, Rgb colour, int pen);

}  // namespace qlmw
