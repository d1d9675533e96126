#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/NativePath.h"

namespace qlmw {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string templ = (folder / ("." + path.filename().string() + ".tmpXXXXXX")).string();
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    SetError(error, "Cannot create a temporary file in " + DisplayPath(folder) + ": " +
                        std::strerror(errno));
    return false;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  int savedErrno = errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    savedErrno = errno;
  }
  // mkstemp creates 0600; give the file the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && std::rename(name.data(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(name.data());
    SetError(error, "Cannot write " + DisplayPath(path) + ": " + std::strerror(savedErrno));
  }
  return ok;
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
