#pragma once
// Plays splash scripts: chooses one, runs its lines on a host, reports errors.

#include <optional>
#include <string>
#include <vector>

#include "splash/SplashHost.h"
#include "splash/SplashStyle.h"

namespace qlmw {

// Title and detail of a script error; the line it happened on (1-based).
struct SplashError {
  std::string title;
  std::string detail;
  int lineNumber = 0;
  std::string line;
};

enum class ScriptOutcome { Finished, Failed };

// Debug mode steps through one script and reports its errors instead of
// falling back to another script.
enum class SplashMode { Normal, Debug };

class SplashEngine {
 public:
  explicit SplashEngine(SplashHost& host) : host_(host) {}

  // Chooses and plays a script.  `requestedName` comes from the command line
  // ("-script:" or "-testscript:").  Without a name, `pickWhenUnnamed` lets
  // the user pick one first.  In debug mode a requested script that cannot
  // be found brings the picker again.  Returns the name of the script that
  // played to its end, or an empty text.
  std::string RunSplash(std::string requestedName, SplashMode mode, bool pickWhenUnnamed = false);

  // Plays one script.  In debug mode steps line by line.
  ScriptOutcome RunScript(const std::string& name, bool debug);

  // Draws text in a style on the display picture (and moves the style on to
  // the next line when it has no vertical placement).
  void DrawStyledText(std::string_view text, SplashStyle& style);

  // Error of the last failed script.
  const SplashError& LastError() const { return error_; }
  // The three-line "Splash Script Error" text for an error.
  static std::string ErrorMessage(const std::string& scriptName, const SplashError& e);

  const RasterImage& Display() const { return display_; }
  const SplashStyle& CurrentStyle() const { return style_; }
  bool Displayed() const { return displayed_; }

 private:
  bool ExecuteLine(const std::string& scriptName, const std::string& line);
  bool DoImage(const std::string& scriptName, const std::string& params);
  bool DoDisplay(const std::string& params);
  bool DoStyle(const std::string& line);
  bool DoShadow(const std::string& line);
  bool DoOutline(const std::string& line);
  bool DoWrite(const std::string& params);
  bool DoPause(const std::string& params);
  bool DoAnimate(const std::string& line);
  bool Fail(std::string title, std::string detail);
  void DrawTitles();
  void EnsureDisplay(int width, int height);

  SplashHost& host_;
  RasterImage source_;
  RasterImage display_;
  SplashStyle style_;
  SplashError error_;
  bool displayed_ = false;
  bool displayInitialised_ = false;
  bool imageMissingAfterDisplay_ = false;
};

}  // namespace qlmw
