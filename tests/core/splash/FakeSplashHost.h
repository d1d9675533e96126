/*
 * Provides an in-memory SplashHost for tests: scripts and images come from maps the test fills in,
 * and each engine request is appended to logs (calls, messages, pauses, debugTexts, presents) that
 * the test inspects afterwards. The calls log keeps one order across script reads, image loads,
 * display setup, pauses, clicks and file picks, so tests can check sequencing. Skipping is driven
 * by the pause count, and Random and PickScriptFile return fixed values the test sets.
 */
#pragma once
// A splash host that records what the engine asks of it.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "splash/SplashHost.h"

namespace qlmw::test {

class FakeSplashHost : public SplashHost {
 public:
  // Kept in a std::map, so ListScripts returns names in sorted order.
  std::map<std::string, std::vector<std::string>> scripts;
  std::map<std::string, RasterImage> images;
  // Names here win over images: LoadImage reports Unsupported before looking the name up.
  std::vector<std::string> unsupported;
  std::vector<std::string> calls;
  std::vector<std::string> messages;     // "title|text"
  std::vector<double> pauses;
  // The user clicks to skip during pause n + 1 (-1: never).
  int skipAfterPauses = -1;
  std::vector<std::vector<ColouredText>> debugTexts;
  std::string picked;
  int nextRandom = 0;
  int presents = 0;

  std::vector<std::string> ListScripts() override {
    std::vector<std::string> r;
    for (auto& [n, l] : scripts) r.push_back(n);
    return r;
  }
  bool ScriptExists(const std::string& n) override { return scripts.count(n) != 0; }
  // A missing script leaves lines as it was and adds no "read" entry to calls.
  bool ReadScript(const std::string& n, std::vector<std::string>& lines) override {
    auto it = scripts.find(n);
    if (it == scripts.end()) return false;
    calls.push_back("read " + n);
    lines = it->second;
    return true;
  }
  // The "image" entry is logged before the lookup, so failed loads show in calls too.
  ImageLoadResult LoadImage(const std::string& n, RasterImage& out) override {
    calls.push_back("image " + n);
    for (auto& u : unsupported)
      if (u == n) return ImageLoadResult::Unsupported;
    auto it = images.find(n);
    if (it == images.end()) return ImageLoadResult::NotFound;
    out = it->second;
    return ImageLoadResult::Ok;
  }
  // Every glyph is a 2x4 cell whose left column is set, so a text of n
  // characters is 2n wide and 4 high; the first column is always covered.
  TextMask RenderText(std::string_view text, const SplashFont&) override {
    TextMask m;
    m.width = static_cast<int>(text.size()) * 2;
    m.height = 4;
    // Bits are row-major, one per pixel, at index y * width + x.
    m.bits.assign(static_cast<std::size_t>(m.width * m.height), 0);
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; x += 2) m.bits[static_cast<std::size_t>(y * m.width + x)] = 1;
    return m;
  }
  void InitDisplay(int w, int h) override { calls.push_back("init " + std::to_string(w) + "x" + std::to_string(h)); }
  void Present(const RasterImage&) override { ++presents; }
  void Pause(double s) override {
    pauses.push_back(s);
    calls.push_back("pause");
  }
  void WaitForClick() override { calls.push_back("click"); }
  // With skipAfterPauses 1 this is false after the first pause and true once the second is
  // recorded.
  bool SkipRequested() override { return skipAfterPauses >= 0 && static_cast<int>(pauses.size()) > skipAfterPauses; }
  void DebugText(const std::vector<ColouredText>& runs) override { debugTexts.push_back(runs); }
  void Message(const std::string& text, const std::string& title, SplashIcon) override {
    messages.push_back(title + "|" + text);
  }
  std::string PickScriptFile() override {
    calls.push_back("pick");
    return picked;
  }
  // The bound is ignored; nextRandom is returned as it is.
  int Random(int) override { return nextRandom; }
};

}  // namespace qlmw::test
