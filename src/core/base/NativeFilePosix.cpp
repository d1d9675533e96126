// NativeFile on POSIX systems.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "base/NativeFile.h"

namespace qlmw {
namespace {

// Reads errno at once, so it must be called before any other call can change errno.
std::error_code LastErrno() { return {errno, std::generic_category()}; }

// Equal device and inode numbers mean the same file, whatever names lead to it.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Locks fd when nobody else holds it and path still names it (a remover may
// have taken the name between the open and the lock).
bool HoldIfFree(int fd, const std::filesystem::path& path, struct stat* held) {
  // fstat fills *held first; flock with LOCK_NB fails at once instead of waiting when another open
  // file holds the lock; lstat of the name, compared by device and inode, shows whether the name
  // still leads to the locked file.
  struct stat named {};
  return ::fstat(fd, held) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         SameFile(*held, named);
}

}  // namespace

NativeFile::~NativeFile() { Close(); }

// The source gets -1 so that its destructor does not close the descriptor now owned here.
NativeFile::NativeFile(NativeFile&& other) noexcept : handle_(other.handle_), error_(other.error_) {
  other.handle_ = -1;
}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held before is closed first; the self check above keeps a self move from
    // closing its own descriptor.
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
  // O_NONBLOCK makes opening a FIFO with no writer return at once instead of waiting; it is
  // removed once the file proves regular.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = std::generic_category().message(errno);
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    if (error) *error = std::generic_category().message(errno);
    ::close(fd);
    return f;
  }
  // fstat on the open descriptor, not stat on the name, so the check applies to the very file that
  // was opened.
  if (!S_ISREG(st.st_mode)) {
    if (notRegular) *notRegular = true;
    if (error) *error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return f;
  }
  // Regular files never block; the flag only kept a FIFO from hanging the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f.handle_ = fd;
  return f;
}

NativeFile NativeFile::OpenOrCreate(const std::filesystem::path& path) {
  NativeFile f;
  // No O_TRUNC, so an existing file keeps its content; 0644 applies only to a new file and is
  // reduced by the umask.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // On failure handle_ stays -1, so IsOpen() is false and LastError() gives the reason.
  if (fd < 0) f.error_ = LastErrno();
  f.handle_ = fd;
  return f;
}

NativeFile NativeFile::OpenExisting(const std::filesystem::path& path) {
  NativeFile f;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) f.error_ = LastErrno();
  f.handle_ = fd;
  return f;
}

NativeFile NativeFile::TakeTemp(const std::filesystem::path& path, bool* busy) {
  NativeFile f;
  *busy = false;
  // O_NOFOLLOW makes a symbolic link at the name fail with ELOOP; 0600 lets only this user open a
  // new file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    f.error_ = LastErrno();
    // A link under the name is never followed: the name is taken.
    *busy = errno == ELOOP || errno == EISDIR || errno == ENXIO;
    return f;
  }
  struct stat st {};
  // Each refusal counts as busy: a lock held by a live writer, a name that now leads elsewhere, a
  // file that is not regular, a file with a second hard link (emptying it would empty the other
  // name too), or one owned by another user.
  if (!HoldIfFree(fd, path, &st) || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
    f.error_ = std::make_error_code(std::errc::device_or_resource_busy);
    *busy = true;
    ::close(fd);
    return f;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Emptying happens only after the lock is held, so a live writer's file is never cut; a file
  // whose writer was killed, and so lost its lock, is emptied here.
  if (st.st_size != 0 && ::ftruncate(fd, 0) != 0) {
    f.error_ = LastErrno();
    ::unlink(path.c_str());
    ::close(fd);
    return f;
  }
  f.handle_ = fd;
  return f;
}

bool NativeFile::RemoveIfUnheld(const std::filesystem::path& path) {
  // With O_NOFOLLOW a link is never removed; a missing name or a link gives false.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat held {};
  // The file is removed only when no live writer locks it, the name still leads to it and it is
  // regular; the lock taken here ends with the close below.
  const bool removed = HoldIfFree(fd, path, &held) && S_ISREG(held.st_mode) && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

NativeFile NativeFile::CreateUnique(const std::filesystem::path& folder, std::string_view prefix,
                                    std::string_view suffix, std::filesystem::path* created,
                                    std::string* error) {
  NativeFile f;
  // Each call seeds a fresh generator; a 24-bit value such as 0x0A3F9C is printed by "%06X" as
  // "0A3F9C", giving for example prefix + "0A3F9C" + suffix.
  std::random_device rd;
  std::mt19937 gen(rd());
  std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
  // err starts as EEXIST so the loop runs; up to 64 names are tried while the failure is a name
  // clash, and any other errno (no permission, full disk) ends the loop at once.
  int err = EEXIST;
  for (int attempt = 0; attempt < 64 && err == EEXIST; ++attempt) {
    char unique[16];
    std::snprintf(unique, sizeof unique, "%06X", dist(gen));
    std::filesystem::path name = folder / (std::string(prefix) + unique + std::string(suffix));
    // O_EXCL fails with EEXIST when the name exists, so an existing file is never taken.
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // A remover may take the new file before the lock; then try again.
      struct stat held {};
      // err is still EEXIST here, so this counts as one attempt and the loop tries a new name.
      if (!HoldIfFree(fd, name, &held)) {
        ::close(fd);
        continue;
      }
      f.handle_ = fd;
      if (created) *created = name;
      return f;
    }
    // The errno is saved before the next round's calls can change it.
    err = errno;
  }
  // The reason stays with the file too, so callers that ask LastError()
  // give the real cause (a folder they may not write, a full disk).
  f.error_ = std::error_code(err, std::generic_category());
  if (error) *error = std::generic_category().message(err);
  return f;
}

bool NativeFile::IsOpen() const { return handle_ >= 0; }

bool NativeFile::Read(char* buffer, std::size_t n, std::size_t* got) {
  while (true) {
    // The read is retried when a signal interrupts it; a short read is returned as it is, so
    // callers loop until *got is 0.
    ssize_t r = ::read(static_cast<int>(handle_), buffer, n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error_ = LastErrno();
      return false;
    }
    *got = static_cast<std::size_t>(r);
    return true;
  }
}

bool NativeFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t n, std::size_t* got) {
  while (true) {
    // pread reads at the given offset; fewer than n bytes may come back, and 0 past the end.
    ssize_t r = ::pread(static_cast<int>(handle_), buffer, n, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error_ = LastErrno();
      return false;
    }
    *got = static_cast<std::size_t>(r);
    return true;
  }
}

bool NativeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // write may store fewer bytes than asked, so the loop retries with the rest; 10 of 25 bytes
    // written leaves 15 for the next round, and true means every byte went out.
    ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = LastErrno();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool NativeFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = LastErrno();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    // The offset moves past the bytes written, so the next pwrite continues right after them.
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::optional<std::uint64_t> NativeFile::Size() {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) {
    error_ = LastErrno();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(st.st_size);
}

bool NativeFile::Truncate(std::uint64_t size) {
  // ftruncate both cuts and lengthens; a lengthened part reads as zero bytes.
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) == 0) return true;
  error_ = LastErrno();
  return false;
}

bool NativeFile::Sync() {
  if (::fsync(static_cast<int>(handle_)) == 0) return true;
  error_ = LastErrno();
  return false;
}

bool NativeFile::SetPermissions(unsigned mode) {
  if (::fchmod(static_cast<int>(handle_), static_cast<mode_t>(mode)) == 0) return true;
  error_ = LastErrno();
  return false;
}

bool NativeFile::Close() {
  // An already closed file gives true, so the destructor and move assignment may call this on any
  // file.
  if (handle_ < 0) return true;
  int rc = ::close(static_cast<int>(handle_));
  // The descriptor is dropped even when close fails, so neither a later Close nor the destructor
  // closes that number again.
  handle_ = -1;
  if (rc == 0) return true;
  error_ = LastErrno();
  return false;
}

void SyncFolder(const std::filesystem::path& folder) {
  // A folder that cannot be opened is passed over, and the fsync result is not checked.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

unsigned NewFilePermissions() {
  // The umask can be read only by setting it, so the old mask is put back at once; a mask of 022
  // gives 0666 & ~022 = 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::optional<unsigned> RegularFilePermissions(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file gives the target's bits; 07777 keeps the
  // set-ID, sticky and rwx bits.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mode & 07777;
}

bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& ec) {
  // rename swaps the name in one step; an open descriptor on from keeps following the file under
  // its new name.
  if (std::rename(from.c_str(), to.c_str()) == 0) {
    ec.clear();
    return true;
  }
  ec = LastErrno();
  return false;
}

}  // namespace qlmw

#endif  // !_WIN32
