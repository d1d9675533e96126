// The terrain table, the warheads chart, the graphics and sounds lists, and
// the table of section readers.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "databases/ItemPlacement.h"
#include "databases/SectionReaders.h"

namespace qlmw {
namespace {

// True for -32768..32767; for example 40000 fails.
bool FitsInt16(std::int32_t v) {
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// Reads one table value; false (logged) when it is no 16-bit number.
bool ReadTableValue(DtbFieldReader& f, std::int16_t& out, const char* table) {
  // Returns false only when the section ran out before the value. A bad or out-of-range value is
  // logged and stored as 0, yet still counts as read.
  f.BeginRecord();
  const std::int32_t v = f.Int();
  if (f.Truncated()) return false;
  if (f.Bad() || !FitsInt16(v)) {
    LogLine(std::string("{\\cf12 ") + table + ": " + LogValue(f.Bad() ? f.Problem() : "value " + std::to_string(v) + " out of range") +
            "; kept 0}");
    out = 0;
    return true;
  }
  out = static_cast<std::int16_t>(v);
  return true;
}

// Places a graphics or sounds entry: a known name (any case) is replaced,
// a new one goes by its neighbours in Edit and Remove sections.
void PlaceNamedFile(NamedFileList& list, NamedFile entry, const DtbSection& s, const std::string& before,
                    const std::string& after) {
  // A name already listed is replaced in place, in every mode, so it keeps its position.
  const int existing = list.Find(entry.Name);
  if (existing > 0) {
    list.Replace(existing, std::move(entry));
    return;
  }
  if (!s.IsNew()) {
    // The after-neighbour wins: with list A, B, C and before=A, after=C, the entry goes in at C's
    // index, ahead of C. Only when after is unknown does it go just behind before.
    const int next = list.Find(after);
    if (next > 0) {
      list.Insert(next, std::move(entry));
      return;
    }
    const int previous = list.Find(before);
    if (previous > 0) {
      list.Insert(previous + 1, std::move(entry));
      return;
    }
  }
  list.Append(std::move(entry));
}

// Reads the neighbours of an Edit or Remove record.
void Neighbours(const DtbSection& s, DtbFieldReader& f, std::string& before, std::string& after) {
  before.clear();
  after.clear();
  // New records carry no neighbour fields, so none are read and both stay empty.
  if (s.IsNew()) return;
  before = f.Text();
  after = f.Text();
}

// Next non-empty value; false at the section end.
bool NextNonEmpty(DtbFieldReader& f, std::string& value) {
  f.BeginRecord();
  // Empty values are skipped, so blank separators between records never start an entry.
  do {
    value = f.Text();
    if (f.Truncated()) return false;
  } while (value.empty());
  return true;
}

}  // namespace

void ReadTerrainSection(DtbSection& s) {
  TerrainTable& terrain = s.Target.Data.Terrain;
  DtbFieldReader f(s.Values);
  // Cells fill in row-major order: row = cell / kTerrainColumns and column = cell %
  // kTerrainColumns.
  constexpr int kCells = kTerrainRows * kTerrainColumns;
  long long extra = 0;
  int given = 0;
  for (long long cell = 0;; ++cell) {
    std::int16_t v = 0;
    if (cell < kCells) {
      // A truncated value stops the table; a bad value still fills its cell with 0.
      if (!ReadTableValue(f, v, "Terrain")) break;
      ++given;
      terrain.Rows[static_cast<std::size_t>(cell / kTerrainColumns)]
          .Values[static_cast<std::size_t>(cell % kTerrainColumns)] = v;
    } else {
      // Values past the table are read only to be counted, until the section ends.
      f.Text();
      if (f.Finished()) break;
      ++extra;
    }
  }
  if (extra > 0) {
    LogLine("{\\cf12 Terrain table holds 9 x 13 values; " + std::to_string(extra) + " extra values dropped}");
  }
  // Cells not given keep whatever an earlier database put there.
  if (given < kCells) {
    LogLine("{\\cf12 Terrain table holds 9 x 13 values; only " + std::to_string(given) +
            " given, the rest keep their earlier values}");
  }
}

void ReadModifySection(DtbSection& s) {
  WarheadChart& chart = s.Target.Data.Warheads;
  DtbFieldReader f(s.Values);
  f.BeginRecord();
  // The section opens with the chart's row and column counts, before any names.
  const std::int32_t rows = f.Int();
  const std::int32_t columns = f.Int();
  if (f.Truncated()) {
    LogLine("{\\cf12 Warheads chart: the section ends before its size; nothing read}");
    return;
  }
  if (f.Bad() || rows < 0 || columns < 0) {
    LogLine("{\\cf12 Warheads chart: bad size; section ignored}");
    while (!f.Finished()) f.Text();
    return;
  }
  // A size larger than the chart is flagged at once, before any value is read.
  bool dropped = rows > kWarheadRows || columns > kWarheadColumns;
  for (std::int32_t r = 1; r <= rows && !f.Finished(); ++r) {
    std::string name = f.Text();
    std::string description = f.Text();
    // Rows past the chart are still read in full, so the fields that follow stay aligned; only
    // storing is skipped. Index 0 is never written.
    if (f.Finished() || r > kWarheadRows) continue;
    WarheadRow& row = chart.Rows[static_cast<std::size_t>(r)];
    row.DisplayName = std::move(name);
    row.GameCode = std::move(description);
  }
  for (std::int32_t c = 1; c <= columns && !f.Finished(); ++c) {
    std::string label = f.Text();
    std::string game = f.Text();
    if (f.Finished() || c > kWarheadColumns) continue;
    WarheadColumn& column = chart.Columns[static_cast<std::size_t>(c)];
    // A leading '*' marks a structure column and is stripped. For example "*HQ" gives IsStructure
    // true and GameName "HQ".
    column.IsStructure = !game.empty() && game[0] == '*';
    if (column.IsStructure) game.erase(0, 1);
    column.Label = std::move(label);
    column.GameName = std::move(game);
  }
  long long valuesRead = 0;
  for (std::int32_t r = 1; r <= rows && !f.Finished(); ++r) {
    for (std::int32_t c = 1; c <= columns && !f.Finished(); ++c) {
      std::int16_t v = 0;
      // A truncated value leaves only this row's loop; the outer loop stops once the reader
      // reports finished.
      if (!ReadTableValue(f, v, "Warheads chart")) break;
      ++valuesRead;
      // Cells outside the chart still count toward valuesRead.
      if (r > kWarheadRows || c > kWarheadColumns) continue;
      chart.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(c)] = v;
    }
  }
  // Anything after the chart values up to the section end.
  while (!f.Finished()) {
    f.Text();
    if (!f.Finished()) dropped = true;
  }
  if (dropped) LogLine("{\\cf12 Warheads chart holds 6 x 13 values; extra values dropped}");
  // The product is taken in long long, so large declared sizes cannot overflow. For example 6 rows
  // by 13 columns expect 78 values.
  const long long expected = static_cast<long long>(rows) * columns;
  if (valuesRead < expected) {
    LogLine("{\\cf12 Warheads chart: the section ends after " + std::to_string(valuesRead) + " of its " +
            std::to_string(rows) + " x " + std::to_string(columns) + " values}");
  }
}

void ReadGraphixSection(DtbSection& s) {
  NamedFileList& list = s.Target.Graphics;
  if (s.IsNew()) list.Clear();
  // From version 201 a line ".word" sets the kind for the entries after it. Older versions give a
  // kind word and then the name in each entry.
  const bool kindsAhead = s.Version >= 201;
  std::int32_t kind = 0;
  DtbFieldReader f(s.Values);
  std::string first, before, after;
  while (NextNonEmpty(f, first)) {
    NamedFile entry;
    if (kindsAhead) {
      // NextNonEmpty returns only non-empty values, so first[0] exists.
      if (first[0] == '.') {
        kind = GraphicKindFromWord(std::string_view(first).substr(1));
        continue;
      }
      entry.Kind = kind;
      entry.Name = first;
    } else {
      entry.Kind = GraphicKindFromWord(first);
      entry.Name = f.Text();
    }
    Neighbours(s, f, before, after);
    entry.File = f.Text();
    // An unusable entry ends the whole section here, not just this entry.
    if (!RecordIsUsable(f, entry.Name.empty() ? first : entry.Name)) break;
    PlaceNamedFile(list, std::move(entry), s, before, after);
  }
}

void ReadSoundFxSection(DtbSection& s) {
  NamedFileList& list = s.Target.Sounds;
  if (s.IsNew()) list.Clear();
  DtbFieldReader f(s.Values);
  std::string name, before, after;
  while (NextNonEmpty(f, name)) {
    NamedFile entry;
    entry.Name = name;
    Neighbours(s, f, before, after);
    entry.File = f.Text();
    if (!RecordIsUsable(f, name)) break;
    PlaceNamedFile(list, std::move(entry), s, before, after);
  }
}

// Matches the name in any case, scanning the table in order. For an unknown name it returns
// nullptr and sets opensBlock false; opensBlock may be null.
SectionReader FindSectionReader(std::string_view name, bool* opensBlock) {
  struct Entry {
    std::string_view name;
    SectionReader reader;
    bool opensBlock;
  };
  static constexpr std::array<Entry, 18> kReaders{{
      {"Modify", &ReadModifySection, false},
      {"Weps", &ReadWepsSection, true},
      {"Brains", &ReadBrainsSection, true},
      {"Sensors", &ReadSensorsSection, true},
      {"ECMs", &ReadEcmsSection, true},
      {"Repair", &ReadRepairSection, true},
      {"Trucks", &ReadTrucksSection, true},
      {"Bodys", &ReadBodysSection, true},
      {"Props", &ReadPropsSection, true},
      {"Units", &ReadUnitsSection, false},
      {"Strux", &ReadStruxSection, true},
      {"Terrain", &ReadTerrainSection, false},
      {"Graphix", &ReadGraphixSection, false},
      {"SoundFX", &ReadSoundFxSection, false},
      {"Topics", &ReadTopicsSection, false},
      {"Msgs", &ReadMsgsSection, true},
      {"Funcs", &ReadFuncsSection, false},
      {"Features", &ReadFeaturesSection, true},
  }};
  for (const Entry& e : kReaders) {
    if (EqualsNoCase(name, e.name)) {
      if (opensBlock) *opensBlock = e.opensBlock;
      return e.reader;
    }
  }
  if (opensBlock) *opensBlock = false;
  return nullptr;
}

}  // namespace qlmw
