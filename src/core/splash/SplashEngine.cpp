/*
 * Plays splash scripts, which are text files whose lines start with a tag such as <IMAGE>,
 * <DISPLAY> or <WRITE>; the host_ interface lists, reads, shows and times them. RunSplash picks a
 * script, tries others when one fails, and reports the outcome. RunScript resets the per-script
 * state (source_, display_, style_, error_ and the flags) and feeds each line to ExecuteLine,
 * which dispatches it to one Do* handler. The handlers change style_, copy from source_ into
 * display_, or draw text through DrawStyledText. Before each line the loop stores its number and
 * text in error_, and a failing handler adds only a title and a detail through Fail.
 */
#include "splash/SplashEngine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/NativePath.h"

namespace qlmw {
namespace {

// This script is kept out of the random choice and is played only when no other script is left.
constexpr const char* kDefaultScript = "!default.dtb";
// The upper limit, in seconds, for <PAUSE> and <REMAIN>.
constexpr double kMaxPause = 10.0;
// Display area used by debug mode before the script displays anything.
constexpr int kDebugWidth = 420, kDebugHeight = 140;

std::string Upper(std::string_view s) {
  std::string r(s);
  // Letter case is folded byte by byte, so the result has the same length as the input; ValueAfter
  // relies on this to reuse positions.
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

std::string TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// Expects an upper-cased line and matches anywhere, even inside another word, so "-BOLD" also
// contains "BOLD"; callers test the negated form first.
bool Contains(const std::string& upperLine, std::string_view word) { return upperLine.find(word) != std::string::npos; }

// The text after `key` up to the next blank (or the end); nullopt without key.
std::optional<std::string> ValueAfter(const std::string& line, std::string_view key) {
  // The key is found in the upper-cased copy and the value is cut from the original line, so the
  // value keeps its letter case; "PEN= X" gives an empty value.
  const std::string up = Upper(line);
  const auto p = up.find(key);
  if (p == std::string::npos) return std::nullopt;
  std::size_t b = p + key.size();
  std::size_t e = b;
  while (e < line.size() && line[e] != ' ' && line[e] != '\t') ++e;
  return line.substr(b, e - b);
}

bool ParseNumber(std::string_view text, double& out) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars takes no '+' sign, so it is skipped here; the whole trimmed text must be used, and
  // infinities and NaN are refused.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

enum class IntRead { Ok, NotANumber, OutOfRange };

// A whole number that fits the script's 16-bit fields.
IntRead ReadInt(std::string_view text, int& out) {
  double d = 0;
  // Fractions are refused as not a number: "2.5" fails, "2.0" gives 2, and "40000" is out of
  // range.
  if (!ParseNumber(text, d) || d != std::floor(d)) return IntRead::NotANumber;
  if (d < -32768 || d > 32767) return IntRead::OutOfRange;
  out = static_cast<int>(d);
  return IntRead::Ok;
}

// The error detail for a number that could not be read.
std::string NumberProblem(IntRead r, std::string_view text) {
  const std::string t = TrimBlanks(text);
  if (r == IntRead::OutOfRange) return "Out of range: " + t + " (allowed: -32768 to 32767)";
  return "Not a number: " + (t.empty() ? std::string("(nothing)") : t);
}

// Six hexadecimal digits after "COLOR#" as a number; nullopt without the key,
// false in `ok` when the digits are bad.
std::optional<std::uint32_t> HexColour(const std::string& line, bool& ok) {
  ok = true;
  const std::string up = Upper(line);
  const auto p = up.find("COLOR#");
  if (p == std::string::npos) return std::nullopt;
  // Exactly six characters after the key are taken. Fewer at the line end fail, and text after
  // them is ignored, so "COLOR#FF8000FF" reads FF8000.
  const std::string digits = up.substr(p + 6, 6);
  if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    ok = false;
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

// Text colours are written red-green-blue.
Rgb RgbFromTextDigits(std::uint32_t v) { return MakeRgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)); }
// Shadow and outline colours are one number whose lowest digits are red.
Rgb RgbFromNumber(std::uint32_t v) { return MakeRgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)); }

// Example: the digits FF8000 give a text colour of red 255, green 128, blue 0, but as a shadow or
// outline number red 0, green 128, blue 255. Scaled divides each channel and drops remainders, so
// 255,128,0 over 4 gives 63,32,0.
Rgb Scaled(Rgb c, int divisor) { return MakeRgb(RedOf(c) / divisor, GreenOf(c) / divisor, BlueOf(c) / divisor); }

}  // namespace

std::string SplashEngine::ErrorMessage(const std::string& scriptName, const SplashError& e) {
  return "QLMW encountered a script error - script file: \"" + DisplayPath(PathFromUtf8(scriptName)) + "\"\n" + "Line " +
         std::to_string(e.lineNumber) + ": " + e.line + "\n" + e.title + ":  " + e.detail;
}

// Leaves lineNumber and line as the RunScript loop set them, and returns false so a handler can
// end with return Fail(...).
bool SplashEngine::Fail(std::string title, std::string detail) {
  error_.title = std::move(title);
  error_.detail = std::move(detail);
  return false;
}

std::string SplashEngine::RunSplash(std::string requested, SplashMode mode, bool pickWhenUnnamed) {
  const bool debug = mode == SplashMode::Debug;
  // Debug mode always asks when no name was given; otherwise the host is asked only when
  // pickWhenUnnamed is set.
  if (requested.empty() && (pickWhenUnnamed || debug)) requested = host_.PickScriptFile();
  // An empty return means no script was played.
  if (debug && requested.empty()) return {};

  std::vector<std::string> candidates;
  // The default script is recognised without letter case and kept out of the pool.
  for (auto& n : host_.ListScripts())
    if (!EqualsNoCase(n, kDefaultScript)) candidates.push_back(n);
  bool defaultTried = false;

  // Every round either plays a script or removes one possibility, so the
  // loop ends even when every script is broken.
  for (;;) {
    std::string chosen;
    const bool wasRequested = !requested.empty();
    // Outside debug mode, a requested name is honoured only while the host lists at least one
    // other script; otherwise the pool or the default decides.
    if (wasRequested && (debug || !candidates.empty())) {
      chosen = requested;
    } else if (!candidates.empty()) {
      // The host's random number is clamped into index range, so a host returning 7 for a pool of
      // 3 picks the last entry.
      chosen = candidates[static_cast<std::size_t>(std::clamp(host_.Random(static_cast<int>(candidates.size())), 0, static_cast<int>(candidates.size()) - 1))];
    } else if (!defaultTried && host_.ScriptExists(kDefaultScript)) {
      chosen = kDefaultScript;
      defaultTried = true;
    } else {
      return {};
    }

    // Only requested names are checked for existence; pool names come from the host's own listing.
    if (wasRequested && !host_.ScriptExists(chosen)) {
      host_.Message("Could not locate " + DisplayPath(PathFromUtf8(chosen)) + " to use.", "Quarsel Modwright",
                    SplashIcon::Information);
      requested.clear();
      if (debug) {
        // The user came to test a script: let them choose one that exists.
        requested = host_.PickScriptFile();
        if (requested.empty()) return {};
      }
      continue;
    }

    // The name is returned whenever the script counts as finished, which includes a skip by click
    // and an image that went missing after a display.
    if (RunScript(chosen, debug) == ScriptOutcome::Finished) return chosen;

    if (debug) {
      host_.Message(ErrorMessage(chosen, error_), "Splash Script Error", SplashIcon::Error);
      return {};
    }
    // The failed name leaves the pool, so later rounds cannot pick it again.
    std::erase_if(candidates, [&](const std::string& n) { return n == chosen; });
    if (wasRequested) {
      host_.Message("Cannot process requested \"" + DisplayPath(PathFromUtf8(chosen)) + "\".  Choosing another script....", error_.title,
                    SplashIcon::Information);
      requested.clear();
    }
    // The default counts as left only if it has not been tried yet and still exists.
    const bool defaultLeft = !defaultTried && host_.ScriptExists(kDefaultScript);
    if (candidates.empty() && !defaultLeft) {
      host_.Message(ErrorMessage(chosen, error_), "Splash Script Error", SplashIcon::Error);
      return {};
    }
  }
}

void SplashEngine::EnsureDisplay(int width, int height) {
  // Only the first call per script sizes the area; later display steps with other sizes draw into
  // the existing picture, clipped.
  if (displayInitialised_) return;
  displayInitialised_ = true;
  display_ = RasterImage(width, height, MakeRgb(0, 0, 0));
  host_.InitDisplay(width, height);
}

ScriptOutcome SplashEngine::RunScript(const std::string& name, bool debug) {
  // Every piece of per-script state is reset, so a retry after a failed script starts from the
  // initial style and with no picture.
  source_ = RasterImage();
  display_ = RasterImage();
  style_ = InitialSplashStyle();
  error_ = SplashError{};
  displayed_ = false;
  displayInitialised_ = false;
  imageMissingAfterDisplay_ = false;

  std::vector<std::string> lines;
  if (!host_.ReadScript(name, lines)) {
    // Line number 0 marks a failure before any line was read.
    error_ = {"System error", "Cannot read the script file", 0, ""};
    return ScriptOutcome::Failed;
  }

  if (debug) {
    EnsureDisplay(kDebugWidth, kDebugHeight);
    SplashStyle title = TitleStyle(0);
    DrawStyledText("Quarsel Modwright", title);
    SplashStyle sub = TitleStyle(1);
    DrawStyledText("", sub);
    DrawStyledText("Now Testing Script: \"" + DisplayPath(PathFromUtf8(name)) + "\"", sub);
    DrawStyledText("Click on the screen to proceed step-by-step", sub);
    host_.Present(display_);
    // The script's own first display step still sizes the display area.
    displayInitialised_ = false;
  }

  // The first line must start with <IMAGE> in any letter case; rfind at position 0 tests only the
  // start.
  if (lines.empty() || Upper(lines[0]).rfind("<IMAGE>", 0) != 0) {
    error_ = {"Syntax error", DisplayPath(PathFromUtf8(name)) + " cannot be recognized as a script DTB", 1, lines.empty() ? "" : lines[0]};
    return ScriptOutcome::Failed;
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Set before every line so that Fail needs only a title and a detail; a line that succeeds
    // leaves these values behind until the next line resets them.
    error_.title = "Syntax error";
    error_.detail.clear();
    error_.lineNumber = static_cast<int>(i + 1);
    error_.line = line;
    const bool executed = ExecuteLine(name, line);
    // A click on the splash skips the rest of it, whatever the script
    // still had to show or wait for.
    if (executed && !debug && host_.SkipRequested()) return ScriptOutcome::Finished;
    if (!executed) {
      // A picture that went missing after something was shown leaves a valid
      // splash: outside debug mode the script just ends there.
      if (imageMissingAfterDisplay_ && !debug) return ScriptOutcome::Finished;
      return ScriptOutcome::Failed;
    }
    // Blank lines run without a stop in debug mode.
    if (debug && !TrimBlanks(line).empty()) {
      host_.DebugText({{"Line #" + std::to_string(i + 1) + ":  ", MakeRgb(0, 0, 0)}, {line, MakeRgb(0, 0, 255)}});
      host_.WaitForClick();
    }
  }

  if (debug) {
    host_.DebugText({{"Script successful.  ", MakeRgb(0, 128, 0)}, {"Click any button to exit...", MakeRgb(0, 0, 0)}});
    host_.WaitForClick();
  }
  return ScriptOutcome::Finished;
}

bool SplashEngine::ExecuteLine(const std::string& scriptName, const std::string& line) {
  const auto close = line.find('>');
  // Lines without '>' are treated as comments and succeed.
  if (close == std::string::npos) return true;
  // The tag is everything up to the first '>', so any text before '<', even a blank, makes the tag
  // unknown and the line a comment.
  const std::string tag = Upper(line.substr(0, close + 1));
  const std::string params = line.substr(close + 1);
  if (tag == "<IMAGE>") return DoImage(scriptName, params);
  if (tag == "<CLIPREGION>" || tag == "<DISPLAY>") return DoDisplay(params);
  // These handlers and those for shadow, outline and animation get the whole line, because they
  // search it for keywords; the others get only what follows the tag.
  if (tag == "<TEXT>" || tag == "<STYLE>") return DoStyle(line);
  if (tag == "<SHADOW>") return DoShadow(line);
  if (tag == "<OUTLINE>") return DoOutline(line);
  if (tag == "<WRITE>" || tag == "<DATA>") return DoWrite(params);
  if (tag == "<PAUSE>" || tag == "<REMAIN>") return DoPause(params);
  if (tag == "<ANIMATE>") return DoAnimate(line);
  return true;  // unknown tags are comments
}

bool SplashEngine::DoImage(const std::string& scriptName, const std::string& params) {
  std::string image = TrimBlanks(params);
  if (image.empty()) {
    // Without a name, the picture is named after the script: its text up to the first dot plus
    // "jpg", or "bmp" for the default script. So "sunset.dtb" gives "sunset.jpg" and "a.b.dtb"
    // gives "a.jpg"; a name without a dot has one added.
    const auto dot = scriptName.find('.');
    const std::string stem = dot == std::string::npos ? scriptName + "." : scriptName.substr(0, dot + 1);
    image = stem + (EqualsNoCase(scriptName, kDefaultScript) ? "bmp" : "jpg");
  }
  RasterImage loaded;
  switch (host_.LoadImage(image, loaded)) {
    case ImageLoadResult::Ok:
      source_ = std::move(loaded);
      return true;
    case ImageLoadResult::NotFound: {
      std::string text = "Cannot locate source image \"" + image + "\"";
      // After something was displayed, this flag lets RunScript end the script as finished outside
      // debug mode.
      if (displayed_) {
        text += "\n\nNOTE:  This script is still valid as a QLMW splash screen.";
        imageMissingAfterDisplay_ = true;
      }
      return Fail("Syntax error", text);
    }
    case ImageLoadResult::Unsupported:
      break;
  }
  return Fail("System error", "Image format not supported");
}

bool SplashEngine::DoDisplay(const std::string& params) {
  // The fields are source x, source y, width, height, target x and target y; width and height
  // default to the size of the current source picture.
  int v[6] = {0, 0, source_.Width(), source_.Height(), 0, 0};
  const std::string p = TrimBlanks(params);
  if (!p.empty()) {
    std::size_t start = 0;
    // Fields past the sixth are ignored. Example: "10,,100" sets source x to 10 and width to 100
    // and keeps the other defaults, so height is the source height.
    for (int k = 0; k < 6 && start <= p.size(); ++k) {
      auto comma = p.find(',', start);
      const std::string part = p.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (TrimBlanks(part).empty()) {
        // An empty field keeps its default.
      } else if (const IntRead r = ReadInt(part, v[k]); r != IntRead::Ok) {
        return Fail("Invalid clipping region", NumberProblem(r, part));
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  const int sx = v[0], sy = v[1], w = v[2], h = v[3], tx = v[4], ty = v[5];
  // With no picture loaded, the defaults are 0 and fail here.
  if (w <= 0 || h <= 0) return Fail("Invalid dimensions", "Width and height must be above 0");
  // The region must lie wholly inside the source; the target need only be non-negative, because
  // CopyFrom clips whatever falls off the display.
  if (sx < 0 || sy < 0 || sx + w > source_.Width() || sy + h > source_.Height())
    return Fail("Invalid clipping region", "The region lies outside the source image");
  if (tx < 0 || ty < 0) return Fail("Invalid clipping region", "The target lies outside the display");

  // The first display step sizes the area 4 pixels wider and taller than its region.
  EnsureDisplay(w + 4, h + 4);
  // Animation mode 1 waits before each copy; mode 2 waits after each copy is shown.
  if (style_.animationMode == 1 && style_.frameTime > 0) host_.Pause(style_.frameTime);
  display_.CopyFrom(source_, sx, sy, w, h, tx, ty);
  // The titles are drawn again after every copy, because the copy may have covered them.
  DrawTitles();
  host_.Present(display_);
  if (style_.animationMode == 2 && style_.frameTime > 0) host_.Pause(style_.frameTime);
  displayed_ = true;
  return true;
}

void SplashEngine::DrawTitles() {
  // Drawn from copies so that repeated display steps never move them.
  SplashStyle title = TitleStyle(0);
  DrawStyledText("Quarsel Modwright", title);
  SplashStyle sub = TitleStyle(1);
  DrawStyledText("Version 2.0 RE by the ORV Project", sub);
}

bool SplashEngine::DoStyle(const std::string& line) {
  const std::string up = Upper(line);
  // PEN= is mapped through PenFromWord; the pen codes are listed with DrawMaskWithPen.
  if (auto pen = ValueAfter(line, "PEN=")) style_.textPen = PenFromWord(*pen);
  // The negated form is tested first because it also contains the plain word.
  if (Contains(up, "-BOLD")) style_.font.bold = false;
  else if (Contains(up, "BOLD")) style_.font.bold = true;
  if (Contains(up, "-ITALIC")) style_.font.italic = false;
  else if (Contains(up, "ITALIC")) style_.font.italic = true;

  // Example: "POS 10,20" sets x to 10 and y to 20, but "POS10, 20" fails, because the y value
  // stops at the blank after the comma and is empty.
  if (const auto p = up.find("POS"); p != std::string::npos) {
    std::size_t b = p + 3;
    while (b < line.size() && line[b] == ' ') ++b;
    const auto comma = line.find(',', b);
    // The pen and font settings read earlier on the line are already stored when POS or COLOR#
    // fails.
    if (comma == std::string::npos) return Fail("Invalid text coordinates", "POS needs x,y");
    std::size_t e = comma + 1;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t') ++e;
    int x = 0, y = 0;
    const std::string xs = line.substr(b, comma - b), ys = line.substr(comma + 1, e - comma - 1);
    if (const IntRead r = ReadInt(xs, x); r != IntRead::Ok) return Fail("Invalid text coordinates", NumberProblem(r, xs));
    if (const IntRead r = ReadInt(ys, y); r != IntRead::Ok) return Fail("Invalid text coordinates", NumberProblem(r, ys));
    // The position is used only where no placement word decides: after
    // CENTER the text stays centred and takes just its y from here.
    style_.x = x;
    style_.y = y;
  }
  int h = -1;
  // A horizontal word replaces only the horizontal bits and a vertical word only the vertical
  // ones; CENTER wins over LEFT and RIGHT, and MIDDLE over BOTTOM and TOP.
  if (Contains(up, "CENTER")) h = kPlaceCenter;
  else if (Contains(up, "LEFT")) h = kPlaceLeft;
  else if (Contains(up, "RIGHT")) h = kPlaceRight;
  if (h >= 0) style_.placement = (style_.placement & kVerticalMask) | h;
  int vpl = -1;
  if (Contains(up, "MIDDLE")) vpl = kPlaceMiddle;
  else if (Contains(up, "BOTTOM")) vpl = kPlaceBottom;
  else if (Contains(up, "TOP")) vpl = kPlaceTop;
  if (vpl >= 0) style_.placement = (style_.placement & kHorizontalMask) | vpl;

  bool ok = true;
  if (auto c = HexColour(line, ok)) style_.colour = RgbFromTextDigits(*c);
  if (!ok) return Fail("Invalid color", "COLOR# needs six hexadecimal digits");
  return true;
}

bool SplashEngine::DoShadow(const std::string& line) {
  const std::string up = Upper(line);
  // The pen is stored even when DIST= is missing.
  if (auto pen = ValueAfter(line, "PEN=")) style_.shadowPen = PenFromWord(*pen);
  auto dist = ValueAfter(line, "DIST=");
  // Without DIST= the shadow is switched off.
  if (!dist) {
    style_.shadowDistance = 0;
    return true;
  }
  int d = 0;
  if (const IntRead r = ReadInt(*dist, d); r != IntRead::Ok) return Fail("Invalid offset", NumberProblem(r, *dist));
  if (d < 0) return Fail("Invalid offset", "DIST= cannot be negative");
  style_.shadowDistance = d;
  bool ok = true;
  auto c = HexColour(line, ok);
  if (!ok) return Fail("Invalid color", "COLOR# needs six hexadecimal digits");
  // Without COLOR#, the shadow takes a quarter of the text colour current at this line; a later
  // text colour does not change it.
  style_.shadowColour = c ? RgbFromNumber(*c) : Scaled(style_.colour, 4);
  int dir = 0;
  // RIGHT wins over LEFT and LOWER over UPPER; with neither word, the direction stays 0 and
  // DrawStyledText draws no shadow.
  if (Contains(up, "RIGHT")) dir |= kDirRight;
  else if (Contains(up, "LEFT")) dir |= kDirLeft;
  if (Contains(up, "LOWER")) dir |= kDirDown;
  else if (Contains(up, "UPPER")) dir |= kDirUp;
  style_.shadowDirection = dir;
  return true;
}

bool SplashEngine::DoOutline(const std::string& line) {
  const std::string up = Upper(line);
  if (auto pen = ValueAfter(line, "PEN=")) style_.outlinePen = PenFromWord(*pen);
  int dir = 0;
  // CENTER sets both horizontal directions and MIDDLE both vertical ones; otherwise each named
  // side adds its own direction.
  if (Contains(up, "CENTER")) dir |= kDirLeft | kDirRight;
  else {
    if (Contains(up, "RIGHT")) dir |= kDirRight;
    if (Contains(up, "LEFT")) dir |= kDirLeft;
  }
  if (Contains(up, "MIDDLE")) dir |= kDirUp | kDirDown;
  else {
    if (Contains(up, "UPPER")) dir |= kDirUp;
    if (Contains(up, "LOWER")) dir |= kDirDown;
  }
  bool ok = true;
  auto c = HexColour(line, ok);
  // A bad colour is refused before the directions or colour change, though the pen may already be
  // set.
  if (!ok) return Fail("Invalid color", "COLOR# needs six hexadecimal digits");
  style_.outlineDirections = dir;
  // The default outline colour is half the current text colour.
  style_.outlineColour = c ? RgbFromNumber(*c) : Scaled(style_.colour, 2);
  return true;
}

bool SplashEngine::DoWrite(const std::string& params) {
  // Writing is refused until a <DISPLAY> step has shown something.
  if (!displayed_) return Fail("Priority error", "Splash screen must first be displayed");
  // The rest of the line as written: leading blanks indent the text.
  DrawStyledText(params, style_);
  host_.Present(display_);
  return true;
}

bool SplashEngine::DoPause(const std::string& params) {
  if (!displayed_) return Fail("Priority error", "Splash screen must first be displayed");
  std::string p = TrimBlanks(params);
  // Only the first word counts, so "2.5 seconds" waits 2.5 seconds; any value from 0 to 10 seconds
  // is allowed.
  p = p.substr(0, p.find(' '));
  double seconds = 0;
  if (!ParseNumber(p, seconds)) return Fail("Invalid duration", "Not a number of seconds: " + p);
  if (seconds < 0) return Fail("Invalid duration", "A pause cannot be negative: " + p);
  if (seconds > kMaxPause) return Fail("Invalid duration", "A pause cannot be longer than 10 seconds");
  // The display is presented first so that text written so far is visible during the wait.
  host_.Present(display_);
  host_.Pause(seconds);
  return true;
}

bool SplashEngine::DoAnimate(const std::string& line) {
  const std::string up = Upper(line);
  int mode = 0;
  // AFTER gives mode 2 and BEFORE mode 1; neither word gives mode 0, which never pauses.
  if (Contains(up, "AFTER")) mode = 2;
  else if (Contains(up, "BEFORE")) mode = 1;
  // The frame time starts from the current one, so "<ANIMATE> AFTER" alone keeps the previous
  // time.
  double frame = style_.frameTime;
  if (auto t = ValueAfter(line, "TIME=")) {
    double ms = 0;
    if (!ParseNumber(*t, ms)) return Fail("Invalid frame-time", "TIME= needs milliseconds");
    frame = ms / 1000.0;
  }
  // RATE= is read after TIME= and wins when both are given; RATE=25 and TIME=40 each give 0.04
  // seconds.
  if (auto r = ValueAfter(line, "RATE=")) {
    double fps = 0;
    if (!ParseNumber(*r, fps) || fps == 0) return Fail("Invalid frame-rate", "RATE= needs a number of frames per second");
    frame = 1.0 / fps;
  }
  // Frames longer than a second are refused; the title names RATE only because that field appears
  // on the line.
  if (frame > 1.0) return Fail(up.find("RATE=") != std::string::npos ? "Invalid frame-rate" : "Invalid frame-time", "Animation speed too slow");
  style_.animationMode = mode;
  style_.frameTime = frame;
  // A negative time, such as RATE=-5 giving -0.2, switches animation off instead of failing.
  if (frame < 0) {
    style_.animationMode = 0;
    style_.frameTime = 0;
  }
  return true;
}

void SplashEngine::DrawStyledText(std::string_view text, SplashStyle& s) {
  // The host renders the text into a glyph mask in the style's font.
  const TextMask mask = host_.RenderText(text, s.font);
  const int dw = display_.Width(), dh = display_.Height();
  int x = s.x, y = s.y;
  // A placement bit overrides the stored x or y with a 5-pixel margin or with centring; a
  // 100-pixel-wide mask on a 424-pixel display centres at x 162.
  switch (s.placement & kHorizontalMask) {
    case kPlaceLeft: x = 5; break;
    case kPlaceCenter: x = (dw - mask.width) / 2; break;
    case kPlaceRight: x = dw - mask.width - 5; break;
    default: break;
  }
  switch (s.placement & kVerticalMask) {
    case kPlaceTop: y = 5; break;
    case kPlaceMiddle: y = (dh - mask.height) / 2; break;
    case kPlaceBottom: y = dh - mask.height - 5; break;
    default: break;
  }
  // The shadow needs both a distance and a direction, and it moves along at most one direction per
  // axis.
  if (s.shadowDistance > 0 && s.shadowDirection != 0) {
    int dx = 0, dy = 0;
    if (s.shadowDirection & kDirRight) dx = s.shadowDistance;
    else if (s.shadowDirection & kDirLeft) dx = -s.shadowDistance;
    if (s.shadowDirection & kDirDown) dy = s.shadowDistance;
    else if (s.shadowDirection & kDirUp) dy = -s.shadowDistance;
    DrawMaskWithPen(display_, mask, x + dx, y + dy, s.shadowColour, s.shadowPen);
  }
  if (s.outlineDirections != 0) {
    const int d = s.outlineDirections;
    // Four passes shift the mask one pixel toward each flagged side; passes for unflagged sides
    // draw at the text's own position.
    DrawMaskWithPen(display_, mask, x - ((d & kDirLeft) ? 1 : 0), y, s.outlineColour, s.outlinePen);
    DrawMaskWithPen(display_, mask, x, y - ((d & kDirUp) ? 1 : 0), s.outlineColour, s.outlinePen);
    DrawMaskWithPen(display_, mask, x + ((d & kDirRight) ? 1 : 0), y, s.outlineColour, s.outlinePen);
    DrawMaskWithPen(display_, mask, x, y + ((d & kDirDown) ? 1 : 0), s.outlineColour, s.outlinePen);
  }
  // The text is drawn last, so it lies over the shadow and the outline.
  DrawMaskWithPen(display_, mask, x, y, s.colour, s.textPen);
  // A vertical placement applies to one write only and is then cleared. Without one, y moves below
  // the text, so a write at y 20 with a 16-pixel mask leaves the next write at y 36.
  if (s.placement & kVerticalMask) s.placement &= kHorizontalMask;
  else s.y = y + mask.height;
}

}  // namespace qlmw
