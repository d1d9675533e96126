#pragma once
// The file operations a compile needs, so the driver can be run against a
// file system in memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class CompileFileSystem {
 public:
  virtual ~CompileFileSystem() = default;
  // True if a file or folder exists at path.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Length of a regular file, or -1 when there is none.
  virtual std::int64_t FileSize(const std::filesystem::path& path) = 0;
  // Creates the folder (its parent must exist) unless it exists.
  virtual bool CreateFolder(const std::filesystem::path& path, std::string* error) = 0;
  // Deletes a file; true when no file is left at path.
  virtual bool Remove(const std::filesystem::path& path, std::string* error) = 0;
  // Renames a file, replacing nothing: the target must not exist.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) = 0;
  // Copies a file over the target, through a temporary file beside it.
  virtual bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) = 0;
  // Writes a whole file through a temporary file and rename.
  virtual bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) = 0;
  // Reads a whole file.
  virtual bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string* error) = 0;
  // Names of the regular files in folder, sorted; empty when it does not exist.
  virtual std::vector<std::string> ListFiles(const std::filesystem::path& folder) = 0;
  // Up to n bytes of a file from offset (fewer at its end).
  virtual bool ReadRange(const std::filesystem::path& path, std::uint64_t offset, std::size_t n, std::string& bytes) = 0;
  // The existing file that relative ("\" or "/" separated) names under
  // folder, in any letter case when the exact name is missing; nothing when
  // there is none or the name leaves the folder.
  virtual std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path& folder,
                                                           std::string_view relative) = 0;
};

}  // namespace qlmw
