// A small program the process tests start: it exits with a given status,
// writes back the arguments it received, or waits until a file appears.
//   qlmw_test_child exit N
//   qlmw_test_child args OUT ARG...   (OUT gets each ARG on its own line)
//   qlmw_test_child wait FILE
//   qlmw_test_child signal N          (POSIX systems: ends by that signal)
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = qlmw::CommandArguments(argc, argv);
  if (args.size() >= 2 && args[0] == "exit") return std::atoi(args[1].c_str());
  if (args.size() >= 2 && args[0] == "args") {
    std::string text;
    for (std::size_t i = 2; i < args.size(); ++i) text += args[i] + "\n";
    return qlmw::WriteFileAtomic(qlmw::PathFromUtf8(args[1]), text) ? 0 : 3;
  }
  if (args.size() >= 2 && args[0] == "wait") {
    std::error_code ec;
    for (int i = 0; i < 6000; ++i) {
      if (std::filesystem::exists(qlmw::PathFromUtf8(args[1]), ec)) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 4;
  }
  if (args.size() >= 2 && args[0] == "signal") std::raise(std::atoi(args[1].c_str()));
  return 2;
}
