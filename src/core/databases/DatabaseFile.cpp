/*
 * Opens a database or a standard description at any path and maps between section names and family
 * codes. LoadDatabaseFile chooses by extension: a ".sdb" goes through LoadStandard with the file's
 * folder, and any other file is read whole and parsed as database bytes into target.
 * DescribedDatabases scans a description's "sref=" lines for ".dtb" names and resolves each one
 * inside the description's folder. FamiliesOfSection and SectionOfFamily translate between
 * sections and families for the compare and compact tools.
 */
#include "databases/DatabaseFile.h"

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "databases/DtbLoader.h"
#include "databases/RecordLayout.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"

namespace qlmw {

bool LoadDatabaseFile(const std::filesystem::path& path, Standard& target, std::string& error) {
  const std::string name = Utf8Path(path.filename());
  // The extension test ignores letter case, so "Std.SDB" counts as a description. Every other
  // name, including one without an extension, is read as a database.
  if (ToLowerAscii(name).ends_with(".sdb")) {
    Standard loaded;
    // A bare name is in the current folder; its empty parent is no folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (LoadStandard(folder, name, false, loaded, &error) != kLoadOk) return false;
    // A description replaces the lists it fills, as a New section does.
    target = std::move(loaded);
    return true;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes, &error)) return false;
  // Only kLoadOk counts as success. On failure, error holds the message from the reader or the
  // loader.
  return Load_DTB_Bytes(bytes, name, target, &error) == kLoadOk;
}

std::vector<std::filesystem::path> DescribedDatabases(const std::filesystem::path& description) {
  std::vector<std::filesystem::path> files;
  std::string bytes;
  if (!ReadFileBytes(description, bytes)) return files;
  const std::filesystem::path folder =
      description.has_parent_path() ? description.parent_path() : std::filesystem::path(".");
  for (const std::string& line : SplitLines(bytes)) {
    const std::size_t eq = line.find('=');
    // The key is trimmed and lowercased, so " SREF = x.dtb" matches. Lines without '=' or with any
    // other key are skipped.
    if (eq == std::string::npos || ToLowerAscii(Trim(std::string_view(line).substr(0, eq))) != "sref") continue;
    const std::string value = Trim(std::string_view(line).substr(eq + 1));
    if (!ToLowerAscii(value).ends_with(".dtb")) continue;
    // The value is converted from CP1252 to UTF-8 before it is resolved. Names that ResolveInside
    // refuses are dropped from the list without failing it.
    if (auto path = ResolveInside(folder, Cp1252ToUtf8(value))) files.push_back(*path);
  }
  return files;
}

std::vector<int> FamiliesOfSection(const DtbSectionSpan& section) {
  const RecordLayout* layout = FindRecordLayout(section.Name);
  if (layout == nullptr) return {};
  std::vector<int> families{layout->Family};
  // Only version 210 sections gain a second family: Sensors also yields ECMs, and Repairs also
  // yields Trucks. Section names without a layout return empty.
  if (section.Version == 210 && layout->Family == static_cast<int>(Family::Sensors)) {
    families.push_back(static_cast<int>(Family::ECMs));
  }
  if (section.Version == 210 && layout->Family == static_cast<int>(Family::Repairs)) {
    families.push_back(static_cast<int>(Family::Trucks));
  }
  return families;
}

std::string_view SectionOfFamily(int family) {
  static constexpr std::string_view kSections[] = {"",      "Weps",  "Sensors", "ECMs",  "Repair",
                                                   "Trucks", "Brains", "Strux",  "Bodys", "Props",
                                                   "Funcs", "Units", "Topics",  "Msgs",  "Features"};
  // Entry 0 is empty, and families outside the valid range also give an empty view. For example,
  // family 2 gives "Sensors".
  return IsValidFamily(family) ? kSections[family] : std::string_view();
}

}  // namespace qlmw
