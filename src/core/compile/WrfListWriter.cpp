/*
 * Turns WRF list templates into the bytes of list files. Each template yields one file, or three
 * level variants when its name carries a level marker. Its "TAG:VALUE" lines become "file" lines,
 * its "FOLDER" lines become "directory" lines, and starred tags switch the lines after them on or
 * off. The list named stats.wrf starts with the project's model files. The current folder carries
 * across files, so a file that would start inside a folder first resets to the staging folder.
 */
#include "compile/WrfListWriter.h"

#include "base/StringUtil.h"
#include "compile/CompileNameRules.h"
#include "compile/FilePattern.h"

namespace qlmw {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void DirectoryLine(std::string& out, std::string_view folder) {
  out += "directory\t\"";
  out += folder;
  out += "\"";
  out += kCrLf;
}

void FileLine(std::string& out, std::string_view type, std::string_view name) {
  out += "file\t";
  out += type;
  out += "\t\"";
  out += name;
  out += "\"";
  out += kCrLf;
}

// The model-file list at the head of "stats.wrf".
void WriteModelFiles(std::string& out, std::string& currentDir, const WrfListOptions& options,
                     std::vector<std::string>* missing) {
  for (std::size_t i = 0; i < options.ModelFiles.size(); ++i) {
    const std::string& entry = options.ModelFiles[i];
    // An entry that is not a usable relative name is skipped (the compile
    // refuses such entries before it writes anything).
    if (!CompileNameRules::IsModelEntry(entry)) continue;
    // The blank line and the reset to the staging folder are written only when the first entry
    // passes the model-entry check.
    if (i == 0) {
      out += kCrLf;
      DirectoryLine(out, "");
      currentDir.clear();
    }
    // The split is at the last separator of either kind, so "models\tank.pie" gives the folder
    // "models" and the file "tank.pie".
    std::size_t cut = entry.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? "" : entry.substr(0, cut);
    std::string file = cut == std::string::npos ? entry : entry.substr(cut + 1);
    // Only the file part may be a pattern; an entry with a wildcard in its folder is dropped.
    if (HasWildcard(folder)) continue;
    if (file.size() < 4 || !EqualsNoCase(std::string_view(file).substr(file.size() - 4), ".pie")) continue;
    // A directory line is written only when the folder changes, compared without case, so entries
    // in one folder share a single line.
    if (!EqualsNoCase(folder, currentDir)) {
      DirectoryLine(out, folder);
      currentDir = folder;
    }
    if (!HasWildcard(file)) {
      FileLine(out, "IMD", file);
      // Existence is checked only when both a missing list and a folder lister are given.
      if (missing && options.ListFiles) {
        bool there = false;
        for (const std::string& found : options.ListFiles(folder)) there = there || EqualsNoCase(found, file);
        if (!there) missing->push_back(entry);
      }
      continue;
    }
    // Without a lister, a pattern entry writes nothing and is not reported as missing.
    if (!options.ListFiles) continue;
    bool any = false;
    for (const std::string& found : options.ListFiles(folder)) {
      if (!MatchesFilePattern(found, file)) continue;
      FileLine(out, "IMD", found);
      any = true;
    }
    if (!any && missing) missing->push_back(entry);
  }
}

}  // namespace

std::vector<std::pair<std::string, int>> WrfListWriter::FileNames(const std::string& wrfName) {
  std::vector<std::pair<std::string, int>> names;
  // "*T" wins when a name holds both markers.
  bool star = wrfName.find("*T") != std::string::npos;
  bool query = !star && wrfName.find("?T") != std::string::npos;
  if (!star && !query) {
    names.emplace_back(wrfName, 0);
    return names;
  }
  for (int level = 1; level <= 3; ++level) {
    // For example, "res?T.wrf" gives res.wrf, res2.wrf and res3.wrf, while "res*T.wrf" gives
    // res1.wrf, res2.wrf and res3.wrf.
    std::string digit = (query && level == 1) ? "" : std::to_string(level);
    names.emplace_back(ReplaceAll(wrfName, star ? "*T" : "?T", digit), level);
  }
  return names;
}

std::string WrfListWriter::ReplaceMarker(std::string_view value, int level) {
  std::string digit = std::to_string(level);
  // For example, at level 1 "*T" becomes "1" and "?T" becomes empty; at level 0 both markers
  // become empty.
  std::string v = ReplaceAll(value, "*T", level > 0 ? digit : "");
  return ReplaceAll(v, "?T", level > 1 ? digit : "");
}

std::vector<WrfListFile> WrfListWriter::Build(const std::vector<WrfListTemplate>& templates,
                                              const WrfListOptions& options, std::vector<std::string>* missing) {
  std::vector<WrfListFile> files;
  std::string currentDir;
  for (const WrfListTemplate& t : templates) {
    bool researchOnly = t.ID == "CamTech" || t.ID == "MultiRes";
    for (const auto& [name, level] : FileNames(t.WrfName)) {
      WrfListFile file;
      file.Name = name;
      // The file is still returned, unwritten and empty, so the caller can delete any old copy.
      if (researchOnly && !options.HasResearch) {
        files.push_back(std::move(file));
        continue;
      }
      file.Written = true;
      std::string& out = file.Bytes;
      // Every file starts with all lines switched on, whatever the previous file ended with.
      bool on = true;
      if (ToLowerAscii(name) == "stats.wrf") WriteModelFiles(out, currentDir, options, missing);
      // currentDir is not cleared here, so once any folder has been set, every later file also
      // begins with this reset.
      if (!currentDir.empty()) {
        out += kCrLf;
        DirectoryLine(out, "");
      }
      for (const std::string& line : t.Lines) {
        // The tag is the text before the first colon, and the value is the text up to a second
        // colon. For example, "TEXT(1):names.txt:x" gives the tag "TEXT(1)" and the value
        // "names.txt".
        std::size_t colon = line.find(':');
        std::string_view tag = std::string_view(line).substr(0, colon);
        std::string_view value;
        if (colon != std::string::npos) {
          value = std::string_view(line).substr(colon + 1);
          value = value.substr(0, value.find(':'));
        }
        if (tag == "*AC") {
          if (value.empty()) {
            on = false;
          } else if (value == "-") {
            on = true;
          } else {
            // A digit value switches lines on only at that level and only when the matching mask
            // bit is set. For example, "*AC:2" needs level 2 and mask bit value 2.
            on = level > 0 && value == std::to_string(level) &&
                 (options.AutoCompleteMask & (1u << (level - 1))) != 0;
          }
        } else if (tag == "*AE") {
          on = options.AutoEnabled;
        } else if (tag == "*T") {
          // A level-0 file takes every line. Otherwise lines are on when the value lists the
          // level's digit, so "*T:13" takes levels 1 and 3.
          on = level == 0 || value.find(static_cast<char>('0' + level)) != std::string_view::npos;
        } else if (tag == "**") {
          on = true;
        } else if (tag == "FOLDER") {
          out += kCrLf;
          DirectoryLine(out, value);
          currentDir = std::string(value);
        } else if (on) {
          // Anything from "(" onward is cut from the tag to give the file type.
          FileLine(out, tag.substr(0, tag.find('(')), ReplaceMarker(value, level));
        }
      }
      files.push_back(std::move(file));
    }
  }
  return files;
}

}  // namespace qlmw
