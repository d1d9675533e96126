/*
 * Turns what a load put into a Standard into fixed-order text for golden files. DumpStandard goes
 * through each family table slot by slot and formats each record with DumpRecord. It then lists
 * terrain rows, warhead rows and columns, graphics, sounds, WRF entries with their lines, and used
 * WRF indices. Terrain rows count from 0; every other list starts at 1, so element 0 of those
 * vectors is never printed. Two loads that fill a standard the same way give the same text.
 */
#pragma once
// A readable text form of what a load put into a standard, for golden files:
// only non-zero numbers and non-empty texts are listed.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "databases/Standard.h"
#include "model/Family.h"

namespace qlmw::test {

inline std::string DumpRecord(const ItemRecord& r) {
  std::ostringstream o;
  o << r.ID << " | " << r.Name;
  char flags[16];
  // Flags are shown in upper-case hexadecimal, so a value of 255 prints as "0xFF".
  std::snprintf(flags, sizeof flags, "0x%X", r.Flags);
  o << " | flags=" << flags;
  if (r.AutoEnable) o << " auto";
  if (r.Excluded) o << " excluded";
  o << " | P:";
  // Parms and Stris start at index 1, so element 0 is never shown. Each entry is written as "
  // index=value", for example " 3=40" or " 2=\"snd\"".
  for (std::size_t i = 1; i < r.Parms.size(); ++i) {
    if (r.Parms[i] != 0) o << ' ' << i << '=' << r.Parms[i];
  }
  o << " | S:";
  for (std::size_t i = 1; i < r.Stris.size(); ++i) {
    if (!r.Stris[i].empty()) o << ' ' << i << "=\"" << r.Stris[i] << '"';
  }
  // The R: part appears only when Refs has more than one element. It then lists every element
  // quoted, index 0 included.
  if (r.Refs.size() > 1) {
    o << " | R:";
    for (const auto& ref : r.Refs) o << " \"" << ref << '"';
  }
  return o.str();
}

inline std::string DumpStandard(const Standard& s) {
  std::ostringstream o;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = s.Data.Table(f);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      // Each line starts with the family's key code and the slot number, then the record, so a
      // changed slot shows up on its own line.
      o << GetFamilyInfo(f)->keyCode << ' ' << slot << ": " << DumpRecord(t.Items[static_cast<std::size_t>(slot)])
        << '\n';
    }
  }
  // A terrain row is printed only when at least one value is non-zero, and then in full, zeros
  // included.
  for (int r = 0; r < kTerrainRows; ++r) {
    bool any = false;
    for (auto v : s.Data.Terrain.Rows[static_cast<std::size_t>(r)].Values) any = any || v != 0;
    if (!any) continue;
    o << "Terrain " << r << ':';
    for (auto v : s.Data.Terrain.Rows[static_cast<std::size_t>(r)].Values) o << ' ' << v;
    o << '\n';
  }
  // A warhead row or column is skipped only when both of its texts are empty. The values of a row
  // that is printed are written in full, zeros included.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = s.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    if (row.DisplayName.empty() && row.GameCode.empty()) continue;
    o << "Warhead " << r << ": " << row.DisplayName << " | " << row.GameCode << " |";
    for (int c = 1; c <= kWarheadColumns; ++c) o << ' ' << row.Values[static_cast<std::size_t>(c)];
    o << '\n';
  }
  for (int c = 1; c <= kWarheadColumns; ++c) {
    const WarheadColumn& col = s.Data.Warheads.Columns[static_cast<std::size_t>(c)];
    if (col.Label.empty() && col.GameName.empty()) continue;
    o << "Column " << c << ": " << col.Label << " | " << col.GameName << (col.IsStructure ? " | structure" : "")
      << '\n';
  }
  // Graphics and sounds are printed whatever they hold, one line per entry from 1 to Count().
  for (int i = 1; i <= s.Graphics.Count(); ++i) {
    const NamedFile& g = s.Graphics.At(i);
    o << "Gfx " << i << ": " << g.Kind << ' ' << g.Name << " = " << g.File << '\n';
  }
  for (int i = 1; i <= s.Sounds.Count(); ++i) {
    const NamedFile& g = s.Sounds.At(i);
    o << "Snd " << i << ": " << g.Kind << ' ' << g.Name << " = " << g.File << '\n';
  }
  for (int i = 1; i <= s.WrfCount(); ++i) {
    const WrfEntry& w = s.Wrfs[static_cast<std::size_t>(i)];
    o << "Wrf " << i << ": " << w.ID << " | " << w.Note << " | " << w.WrfFile << '\n';
    for (const auto& l : w.Lines) o << "  " << l << '\n';
  }
  // UsedWrfs holds WRF entry numbers; its element 0 is left out, like the other 1-based lists.
  for (int i = 1; i <= s.UsedWrfCount(); ++i) o << "Used " << s.UsedWrfs[static_cast<std::size_t>(i)] << '\n';
  return o.str();
}

}  // namespace qlmw::test
