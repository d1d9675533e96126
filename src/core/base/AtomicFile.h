#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw {

// Writes bytes to a temporary file in the target's folder, flushes it and
// renames it over the target, so the target is either the old or the new
// content. Returns false with a message in *error on failure (the target is
// left untouched).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// Reads a whole file into out. Returns false with a message on failure,
// also for a folder, a device or a pipe where a file is expected (reading one
// would fail midway or never end).
bool ReadFileBytes(const std::filesystem::path& path, std::string& out,
                   std::string* error = nullptr);

// Reads at most `count` leading bytes of a regular file into out (fewer for a
// shorter file). Same refusals as ReadFileBytes.
bool ReadFileHead(const std::filesystem::path& path, std::size_t count, std::string& out,
                  std::string* error = nullptr);

}  // namespace qlmw
