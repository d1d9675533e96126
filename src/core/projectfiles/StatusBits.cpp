/*
 * Converts between an item's flags and a status byte by walking a table of bit assignments.
 * EncodeStatus sets an entry's bit when its flag, excluded or auto-enable value is set.
 * DecodeStatus sets or clears each listed value from the byte, and item flags the table does not
 * name stay as they were.
 */
#include "projectfiles/StatusBits.h"

namespace qlmw {

std::uint8_t EncodeStatus(const ItemRecord& item, StatusTable table) {
  std::uint8_t out = 0;
  for (const StatusBit& b : table) {
    bool set = false;
    switch (b.kind) {
      case StatusBit::Kind::Flag: set = (item.Flags & b.flag) != 0; break;
      case StatusBit::Kind::Excluded: set = item.Excluded != 0; break;
      case StatusBit::Kind::AutoEnable: set = item.AutoEnable != 0; break;
    }
    if (set) out = static_cast<std::uint8_t>(out | b.bit);
  }
  return out;
}

void DecodeStatus(std::uint8_t status, ItemRecord& item, StatusTable table) {
  for (const StatusBit& b : table) {
    bool set = (status & b.bit) != 0;
    switch (b.kind) {
      case StatusBit::Kind::Flag:
        if (set) item.Flags |= b.flag; else item.Flags &= ~b.flag;
        break;
      case StatusBit::Kind::Excluded: item.Excluded = set ? kByteTrue : 0; break;
      case StatusBit::Kind::AutoEnable: item.AutoEnable = set ? kByteTrue : 0; break;
    }
  }
}

}  // namespace qlmw
