// Database text (.dtb) section readers: the terrain table, the warheads
// chart, the graphics and sounds lists, and the table of section readers.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/WarningCollector.h"
#include "base/StringUtil.h"
#include "databases/DtbRecordLoop.h"
#include "databases/ItemPlacement.h"
#include "databases/DtbSectionReaders.h"

namespace qlmw {
namespace {

bool FitsInt16(std::int32_t v) {
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// Reports a warning about a table section.
void TableWarning(const DtbSection& s, std::size_t line, const std::string& message) {
  ReportLoadWarning(LoadWarning{s.File, static_cast<int>(line), s.Name, {}, message});
}

// Reads one table value; false (logged) when it is no 16-bit number.
bool ReadTableValue(const DtbSection& s, DtbFieldReader& f, std::int16_t& out, const char* table) {
  f.BeginRecord();
  const std::int32_t v = f.Int();
  if (f.Truncated()) return false;
  if (f.Bad() || !FitsInt16(v)) {
    TableWarning(s, f.Values().LineNumber(),
                 std::string(table) + ": " + (f.Bad() ? f.Problem() : "value " + std::to_string(v) + " out of range") +
                     "; kept 0");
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
  const int existing = list.Find(entry.Name);
  if (existing > 0) {
    list.Replace(existing, std::move(entry));
    return;
  }
  if (!s.IsNew()) {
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

// A graphics or sounds entry as read, with its neighbour fields; a kind
// line of a graphics section (".MOUNT") carries only its kind.
struct ParsedNamedFile {
  bool kindLine = false;
  NamedFile entry;
  std::string before;
  std::string after;
};

// Records of the graphics and sounds sections: name, nbr (Edit and Remove
// only), file; graphics below version 201 begin with the kind word, from
// 201 a value ".KIND" sets the kind of the records that follow.
class NamedFileRecords {
 public:
  using Record = ParsedNamedFile;

  NamedFileRecords(DtbSection& s, NamedFileList& list, bool graphics)
      : section_(s), list_(list), graphics_(graphics), kindsAhead_(graphics && s.Version >= 201) {}

  Record Parse(RecordReading& r, const std::string& first) {
    Record p;
    DtbFieldReader& f = r.Fields();
    if (kindsAhead_ && first[0] == '.') {
      p.kindLine = true;
      p.entry.Kind = GraphicKindFromWord(std::string_view(first).substr(1));
      return p;
    }
    if (kindsAhead_) {
      p.entry.Kind = kind_;
      p.entry.Name = first;
    } else {
      p.entry.Kind = graphics_ ? GraphicKindFromWord(first) : 0;
      if (graphics_) {
        f.SetField("name");
        p.entry.Name = NextText(r);
      } else {
        p.entry.Name = first;
      }
    }
    if (!section_.IsNew()) {
      f.SetField("neighbour");
      p.before = NextText(r);
      p.after = NextText(r);
    }
    f.SetField("file");
    p.entry.File = NextText(r);
    return p;
  }

  void Accept(RecordReading&, Record&& p, const std::string&) {
    if (p.kindLine) {
      kind_ = p.entry.Kind;
      return;
    }
    PlaceNamedFile(list_, std::move(p.entry), section_, p.before, p.after);
  }

  bool MayStart(std::string_view) const { return true; }

 private:
  // The next value; a kind line met instead (".BODY" opening a line) means
  // the record lacks values.
  std::string NextText(RecordReading& r) {
    std::string value = r.Fields().Text();
    if (kindsAhead_ && !value.empty() && value[0] == '.' && r.Values().AtLineStart() && !r.Values().Quoted()) {
      r.Fields().SetProblem("expected a value, found the kind line \"" + value + "\"");
    }
    return value;
  }

  DtbSection& section_;
  NamedFileList& list_;
  bool graphics_;
  bool kindsAhead_;
  std::int32_t kind_ = 0;
};

}  // namespace

void ReadDtbTerrain(DtbSection& s) {
  TerrainTable& terrain = s.Target.Data.Terrain;
  // The terrain writer ends every row with a comma.
  s.Values.SetTrailingCommaEndsLine(true);
  DtbFieldReader f(s.Values);
  constexpr int kCells = kTerrainRows * kTerrainColumns;
  long long extra = 0;
  int given = 0;
  for (long long cell = 0;; ++cell) {
    std::int16_t v = 0;
    if (cell < kCells) {
      if (!ReadTableValue(s, f, v, "Terrain")) break;
      ++given;
      terrain.Rows[static_cast<std::size_t>(cell / kTerrainColumns)]
          .Values[static_cast<std::size_t>(cell % kTerrainColumns)] = v;
    } else {
      f.Text();
      if (f.Finished()) break;
      ++extra;
    }
  }
  if (extra > 0) {
    TableWarning(s, s.Values.LineNumber(),
                 "Terrain table holds 9 x 13 values; " + std::to_string(extra) + " extra values dropped");
  }
  if (given < kCells) {
    TableWarning(s, s.Values.LineNumber(),
                 "Terrain table holds 9 x 13 values; only " + std::to_string(given) +
                     " given, the rest keep their earlier values");
  }
}

void ReadDtbModify(DtbSection& s) {
  WarheadChart& chart = s.Target.Data.Warheads;
  // A flat list like the terrain table: a comma that ends a row closes it.
  s.Values.SetTrailingCommaEndsLine(true);
  DtbFieldReader f(s.Values);
  f.BeginRecord();
  const std::int32_t rows = f.Int();
  const std::int32_t columns = f.Int();
  if (f.Truncated()) {
    TableWarning(s, s.Values.LineNumber(), "Warheads chart: the section ends before its size; nothing read");
    return;
  }
  if (f.Bad() || rows < 0 || columns < 0) {
    TableWarning(
        s, s.Values.LineNumber(),
        "Warheads chart: bad size" + (f.Bad() ? " (" + f.Problem() + ")" : std::string()) + "; section ignored");
    while (!f.Finished()) f.Text();
    return;
  }
  bool dropped = rows > kWarheadRows || columns > kWarheadColumns;
  for (std::int32_t r = 1; r <= rows && !f.Finished(); ++r) {
    std::string name = f.Text();
    std::string description = f.Text();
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
    column.IsStructure = !game.empty() && game[0] == '*';
    if (column.IsStructure) game.erase(0, 1);
    column.Label = std::move(label);
    column.GameName = std::move(game);
  }
  long long valuesRead = 0;
  for (std::int32_t r = 1; r <= rows && !f.Finished(); ++r) {
    for (std::int32_t c = 1; c <= columns && !f.Finished(); ++c) {
      std::int16_t v = 0;
      if (!ReadTableValue(s, f, v, "Warheads chart")) break;
      ++valuesRead;
      if (r > kWarheadRows || c > kWarheadColumns) continue;
      chart.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(c)] = v;
    }
  }
  // Anything after the chart values up to the section end.
  while (!f.Finished()) {
    f.Text();
    if (!f.Finished()) dropped = true;
  }
  if (dropped) TableWarning(s, s.Values.LineNumber(), "Warheads chart holds 6 x 13 values; extra values dropped");
  const long long expected = static_cast<long long>(rows) * columns;
  if (valuesRead < expected) {
    TableWarning(s, s.Values.LineNumber(),
                 "Warheads chart: the section ends after " + std::to_string(valuesRead) + " of its " +
                     std::to_string(rows) + " x " + std::to_string(columns) + " values");
  }
}

void ReadDtbGraphix(DtbSection& s) {
  NamedFileList& list = s.Target.Graphics;
  if (s.IsNew()) list.Clear();
  NamedFileRecords reader(s, list, true);
  ReadRecords(s, reader);
}

void ReadDtbSoundFx(DtbSection& s) {
  NamedFileList& list = s.Target.Sounds;
  if (s.IsNew()) list.Clear();
  NamedFileRecords reader(s, list, false);
  ReadRecords(s, reader);
}

DtbSectionReader FindDtbSectionReader(std::string_view name, bool* opensBlock) {
  struct Entry {
    std::string_view name;
    DtbSectionReader reader;
    bool opensBlock;
  };
  static constexpr std::array<Entry, 18> kReaders{{
      {"Modify", &ReadDtbModify, false},
      {"Weps", &ReadDtbWeps, true},
      {"Brains", &ReadDtbBrains, true},
      {"Sensors", &ReadDtbSensors, true},
      {"ECMs", &ReadDtbEcms, true},
      {"Repair", &ReadDtbRepair, true},
      {"Trucks", &ReadDtbTrucks, true},
      {"Bodys", &ReadDtbBodys, true},
      {"Props", &ReadDtbProps, true},
      {"Units", &ReadDtbUnits, false},
      {"Strux", &ReadDtbStrux, true},
      {"Terrain", &ReadDtbTerrain, false},
      {"Graphix", &ReadDtbGraphix, false},
      {"SoundFX", &ReadDtbSoundFx, false},
      {"Topics", &ReadDtbTopics, false},
      {"Msgs", &ReadDtbMsgs, true},
      {"Funcs", &ReadDtbFuncs, false},
      {"Features", &ReadDtbFeatures, true},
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
