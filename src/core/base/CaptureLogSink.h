#pragma once
// A log sink that keeps the lines it receives, for tests. Installs itself for
// its lifetime and puts the previous sink back afterwards. `lines` holds the
// plain text (values as given), `raw` the lines with their value marks.

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/LogValue.h"

namespace qlmw {

class CaptureLogSink : public LogSink {
 public:
  CaptureLogSink() : previous_(SetLogSink(this)) {}
  ~CaptureLogSink() override { SetLogSink(previous_); }
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Line(std::string_view text, bool flush) override {
    raw.emplace_back(text);
    lines.push_back(PlainLogText(text));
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
  std::vector<std::string> raw;
  std::vector<bool> flushed;
  int flushes = 0;

 private:
  LogSink* previous_;
};

}  // namespace qlmw
