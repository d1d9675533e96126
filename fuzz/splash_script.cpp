// Feeds arbitrary script text to the splash engine with a recording host.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/core/splash/FakeSplashHost.h"
#include "splash/SplashEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qlmw::test::FakeSplashHost host;
  host.images["pic.bmp"] = qlmw::RasterImage(64, 48, qlmw::MakeRgb(40, 80, 120));
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop runs up to text.size() inclusive so the text after the last newline becomes a line
  // too: empty input gives one empty line, and "a\n" gives "a" and "".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The engine reads the script through the host under this name, the same one RunScript asks for.
  host.scripts["f.dtb"] = lines;
  qlmw::SplashEngine engine(host);
  // An odd input length sets the second argument, so both settings get exercised.
  engine.RunScript("f.dtb", (size & 1) != 0);
  return 0;
}
