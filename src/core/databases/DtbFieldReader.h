#pragma once
// Typed reading of the values of one database record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "databases/DtbValueReader.h"

namespace qlmw {

// Converts a database number: empty text is 0; a decimal fraction is
// rounded half to even; false for text that is no number or a number
// outside the 32-bit range.
bool ParseDtbNumber(std::string_view text, std::int32_t& out);

// Reads the values of one record after another.  Reading never fails on the
// spot: a value missing because the section ended reads as empty / 0 and
// marks the record truncated, and a bad number reads as 0 and marks the
// record bad, so a section reader reads its whole layout and then decides.
class DtbFieldReader {
 public:
  explicit DtbFieldReader(DtbValueReader& values) : values_(values) {}

  // Forgets the state of the previous record.
  void BeginRecord();

  // Next value as text.
  std::string Text();
  // Next value as a 32-bit number.
  std::int32_t Int();
  // Next value as a boolean: any non-zero number is true.
  bool Bool() { return Int() != 0; }
  // Next value as a model file name, completed by WithModelExtension.
  std::string Model();

  // Names the field the next values are read for, in problems: "Parms" and
  // 7 give "Parms 7"; index 0 gives the name alone.  name must outlive the
  // record (a literal).
  void SetField(const char* name, int index = 0) {
    fieldName_ = name;
    fieldIndex_ = index;
  }

  // The section ended before the record was complete (or the record ran
  // past the line limit).
  bool Truncated() const { return truncated_; }
  // A number of the record could not be read; Problem() says which.
  bool Bad() const { return !problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  // Takes back the truncation: the section end was a fit end of the record
  // (a list the end closes).
  void Untruncate() { truncated_ = false; }
  // Marks the record bad for a reason of the reader's own.
  void SetProblem(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
  }

  // Values read since BeginRecord (the ID counts when read through here).
  int Count() const { return count_; }
  // Values asked for since BeginRecord, those the section end denied
  // included: how many the record should have had.
  int Asked() const { return asked_; }
  // An empty value that a comma at the end of a line gave was read.
  bool SawTrailingEmpty() const { return sawTrailingEmpty_; }

  // True once the record is truncated or bad: loops over a record's
  // entries stop there.
  bool Failed() const { return truncated_ || !problem_.empty(); }

  // With stop set, nothing more is read once the record is bad (to try
  // quickly whether a record reads right).
  void SetStopAtProblem(bool stop) { stopAtProblem_ = stop; }

  // Values on lines after this 1-based line number are not read: they read
  // as missing (the record is truncated).  0: no limit.
  void SetLineLimit(std::size_t line) { lineLimit_ = line; }

  // Things to tell about a record that is kept (each with its line).
  struct Note {
    std::size_t line;
    std::string text;
  };
  void AddNote(std::string text) { notes_.push_back(Note{values_.LineNumber(), std::move(text)}); }
  const std::vector<Note>& Notes() const { return notes_; }

  // The section end (or the end of the file) has been reached.
  bool Finished() const { return values_.Finished(); }

  DtbValueReader& Values() { return values_; }

 private:
  bool NextValue(std::string_view& v);

  DtbValueReader& values_;
  bool truncated_ = false;
  bool sawTrailingEmpty_ = false;
  bool stopAtProblem_ = false;
  int count_ = 0;
  int asked_ = 0;
  std::size_t lineLimit_ = 0;
  const char* fieldName_ = nullptr;
  int fieldIndex_ = 0;
  std::string problem_;
  std::vector<Note> notes_;
};

}  // namespace qlmw
