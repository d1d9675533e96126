/*
 * Reports the records of a first file that a second file lacks. A ".txt" first file is compared as
 * sets of non-empty lines; otherwise both files are loaded as databases, the families and tables
 * to check are picked, and each record of file1 with no equal record of the same ID in file2 is
 * reported. SourceRecords recovers a reported record's own text from file1, or from the databases
 * an ".sdb" description names, and the database writer's form is the fallback. CompareResult
 * gathers the sections and formats the comparison file and its summary.
 */
#include "databases/DatabaseCompare.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "databases/DatabaseFile.h"
#include "databases/DatabaseWriters.h"
#include "databases/DtbLines.h"
#include "databases/DtbRecordWriter.h"
#include "databases/DtbSectionScan.h"
#include "model/Family.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

bool IsTextFile(const fs::path& p) { return ToLowerAscii(Utf8Path(p.filename())).ends_with(".txt"); }

// Lines holding only blanks are dropped, and the others are kept untrimmed. With cutLastValue
// everything from the last comma on goes, so "A,B,7" becomes "A,B", while a line without a comma
// stays whole.
std::vector<std::string> NonEmptyLines(std::string_view bytes, bool cutLastValue) {
  std::vector<std::string> out;
  DtbLines lines = DtbLines::FromBytes(bytes);
  std::string line;
  while (lines.Next(line)) {
    if (Trim(line).empty()) continue;
    if (cutLastValue) {
      const std::size_t comma = line.rfind(',');
      if (comma != std::string::npos) line.erase(comma);
    }
    out.push_back(line);
  }
  return out;
}

bool CompareTextFiles(const fs::path& file1, const fs::path& file2, CompareResult& result, std::string& error) {
  std::string a, b;
  if (!ReadFileBytes(file1, a, &error) || !ReadFileBytes(file2, b, &error)) return false;
  // The prerequisite file's last value is not part of what it says.
  const bool cut = ContainsNoCase(Utf8Path(file1.filename()), "PRResearch.txt");
  const std::vector<std::string> reference = NonEmptyLines(b, cut);
  const std::set<std::string> known(reference.begin(), reference.end());
  CompareSection section{"Text", {}};
  // Each line of file1 missing from file2's set is reported in file1's order, a repeated line once
  // for each copy. The cut is chosen by file1's name alone but applied to both files.
  for (std::string& line : NonEmptyLines(a, cut)) {
    if (!known.contains(line)) section.Records.push_back(std::move(line));
  }
  if (!section.Records.empty()) result.Sections.push_back(std::move(section));
  return true;
}

// Trailing line breaks are stripped so that Text() ends each record with exactly one CR LF; no
// neighbours are passed to the writer.
std::string RecordText(int family, const ItemRecord& r) {
  DtbRecordWriter w;
  WriteItemRecord(w, SectionOfFamily(family), r, nullptr);
  std::string text = w.Bytes();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The first value of a line, without blanks and quotes.
std::string FirstValue(std::string_view line) {
  // `  "QW-X", 5` gives QW-X, `QW-X , 5` gives "QW-X", and an unclosed quote keeps the rest of the
  // line.
  const std::string t = Trim(line);
  if (!t.empty() && t.front() == '"') {
    const std::size_t close = t.find('"', 1);
    return t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return Trim(std::string_view(t).substr(0, t.find(',')));
}

// A line that belongs to no record: blank, a comment, a template section's
// default line ("Body=QB-Skiff").
bool OutsideRecords(std::string_view line) {
  // An "=" makes a default line only when the line holds no comma and no quote anywhere.
  const std::string t = Trim(line);
  return t.empty() || t.starts_with("//") ||
         (t.find('=') != std::string::npos && t.find_first_of(",\"") == std::string::npos);
}

// The records of a database file as the file holds them: the lines from a
// line whose first value is a record's ID up to the next such line (lines
// outside records at its end left out), by family and ID; a later record
// of an ID replaces an earlier one, as loading does.
class SourceRecords {
 public:
  // Adds the sections of a file's text; loaded holds what the file loads to
  // (the IDs that start records).
  void Add(std::string_view bytes, const DataSet& loaded) {
    // Only IDs that survived loading start records, so a line whose first value is not a loaded ID
    // joins the current record, and lines before the first ID are dropped.
    const DtbScan scan = ScanDtbSections(bytes);
    for (const DtbSectionSpan& s : scan.Sections) {
      for (int family : FamiliesOfSection(s)) {
        std::set<std::string> ids;
        const FamilyTable& t = loaded.Table(family);
        for (int slot = 1; slot <= t.SlotCount(); ++slot) ids.insert(t.Items[static_cast<std::size_t>(slot)].ID);
        std::string id;
        std::vector<std::string> lines;
        // Trailing blanks, comments and default lines are cut, the rest joined by CR LF;
        // assignment lets the last record of a repeated ID win.
        const auto finish = [&] {
          while (!lines.empty() && OutsideRecords(lines.back())) lines.pop_back();
          std::string text;
          for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
          if (!id.empty() && !text.empty()) texts_[{family, id}] = std::move(text);
          lines.clear();
        };
        // Lines First and Last are not read as record lines, and the bound on scan.Lines keeps a
        // span from reading past the scanned text.
        for (std::size_t i = s.First + 1; i < s.Last && i < scan.Lines.size(); ++i) {
          const std::string& line = scan.Lines[i];
          const std::string first = FirstValue(line);
          if (ids.count(first)) {
            finish();
            id = first;
          }
          if (!id.empty()) lines.push_back(line);
        }
        finish();
      }
    }
  }

  // The record of that ID as the file holds it; null when it cannot be told.
  const std::string* Find(int family, const std::string& id) const {
    const auto it = texts_.find({family, id});
    return it == texts_.end() ? nullptr : &it->second;
  }

 private:
  // Keyed by family code and ID, so the same ID in two families is kept apart.
  std::map<std::pair<int, std::string>, std::string> texts_;
};

// Records written as the database writer writes them say so: they could
// not be found in the file as such.
constexpr std::string_view kWriterForm = "// not found as a record of the file; as the database writer writes it:\r\n";

// Appends each item of from whose ID into does not yet hold, skipping slot 0, so the first table
// given wins for a shared chassis ID.
void AddChassis(FamilyTable& into, const FamilyTable& from) {
  for (int slot = 1; slot <= from.SlotCount(); ++slot) {
    const ItemRecord& r = from.Items[static_cast<std::size_t>(slot)];
    const bool known = std::any_of(into.Items.begin() + 1, into.Items.end(),
                                   [&](const ItemRecord& c) { return c.ID == r.ID; });
    if (!known) into.Items.push_back(r);
  }
}

// Each value is followed by a comma, the last included: {3,-1} gives "3,-1,".
std::string TerrainRowText(const TerrainRow& row) {
  std::string line;
  for (std::int16_t v : row.Values) line += std::to_string(v) + ",";
  return line;
}

std::string NamedFileText(const NamedFile& f) {
  return std::to_string(f.Kind) + ",\"" + f.Name + "\",\"" + f.File + "\"";
}

// Entries are matched by name; one is reported when file2 has no entry of that name (Find gives 0
// or less) or its entry differs. Entries that only file2 holds are never reported.
void CompareNamedFiles(const std::string& name, const NamedFileList& a, const NamedFileList& b, CompareResult& result) {
  CompareSection section{name, {}};
  for (int i = 1; i <= a.Count(); ++i) {
    const NamedFile& e = a.At(i);
    const int j = b.Find(e.Name);
    if (j <= 0 || !(b.At(j) == e)) section.Records.push_back(NamedFileText(e));
  }
  if (!section.Records.empty()) result.Sections.push_back(std::move(section));
}

// Terrain rows are compared by position, warhead rows and columns by index from 1, and a structure
// column gets "*" before its game name. Names matching none of the five tables add nothing.
void CompareTables(const std::string& name, const Standard& a, const Standard& b, CompareResult& result) {
  CompareSection section{name, {}};
  if (EqualsNoCase(name, "Terrain")) {
    for (std::size_t r = 0; r < a.Data.Terrain.Rows.size(); ++r) {
      if (!(a.Data.Terrain.Rows[r] == b.Data.Terrain.Rows[r])) {
        section.Records.push_back(TerrainRowText(a.Data.Terrain.Rows[r]));
      }
    }
  } else if (EqualsNoCase(name, "Modify")) {
    for (int r = 1; r <= kWarheadRows; ++r) {
      const WarheadRow& x = a.Data.Warheads.Rows[static_cast<std::size_t>(r)];
      if (x == b.Data.Warheads.Rows[static_cast<std::size_t>(r)]) continue;
      std::string line = "\"" + x.DisplayName + "\",\"" + x.GameCode + "\"";
      for (int c = 1; c <= kWarheadColumns; ++c) line += "," + std::to_string(x.Values[static_cast<std::size_t>(c)]);
      section.Records.push_back(line);
    }
    for (int c = 1; c <= kWarheadColumns; ++c) {
      const WarheadColumn& x = a.Data.Warheads.Columns[static_cast<std::size_t>(c)];
      if (x == b.Data.Warheads.Columns[static_cast<std::size_t>(c)]) continue;
      section.Records.push_back("\"" + x.Label + "\",\"" + (x.IsStructure ? "*" : "") + x.GameName + "\"");
    }
  } else if (EqualsNoCase(name, "Graphix")) {
    // The named-file lists push their own sections, leaving the local one empty so it is not
    // added.
    CompareNamedFiles("Graphix", a.Graphics, b.Graphics, result);
  } else if (EqualsNoCase(name, "SoundFX")) {
    CompareNamedFiles("SoundFX", a.Sounds, b.Sounds, result);
  } else if (EqualsNoCase(name, "WRF")) {
    // A WRF entry is reported only when no entry of file2 equals it, wherever it stands in file2's
    // list.
    for (int i = 1; i <= a.WrfCount(); ++i) {
      const WrfEntry& e = a.Wrfs[static_cast<std::size_t>(i)];
      const bool same = std::any_of(b.Wrfs.begin() + 1, b.Wrfs.end(), [&](const WrfEntry& o) { return o == e; });
      if (!same) section.Records.push_back("WRF " + e.WrfFile);
    }
  }
  if (!section.Records.empty()) result.Sections.push_back(std::move(section));
}

void CompareFamily(int family, const DataSet& a, const DataSet& b, const SourceRecords& source, CompareResult& result) {
  // Every record of an ID: a file may hold an ID more than once, and a
  // record is lacking only when none of them equals it.
  std::unordered_map<std::string, std::vector<const ItemRecord*>> reference;
  const FamilyTable& other = b.Table(family);
  for (int slot = 1; slot <= other.SlotCount(); ++slot) {
    const ItemRecord& r = other.Items[static_cast<std::size_t>(slot)];
    reference[r.ID].push_back(&r);
  }
  CompareSection section{std::string(SectionOfFamily(family)), {}};
  const FamilyTable& mine = a.Table(family);
  for (int slot = 1; slot <= mine.SlotCount(); ++slot) {
    const ItemRecord& r = mine.Items[static_cast<std::size_t>(slot)];
    const auto it = reference.find(r.ID);
    const bool found = it != reference.end() &&
                       std::any_of(it->second.begin(), it->second.end(), [&](const ItemRecord* o) { return *o == r; });
    if (found) continue;
    // A record found in file1's own text is shown as written there; otherwise the writer rewrites
    // it behind the kWriterForm note.
    const std::string* held = source.Find(family, r.ID);
    section.Records.push_back(held ? *held : std::string(kWriterForm) + RecordText(family, r));
  }
  if (!section.Records.empty()) result.Sections.push_back(std::move(section));
}

}  // namespace

int CompareResult::Count() const {
  int n = 0;
  for (const CompareSection& s : Sections) n += static_cast<int>(s.Records.size());
  return n;
}

// Each section is a "[Name]" line followed by its records, every line ending in CR LF; sections
// without records were never added.
std::string CompareResult::Text() const {
  std::string text;
  for (const CompareSection& s : Sections) {
    text += "[" + s.Name + "]\r\n";
    for (const std::string& r : s.Records) text += r + "\r\n";
  }
  return text;
}

// One difference gives "Found 1 difference between the two files", without the plural "s".
std::string CompareResult::Summary() const {
  const int n = Count();
  if (n == 0) return "There are no differences between the two files";
  return "Found " + std::to_string(n) + " difference" + (n == 1 ? "" : "s") + " between the two files";
}

bool CompareFiles(const fs::path& file1, const fs::path& file2, const DataSet* chassis, CompareResult& result,
                  std::string& error) {
  result = CompareResult{};
  std::error_code ec;
  // With the error_code overload a missing path makes equivalent return false, so a missing file
  // reaches the read below and fails there with its message.
  if (fs::equivalent(file1, file2, ec)) {
    error = "Cannot compare one file with itself";
    return false;
  }
  // The extension of file1 alone picks text mode; file2 is then read as text whatever its name.
  if (IsTextFile(file1)) return CompareTextFiles(file1, file2, result, error);

  std::string bytes;
  if (!ReadFileBytes(file1, bytes, &error)) return false;
  const bool description = ToLowerAscii(Utf8Path(file1.filename())).ends_with(".sdb");
  const DtbScan scan = ScanDtbSections(bytes);

  // Propulsion triples survive loading only for known chassis: load once to
  // learn the chassis of both files, then again with all of them known.
  Standard a0, b0;
  if (!LoadDatabaseFile(file1, a0, error) || !LoadDatabaseFile(file2, b0, error)) return false;
  FamilyTable known;
  AddChassis(known, a0.Data.Table(Family::Chassis));
  AddChassis(known, b0.Data.Table(Family::Chassis));
  if (chassis) AddChassis(known, chassis->Table(Family::Chassis));
  Standard a, b;
  // Seeding both chassis tables with the union before the second load lets propulsion triples
  // naming any of those chassis survive.
  a.Data.Table(Family::Chassis) = known;
  b.Data.Table(Family::Chassis) = known;
  if (!LoadDatabaseFile(file1, a, error) || !LoadDatabaseFile(file2, b, error)) return false;
  // Restoring each file's own chassis afterwards keeps the union from hiding chassis that only one
  // of the files holds.
  a.Data.Table(Family::Chassis) = a0.Data.Table(Family::Chassis);
  b.Data.Table(Family::Chassis) = b0.Data.Table(Family::Chassis);

  std::vector<int> families;
  std::vector<std::string> tables;
  if (description) {
    for (int f = 1; f <= kFamilyCount; ++f) families.push_back(f);
    tables = {"Terrain", "Modify", "Graphix", "SoundFX", "WRF"};
  } else {
    // Families come in the order of file1's sections, each once; sections of no family count as
    // tables, kept once by lowered name, which CompareTables matches regardless of case.
    for (const DtbSectionSpan& s : scan.Sections) {
      const std::vector<int> fs = FamiliesOfSection(s);
      for (int f : fs) {
        if (std::find(families.begin(), families.end(), f) == families.end()) families.push_back(f);
      }
      if (fs.empty() && std::find(tables.begin(), tables.end(), ToLowerAscii(s.Name)) == tables.end()) {
        tables.push_back(ToLowerAscii(s.Name));
      }
    }
  }
  // The records as file1 (or the files it describes) holds them.
  SourceRecords source;
  if (description) {
    // Each described database is loaded alone with the known chassis; one that cannot be read or
    // loaded is skipped, so its records fall back to the writer's form.
    for (const fs::path& f : DescribedDatabases(file1)) {
      std::string text;
      Standard alone;
      alone.Data.Table(Family::Chassis) = known;
      std::string ignored;
      if (ReadFileBytes(f, text) && LoadDatabaseFile(f, alone, ignored)) source.Add(text, alone.Data);
    }
  } else {
    source.Add(bytes, a.Data);
  }
  // Families are reported before tables, each in the order chosen above.
  for (int f : families) CompareFamily(f, a.Data, b.Data, source, result);
  for (const std::string& t : tables) CompareTables(t, a, b, result);
  return true;
}

}  // namespace qlmw
