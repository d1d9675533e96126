#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "base/KillPoint.h"
#include "base/NativePath.h"

namespace qlmw {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

namespace {

constexpr std::string_view kTempInfix = ".tmp";
constexpr std::size_t kTempRandom = 6;  // the XXXXXX of mkstemp
// Large files are written in pieces, each a step a kill can fall after.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Flushes a folder so a rename in it survives a power cut. Not every file
// system can; that is no reason to fail the write.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool IsTempNameOf(const std::filesystem::path& target, std::string_view name) {
  const std::string stem = "." + target.filename().string() + std::string(kTempInfix);
  if (name.size() != stem.size() + kTempRandom || name.substr(0, stem.size()) != stem) return false;
  for (char c : name.substr(stem.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int RemoveStaleTemps(const std::filesystem::path& target) {
  const std::filesystem::path folder = FolderOf(target);
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTempNameOf(target, it->path().filename().string())) candidates.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : candidates) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    // A writer that is alive holds the lock; one that was killed lost it.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(held, named) && ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

AtomicWriter::AtomicWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicWriter::~AtomicWriter() { Abandon(); }

void AtomicWriter::Abandon() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
  temp_.clear();
}

bool AtomicWriter::Open(std::string* error) {
  Abandon();
  synced_ = false;
  RemoveStaleTemps(target_);
  const std::filesystem::path folder = FolderOf(target_);
  const std::string templ = (folder / ("." + target_.filename().string() + std::string(kTempInfix) +
                                       std::string(kTempRandom, 'X'))).string();
  // Another write's cleanup may take a file between its creation and its
  // lock; the name then no longer leads to it and a new one is made.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      errno_ = errno;
      SetError(error, "Cannot create a temporary file in " + DisplayPath(folder) + ": " + std::strerror(errno));
      return false;
    }
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::lstat(name.data(), &named) == 0 &&
        SameFile(held, named)) {
      fd_ = fd;
      temp_ = name.data();
      KillPoint();
      return true;
    }
    ::close(fd);
  }
  errno_ = EEXIST;
  SetError(error, "Cannot create a temporary file in " + DisplayPath(folder));
  return false;
}

bool AtomicWriter::Write(std::string_view bytes, std::string* error) {
  if (fd_ < 0) {
    errno_ = EBADF;
    SetError(error, "Cannot write " + DisplayPath(target_) + ": no temporary file");
    return false;
  }
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kWritePiece);
    ssize_t n = ::write(fd_, bytes.data(), piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      errno_ = errno;
      SetError(error, "Cannot write " + DisplayPath(target_) + ": " + std::strerror(errno));
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    KillPoint();
  }
  return true;
}

bool AtomicWriter::Sync(mode_t mode, std::string* error) {
  if (fd_ < 0) {
    errno_ = EBADF;
    SetError(error, "Cannot write " + DisplayPath(target_) + ": no temporary file");
    return false;
  }
  // mkstemp creates 0600; the file gets the bits the caller wants.
  if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
    errno_ = errno;
    SetError(error, "Cannot write " + DisplayPath(target_) + ": " + std::strerror(errno));
    return false;
  }
  synced_ = true;
  KillPoint();
  return true;
}

bool AtomicWriter::Commit(std::string* error) {
  if (!synced_) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (!Sync(0666 & ~mask, error)) return false;
  }
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    errno_ = errno;
    SetError(error, "Cannot write " + DisplayPath(target_) + ": " + std::strerror(errno));
    return false;
  }
  KillPoint();
  // Renamed: the name is the target's now, and nothing is left to remove.
  ::close(fd_);
  fd_ = -1;
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  AtomicWriter writer(path);
  return writer.Open(error) && writer.Write(bytes, error) && writer.Commit(error);
}

namespace {

// Opens path for reading when it is a regular file; -1 with a message
// otherwise.
int OpenRegular(const std::filesystem::path& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "Cannot open " + DisplayPath(path) + ": " + std::strerror(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(error, "Cannot read " + DisplayPath(path) + ": " + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(error, "Cannot read " + DisplayPath(path) + ": " +
                        (S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file"));
    ::close(fd);
    return -1;
  }
  // Regular files never block; the flag only kept a FIFO from hanging the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Appends up to limit bytes from fd to data.
bool ReadUpTo(int fd, std::size_t limit, std::string& data, const std::filesystem::path& path, std::string* error) {
  char buf[65536];
  while (data.size() < limit) {
    std::size_t want = std::min(sizeof buf, limit - data.size());
    ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "Cannot read " + DisplayPath(path) + ": " + std::strerror(errno));
      return false;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error) {
  int fd = OpenRegular(path, error);
  if (fd < 0) return false;
  struct stat st {};
  std::string data;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  bool ok = ReadUpTo(fd, static_cast<std::size_t>(-1), data, path, error);
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

bool ReadFileHead(const std::filesystem::path& path, std::size_t count, std::string& out, std::string* error) {
  int fd = OpenRegular(path, error);
  if (fd < 0) return false;
  std::string data;
  bool ok = ReadUpTo(fd, count, data, path, error);
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

}  // namespace qlmw
