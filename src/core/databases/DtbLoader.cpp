#include "databases/DtbLoader.h"

#include <cctype>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/FindInsideAnyCase.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "databases/DtbLines.h"
#include "databases/DtbSection.h"
#include "databases/DtbValueReader.h"
#include "databases/SectionReaders.h"
#include "databases/WrfBlock.h"

namespace qlmw {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

void ReadWrfSection(DtbLines& lines, const std::string& line, Standard& target) {
  const std::size_t dot = line.find('.');
  const std::string file = line.substr(dot + 1);
  int index = FindWrfByFile(target, file);
  if (index == 0) {
    target.Wrfs.emplace_back();
    index = target.WrfCount();
  }
  WrfEntry& entry = target.Wrfs[static_cast<std::size_t>(index)];
  entry.WrfFile = file;
  ReadWrfBlock(lines, entry);
}

// Tells that a section lost its End line: the line that opens the next
// section ends it.
void LogMissingEnd(const std::string& sectionLine, const std::string& headLine, std::size_t lineNumber) {
  LogLine("{\\cf12 " + LogValue(headLine) + " at line " + std::to_string(lineNumber) + " begins inside " +
          LogValue(sectionLine) + ", which has no End line; " + LogValue(sectionLine) + " ends there}");
}

// Skips an unknown section: up to and including the first line holding
// "end" in any case, or up to a line that opens a known section (which is
// left to be read).
void SkipUnknownSection(DtbLines& lines, const std::string& sectionLine) {
  std::string head;
  if (SkipUnknownSectionLines(lines, &head)) LogMissingEnd(sectionLine, Trim(head), lines.Position() + 1);
}

void ReadSections(DtbLines& lines, std::string_view name, int fileVersion, Standard& target) {
  const bool isDescription = EndsWithNoCase(name, ".sdb");
  std::string raw;
  while (lines.Next(raw)) {
    if (isDescription && raw.find('=') != std::string::npos) continue;
    const std::string line = Trim(raw);
    const std::size_t dot = line.find('.');
    const std::string_view head = std::string_view(line).substr(0, dot);
    SectionMode mode;
    if (EqualsNoCase(head, "end")) {
      if (EqualsNoCase(line, "end.file")) return;
      // Section readers consume their own End line; one met here closes a
      // section whose first line is missing, so its records went unread.
      std::string_view closed = std::string_view(line).substr(dot + 1);
      closed = closed.substr(0, closed.find('.'));
      if (dot != std::string::npos && (EqualsNoCase(closed, "WRF") || FindSectionReader(closed) != nullptr)) {
        LogLine("{\\cf12 " + LogValue(line) + " at line " + std::to_string(lines.Position()) +
                " closes no open section: the line that opens it is missing, and its records were not read}");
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
    if (dot != std::string::npos) {
      const std::size_t second = line.find('.', dot + 1);
      section = line.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
      if (second != std::string::npos) version = DtbLeadingNumber(std::string_view(line).substr(second + 1));
    }

    if (EqualsNoCase(section, "WRF")) {
      LogLine(LogValue(line));
      ReadWrfSection(lines, line, target);
      continue;
    }
    bool opensBlock = false;
    const SectionReader reader = FindSectionReader(section, &opensBlock);
    if (reader == nullptr) {
      LogLine(LogValue(line));
      LogLine("{\\cf12 Section tag not recognized.  Ignoring...}");
      SkipUnknownSection(lines, line);
      continue;
    }
    if (opensBlock) {
      const bool flush = EqualsNoCase(section, "Weps") || EqualsNoCase(section, "Brains") ||
                         EqualsNoCase(section, "Strux");
      LogLine(LogValue(line) + "[", flush);
    } else {
      LogLine(LogValue(line));
    }
    DtbValueReader values(lines);
    DtbSection s{target, values, mode, version, line, lines.LinesToSectionEnd()};
    reader(s);
    // A reader may stop early (a record cut short); the rest of the section
    // up to its end marker is not data of anything else.
    std::string rest;
    while (values.Next(rest)) {
    }
    if (values.StoppedAtSectionHead()) LogMissingEnd(line, values.HeadLine(), values.HeadLineNumber());
    if (EqualsNoCase(values.EndValue(), "end.file")) {
      LogLine("{\\cf12 " + LogValue(line) + " has no End line before End.File}");
      return;
    }
  }
}

int Fail(int code, std::string message, std::string* error) {
  LogLine("]{\\cf12 Error!  " + LogValue(message) + "}");
  if (error) *error = std::move(message);
  return code;
}

int LoadFromLines(DtbLines& lines, std::string_view name, Standard& target, std::string* error) {
  std::string first;
  lines.Next(first);
  const int version = DtbHeaderVersion(first);
  if (version < 0) {
    LogLine("]{\\cf12 Error!  Invalid database, cannot load}");
    if (error) {
      error->assign(1, '"');
      error->append(name);
      error->append("\" is not a QLMW database");
    }
    return kLoadInvalid;
  }
  std::string versionLine = "- File Version {\\cf2 ";
  versionLine += std::to_string(version);
  versionLine += '}';
  LogLine(versionLine);
  ReadSections(lines, name, version, target);
  LogLine("]");
  return kLoadOk;
}

void LogStart(std::string_view name) {
  LogLine("modDTBs.Load_DTB[", true);
  LogLine("- Loading data from {\\cf2 " + LogValue(name) + "}");
}

}  // namespace

int Load_DTB(const std::filesystem::path& programFolder, std::string_view name, Standard& target,
             std::string* error) {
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
  DtbLines lines = DtbLines::FromBytes(std::move(bytes));
  return LoadFromLines(lines, name, target, error);
}

int Load_DTB_Bytes(std::string_view bytes, std::string_view name, Standard& target, std::string* error) {
  LogStart(name);
  if (name.empty()) return Fail(kLoadEmptyName, "No database named", error);
  DtbLines lines = DtbLines::FromBytes(bytes);
  return LoadFromLines(lines, name, target, error);
}

int Load_DTB(DtbLines& open, std::string_view name, Standard& target) {
  LogStart(name);
  ReadSections(open, name, 0, target);
  LogLine("]");
  return kLoadOk;
}

}  // namespace qlmw
