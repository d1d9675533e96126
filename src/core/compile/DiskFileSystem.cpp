/*
 * Carries out the compile's file operations on the local disk. The std::filesystem calls take
 * error codes instead of throwing, and failures come back as false, -1 or nullopt, with the
 * message put into the optional error string. Whole-file writes and copies go through
 * WriteFileAtomic, whole-file reads through ReadFileBytes, ranged reads through NativeFile, and
 * case-blind lookups through FindInsideAnyCase.
 */
#include "compile/DiskFileSystem.h"


#include <algorithm>
#include <cerrno>
#include <system_error>

#include "base/NativeFile.h"
#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/FindInsideAnyCase.h"

namespace qlmw {
namespace fs = std::filesystem;

namespace {

// Fills error only when the caller passed one, and always returns false so callers can return its
// result directly.
bool Fail(std::string* error, const std::error_code& ec) {
  if (error) *error = ec.message();
  return false;
}

}  // namespace

bool DiskFileSystem::Exists(const fs::path& path) {
  std::error_code ec;
  // An error while checking, such as no permission, reads as not existing.
  return fs::exists(path, ec);
}

std::int64_t DiskFileSystem::FileSize(const fs::path& path) {
  std::error_code ec;
  // Folders and other non-regular entries give -1, just as missing files do.
  if (!fs::is_regular_file(path, ec)) return -1;
  auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool DiskFileSystem::CreateFolder(const fs::path& path, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  // create_directory returns false with no error when the folder already exists, so only a set
  // error code counts as failure; missing parent folders are not made.
  if (!fs::create_directory(path, ec) && ec) return Fail(error, ec);
  return true;
}

bool DiskFileSystem::Remove(const fs::path& path, std::string* error) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) return Fail(error, ec);
  return true;
}

bool DiskFileSystem::Rename(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  // Refuses any existing target, since fs::rename may replace a file; an error while checking lets
  // the rename go ahead.
  if (fs::exists(to, ec)) {
    if (error) *error = "the target exists";
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) return Fail(error, ec);
  return true;
}

bool DiskFileSystem::Copy(const fs::path& from, const fs::path& to, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(from, bytes, error)) return false;
  // The whole source is read into memory first, so a failed read leaves the target untouched.
  return WriteFileAtomic(to, bytes, error);
}

bool DiskFileSystem::WriteFile(const fs::path& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomic(path, bytes, error);
}

bool DiskFileSystem::ReadFile(const fs::path& path, std::string& bytes, std::string* error) {
  return ReadFileBytes(path, bytes, error);
}

std::vector<std::string> DiskFileSystem::ListFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Iteration stops at the first error and keeps the names gathered so far; a missing folder gives
  // an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // An entry whose type can't be read is skipped without ending the listing.
    if (it->is_regular_file(typeEc)) names.push_back(Utf8Path(it->path().filename()));
  }
  // Sorted, so callers see one order whatever order the directory yields.
  std::sort(names.begin(), names.end());
  return names;
}

bool DiskFileSystem::ReadRange(const fs::path& path, std::uint64_t offset, std::size_t n, std::string& bytes) {
  NativeFile file = NativeFile::OpenRegular(path, nullptr);
  if (!file.IsOpen()) return false;
  // The buffer is sized to n and then cut to the bytes actually read, so a range past the end of
  // the file comes back short but still returns true.
  bytes.assign(n, '\0');
  std::size_t got = 0;
  bool ok = true;
  while (got < n) {
    std::size_t r = 0;
    if (!file.ReadAt(offset + got, bytes.data() + got, n - got, &r)) {
      ok = false;
      break;
    }
    // A zero-byte read means end of file and ends the loop.
    if (r == 0) break;
    got += r;
  }
  bytes.resize(got);
  return ok;
}

std::optional<fs::path> DiskFileSystem::FindAnyCase(const fs::path& folder, std::string_view relative) {
  auto found = FindInsideAnyCase(folder, relative);
  std::error_code ec;
  // A match that is a folder counts as not found.
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

}  // namespace qlmw
