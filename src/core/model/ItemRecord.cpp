/*
 * Reads past either end of Parms or Stris answer 0 or a reference to one shared empty string, and
 * writes past the end grow the array, padding with zeros or empty strings. A negative index is
 * ignored on write and reads as empty.
 */
#include "model/ItemRecord.h"

namespace qlmw {
namespace {
// A static empty string, so the returned reference stays valid after the call.
const std::string kEmpty;
}

std::int32_t ItemRecord::Parm(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= Parms.size()) return 0;
  return Parms[static_cast<std::size_t>(i)];
}

void ItemRecord::SetParm(int i, std::int32_t v) {
  if (i < 0) return;
  if (static_cast<std::size_t>(i) >= Parms.size()) Parms.resize(static_cast<std::size_t>(i) + 1, 0);
  Parms[static_cast<std::size_t>(i)] = v;
}

const std::string& ItemRecord::Stri(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= Stris.size()) return kEmpty;
  return Stris[static_cast<std::size_t>(i)];
}

void ItemRecord::SetStri(int i, std::string v) {
  if (i < 0) return;
  if (static_cast<std::size_t>(i) >= Stris.size()) Stris.resize(static_cast<std::size_t>(i) + 1);
  Stris[static_cast<std::size_t>(i)] = std::move(v);
}

}  // namespace qlmw
