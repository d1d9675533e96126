/*
 * Packs staged files into a mod archive on disk without ever holding a file whole. Write checks
 * the names, sorts the files by path and drops duplicates, then writes the header. It then streams
 * each entry head and its compressed bytes into an AtomicWriter, which replaces the output only on
 * Commit. PackFile compresses one file in kChunk pieces on a separate thread. Write takes the
 * results from a queue of futures in path order and launches the next file as each one is taken.
 */
#include "compile/WdgArchiveWriter.h"

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <cstdio>
#include <limits>

#include "base/AtomicFile.h"
#include "base/Bytes.h"
#include "base/NativeFile.h"
#include "base/NativePath.h"

namespace qlmw {
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRevision = 1;

void WriteName(ByteWriter& w, const std::string& name) {
  std::string padded = name;
  padded.resize(kWdgNameBytes, '\0');
  w.Raw(padded);
}

// Opens a staged file for reading when it is a regular file.
NativeFile OpenSource(const fs::path& path, std::string& error) {
  std::string why;
  bool notRegular = false;
  NativeFile f = NativeFile::OpenRegular(path, &why, &notRegular);
  if (!f.IsOpen()) error = "cannot read " + Utf8Path(path) + ": " + (notRegular ? "it is not a regular file" : why);
  return f;
}

// One entry compressed: what its head records and the stored bytes.
struct Packed {
  bool ok = false;
  std::string error;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;
  std::string stored;
};

// Reads and compresses one file piece by piece; only the compressed bytes
// are kept.
Packed PackFile(const WdgSourceFile& file, std::size_t chunk) {
  Packed p;
  NativeFile source = OpenSource(file.Source, p.error);
  if (!source.IsOpen()) return p;
  z_stream z{};
  // Level 6, as Serialize uses, and window bits 15 give a zlib stream, the format Parse's
  // uncompress reads.
  if (deflateInit2(&z, 6, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    p.error = "compression failed for " + file.Path;
    return p;
  }
  std::vector<unsigned char> in(chunk), out(chunk);
  const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t total = 0;
  uLong sum = crc32(0L, Z_NULL, 0);
  bool ok = true;
  bool end = false;
  while (ok && !end) {
    std::size_t n = 0;
    if (!source.Read(reinterpret_cast<char*>(in.data()), in.size(), &n)) {
      p.error = "cannot read " + Utf8Path(file.Source) + ": " + source.LastError().message();
      ok = false;
      break;
    }
    // A read of zero bytes marks the end, and that last pass still runs deflate with Z_FINISH,
    // with no input, to flush the stream.
    end = n == 0;
    total += static_cast<std::uint64_t>(n);
    // Checked before the CRC update: the head's size field is u32, so a file past 4 GiB is
    // refused.
    if (total > limit) {
      p.error = "file too large for the archive (4 GiB at most): " + file.Path;
      ok = false;
      break;
    }
    // n never exceeds chunk, so it fits the uInt length that crc32 takes.
    sum = crc32(sum, in.data(), static_cast<uInt>(n));
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n);
    int rc = Z_OK;
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      rc = deflate(&z, end ? Z_FINISH : Z_NO_FLUSH);
      if (rc == Z_STREAM_ERROR) break;
      p.stored.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0 || (end && rc != Z_STREAM_END));
    if (rc == Z_STREAM_ERROR) {
      p.error = "compression failed for " + file.Path;
      ok = false;
    }
  }
  if (ok && p.stored.size() > limit) {
    p.error = "file too large for the archive (4 GiB at most): " + file.Path;
    ok = false;
  }
  // Runs on every path once deflateInit2 has succeeded, failures included.
  deflateEnd(&z);
  p.ok = ok;
  // After a failure these values are partial, but Write then reads only p.error.
  p.size = static_cast<std::uint32_t>(total);
  p.crc = static_cast<std::uint32_t>(sum);
  return p;
}

}  // namespace

Status WdgArchiveWriter::Write(std::vector<WdgSourceFile> files, const fs::path& output) const {
  if (InternalName.size() > kWdgNameBytes) return Fail("internal name longer than 16 characters: " + InternalName);
  for (const auto& m : Requires) {
    if (m.Name.size() > kWdgNameBytes) return Fail("required mod name longer than 16 characters: " + m.Name);
  }
  // Same order and duplicate rule as WdgArchive::Normalise, so the first listed of equal paths is
  // the one kept.
  std::stable_sort(files.begin(), files.end(),
                   [](const WdgSourceFile& a, const WdgSourceFile& b) { return a.Path < b.Path; });
  files.erase(std::unique(files.begin(), files.end(),
                          [](const WdgSourceFile& a, const WdgSourceFile& b) { return a.Path == b.Path; }),
              files.end());
  for (const auto& f : files) {
    // Checked before anything is written, since these lengths go into u16 fields.
    if (f.Path.empty() || f.Path.size() > 0xFFFF || f.Type.size() > 0xFFFF) {
      return Fail("entry cannot be stored: " + f.Path);
    }
  }

  // The archive appears whole or not at all; a killed packer's temporary
  // file goes with the next write of the same archive.
  AtomicWriter out(output);
  if (!out.Open()) {
    return Fail("cannot create a temporary file in " + Utf8Path(output.parent_path()) + ": " +
                out.LastError().message());
  }
  auto abandon = [&](std::string text) -> Status {
    // Drops the temporary file so the existing output stays as it was.
    out.Abandon();
    return Fail(std::move(text));
  };
  auto writeFailed = [&] { return "cannot write the archive: " + out.LastError().message(); };

  ByteWriter head;
  head.Raw("WDG5");
  head.U32(kRevision);
  WriteName(head, InternalName);
  head.I32(Priority);
  head.U32(static_cast<std::uint32_t>(Requires.size()));
  for (const auto& m : Requires) {
    WriteName(head, m.Name);
    head.I32(m.Priority);
  }
  // The count is taken after duplicates are dropped, so it matches the entries written below.
  head.U32(static_cast<std::uint32_t>(files.size()));
  if (!out.Write(head.Data())) return abandon(writeFailed());

  // Entries are compressed ahead by up to `workers` threads but written one
  // after the other in path order, so the bytes do not depend on timing and
  // at most that many compressed entries are held at once.
  const std::size_t workers = std::max<std::size_t>(1, Workers);
  std::deque<std::future<Packed>> ahead;
  std::size_t next = 0;
  auto launch = [&] {
    while (ahead.size() < workers && next < files.size()) {
      // The task keeps a pointer into files, which stays valid because files is not resized after
      // this point.
      const WdgSourceFile* f = &files[next++];
      ahead.push_back(std::async(std::launch::async, [f] { return PackFile(*f, kChunk); }));
    }
  };
  auto stop = [&](std::string text) -> Status {
    // Every future in flight is waited for before returning, since each holds a pointer into
    // files, which goes away when Write returns.
    for (auto& pending : ahead) pending.wait();
    return abandon(std::move(text));
  };
  launch();
  for (const auto& f : files) {
    // The front future always belongs to f, because launch queues files in the same order this
    // loop walks them.
    Packed p = ahead.front().get();
    ahead.pop_front();
    // Refilling before the error check keeps up to `workers` files compressing while this entry is
    // written.
    launch();
    if (!p.ok) return stop(p.error);
    ByteWriter entry;
    entry.U16(static_cast<std::uint16_t>(f.Path.size()));
    entry.Raw(f.Path);
    entry.U16(static_cast<std::uint16_t>(f.Type.size()));
    entry.Raw(f.Type);
    entry.U32(p.size);
    entry.U32(static_cast<std::uint32_t>(p.stored.size()));
    entry.U32(p.crc);
    if (!out.Write(entry.Data()) || !out.Write(p.stored)) return stop(writeFailed());
  }
  // Only Commit makes the archive replace the output; every earlier return abandons the temporary
  // file.
  if (!out.Commit()) {
    return abandon("cannot write " + Utf8Path(output) + ": " + out.LastError().message());
  }
  return {};
}

}  // namespace qlmw
