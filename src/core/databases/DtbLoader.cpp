/*
 * Loads a database text into a Standard. The entry points get bytes from a file inside the program
 * folder, from memory, or from open lines. The byte entry points turn a marked UTF-8 text into
 * Windows-1252 and check the header, then hand over to ReadSections. ReadSections finds each
 * section line and dispatches to its reader, reading WRF blocks here; it then drains the section
 * to its end marker and warns about missing End lines. Each entry point holds a DtbLoadScope, and
 * all scopes share one static state. Propulsion triples naming a chassis not yet loaded are
 * gathered across nested loads and resolved once, when the outermost scope ends.
 */
#include "databases/DtbLoader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/FindInsideAnyCase.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "base/Utf8.h"
#include "base/Cp1252.h"
#include "base/WarningCollector.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "databases/DtbLines.h"
#include "databases/DtbSection.h"
#include "databases/DtbValueReader.h"
#include "databases/DtbSectionReaders.h"
#include "databases/WrfBlock.h"

namespace qlmw {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The entry's file is the text after the line's first dot. An entry with that file is reused, else
// one is appended, and the block is read into it.
void ReadWrfSection(DtbLines& lines, const std::string& line, const std::string& fileName, Standard& target) {
  const std::size_t dot = line.find('.');
  const std::string file = line.substr(dot + 1);
  int index = FindWrfByFile(target, file);
  if (index == 0) {
    target.Wrfs.emplace_back();
    index = target.WrfCount();
  }
  WrfEntry& entry = target.Wrfs[static_cast<std::size_t>(index)];
  entry.WrfFile = file;
  ReadWrfBlock(lines, entry, true, fileName);
}

// Reports a warning about a database file.
void FileWarning(const std::string& file, std::size_t line, const std::string& section, const std::string& message) {
  ReportLoadWarning(LoadWarning{file, static_cast<int>(line), section, {}, message});
}

// The name of a section line's section ("Weps" of "New.Weps.201").
std::string SectionName(std::string_view line) {
  const std::size_t dot = line.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = line.substr(dot + 1);
  return std::string(rest.substr(0, rest.find('.')));
}

// Tells that a section lost its End line: the line that opens the next
// section ends it.
void WarnMissingEnd(const std::string& file, const std::string& sectionLine, const std::string& headLine,
                    std::size_t lineNumber) {
  FileWarning(file, lineNumber, SectionName(sectionLine),
              headLine + " at line " + std::to_string(lineNumber) + " begins inside " + sectionLine +
                  ", which has no End line; " + sectionLine + " ends there");
}

void ReadSections(DtbLines& lines, const std::string& file, std::string_view name, int fileVersion,
                  Standard& target) {
  const bool isDescription = EndsWithNoCase(name, ".sdb");
  std::string raw;
  while (lines.Next(raw)) {
    // In a .sdb description file, every line holding "=" is skipped before any section test.
    if (isDescription && raw.find('=') != std::string::npos) continue;
    const std::string line = Trim(raw);
    const std::size_t dot = line.find('.');
    const std::string_view head = std::string_view(line).substr(0, dot);
    // Position is the zero-based index of the next line, so after Next it is this line's one-based
    // number.
    const std::size_t lineNumber = lines.Position();
    SectionMode mode;
    if (EqualsNoCase(head, "end")) {
      // End.File ends the reading of the whole file.
      if (EqualsNoCase(line, "end.file")) return;
      // Section readers consume their own End line; one met here closes a
      // section whose first line is missing, so its records went unread.
      std::string_view closed = std::string_view(line).substr(dot + 1);
      closed = closed.substr(0, closed.find('.'));
      // The warning is given only when the name after the dot is WRF or a known section; a bare
      // End or an unknown name is skipped silently.
      if (dot != std::string::npos && (EqualsNoCase(closed, "WRF") || FindDtbSectionReader(closed) != nullptr)) {
        FileWarning(file, lineNumber, std::string(closed),
                    line + " at line " + std::to_string(lineNumber) +
                        " closes no open section: the line that opens it is missing, and its records were not read");
      }
      continue;
    } else if (EqualsNoCase(head, "new") || EqualsNoCase(head, "begin")) {
      mode = SectionMode::New;
    } else if (EqualsNoCase(head, "edit")) {
      mode = SectionMode::Edit;
    } else if (EqualsNoCase(head, "remove")) {
      mode = SectionMode::Remove;
    } else {
      continue;
    }

    std::string section;
    int version = fileVersion;
    // The name lies between the first and second dots, and the version follows the second.
    // "New.Weps.201" gives Weps and 201, while "Edit.Weps" keeps the file's version (0 for open
    // description lines).
    if (dot != std::string::npos) {
      const std::size_t second = line.find('.', dot + 1);
      section = line.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
      if (second != std::string::npos) version = DtbLeadingNumber(std::string_view(line).substr(second + 1));
    }

    if (EqualsNoCase(section, "WRF")) {
      LogLine(LogValue(line));
      ReadWrfSection(lines, line, file, target);
      continue;
    }
    bool opensBlock = false;
    const DtbSectionReader reader = FindDtbSectionReader(section, &opensBlock);
    // An unknown section is logged, its lines are skipped, and one warning names the skipped line
    // range.
    if (reader == nullptr) {
      LogLine(LogValue(line));
      std::string headLine;
      const bool cut = SkipUnknownSectionLines(lines, &headLine);
      std::string message = "Section tag not recognized.  Ignoring... (" + line + ": no section of that name; lines " +
                            std::to_string(lineNumber) + " to " + std::to_string(lines.Position()) + " skipped";
      if (cut) message += ", up to " + Trim(headLine) + ", which opens the next section";
      message += ")";
      ReportLoadWarning(LoadWarning{file, static_cast<int>(lineNumber), section, {}, message},
                        "{\\cf12 Section tag not recognized.  Ignoring...}");
      continue;
    }
    if (opensBlock) {
      const bool flush = EqualsNoCase(section, "Weps") || EqualsNoCase(section, "Brains") ||
                         EqualsNoCase(section, "Strux");
      LogLine(LogValue(line) + "[", flush);
    } else {
      LogLine(LogValue(line));
    }
    // The reader still gets the Remove mode; only the warning is given here.
    if (mode == SectionMode::Remove) {
      FileWarning(file, lineNumber, section,
                  "a Remove section removes nothing: its records are read as in an Edit section (a record "
                  "replaces the item with its ID, one with a new ID is added)");
    }
    // The value reader works on the same DtbLines, so whatever the section reader consumes moves
    // the shared position past it.
    DtbValueReader values(lines);
    DtbSection s{target, values, mode, version, line, lines.LinesToSectionEnd(), file, section, lineNumber};
    reader(s);
    // A reader may stop early (a table cut short); the rest of the section
    // up to its end marker is not data of anything else.
    values.SetTrailingCommaEndsLine(true);
    std::string rest;
    // Drains whatever the reader left; how the drain stopped tells whether the End line was there.
    while (values.Next(rest)) {
    }
    if (values.StoppedAtSectionHead()) {
      WarnMissingEnd(file, line, values.HeadLine(), values.HeadLineNumber());
    } else if (EqualsNoCase(values.EndValue(), "end.file")) {
      FileWarning(file, values.LineNumber(), section, line + " has no End line before End.File");
      return;
    } else if (!values.SawEndMarker()) {
      FileWarning(file, lines.Position(), section,
                  line + " has no End line: the file ends inside it (its records read up to there are kept)");
    }
  }
}

// The "]" closes the block that LogStart opened with "modDTBs.Load_DTB[".
int Fail(int code, std::string message, std::string* error) {
  LogLine("]{\\cf12 Error!  " + LogValue(message) + "}");
  if (error) *error = std::move(message);
  return code;
}

int LoadFromLines(DtbLines& lines, std::string_view name, Standard& target, std::string* error) {
  const std::string file = DtbDisplayName(name);
  std::string first;
  lines.Next(first);
  const int version = DtbHeaderVersion(first);
  if (version < 0) {
    // The log keeps its one line; a collector learns which file it was.
    ReportLoadWarning(LoadWarning{file, 1, {}, {}, "not a QLMW database: its first line is not \"QLMW 2.#.Text\"; nothing loaded"},
                      "]{\\cf12 Error!  Invalid database, cannot load}");
    // The error quotes at most 40 characters of the first line, ending with "..." when the line is
    // longer.
    if (error) {
      error->assign(1, '"');
      error->append(name);
      error->append("\" is not a QLMW database: its first line is not \"QLMW 2.#.Text\" (# a digit) but \"");
      error->append(first.substr(0, 40));
      error->append(first.size() > 40 ? "...\"" : "\"");
    }
    return kLoadInvalid;
  }
  if (lines.CrOnly()) {
    FileWarning(file, 0, {}, "its lines end in a carriage return alone (no line feed); read line by line as usual");
  }
  std::string versionLine = "- File Version {\\cf2 ";
  versionLine += std::to_string(version);
  versionLine += '}';
  LogLine(versionLine);
  // The header's version is the default for section lines that give none.
  ReadSections(lines, file, name, version, target);
  LogLine("]");
  return kLoadOk;
}

void LogStart(std::string_view name) {
  LogLine("modDTBs.Load_DTB[", true);
  LogLine("- Loading data from {\\cf2 " + LogValue(name) + "}");
}

}  // namespace

namespace {

// depth counts open DtbLoadScopes, and target is the outermost one's Standard. pending gathers
// triples whose chassis was unknown when read, from every nested load.
struct LoadScopeState {
  int depth = 0;
  Standard* target = nullptr;
  std::vector<PendingChassis> pending;
};

LoadScopeState& ScopeState() {
  static LoadScopeState state;
  return state;
}

// Removes triple `at` (its chassis index) from a propulsion.
void EraseTriple(ItemRecord& propulsion, int at) {
  auto& stris = propulsion.Stris;
  const auto first = static_cast<std::size_t>(at);
  // When fewer than three strings remain from at on, the list is cut there. With 10 strings and at
  // 8, only 8 and 9 remain, so the list is cut to 8.
  if (first + 2 >= stris.size()) {
    stris.resize(std::min(stris.size(), first));
    return;
  }
  stris.erase(stris.begin() + static_cast<std::ptrdiff_t>(first), stris.begin() + static_cast<std::ptrdiff_t>(first + 3));
}

void ResolvePendingChassis(Standard& target, std::vector<PendingChassis>& pending) {
  constexpr int kPropulsions = static_cast<int>(Family::Propulsions);
  constexpr int kChassis = static_cast<int>(Family::Chassis);
  DataSet& data = target.Data;
  FamilyTable& props = data.Table(kPropulsions);
  const FamilyTable& chassis = data.Table(kChassis);
  std::unordered_map<std::string, int> chassisAnyCase;
  // Built from the last slot down, so the lower slot wins among IDs differing only in case.
  for (int at = chassis.SlotCount(); at >= 1; --at) {
    const ItemRecord& c = chassis.Items[static_cast<std::size_t>(at)];
    if (!c.ID.empty() && c.ID != "0") chassisAnyCase[ToLowerAscii(c.ID)] = at;
  }
  for (const PendingChassis& p : pending) {
    int hint = 0;
    const int slot = FindItem(kPropulsions, data, p.Propulsion, hint);
    if (slot <= 0) continue;  // dropped or replaced since
    ItemRecord& prop = props.Items[static_cast<std::size_t>(slot)];
    int at = 0;
    // The last triple whose stored chassis equals the pending name exactly is the one resolved.
    for (int n = 1; n <= GfxTripleCount(prop); ++n) {
      if (prop.Stri(GfxTripleIndex(n)) == p.Chassis) at = GfxTripleIndex(n);
    }
    if (at == 0) continue;  // the record read later has no such triple
    // Exact look-up first, then any case. A match replaces the name with the chassis's own ID; a
    // miss drops the triple with a warning.
    int found = FindItem(kChassis, data, p.Chassis, hint);
    if (found <= 0) {
      const auto it = chassisAnyCase.find(ToLowerAscii(p.Chassis));
      found = it == chassisAnyCase.end() ? 0 : it->second;
    }
    if (found > 0) {
      prop.SetStri(at, chassis.Items[static_cast<std::size_t>(found)].ID);
      continue;
    }
    EraseTriple(prop, at);
    ReportLoadWarning(LoadWarning{p.File, static_cast<int>(p.Line), "Props", p.Propulsion,
                                  "chassis graphics for " + p.Chassis +
                                      ", a chassis the standard does not have; those graphics dropped"});
  }
  pending.clear();
}

}  // namespace

// outermost_ is decided before depth rises, so only the first scope of a nested load sets the
// target and clears old notes.
DtbLoadScope::DtbLoadScope(Standard& target) : outermost_(ScopeState().depth == 0) {
  LoadScopeState& state = ScopeState();
  if (outermost_) {
    state.target = &target;
    state.pending.clear();
  }
  ++state.depth;
}

DtbLoadScope::~DtbLoadScope() {
  LoadScopeState& state = ScopeState();
  --state.depth;
  // Inner scopes only lower depth. The triples are resolved once, when the outermost load ends,
  // after every nested database has had its chance to add the chassis.
  if (!outermost_) return;
  if (state.target != nullptr && !state.pending.empty()) ResolvePendingChassis(*state.target, state.pending);
  state.target = nullptr;
  state.pending.clear();
}

void NotePendingChassis(PendingChassis pending) {
  // Outside any load scope the note is dropped, so such a triple keeps its chassis name as
  // written.
  if (ScopeState().depth > 0) ScopeState().pending.push_back(std::move(pending));
}

// Clears every note gathered so far in the scope, those of earlier databases included.
void ForgetPendingChassis() { ScopeState().pending.clear(); }

std::string DtbDisplayName(std::string_view name) {
  // A name that is not valid UTF-8 is taken as Windows-1252 and converted, for messages.
  return IsValidUtf8(name) ? std::string(name) : Cp1252ToUtf8(name);
}

// Without the mark, the bytes are returned as they are. With it, the mark is dropped and the text
// is converted to Windows-1252: exactly when it can be, else with "?" for letters it lacks. Text
// that is not UTF-8 is left as it is.
std::string DtbTextFromBytes(std::string bytes, const std::string& file) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.size() < kBom.size() || std::string_view(bytes).substr(0, kBom.size()) != kBom) return bytes;
  bytes.erase(0, kBom.size());
  if (!IsValidUtf8(bytes)) {
    ReportLoadWarning(LoadWarning{file, 1, {}, {},
                                  "it starts with a UTF-8 byte-order mark but is not UTF-8 text; the mark is "
                                  "skipped and the text read as Windows-1252"});
    return bytes;
  }
  if (const auto exact = Utf8ToCp1252Exactly(bytes)) {
    // plain means converting changed nothing, so only the mark's removal is reported.
    const bool plain = *exact == bytes;
    ReportLoadWarning(LoadWarning{file, 1, {}, {},
                                  plain ? "it starts with a UTF-8 byte-order mark; the mark is skipped"
                                        : "it is UTF-8 text (it starts with a byte-order mark); read as Windows-1252 "
                                          "text, every letter kept"});
    return *exact;
  }
  ReportLoadWarning(LoadWarning{file, 1, {}, {},
                                "it is UTF-8 text (it starts with a byte-order mark) holding letters Windows-1252 "
                                "lacks; each of those reads as \"?\""});
  return Utf8ToCp1252(bytes);
}

int Load_DTB(const std::filesystem::path& programFolder, std::string_view name, Standard& target,
             std::string* error) {
  // The scope comes first so that loads nested in this one share its pending triples. LogStart
  // comes before any check so that Fail's "]" has a block to close.
  DtbLoadScope scope(target);
  LogStart(name);
  if (name.empty()) return Fail(kLoadEmptyName, "No database named", error);
  const auto path = FindInsideAnyCase(programFolder, name);
  if (!path) return Fail(kLoadNotFound, "Database name leads outside the program folder: " + std::string(name), error);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    return Fail(kLoadNotFound, "Database not found: " + std::string(name), error);
  }
  std::string bytes;
  std::string readError;
  if (!ReadFileBytes(*path, bytes, &readError)) return Fail(kLoadNotFound, readError, error);
  DtbLines lines = DtbLines::FromBytes(DtbTextFromBytes(std::move(bytes), DtbDisplayName(name)));
  return LoadFromLines(lines, name, target, error);
}

int Load_DTB_Bytes(std::string_view bytes, std::string_view name, Standard& target, std::string* error) {
  DtbLoadScope scope(target);
  LogStart(name);
  if (name.empty()) return Fail(kLoadEmptyName, "No database named", error);
  // The bytes are copied, since DtbTextFromBytes takes its own string.
  DtbLines lines = DtbLines::FromBytes(DtbTextFromBytes(std::string(bytes), DtbDisplayName(name)));
  return LoadFromLines(lines, name, target, error);
}

int Load_DTB(DtbLines& open, std::string_view name, Standard& target) {
  DtbLoadScope scope(target);
  LogStart(name);
  // Reading goes on from where the open lines stand, with no header check and file version 0; a
  // name ending in .sdb turns on the skipping of "=" lines.
  ReadSections(open, DtbDisplayName(name), name, 0, target);
  LogLine("]");
  return kLoadOk;
}

}  // namespace qlmw
