// NativeFile on Windows: wide paths and Win32 handles.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "base/NativeFile.h"
#include "base/WindowsError.h"

namespace qlmw {
namespace {

HANDLE H(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
std::intptr_t Id(HANDLE h) { return reinterpret_cast<std::intptr_t>(h); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A held temporary file: others may read it, and the writer may rename it
// while open, but nobody else may open it for writing, so neither another
// writer nor RemoveIfUnheld gets it. The system closes the handle of a
// killed writer, which frees the file.
constexpr DWORD kShareHeld = FILE_SHARE_READ | FILE_SHARE_DELETE;
constexpr DWORD kChunk = 1u << 30;

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  o.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return o;
}

}  // namespace

NativeFile::~NativeFile() { Close(); }

NativeFile::NativeFile(NativeFile&& other) noexcept : handle_(other.handle_), error_(other.error_) {
  other.handle_ = -1;
}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    error_ = other.error_;
    other.handle_ = -1;
  }
  return *this;
}

NativeFile NativeFile::OpenRegular(const std::filesystem::path& path, std::string* error, bool* notRegular) {
  NativeFile f;
  if (notRegular) *notRegular = false;
  // Backup semantics let a folder open too, so that it can be named as such.
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = LastWindowsError().message();
    return f;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const char* refusal = nullptr;
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    refusal = "it is not a regular file";
  } else if (::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    refusal = "it is a folder, not a file";
  }
  if (refusal) {
    if (notRegular) *notRegular = true;
    if (error) *error = refusal;
    ::CloseHandle(h);
    return f;
  }
  f.handle_ = Id(h);
  return f;
}

NativeFile NativeFile::OpenOrCreate(const std::filesystem::path& path) {
  NativeFile f;
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) f.error_ = LastWindowsError();
  f.handle_ = Id(h);
  return f;
}

NativeFile NativeFile::OpenExisting(const std::filesystem::path& path) {
  NativeFile f;
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) f.error_ = LastWindowsError();
  f.handle_ = Id(h);
  return f;
}

NativeFile NativeFile::TakeTemp(const std::filesystem::path& path, bool* busy) {
  NativeFile f;
  *busy = false;
  // A link under the name is opened as itself, never followed.
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareHeld, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    f.error_ = WindowsError(err);
    *busy = err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION || err == ERROR_ACCESS_DENIED;
    return f;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      info.nNumberOfLinks != 1 || ::GetFileType(h) != FILE_TYPE_DISK) {
    f.error_ = WindowsError(ERROR_SHARING_VIOLATION);
    *busy = true;
    ::CloseHandle(h);
    return f;
  }
  if (info.nFileSizeHigh != 0 || info.nFileSizeLow != 0) {
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
      f.error_ = LastWindowsError();
      ::CloseHandle(h);
      return f;
    }
  }
  f.handle_ = Id(h);
  return f;
}

bool NativeFile::RemoveIfUnheld(const std::filesystem::path& path) {
  // Opening for writing fails while a writer holds the file; once open
  // here, nobody can take it before the close deletes it.
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool file = ::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  ::CloseHandle(h);
  return file;
}

NativeFile NativeFile::CreateUnique(const std::filesystem::path& folder, std::string_view prefix,
                                    std::string_view suffix, std::filesystem::path* created,
                                    std::string* error) {
  NativeFile f;
  std::random_device rd;
  std::mt19937 gen(rd() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
  DWORD err = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 64 && (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS); ++attempt) {
    char unique[16];
    std::snprintf(unique, sizeof unique, "%06X", dist(gen));
    // The prefix comes from a path (UTF-8); the rest is ASCII.
    std::string nameText = std::string(prefix) + unique + std::string(suffix);
    std::filesystem::path name =
        folder / std::filesystem::path(std::u8string(nameText.begin(), nameText.end()));
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareHeld, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      f.handle_ = Id(h);
      if (created) *created = name;
      return f;
    }
    err = ::GetLastError();
  }
  // The reason stays with the file too, so callers that ask LastError()
  // give the real cause (a folder they may not write, a full disk).
  f.error_ = WindowsError(err);
  if (error) *error = WindowsError(err).message();
  return f;
}

bool NativeFile::IsOpen() const { return handle_ != -1; }

bool NativeFile::Read(char* buffer, std::size_t n, std::size_t* got) {
  DWORD done = 0;
  if (!::ReadFile(H(handle_), buffer, static_cast<DWORD>(std::min<std::size_t>(n, kChunk)), &done, nullptr)) {
    error_ = LastWindowsError();
    return false;
  }
  *got = done;
  return true;
}

bool NativeFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t n, std::size_t* got) {
  OVERLAPPED o = At(offset);
  DWORD done = 0;
  if (!::ReadFile(H(handle_), buffer, static_cast<DWORD>(std::min<std::size_t>(n, kChunk)), &done, &o)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) {
      *got = 0;
      return true;
    }
    error_ = LastWindowsError();
    return false;
  }
  *got = done;
  return true;
}

bool NativeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    if (!::WriteFile(H(handle_), bytes.data(), static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kChunk)),
                     &done, nullptr)) {
      error_ = LastWindowsError();
      return false;
    }
    bytes.remove_prefix(done);
  }
  return true;
}

bool NativeFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    OVERLAPPED o = At(offset);
    DWORD done = 0;
    if (!::WriteFile(H(handle_), bytes.data(), static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kChunk)),
                     &done, &o)) {
      error_ = LastWindowsError();
      return false;
    }
    bytes.remove_prefix(done);
    offset += done;
  }
  return true;
}

std::optional<std::uint64_t> NativeFile::Size() {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(H(handle_), &size)) {
    error_ = LastWindowsError();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool NativeFile::Truncate(std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (::SetFileInformationByHandle(H(handle_), FileEndOfFileInfo, &end, sizeof end)) return true;
  error_ = LastWindowsError();
  return false;
}

bool NativeFile::Sync() {
  if (::FlushFileBuffers(H(handle_))) return true;
  error_ = LastWindowsError();
  return false;
}

// Windows files have no permission bits; a new file inherits the folder's
// access rules.
bool NativeFile::SetPermissions(unsigned) { return true; }

bool NativeFile::Close() {
  if (handle_ == -1) return true;
  BOOL ok = ::CloseHandle(H(handle_));
  handle_ = -1;
  if (ok) return true;
  error_ = LastWindowsError();
  return false;
}

// NTFS makes a rename durable by itself; a folder cannot be flushed.
void SyncFolder(const std::filesystem::path&) {}

unsigned NewFilePermissions() { return 0666; }

std::optional<unsigned> RegularFilePermissions(const std::filesystem::path& path) {
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(st)) return std::nullopt;
  return static_cast<unsigned>(st.permissions() & std::filesystem::perms::mask);
}

bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& ec) {
  // ReplaceFileW keeps the replaced file's attributes and access rules; it
  // needs the target to exist, and refuses some file systems, where the
  // plain replacing move does the same in one step.
  if (::GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
    ec.clear();
    return true;
  }
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ec.clear();
    return true;
  }
  ec = LastWindowsError();
  return false;
}

}  // namespace qlmw

#endif  // _WIN32
