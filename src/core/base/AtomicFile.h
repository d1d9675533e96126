#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/NativeFile.h"

namespace qlmw {

// Writes bytes to a temporary file in the target's folder, flushes it and
// renames it over the target, so the target is either the old or the new
// content. Returns false with a message in *error on failure (the target is
// left untouched).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// The temporary file of one crash-safe write: ".NAME.tmpXXXXXX" beside the
// target NAME. It stays held while this object has it, so a write of the
// same target can tell a file that a killed process left behind (nobody
// holds it) from one another writer is still filling; Open() reuses or
// removes the former. The file is removed again unless Commit() renamed it.
class AtomicWriter {
 public:
  explicit AtomicWriter(std::filesystem::path target);
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // Takes a temporary file for the target; a killed write's leftover under
  // the name it takes is emptied, others under the target's fixed names
  // are removed.
  bool Open(std::string* error = nullptr);
  bool Write(std::string_view bytes, std::string* error = nullptr);
  // Gives the file the permission bits mode and flushes it to the disk.
  bool Sync(unsigned mode, std::string* error = nullptr);
  // Sync() with the usual permission bits unless done, then renames the file
  // over the target and flushes the folder, so the rename survives a power cut.
  bool Commit(std::string* error = nullptr);
  // Removes the temporary file (also done by the destructor).
  void Abandon();

  const std::filesystem::path& TempPath() const { return temp_; }
  // The system's reason of the last failure.
  const std::error_code& LastError() const { return error_; }

 private:
  bool Fail(std::error_code why, std::string text, std::string* error);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  NativeFile file_;
  bool synced_ = false;
  std::error_code error_;
};

// True when name is a temporary file name AtomicWriter uses for target.
bool IsTempNameOf(const std::filesystem::path& target, std::string_view name);

// Removes the temporary files of target that no live writer holds, looking
// through the whole folder. Returns how many were removed.
int RemoveStaleTemps(const std::filesystem::path& target);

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
