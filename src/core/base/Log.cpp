/*
 * One process-wide sink pointer is kept in a function-local static. LogLine and FlushLog forward
 * to it, and do nothing while it is null.
 */
#include "base/Log.h"

namespace qlmw {
namespace {

LogSink*& Current() {
  static LogSink* sink = nullptr;
  return sink;
}

}  // namespace

LogSink* SetLogSink(LogSink* sink) {
  LogSink* previous = Current();
  Current() = sink;
  return previous;
}

LogSink* GetLogSink() { return Current(); }

void LogLine(std::string_view text, bool flush) {
  if (LogSink* sink = Current()) sink->Line(text, flush);
}

void FlushLog() {
  if (LogSink* sink = Current()) sink->Flush();
}

}  // namespace qlmw
