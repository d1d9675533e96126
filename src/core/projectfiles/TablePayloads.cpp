/*
 * Saves and loads the warheads chart and terrain table section payloads. Writing puts a short
 * header, then for each row a customised byte followed by its int16 values. Reading skips that
 * header where the version has one. Before version 261 it treats every row as customised, and it
 * reads only the columns the version stored.
 */
#include "projectfiles/TablePayloads.h"

#include "projectfiles/ReadFault.h"

namespace qlmw {

bool AnyCustomised(const WarheadChart& chart) {
  // Rows run from index 1 to kWarheadRows, the same range the write and read loops use.
  for (int row = 1; row <= kWarheadRows; ++row) {
    if (chart.Rows[static_cast<std::size_t>(row)].Customised) return true;
  }
  return false;
}

bool AnyCustomised(const TerrainTable& table) {
  for (const TerrainRow& row : table.Rows) {
    if (row.Customised) return true;
  }
  return false;
}

void WriteWarheadsPayload(WewWriter& w, const WarheadChart& chart) {
  w.U8(kWarheadRows);
  w.U8(9);
  w.U8(4);
  for (int row = 1; row <= kWarheadRows; ++row) {
    const WarheadRow& r = chart.Rows[static_cast<std::size_t>(row)];
    w.U8(r.Customised ? 1 : 0);
    for (int c = 1; c <= kWarheadColumns; ++c) w.I16(r.Values[static_cast<std::size_t>(c)]);
  }
}

void WriteTerrainPayload(WewWriter& w, const TerrainTable& table) {
  w.U8(kTerrainRows);
  w.U8(kTerrainColumns - 1);
  for (const TerrainRow& r : table.Rows) {
    w.U8(r.Customised ? 1 : 0);
    for (std::int16_t v : r.Values) w.I16(v);
  }
}

void ReadWarheadRowValues(WewReader& r, int version, WarheadRow& row) {
  for (int c = 1; c <= kWarheadColumns; ++c) {
    // Columns that older versions lack keep the values already in the row. Version 230, for
    // example, skips columns 5 and 8 but reads 7.
    if (c == 7 && version < 222) continue;
    if ((c == 5 || c == 8) && version < 252) continue;
    row.Values[static_cast<std::size_t>(c)] = r.I16();
  }
}

void ReadWarheadsPayload(WewReader& r, int version, WarheadChart& chart) {
  if (version >= 260) r.Skip(3);
  for (int row = 1; row <= kWarheadRows; ++row) {
    WarheadRow& wr = chart.Rows[static_cast<std::size_t>(row)];
    wr.Customised = version >= 261 ? r.U8() != 0 : true;
    ReadWarheadRowValues(r, version, wr);
  }
  // Versions 251 to 259 end the payload with a two-byte "*S" mark, and anything else raises
  // ReadFault.
  if (version >= 251 && version <= 259 && r.Fixed(2) != "*S") {
    throw ReadFault(kErrBadText, "Missing section end mark");
  }
}

void ReadTerrainPayload(WewReader& r, int version, TerrainTable& table) {
  if (version >= 260) r.Skip(2);
  for (TerrainRow& row : table.Rows) {
    row.Customised = version >= 261 ? r.U8() != 0 : true;
    for (std::int16_t& v : row.Values) v = r.I16();
  }
}

}  // namespace qlmw
