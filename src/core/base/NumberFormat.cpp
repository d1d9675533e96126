/*
 * Formats doubles by a digit pattern, or in a general decimal form. FormatNumber splits the
 * pattern into a copied prefix, a digit section and a copied suffix. From the section it reads the
 * forced integer digits, the fraction digit range and grouping. It writes the magnitude as a fixed
 * decimal with std::to_chars, then rounds that digit string with RoundDecimal, trims, pads and
 * groups it with Group. FormatGeneral handles patterns without digit places and non-finite values,
 * and it also formats on its own.
 */
#include "base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace qlmw {
namespace {

bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

// Rounds a plain decimal "ddd.ddd" (no sign) to decimals digits after the
// point, halves away from zero. Returns integer and fraction digit strings.
void RoundDecimal(const std::string& plain, int decimals, std::string& intPart,
                  std::string& fracPart) {
  // Works on the text of the shortest decimal that reads back as the double, not on its binary
  // value. For example, 1.005 arrives as "1.005" and rounds to "1.01" at two decimals.
  std::size_t dot = plain.find('.');
  intPart = plain.substr(0, dot);
  fracPart = dot == std::string::npos ? std::string() : plain.substr(dot + 1);
  if (static_cast<int>(fracPart.size()) <= decimals) {
    fracPart.append(static_cast<std::size_t>(decimals) - fracPart.size(), '0');
    return;
  }
  // Only the first dropped digit decides. For "0.125" at 2 decimals, '5' rounds up: digits "012"
  // become "013", giving "0" and "13".
  bool up = fracPart[static_cast<std::size_t>(decimals)] >= '5';
  fracPart.resize(static_cast<std::size_t>(decimals));
  if (!up) return;
  std::string digits = intPart + fracPart;
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
    } else {
      ++digits[static_cast<std::size_t>(i)];
      break;
    }
  }
  // A carry through all nines adds a digit. For "9.96" at 1 decimal, "99" becomes "00", then
  // "100", giving "10" and "0".
  if (i < 0) digits.insert(digits.begin(), '1');
  // The fraction keeps exactly decimals digits, so splitting from the end restores both parts.
  intPart = digits.substr(0, digits.size() - fracPart.size());
  fracPart = digits.substr(digits.size() - fracPart.size());
}

// Puts a comma before each digit that starts a group of three from the right: "1234567" gives
// "1,234,567". Empty input stays empty.
std::string Group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  std::size_t first = pattern.find_first_of("0#");
  if (first == std::string_view::npos || !std::isfinite(value)) return FormatGeneral(value);
  // The digit section may begin with a decimal point ("#.00" or ".00").
  std::size_t begin = first;
  while (begin > 0 && (pattern[begin - 1] == '.' || pattern[begin - 1] == ',')) --begin;
  // The section runs over digit places, points and commas only, so "$#,##0.00 USD" gives the
  // prefix "$" and the suffix " USD".
  std::size_t end = begin;
  while (end < pattern.size() &&
         (IsDigitPlace(pattern[end]) || pattern[end] == '.' || pattern[end] == ',')) {
    ++end;
  }
  std::string_view prefix = pattern.substr(0, begin);
  std::string_view section = pattern.substr(begin, end - begin);
  std::string_view suffix = pattern.substr(end);

  std::size_t dot = section.find('.');
  std::string_view intPat = section.substr(0, dot);
  std::string_view fracPat =
      dot == std::string_view::npos ? std::string_view() : section.substr(dot + 1);
  // A ',' anywhere among the integer places turns on grouping; only the count of '0' places sets
  // the minimum width.
  int minInt = 0;
  bool grouping = false;
  for (char c : intPat) {
    if (c == '0') ++minInt;
    if (c == ',') grouping = true;
  }
  // Every fraction place up to the last '0' is always written.
  int maxDec = 0;
  int minDec = 0;
  for (char c : fracPat) {
    if (IsDigitPlace(c)) {
      ++maxDec;
      // For "0.0#0#", maxDec is 4 and minDec is 3: the value is rounded to 4 places and kept to at
      // least 3.
      if (c == '0') minDec = maxDec;
    }
  }
  // A '%' anywhere, even in the prefix or suffix, scales the value; the sign itself is copied with
  // the text around it.
  bool percent = pattern.find('%') != std::string_view::npos;

  double v = percent ? value * 100.0 : value;
  // std::signbit also sees -0.0; the zero test below removes that sign again.
  bool negative = std::signbit(v);
  double mag = std::fabs(v);
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed);
  // If to_chars reports an error, the value is written as zero.
  std::string plain = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
  std::string intDigits;
  std::string fracDigits;
  RoundDecimal(plain, maxDec, intDigits, fracDigits);
  while (static_cast<int>(fracDigits.size()) > minDec && fracDigits.back() == '0') {
    fracDigits.pop_back();
  }
  // All leading zeros go, including a lone "0", which is why "#" gives "" for 0 and "###.0" gives
  // ".5".
  std::size_t nz = intDigits.find_first_not_of('0');
  intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
  if (static_cast<int>(intDigits.size()) < minInt) {
    intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');
  }
  bool zero = intDigits.find_first_not_of('0') == std::string::npos &&
              fracDigits.find_first_not_of('0') == std::string::npos;

  std::string out;
  // The minus goes before the prefix, so "$0" gives "-$5" for -5.
  if (negative && !zero) out.push_back('-');
  out.append(prefix);
  out += grouping ? Group(intDigits) : intDigits;
  // The point is written whenever the pattern has one, even with no fraction digits left: "#.##"
  // gives "3." for 3.
  if (dot != std::string_view::npos) {
    out.push_back('.');
    out += fracDigits;
  }
  out.append(suffix);
  return out;
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0";
  char buf[64];
  // "%.14e" gives 15 significant digits as "d.dddddddddddddde±XX", which the lines below take
  // apart.
  std::snprintf(buf, sizeof buf, "%.14e", value);
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t e = s.find('e');
  int exp = std::stoi(s.substr(e + 1));
  // For 1234.125, the output "1.23412500000000e+03" gives the digits "1234125" after trimming and
  // exp 3.
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exp >= 15 || exp < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char eb[16];
    // The exponent has at least two digits and always a sign: 1.5e-7 gives "1.5E-07".
    std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    out += eb;
    return out;
  }
  if (exp < 0) {
    // The value is 0.000125: exp -4 gives "0." + "000" + "125".
    out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    return out;
  }
  std::size_t intLen = static_cast<std::size_t>(exp) + 1;
  // For 1.5e14, exp 14 needs 15 integer digits, so "15" is padded with 13 zeros.
  if (digits.size() <= intLen) {
    out += digits + std::string(intLen - digits.size(), '0');
  } else {
    out += digits.substr(0, intLen) + "." + digits.substr(intLen);
  }
  return out;
}

}  // namespace qlmw
