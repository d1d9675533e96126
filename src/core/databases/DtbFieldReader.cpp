/*
 * Typed reading of a record's values. Every read goes through NextValue, which counts the values
 * asked for and read, and turns a section end or a value past the line limit into truncation. Int
 * reads plain digits in place and falls back on ParseDtbNumber. It keeps the first bad number as
 * the record's problem, named by the field SetField gave. BeginRecord must start each record, or
 * truncation, counts and problems carry over.
 */
#include "databases/DtbFieldReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "databases/ModelNames.h"

namespace qlmw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ParseDtbNumber(std::string_view text, std::int32_t& out) {
  out = 0;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return true;
  // Whole numbers, nearly every value of a database, are read in place.
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  if (first < last && (*first == '-' || (*first >= '0' && *first <= '9'))) {
    std::int32_t v = 0;
    // The rest must convert whole: "12.5" and "2147483648" fall through. The first rounds to 12
    // ("13.5" to 14); the second fails the range check below.
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc() && end == last) {
      out = v;
      return true;
    }
  }
  double d = 0;
  if (!ParseDouble(text, d) || !std::isfinite(d)) return false;
  const double r = RoundHalfEven(d);
  if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  out = static_cast<std::int32_t>(r);
  return true;
}

void DtbFieldReader::BeginRecord() {
  truncated_ = false;
  sawTrailingEmpty_ = false;
  count_ = 0;
  asked_ = 0;
  fieldName_ = nullptr;
  fieldIndex_ = 0;
  problem_.clear();
  notes_.clear();
}

bool DtbFieldReader::NextValue(std::string_view& v) {
  v = {};
  ++asked_;
  // Once truncated, every later read is denied without touching the value reader, though asked_
  // still counts it.
  if (truncated_ || (stopAtProblem_ && !problem_.empty())) return false;
  if (!values_.NextView(v) || (lineLimit_ != 0 && values_.LineNumber() > lineLimit_)) {
    v = {};
    truncated_ = true;
    return false;
  }
  ++count_;
  if (values_.TrailingEmpty()) sawTrailingEmpty_ = true;
  return true;
}

std::string DtbFieldReader::Text() {
  std::string_view v;
  NextValue(v);
  return std::string(v);
}

std::int32_t DtbFieldReader::Int() {
  std::string_view v;
  NextValue(v);
  // Most values are a few plain digits: read those on the spot.
  const char* p = v.data();
  const char* const end = p + v.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // Nine digits at most, so x cannot overflow 32 bits. An empty or denied value, a sign alone or
  // any other character takes the slow path, where an empty value reads as 0 with no problem.
  if (p < end && end - p <= 9) {
    std::int32_t x = 0;
    const char* q = p;
    for (; q < end && static_cast<unsigned char>(*q - '0') < 10; ++q) x = x * 10 + (*q - '0');
    if (q == end) return negative ? -x : x;
  }
  std::int32_t n = 0;
  if (!ParseDtbNumber(v, n) && problem_.empty()) {
    if (fieldName_ != nullptr) {
      problem_ = fieldName_;
      // Field "Parms" with index 7 gives "Parms 7: expected a number, found "x"".
      if (fieldIndex_ > 0) problem_ += " " + std::to_string(fieldIndex_);
      problem_ += ": ";
    }
    problem_ += "expected a number, found \"" + std::string(v) + "\"";
  }
  return n;
}

std::string DtbFieldReader::Model() { return WithModelExtension(Text()); }

}  // namespace qlmw
