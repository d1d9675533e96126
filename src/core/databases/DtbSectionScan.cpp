#include "databases/DtbSectionScan.h"

#include <cctype>

#include "base/StringUtil.h"
#include "databases/DtbLines.h"

namespace qlmw {
namespace {

int HeaderVersion(std::string_view line) {
  if (line.size() < 13 || line.substr(0, 4) != "QLMW" || (line[4] != ' ' && line[4] != '.')) return -1;
  if (line[5] != '2' || line[6] != '.' || !std::isdigit(static_cast<unsigned char>(line[7]))) return -1;
  if (line.substr(8, 5) != ".Text") return -1;
  return 20 + (line[7] - '0');
}

bool IsEndLine(std::string_view trimmed) {
  return EqualsNoCase(trimmed.substr(0, 3), "end") && (trimmed.size() == 3 || trimmed[3] == '.' || trimmed[3] == ',');
}

}  // namespace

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
  scan.FileVersion = HeaderVersion(scan.Lines[0]);
  for (std::size_t i = 1; i < scan.Lines.size(); ++i) {
    const std::string t = Trim(scan.Lines[i]);
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos) continue;
    std::string mode = ToLowerAscii(t.substr(0, dot));
    if (mode == "end") {
      if (EqualsNoCase(t, "end.file")) break;
      continue;
    }
    if (mode == "begin") mode = "new";
    if (mode != "new" && mode != "edit" && mode != "remove") continue;
    DtbSectionSpan s;
    s.Mode = mode;
    const std::size_t second = t.find('.', dot + 1);
    s.Name = t.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
    s.Version = scan.FileVersion;
    if (second != std::string::npos) s.Version = std::atoi(t.c_str() + second + 1);
    s.First = i;
    s.Last = scan.Lines.size() - 1;
    for (std::size_t j = i + 1; j < scan.Lines.size(); ++j) {
      if (IsEndLine(Trim(scan.Lines[j]))) {
        s.Last = j;
        break;
      }
    }
    i = s.Last;
    scan.Sections.push_back(std::move(s));
  }
  return scan;
}

}  // namespace qlmw
