#include "databases/DtbFieldReader.h"

#include <cmath>
#include <limits>

#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "databases/ModelNames.h"

namespace qlmw {

bool ParseDtbNumber(std::string_view text, std::int32_t& out) {
  out = 0;
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return true;
  if (ParseInt32(trimmed, out)) return true;
  double d = 0;
  if (!ParseDouble(trimmed, d) || !std::isfinite(d)) return false;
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
  problem_.clear();
}

std::string DtbFieldReader::Text() {
  std::string v;
  if (!values_.Next(v)) truncated_ = true;
  return v;
}

std::int32_t DtbFieldReader::Int() {
  const std::string v = Text();
  std::int32_t n = 0;
  if (!ParseDtbNumber(v, n) && problem_.empty()) problem_ = "bad number \"" + v + "\"";
  return n;
}

std::string DtbFieldReader::Model() { return WithModelExtension(Text()); }

}  // namespace qlmw
