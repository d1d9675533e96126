#include "databases/DatabaseFile.h"

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "databases/DtbLoader.h"
#include "databases/RecordLayout.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"

namespace qlmw {

bool LoadDatabaseFile(const std::filesystem::path& path, Standard& target, std::string& error) {
  const std::string name = Utf8Path(path.filename());
  if (ToLowerAscii(name).ends_with(".sdb")) {
    Standard loaded;
    if (LoadStandard(path.parent_path(), name, false, loaded, &error) != kLoadOk) return false;
    // A description replaces the lists it fills, as a New section does.
    target = std::move(loaded);
    return true;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes, &error)) return false;
  return Load_DTB_Bytes(bytes, name, target, &error) == kLoadOk;
}

std::vector<int> FamiliesOfSection(const DtbSectionSpan& section) {
  const RecordLayout* layout = FindRecordLayout(section.Name);
  if (layout == nullptr) return {};
  std::vector<int> families{layout->Family};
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
  return IsValidFamily(family) ? kSections[family] : std::string_view();
}

}  // namespace qlmw
