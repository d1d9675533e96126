#pragma once
// Finds the sections of a database file as the loader sees them (section
// lines "New.", "Begin.", "Edit.", "Remove." in any case), with the lines
// each spans, so tools can tell which families a file touches and copy a
// section whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

struct DtbSectionSpan {
  std::string Mode;     // "new", "edit" ... in lower case ("begin" counts as "new")
  std::string Name;     // section name as written ("Weps")
  int Version = 0;      // the version on the section line, else the file version
  std::size_t First = 0;  // zero-based index of the section line
  std::size_t Last = 0;   // index of the last line the loader reads as part of it: its End line, the
                          // line before one that opens the next section, or the file's last line
};

struct DtbScan {
  std::vector<std::string> Lines;
  std::vector<DtbSectionSpan> Sections;
  int FileVersion = -1;  // -1: the first line is no database header

  // The lines of a section, its section line and End line included, CRLF ended.
  std::string SectionText(const DtbSectionSpan& s) const;
};

DtbScan ScanDtbSections(std::string_view bytes);

}  // namespace qlmw
