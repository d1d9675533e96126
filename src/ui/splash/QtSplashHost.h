#pragma once
// The splash engine's host on Qt: files of the splash folder, QImage
// pictures, non-antialiased text and the splash window.

#include <filesystem>
#include <random>
#include <string>

#include "splash/SplashEngine.h"
#include "splash/SplashHost.h"

namespace qlmw::ui {

class FormSplash;

class QtSplashHost : public SplashHost {
 public:
  QtSplashHost(std::filesystem::path splashFolder, FormSplash& window);

  std::vector<std::string> ListScripts() override;
  bool ScriptExists(const std::string& name) override;
  bool ReadScript(const std::string& name, std::vector<std::string>& lines) override;
  ImageLoadResult LoadImage(const std::string& name, RasterImage& out) override;
  TextMask RenderText(std::string_view text, const SplashFont& font) override;
  void InitDisplay(int width, int height) override;
  void Present(const RasterImage& display) override;
  void Pause(double seconds) override;
  void WaitForClick() override;
  bool SkipRequested() override;
  void DebugText(const std::vector<ColouredText>& runs) override;
  void Message(const std::string& text, const std::string& title, SplashIcon icon) override;
  std::string PickScriptFile() override;
  int Random(int n) override;

 private:
  // The file of that name inside the splash folder; empty when the name
  // would reach outside it.
  std::filesystem::path Inside(const std::string& name) const;

  std::filesystem::path folder_;
  FormSplash& window_;
  std::mt19937 random_;
};

// Plays the splash at start-up (or in script debug mode) and closes the
// window again.  Without a requested name, pickWhenUnnamed lets the user
// pick the script.  Returns the name of the script that played, or "".
std::string PlaySplash(const std::filesystem::path& programFolder, const std::string& requestedName,
                       SplashMode mode, bool pickWhenUnnamed);

}  // namespace qlmw::ui
