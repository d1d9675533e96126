#pragma once
// The research message files: ResMessages1.txt, ResMessages12.txt,
// ResMessages2.txt, ResMessages23.txt, ResMessages3.txt, ResMessagesAll.txt
// (one line per message) and ResStrings.txt (the message texts).

#include <string>

#include "compile/StatsWriter.h"

namespace qlmw {

class ResearchMessagesWriter : public StatsWriter {
 public:
  // The six message files in their numbering order (1 to 6).
  static const std::vector<std::string>& MessageFiles();

  // Keeps the step text of the research step before it.
  std::string_view StepText() const override { return ""; }
  std::string_view Label() const override { return "Research messages"; }
  // Every "ResMessages*.txt" of the stats folder goes, whatever wrote it.
  std::vector<std::string> OwnedFiles() const override { return {"ResMessages*.txt", "ResStrings.txt"}; }
  // When the project customises a message: the six files, each with its
  // null line, every message not excluded in ResMessagesAll.txt (packed at
  // every tech level), and ResStrings.txt. Fails, naming the message, for
  // an ID or movie name that cannot go into the files.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  // The null line that starts message file n (1 to 6).
  static std::string NullLine(int n);
  // A message's line (12 fields); the line IDs are always made from its ID.
  static std::string MessageLine(const ItemRecord& message);
  // A message's block of ResStrings.txt: the comment, four text lines with
  // each double quote as two apostrophes and control characters as blanks,
  // and an empty line.
  static std::string StringsBlock(const ItemRecord& message);
};

}  // namespace qlmw
