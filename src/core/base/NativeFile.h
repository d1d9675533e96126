#pragma once
// Files opened on the native system: the few operations the crash-safe
// writers, the activity log and the archive reader need, with one meaning on
// every system. Paths are std::filesystem paths (wide on Windows).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qlmw {

class NativeFile {
 public:
  NativeFile() = default;
  ~NativeFile();
  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // Opens an existing file for reading. A folder, a device or a pipe is
  // refused with a message (and *notRegular set): reading one would fail
  // midway or never end.
  static NativeFile OpenRegular(const std::filesystem::path& path, std::string* error,
                                bool* notRegular = nullptr);
  // Opens a file for reading and writing, creating it when missing.
  static NativeFile OpenOrCreate(const std::filesystem::path& path);
  // Opens an existing file for reading and writing.
  static NativeFile OpenExisting(const std::filesystem::path& path);

  // Temporary files of crash-safe writes are "held" while their writer has
  // them open: no other writer takes a held file and RemoveIfUnheld leaves
  // it, while the file of a writer that was killed is free again (POSIX: an
  // flock the system drops with the process; Windows: a handle that shares
  // no writing, which the system closes with the process).
  //
  // Takes the temporary file path and holds it: creates it when missing,
  // empties it when a killed writer left it. Fails with *busy set when
  // another writer holds it, or when it is not a plain file of this user's
  // with one name (a link, a folder), which is never emptied.
  static NativeFile TakeTemp(const std::filesystem::path& path, bool* busy);
  // Creates a new empty file in folder whose name starts with prefix and
  // ends in a unique part (never an existing file), held as TakeTemp holds.
  // *created gets its path.
  static NativeFile CreateUnique(const std::filesystem::path& folder, std::string_view prefix,
                                 std::string_view suffix, std::filesystem::path* created,
                                 std::string* error);
  // Removes path when it is a file no live writer holds. True if removed.
  static bool RemoveIfUnheld(const std::filesystem::path& path);

  bool IsOpen() const;
  // Reads up to n bytes at the current position; *got is 0 at the end.
  bool Read(char* buffer, std::size_t n, std::size_t* got);
  // Reads up to n bytes at offset (where the position is afterwards is not
  // defined: do not mix with Read and Write).
  bool ReadAt(std::uint64_t offset, char* buffer, std::size_t n, std::size_t* got);
  // Writes all bytes at the current position / at offset.
  bool Write(std::string_view bytes);
  bool WriteAt(std::uint64_t offset, std::string_view bytes);
  std::optional<std::uint64_t> Size();
  // Cuts the file to size bytes (or lengthens it with zero bytes).
  bool Truncate(std::uint64_t size);
  // Pushes the written bytes to the disk.
  bool Sync();
  // Gives the file the permission bits mode where the system has them.
  bool SetPermissions(unsigned mode);
  bool Close();
  // What the last failing call met, as the system words it.
  const std::error_code& LastError() const { return error_; }

 private:
  std::intptr_t handle_ = -1;
  std::error_code error_;
};

// The permission bits a new file gets here (0666 less the umask on POSIX
// systems).
unsigned NewFilePermissions();
// The permission bits of an existing regular file; nothing for a missing
// file or one that is not regular.
std::optional<unsigned> RegularFilePermissions(const std::filesystem::path& path);

// Flushes a folder so that a rename in it survives a power cut, where the
// system allows (a file system that cannot is no reason to fail a write).
void SyncFolder(const std::filesystem::path& folder);

// Moves from over to in one step: to holds either its old or the new
// content, never a mix or nothing. from may be held open by this process
// (as TakeTemp holds). Returns false with the system's reason.
bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& ec);

}  // namespace qlmw
