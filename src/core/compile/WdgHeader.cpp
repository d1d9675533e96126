/*
 * Reads an archive's leading bytes into a WdgHeader: "WDG4" gives the base-game name with priority
 * 0, a "WDG5" of at least 28 bytes gives its stored name and priority, and anything else gives
 * priority -1.
 */
#include "compile/WdgHeader.h"

#include "base/Bytes.h"

namespace qlmw {

WdgHeader WdgHeader::FromBytes(std::string_view bytes) {
  WdgHeader h;
  if (bytes.size() < 4) return h;
  h.Signature = std::string(bytes.substr(0, 4));
  if (h.Signature == "WDG4") {
    h.InternalName = "quarsel";
    h.Priority = 0;
    return h;
  }
  if (h.Signature != "WDG5" || bytes.size() < 28) return h;
  std::string_view name = bytes.substr(8, 16);
  auto zero = name.find('\0');
  h.InternalName = std::string(name.substr(0, zero));
  ByteReader r(bytes.substr(24, 4));
  h.Priority = r.I32();
  return h;
}

}  // namespace qlmw
