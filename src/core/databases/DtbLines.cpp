#include "databases/DtbLines.h"

#include "base/TextFile.h"

namespace qlmw {

DtbLines DtbLines::FromBytes(std::string_view bytes) { return DtbLines(SplitLines(bytes)); }

bool DtbLines::Next(std::string& line) {
  if (AtEnd()) return false;
  line = lines_[pos_++];
  return true;
}

}  // namespace qlmw
