// Any user.cfg text parses without fault, and what the program writes back
// from it reads back to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/UserConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  qlmw::UserConfig config;
  qlmw::SessionSettings session;
  if (!qlmw::ParseUserConfig(text, config, session)) return 0;
  std::string written = qlmw::UserConfigText(config, config.loadWindow, session);
  qlmw::UserConfig again;
  qlmw::SessionSettings againSession;
  if (!qlmw::ParseUserConfig(written, again, againSession)) std::abort();
  if (again.keepLog != config.keepLog || again.showNull != config.showNull ||
      again.loadWindow != config.loadWindow || again.maxFiles != config.maxFiles ||
      againSession.lastWindow != session.lastWindow) {
    std::abort();
  }
  return 0;
}
