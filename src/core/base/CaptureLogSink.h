#pragma once
// A log sink that keeps the lines it receives, for tests. Installs itself for
// its lifetime and puts the previous sink back afterwards.

#include <string>
#include <vector>

#include "base/Log.h"

namespace qlmw {

class CaptureLogSink : public LogSink {
 public:
  CaptureLogSink() : previous_(SetLogSink(this)) {}
  ~CaptureLogSink() override { SetLogSink(previous_); }
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Line(std::string_view text, bool flush) override {
    lines.emplace_back(text);
    flushed.push_back(flush);
  }
  void Flush() override { ++flushes; }

  // True if some line contains text.
  bool Contains(std::string_view text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;
  std::vector<bool> flushed;
  int flushes = 0;

 private:
  LogSink* previous_;
};

}  // namespace qlmw
