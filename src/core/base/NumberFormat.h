#pragma once
// Numbers written the way the item data and the windows show them.

#include <string>
#include <string_view>

namespace qlmw {

// Formats value by a digit pattern: '0' is a digit that is always written,
// '#' a digit written only when significant, '.' the decimal point, ',' between
// digit places switches on thousands grouping, '%' multiplies by 100 and is
// written. Other characters before or after the digits are copied.
// Rounds half away from zero on the decimal value ("0.00" gives 0.13 for
// 0.125). "###.0" gives ".5" for 0.5 and "#" gives "" for 0. A rounded zero
// carries no minus sign. A pattern without digit places gives FormatGeneral.
std::string FormatNumber(double value, std::string_view pattern);

// The shortest plain decimal for value with up to 15 significant digits and
// no trailing zeros ("0.5", "-12", "1234.125"); an exponent form ("1E+15",
// "1.5E-07") only for magnitudes of 1E+15 and above or below 1E-05.
std::string FormatGeneral(double value);

}  // namespace qlmw
