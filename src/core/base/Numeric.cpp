/*
 * Checks and parses numbers without locale rules. IsNumeric is a hand-written scanner. ParseInt32
 * reads through std::from_chars into 64 bits and range-checks the result. ParseDouble accepts only
 * what IsNumeric accepts and rewrites that text into a form std::from_chars reads.
 */
#include "base/Numeric.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qlmw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace

bool IsNumeric(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      digits = true;
    } else if (t[i] == '.' && !point) {
      // A second point ends the scan, so "1.2.3" fails the final end check.
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or point, such as "+" or ".", has no digit and is rejected here.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool expDigits = false;
    while (i < t.size() && IsDigit(t[i])) {
      expDigits = true;
      ++i;
    }
    if (!expDigits) return false;
  }
  // Anything left after the number, such as "12abc" or "1e5x", makes the text non-numeric.
  return i == t.size();
}

bool ParseInt32(std::string_view text, std::int32_t& value) {
  std::string_view t = TrimBlanks(text);
  // std::from_chars does not accept a leading '+', so it is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  // Reading into 64 bits lets "3000000000" parse and then fail the int32 check. Longer numbers
  // fail inside from_chars.
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(v);
  return true;
}

bool ParseDouble(std::string_view text, double& value) {
  if (!IsNumeric(text)) return false;
  std::string t(TrimBlanks(text));
  // IsNumeric allows at most one sign, so removing '+' leaves text that from_chars accepts.
  if (t.front() == '+') t.erase(0, 1);
  for (char& c : t) {
    // A Fortran-style exponent is rewritten: "1.5D3" becomes "1.5e3".
    if (c == 'D' || c == 'd') c = 'e';
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // A value too large for a double, such as "1e999", makes from_chars report out of range, and the
  // call returns false.
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace qlmw
