/*
 * Implements the non-template parts of the record loop. Warnings name the section's file and
 * section. SeenIds remembers the first line each ID was read at. ReportDropped builds a dropped
 * record's message from the Failure of its first reading and the number of values Drop counted.
 */
#include "databases/DtbRecordLoop.h"

#include "base/WarningCollector.h"

namespace qlmw {

void RecordReading::Warn(std::size_t line, const std::string& id, const std::string& message) const {
  ReportLoadWarning(LoadWarning{section_.File, static_cast<int>(line), section_.Name, id, message});
}

// try_emplace stores only the first line for an ID, so a repeat leaves the map as it was and
// firstLine always names the first occurrence.
bool SeenIds::Repeat(const std::string& id, std::size_t line, std::size_t* firstLine) {
  const auto [it, added] = lines_.try_emplace(id, line);
  if (added) return false;
  if (firstLine) *firstLine = it->second;
  return true;
}

void RecordLoopBase::ReportDropped(std::size_t firstLine, std::size_t lastLine, bool sectionEnded, int found,
                                   const std::string& id, const Failure& failure) const {
  const int expected = failure.asked;
  auto values = [](int n) { return std::to_string(n) + (n == 1 ? " value" : " values"); };
  std::string message;
  if (failure.truncated && sectionEnded) message = "the section ends inside the record: ";
  // Example: asked 5, found 3 gives "expected 5 values, found 3: values are missing; record
  // dropped".
  if (found != expected) {
    message += "expected " + values(expected) + ", found " + std::to_string(found);
    const int off = found < expected ? expected - found : found - expected;
    if (found < expected) {
      message += off == 1 ? ": a value is missing" : ": values are missing";
    } else {
      message += off == 1 ? ": a value too many" : ": values too many";
    }
    if (!failure.problem.empty()) message += " (" + failure.problem + ")";
  } else if (!failure.problem.empty()) {
    message += failure.problem;
  } else if (failure.sharedLine) {
    message += "values left over after it on its line, which start no record";
  } else {
    message += "it runs into the line that starts the next record";
  }
  message += "; record dropped";
  // The line range is added only when the dropped values ran past the record's first line.
  if (lastLine > firstLine) message += " (lines " + std::to_string(firstLine) + " to " + std::to_string(lastLine) + ")";
  Warn(firstLine, id, message);
}

void RecordLoopBase::EmitNotes(const std::string& id) const {
  for (const DtbFieldReader::Note& note : main_.Notes()) Warn(note.line, id, note.text);
}

}  // namespace qlmw
