/*
 * Builds the fixed styles the splash engine starts from and maps PEN= words to pen codes.
 * TitleStyle gives a bold, centred, top-placed title with a shadow and a four-way outline for 0,
 * and a smaller left-placed subtitle with only a shadow otherwise.
 */
#include "splash/SplashStyle.h"

#include <cctype>
#include <string>

namespace qlmw {

SplashStyle InitialSplashStyle() { return SplashStyle{}; }

SplashStyle TitleStyle(int which) {
  SplashStyle s;
  s.font.bold = true;
  // Any value other than 0 picks the subtitle style, so 1, 2 and -1 all give the same result.
  if (which == 0) {
    s.font.size = 24;
    s.placement = kPlaceCenter | kPlaceTop;
    s.colour = MakeRgb(0, 255, 255);
    s.shadowDistance = 4;
    s.shadowDirection = kDirDown | kDirRight;
    s.shadowColour = MakeRgb(0, 0, 128);
    s.outlineDirections = kDirLeft | kDirRight | kDirUp | kDirDown;
    s.outlineColour = MakeRgb(128, 128, 255);
  } else {
    s.font.size = 10;
    // kPlaceExplicitY is 0, so this is just kPlaceLeft, and the vertical position comes from y,
    // here 36.
    s.placement = kPlaceLeft | kPlaceExplicitY;
    s.y = 36;
    s.colour = MakeRgb(255, 0, 0);
    s.shadowDistance = 2;
    s.shadowDirection = kDirDown | kDirRight;
    s.shadowColour = MakeRgb(128, 0, 0);
  }
  return s;
}

int PenFromWord(std::string_view word) {
  std::string w;
  // Upper-casing each byte makes the match case-blind: "black", "Black" and "BLACK" all give
  // kPenBlack.
  for (char c : word) w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (w == "BLACK") return kPenBlack;
  if (w == "INVERT") return kPenInvert;
  if (w == "AND") return kPenAnd;
  if (w == "NULL") return kPenNull;
  if (w == "DRAW") return kPenDraw;
  if (w == "OR") return kPenOr;
  if (w == "WHITE") return kPenWhite;
  return kPenDraw;
}

}  // namespace qlmw
