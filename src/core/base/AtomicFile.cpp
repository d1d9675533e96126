#include "base/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "base/KillPoint.h"
#include "base/NativeFile.h"
#include "base/NativePath.h"
#include "base/Result.h"

namespace qlmw {
namespace {

constexpr std::string_view kTempInfix = ".tmp";
constexpr std::size_t kTempRandom = 6;  // the unique part of the name
// Each target has a few fixed temporary names, tried in order, so that a
// write finds a killed write's leftover with a look at a few names instead
// of a scan of the folder (which made writing many files into one folder
// slow). Only when live writers of the same target hold all of them does a
// write take a unique name, and then it scans the folder.
constexpr int kSlots = 4;
// Large files are written in pieces, each a step a kill can fall after.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string TempStem(const std::filesystem::path& target) {
  return "." + Utf8Path(target.filename()) + std::string(kTempInfix);
}

std::filesystem::path SlotPath(const std::filesystem::path& target, int slot) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", slot);
  return FolderOf(target) / PathFromUtf8(TempStem(target) + digits);
}

}  // namespace

bool IsTempNameOf(const std::filesystem::path& target, std::string_view name) {
  const std::string stem = TempStem(target);
  if (name.size() != stem.size() + kTempRandom || name.substr(0, stem.size()) != stem) return false;
  for (char c : name.substr(stem.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int RemoveStaleTemps(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTempNameOf(target, Utf8Path(it->path().filename()))) candidates.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : candidates) {
    if (NativeFile::RemoveIfUnheld(path)) ++removed;
  }
  return removed;
}

AtomicWriter::AtomicWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicWriter::~AtomicWriter() { Abandon(); }

void AtomicWriter::Abandon() {
  if (!file_.IsOpen()) return;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
  file_.Close();
  temp_.clear();
}

bool AtomicWriter::Fail(std::error_code why, std::string text, std::string* error) {
  error_ = why;
  SetError(error, std::move(text) + ": " + why.message());
  return false;
}

bool AtomicWriter::Open(std::string* error) {
  Abandon();
  synced_ = false;
  int taken = -1;
  for (int slot = 0; slot < kSlots && taken < 0; ++slot) {
    const std::filesystem::path path = SlotPath(target_, slot);
    bool busy = false;
    NativeFile f = NativeFile::TakeTemp(path, &busy);
    if (f.IsOpen()) {
      file_ = std::move(f);
      temp_ = path;
      taken = slot;
    } else if (!busy) {
      break;  // the folder refuses; the unique name below says why
    }
  }
  if (taken >= 0) {
    // Later names are only used while earlier ones are busy: what is found
    // there unheld is what a write killed meanwhile left.
    for (int slot = taken + 1; slot < kSlots; ++slot) {
      const std::filesystem::path path = SlotPath(target_, slot);
      std::error_code ec;
      if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular) {
        NativeFile::RemoveIfUnheld(path);
      }
    }
    KillPoint();
    return true;
  }
  RemoveStaleTemps(target_);
  const std::filesystem::path folder = FolderOf(target_);
  std::string why;
  file_ = NativeFile::CreateUnique(folder, TempStem(target_), "", &temp_, &why);
  if (!file_.IsOpen()) {
    error_ = file_.LastError() ? file_.LastError() : std::make_error_code(std::errc::io_error);
    SetError(error, "Cannot create a temporary file in " + DisplayPath(folder) + ": " + why);
    temp_.clear();
    return false;
  }
  KillPoint();
  return true;
}

bool AtomicWriter::Write(std::string_view bytes, std::string* error) {
  if (!file_.IsOpen()) {
    return Fail(std::make_error_code(std::errc::bad_file_descriptor), "Cannot write " + DisplayPath(target_),
                error);
  }
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kWritePiece);
    if (!file_.Write(bytes.substr(0, piece))) return Fail(file_.LastError(), "Cannot write " + DisplayPath(target_), error);
    bytes.remove_prefix(piece);
    KillPoint();
  }
  return true;
}

bool AtomicWriter::Sync(unsigned mode, std::string* error) {
  if (!file_.IsOpen()) {
    return Fail(std::make_error_code(std::errc::bad_file_descriptor), "Cannot write " + DisplayPath(target_),
                error);
  }
  // A new temporary file is private; the file gets the bits the caller wants.
  if (!file_.SetPermissions(mode) || !file_.Sync()) {
    return Fail(file_.LastError(), "Cannot write " + DisplayPath(target_), error);
  }
  synced_ = true;
  KillPoint();
  return true;
}

bool AtomicWriter::Commit(std::string* error) {
  if (!synced_ && !Sync(NewFilePermissions(), error)) return false;
  std::error_code ec;
  if (!ReplaceFileAtomically(temp_, target_, ec)) return Fail(ec, "Cannot write " + DisplayPath(target_), error);
  KillPoint();
  // Renamed: the name is the target's now, and nothing is left to remove.
  file_.Close();
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  AtomicWriter writer(path);
  return writer.Open(error) && writer.Write(bytes, error) && writer.Commit(error);
}

namespace {

// Opens path for reading when it is a regular file; a closed file with a
// message otherwise.
NativeFile OpenToRead(const std::filesystem::path& path, std::string* error) {
  std::string why;
  bool notRegular = false;
  NativeFile f = NativeFile::OpenRegular(path, &why, &notRegular);
  if (!f.IsOpen()) SetError(error, (notRegular ? "Cannot read " : "Cannot open ") + DisplayPath(path) + ": " + why);
  return f;
}

// Appends up to limit bytes from f to data.
bool ReadUpTo(NativeFile& f, std::size_t limit, std::string& data, const std::filesystem::path& path,
              std::string* error) {
  char buf[65536];
  while (data.size() < limit) {
    std::size_t want = std::min(sizeof buf, limit - data.size());
    std::size_t got = 0;
    if (!f.Read(buf, want, &got)) {
      SetError(error, "Cannot read " + DisplayPath(path) + ": " + f.LastError().message());
      return false;
    }
    if (got == 0) break;
    data.append(buf, got);
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error) {
  NativeFile f = OpenToRead(path, error);
  if (!f.IsOpen()) return false;
  std::string data;
  if (auto size = f.Size(); size && *size > 0) data.reserve(static_cast<std::size_t>(*size));
  if (!ReadUpTo(f, static_cast<std::size_t>(-1), data, path, error)) return false;
  out = std::move(data);
  return true;
}

bool ReadFileHead(const std::filesystem::path& path, std::size_t count, std::string& out, std::string* error) {
  NativeFile f = OpenToRead(path, error);
  if (!f.IsOpen()) return false;
  std::string data;
  if (!ReadUpTo(f, count, data, path, error)) return false;
  out = std::move(data);
  return true;
}

}  // namespace qlmw
