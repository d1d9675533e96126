#pragma once
// Typed reading of the values of one database record.

#include <cstdint>
#include <string>
#include <string_view>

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

  // The section ended before the record was complete.
  bool Truncated() const { return truncated_; }
  // A number of the record could not be read; Problem() says which.
  bool Bad() const { return !problem_.empty(); }
  const std::string& Problem() const { return problem_; }

  // The section end (or the end of the file) has been reached.
  bool Finished() const { return values_.Finished(); }

  DtbValueReader& Values() { return values_; }

 private:
  DtbValueReader& values_;
  bool truncated_ = false;
  std::string problem_;
};

}  // namespace qlmw
