/*
 * Binds the CompileFileSystem interface to the local disk. Each override reports failure through
 * its return value and optional error text.
 */
#pragma once
// CompileFileSystem on the real disk.

#include "compile/CompileFileSystem.h"

namespace qlmw {

// Holds no fields, so one instance can serve any number of calls.
class DiskFileSystem : public CompileFileSystem {
 public:
  bool Exists(const std::filesystem::path& path) override;
  std::int64_t FileSize(const std::filesystem::path& path) override;
  bool CreateFolder(const std::filesystem::path& path, std::string* error) override;
  bool Remove(const std::filesystem::path& path, std::string* error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) override;
  bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) override;
  bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) override;
  bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string* error) override;
  std::vector<std::string> ListFiles(const std::filesystem::path& folder) override;
  bool ReadRange(const std::filesystem::path& path, std::uint64_t offset, std::size_t n, std::string& bytes) override;
  std::optional<std::filesystem::path> FindAnyCase(const std::filesystem::path& folder,
                                                   std::string_view relative) override;
};

}  // namespace qlmw
