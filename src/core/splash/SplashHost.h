#pragma once
// Everything the splash engine needs from the world: files, pictures, text
// rendering, the window, waiting and messages.  The Qt program and the tests
// each provide one.

#include <string>
#include <string_view>
#include <vector>

#include "splash/RasterImage.h"
#include "splash/SplashStyle.h"

namespace qlmw {

enum class ImageLoadResult { Ok, NotFound, Unsupported };
enum class SplashIcon { Information, Error };

// A run of debug-area text in one colour.
struct ColouredText {
  std::string text;
  Rgb colour = MakeRgb(0, 0, 0);
  bool operator==(const ColouredText&) const = default;
};

class SplashHost {
 public:
  virtual ~SplashHost() = default;

  // File names of the installed scripts ("*.dtb" in the splash folder).
  virtual std::vector<std::string> ListScripts() = 0;
  // True when the splash folder holds a script of that name.
  virtual bool ScriptExists(const std::string& name) = 0;
  // Reads a script's lines; false when it cannot be read.
  virtual bool ReadScript(const std::string& name, std::vector<std::string>& lines) = 0;
  // Loads a picture from the splash folder.
  virtual ImageLoadResult LoadImage(const std::string& name, RasterImage& out) = 0;
  // Renders text without anti-aliasing; the mask's size is the text's extent.
  virtual TextMask RenderText(std::string_view text, const SplashFont& font) = 0;

  // Sizes the display area and places the window at 50 % / 40 % of the free screen.
  virtual void InitDisplay(int width, int height) = 0;
  // Shows the window with the current display picture.
  virtual void Present(const RasterImage& display) = 0;
  // Waits the given seconds while handling events; a click ends it early.
  virtual void Pause(double seconds) = 0;
  // Waits for a click on the splash window.
  virtual void WaitForClick() = 0;
  // True once the user clicked the splash to skip it (not in debug mode,
  // where a click steps through the script): the script stops there.
  virtual bool SkipRequested() { return false; }
  // Replaces the debug text area's contents.
  virtual void DebugText(const std::vector<ColouredText>& runs) = 0;

  virtual void Message(const std::string& text, const std::string& title, SplashIcon icon) = 0;
  // Lets the user pick a script in the splash folder; empty when cancelled.
  virtual std::string PickScriptFile() = 0;
  // A uniform random number in 0..n-1.
  virtual int Random(int n) = 0;
};

}  // namespace qlmw
