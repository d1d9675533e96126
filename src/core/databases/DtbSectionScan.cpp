/*
 * Splits a database file into lines and finds each section the loader would read, with its mode,
 * name, version and the range of lines it covers. The bytes are read twice: once to keep every
 * line for SectionText, once to walk the sections with the loader's own readers, so that span ends
 * match loading. The first line is taken as the header and is never read as a section line.
 */
#include "databases/DtbSectionScan.h"

#include <cctype>

#include "base/StringUtil.h"
#include "databases/DtbLines.h"
#include "databases/DtbValueReader.h"
#include "databases/DtbSectionReaders.h"
#include "databases/WrfBlock.h"

namespace qlmw {
namespace {

}  // namespace

// Joins lines First through Last, both included, each followed by CRLF. A span past the stored
// lines is cut at the last line, and one starting past the end gives an empty string.
std::string DtbScan::SectionText(const DtbSectionSpan& s) const {
  std::string text;
  for (std::size_t i = s.First; i <= s.Last && i < Lines.size(); ++i) {
    text += Lines[i];
    text += "\r\n";
  }
  return text;
}

DtbScan ScanDtbSections(std::string_view bytes) {
  DtbScan scan;
  DtbLines lines = DtbLines::FromBytes(bytes);
  std::string line;
  while (lines.Next(line)) scan.Lines.push_back(line);
  if (scan.Lines.empty()) return scan;
  scan.FileVersion = DtbHeaderVersion(scan.Lines[0]);

  // A section ends where the loader stops reading it, by the loader's own
  // rules: a section cut short ends before the line that opens the next
  // one, and an unknown section at the first line holding "end".
  lines = DtbLines::FromBytes(bytes);
  // Skips the header line so it is never taken as a section line.
  lines.Next(line);
  while (lines.Next(line)) {
    const std::string t = Trim(line);
    const std::size_t dot = t.find('.');
    // With no dot the whole trimmed line is the mode word, so a bare "End" line also counts as an
    // end.
    std::string mode = ToLowerAscii(t.substr(0, dot));
    if (mode == "end") {
      // Only End.File stops the scan; any other End line between sections is passed over.
      if (EqualsNoCase(t, "end.file")) break;
      continue;
    }
    if (mode == "begin") mode = "new";
    if (mode != "new" && mode != "edit" && mode != "remove") continue;
    DtbSectionSpan s;
    s.Mode = mode;
    s.Version = scan.FileVersion;
    if (dot != std::string::npos) {
      const std::size_t second = t.find('.', dot + 1);
      // The name runs from the first dot to the second: "Edit.Weps.210" gives Name "Weps" and
      // Version 210. With a single dot, the rest of the line is the name and the file version
      // stays.
      s.Name = t.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
      if (second != std::string::npos) s.Version = DtbLeadingNumber(std::string_view(t).substr(second + 1));
    }
    s.First = lines.Position() - 1;
    bool endOfFile = false;
    if (EqualsNoCase(s.Name, "WRF")) {
      WrfEntry scratch;
      // The entry is thrown away; only how far the WRF reader advances matters.
      ReadWrfBlock(lines, scratch, false);
    } else if (FindDtbSectionReader(s.Name) == nullptr) {
      SkipUnknownSectionLines(lines);
    } else {
      DtbValueReader values(lines);
      std::string_view value;
      // Values are drained only to move past the section. The value reader stops at an End value
      // or before a known section head, so a section cut short ends before the next one.
      while (values.NextView(value)) {
      }
      // An End.File closing this section still records it, then stops the scan.
      endOfFile = EqualsNoCase(values.EndValue(), "end.file");
    }
    s.Last = lines.Position() - 1;
    scan.Sections.push_back(std::move(s));
    if (endOfFile) break;
  }
  return scan;
}

}  // namespace qlmw
