// Writes an activity log: the header, then lines numbered 1..N, each flushed.
// After each flush it appends the line's number to SAID, so a test that kills
// it knows which lines the log must hold.
//
//   kill_log_writer LOGFILE N SAID

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "shell/ActivityLog.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  qlmw::ActivityLog log(argv[1]);
  log.SetEnabled(true);
  log.SetSessionInfo("12/13/2026 08:00:00", "kill test");
  log.LogHeader();
  int said = ::open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (said < 0) return 1;
  const int n = std::stoi(argv[2]);
  for (int i = 1; i <= n; ++i) {
    // Long lines make flushes that span several pages.
    log.Line("Line " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i % 7) * 1500, 'x'), true);
    const std::string line = std::to_string(i) + "\n";
    if (::write(said, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  log.Line("Successful QLMW shutdown: done", true);
  return 0;
}
