#pragma once
// Text styles of the splash language.

#include <string_view>

#include "splash/RasterImage.h"

namespace qlmw {

// Placement bits: horizontal in the low two bits, vertical in the next two.
inline constexpr int kPlaceExplicitX = 0, kPlaceLeft = 1, kPlaceRight = 2, kPlaceCenter = 3;
inline constexpr int kPlaceExplicitY = 0, kPlaceTop = 4, kPlaceBottom = 8, kPlaceMiddle = 12;
inline constexpr int kHorizontalMask = 3, kVerticalMask = 12;

// Direction bits of shadows and outlines.
inline constexpr int kDirLeft = 1, kDirRight = 2, kDirUp = 4, kDirDown = 8;

struct SplashFont {
  bool bold = false;
  bool italic = false;
  int size = 8;
  bool operator==(const SplashFont&) const = default;
};

struct SplashStyle {
  SplashFont font;
  int placement = 0;
  Rgb colour = MakeRgb(0, 0, 0);
  int textPen = kPenDraw;
  int x = 0;
  int y = 0;
  int shadowPen = kPenDraw;
  int shadowDirection = 0;
  int shadowDistance = 0;
  Rgb shadowColour = MakeRgb(0, 0, 0);
  int outlinePen = kPenDraw;
  int outlineDirections = 0;
  Rgb outlineColour = MakeRgb(0, 0, 0);
  int animationMode = 0;  // 0 none, 1 pause before each display step, 2 after
  double frameTime = 0;   // seconds
  bool operator==(const SplashStyle&) const = default;
};

// The style a script starts with.
SplashStyle InitialSplashStyle();
// The big title style and the small subtitle style.
SplashStyle TitleStyle(int which);

// Pen code for a PEN= word ("BLACK", "INVERT", "AND", "NULL", "DRAW", "OR",
// "WHITE", any case); any other word gives the plain drawing pen.
int PenFromWord(std::string_view word);

}  // namespace qlmw
