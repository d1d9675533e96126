/*
 * Program-folder file handling for standards. ListStandardFiles lists the .sdb files,
 * WriteDefaultStandard writes user.dtb, and StandardPathInProgramFolder turns a name from a
 * project into a path.
 */
#include "shell/StandardChoice.h"

#include <algorithm>
#include <system_error>

#include "base/Cp1252.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"

namespace qlmw {

std::vector<std::string> ListStandardFiles(const std::filesystem::path& programDir) {
  std::vector<std::string> out;
  std::error_code ec;
  // The first directory error ends the listing, and whatever was found so far is returned.
  for (std::filesystem::directory_iterator it(programDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name = Utf8Path(it->path().filename());
    // The pattern "*.sdb" matches the extension in any letter case.
    if (name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".sdb"))
      out.push_back(std::move(name));
  }
  // A name must be longer than four characters, so a file called just ".sdb" is left out.
  std::sort(out.begin(), out.end());
  return out;
}

bool WriteDefaultStandard(const std::filesystem::path& programDir, std::string_view standardFile,
                          std::string* error) {
  // The refused name is converted to Windows-1252 because error messages use that encoding.
  if (!IsBareFileName(standardFile)) {
    if (error) *error = "not a plain file name: " + Utf8ToCp1252(standardFile);
    return false;
  }
  // The whole file is rewritten with exactly the two lines; anything it held before is lost.
  return WriteTextFile(programDir / "user.dtb", {"QLMW 2.0", "load " + std::string(standardFile)}, error);
}

std::optional<std::filesystem::path> StandardPathInProgramFolder(const std::filesystem::path& programDir,
                                                                 std::string_view standardFile) {
  // A name with a folder part yields nothing, so a project cannot point outside the program
  // folder.
  if (!IsBareFileName(standardFile)) return std::nullopt;
  // UTF-8, as LoadStandard reads the same name.
  return programDir / PathFromUtf8(standardFile);
}

}  // namespace qlmw
