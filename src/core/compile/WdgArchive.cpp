/*
 * Reads and writes mod archives in memory, and lists the entry paths of an archive file without
 * loading its data. Serialize normalises a copy of the archive, then writes the header, the
 * required mods and each entry, compressed whole and followed by its CRC. Parse walks the same
 * layout and checks every count and length against the bytes left before it allocates. It replaces
 * the object only once the whole archive has passed its checks. ReadEntryPaths steps over the same
 * heads through a reader callback, skipping the mod records and the stored data by offset.
 */
#include "compile/WdgArchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/Bytes.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

constexpr std::uint32_t kRevision = 1;
constexpr std::uint32_t kMaxCount = 1'000'000;  // guards allocations on bad input

// A name always takes exactly kWdgNameBytes bytes: shorter names are zero padded and longer ones
// are cut. Callers therefore check the length first, as Serialize and Write do.
void WriteName(ByteWriter& w, const std::string& name) {
  std::string padded = name;
  padded.resize(kWdgNameBytes, '\0');
  w.Raw(padded);
}

// Stops at the first zero byte, so padding never reaches the result, and a full 16-character name
// with no terminator comes back whole.
std::string ReadName(ByteReader& r) {
  std::string raw = r.Raw(kWdgNameBytes);
  auto zero = raw.find('\0');
  if (zero != std::string::npos) raw.resize(zero);
  return raw;
}

// Paths and types are names, never control characters: an archive from
// elsewhere must not smuggle terminal escapes into a listing.
bool IsPlainText(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// This is the CRC-32 of the uncompressed data that each entry head stores and that Parse checks
// after decompressing.
std::uint32_t Crc(std::string_view data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32 takes a uInt length; feed large data in pieces.
  std::size_t pos = 0;
  while (pos < data.size()) {
    // At most 2^30 bytes per call, so each piece's length fits the uInt that crc32 takes.
    std::size_t n = std::min<std::size_t>(data.size() - pos, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + pos), static_cast<uInt>(n));
    pos += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

void WdgArchive::Normalise() {
  // stable_sort keeps equal paths in their listed order, and unique keeps the first of each run,
  // so the first entry listed for a path is the one that survives.
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const WdgEntry& a, const WdgEntry& b) { return a.Path < b.Path; });
  Entries.erase(std::unique(Entries.begin(), Entries.end(),
                            [](const WdgEntry& a, const WdgEntry& b) { return a.Path == b.Path; }),
                Entries.end());
}

Result<std::string> WdgArchive::Serialize() const {
  // Sorting a copy leaves the caller's entry order untouched while keeping the bytes independent
  // of that order.
  WdgArchive sorted = *this;
  sorted.Normalise();
  if (InternalName.size() > kWdgNameBytes) return Fail("internal name longer than 16 characters: " + InternalName);
  ByteWriter w;
  w.Raw("WDG5");
  w.U32(kRevision);
  WriteName(w, InternalName);
  w.I32(Priority);
  w.U32(static_cast<std::uint32_t>(Requires.size()));
  for (const auto& m : Requires) {
    if (m.Name.size() > kWdgNameBytes) return Fail("required mod name longer than 16 characters: " + m.Name);
    WriteName(w, m.Name);
    w.I32(m.Priority);
  }
  w.U32(static_cast<std::uint32_t>(sorted.Entries.size()));
  for (const auto& e : sorted.Entries) {
    // The path and type lengths must fit their u16 fields, and an empty path is refused.
    if (e.Path.empty() || e.Path.size() > 0xFFFF || e.Type.size() > 0xFFFF ||
        e.Data.size() > std::numeric_limits<std::uint32_t>::max() / 2) {
      return Fail("entry cannot be stored: " + e.Path);
    }
    // compressBound is the largest output compress2 can need; compress2 then sets bound to the
    // bytes it actually wrote, hence the resize.
    uLongf bound = compressBound(static_cast<uLong>(e.Data.size()));
    std::string packed(bound, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &bound,
                       reinterpret_cast<const Bytef*>(e.Data.data()),
                       static_cast<uLong>(e.Data.size()), 6);
    if (rc != Z_OK) return Fail("compression failed for " + e.Path);
    packed.resize(bound);
    w.U16(static_cast<std::uint16_t>(e.Path.size()));
    w.Raw(e.Path);
    w.U16(static_cast<std::uint16_t>(e.Type.size()));
    w.Raw(e.Type);
    w.U32(static_cast<std::uint32_t>(e.Data.size()));
    w.U32(static_cast<std::uint32_t>(packed.size()));
    w.U32(Crc(e.Data));
    w.Raw(packed);
  }
  return w.Data();
}

Status WdgArchive::Parse(std::string_view bytes) {
  *this = WdgArchive{};
  // Every failure goes through this lambda and leaves the archive empty. Parsed values collect in
  // the local a and replace *this only at the end.
  auto fail = [&](std::string text) -> Status {
    *this = WdgArchive{};
    return Fail(std::move(text));
  };
  ByteReader r(bytes);
  if (r.Raw(4) != "WDG5") return fail("not a mod archive (no WDG5 signature)");
  std::uint32_t revision = r.U32();
  if (!r.ok() || revision != kRevision) return fail("unknown archive revision");
  WdgArchive a;
  a.InternalName = ReadName(r);
  a.Priority = r.I32();
  std::uint32_t mods = r.U32();
  // Each required mod takes 20 bytes; a count the rest cannot hold is damage
  // (and would otherwise cost a million empty records).
  if (!r.ok() || mods > kMaxCount || static_cast<std::uint64_t>(mods) * 20u > r.Remaining()) {
    return fail("archive header is damaged");
  }
  // The count check above bounds this loop by the bytes left, at 20 bytes per mod (a 16-byte name
  // and an i32).
  for (std::uint32_t i = 0; i < mods; ++i) {
    WdgModRef m;
    m.Name = ReadName(r);
    m.Priority = r.I32();
    a.Requires.push_back(std::move(m));
  }
  std::uint32_t count = r.U32();
  // Each entry takes at least 16 bytes besides its path, type and data.
  if (!r.ok() || count > kMaxCount || static_cast<std::uint64_t>(count) * 16u > r.Remaining()) {
    return fail("archive header is damaged");
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    WdgEntry e;
    // Each length is read before its bytes, matching the order Serialize writes them in.
    e.Path = r.Raw(r.U16());
    e.Type = r.Raw(r.U16());
    std::uint32_t size = r.U32();
    std::uint32_t stored = r.U32();
    std::uint32_t crc = r.U32();
    // stored is compared with the bytes left before Raw copies them, so a damaged stored size is
    // refused instead of being read past.
    if (!r.ok() || stored > r.Remaining()) return fail("archive entry " + std::to_string(i + 1) + " is cut short");
    if (!IsPlainText(e.Path) || !IsPlainText(e.Type)) {
      return fail("archive entry " + std::to_string(i + 1) + " has a name with control characters");
    }
    std::string packed = r.Raw(stored);
    // A declared size far beyond what zlib can expand the stored bytes to is damage.
    if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(stored) * 1032u + 64u) {
      return fail("archive entry " + e.Path + " is damaged");
    }
    // The buffer holds exactly the declared size. outLen != size refuses output shorter than
    // declared, and the CRC must then match the data as well.
    e.Data.assign(size, '\0');
    uLongf outLen = size;
    int rc = uncompress(reinterpret_cast<Bytef*>(e.Data.data()), &outLen,
                        reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()));
    if (rc != Z_OK || outLen != size || Crc(e.Data) != crc) {
      return fail("archive entry " + e.Path + " is damaged");
    }
    a.Entries.push_back(std::move(e));
  }
  // Catches a read past the end in the last entry, which the per-entry checks do not cover.
  if (!r.ok()) return fail("archive is cut short");
  if (r.Remaining() != 0) return fail("archive has " + std::to_string(r.Remaining()) + " bytes after its last entry");
  // Extracting must never write one file over another.
  std::vector<std::string> lower;
  lower.reserve(a.Entries.size());
  // Paths are compared lower-cased: "Stats/A.txt" and "stats/a.txt" become equal strings that sort
  // side by side, and adjacent_find reports the first such pair, in lower case.
  for (const auto& e : a.Entries) lower.push_back(ToLowerAscii(e.Path));
  std::sort(lower.begin(), lower.end());
  auto dup = std::adjacent_find(lower.begin(), lower.end());
  if (dup != lower.end()) return fail("archive holds the entry " + *dup + " more than once");
  *this = std::move(a);
  return {};
}

Result<std::vector<std::string>> WdgArchive::ReadEntryPaths(const RangeReader& read) {
  std::vector<std::string> paths;
  std::uint64_t at = 0;
  std::string bytes;
  // Reads the next n bytes into bytes and advances at; a read that fails or returns fewer bytes
  // means the heads are cut short.
  auto need = [&](std::size_t n) {
    if (!read(at, n, bytes) || bytes.size() != n) return false;
    at += n;
    return true;
  };
  // Little-endian, as the layout stores it; each byte is widened as unsigned so that high bytes do
  // not sign-extend.
  auto u32 = [](std::string_view b, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24;
  };
  auto u16 = [](std::string_view b, std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8);
  };
  // The first 32 bytes run through the mod count at offset 28. The name and priority in between
  // are not needed.
  if (!need(32) || bytes.substr(0, 4) != "WDG5" || u32(bytes, 4) != kRevision) {
    return Fail("not a mod archive (no WDG5 signature)");
  }
  std::uint32_t mods = u32(bytes, 28);
  if (mods > kMaxCount) return Fail("archive header is damaged");
  // The mod records (20 bytes each) are skipped by moving at, never read.
  at += static_cast<std::uint64_t>(mods) * 20u;
  if (!need(4) || u32(bytes, 0) > kMaxCount) return Fail("archive header is damaged");
  std::uint32_t count = u32(bytes, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string path;
    bool ok = need(2);
    if (ok) ok = need(u16(bytes, 0));
    if (ok) path = bytes;
    if (ok) ok = need(2);
    // Reads the type plus the 12 bytes of size, stored size and CRC. With type "IMD", bytes is 15
    // long and the stored size starts 8 bytes before its end, at index 7.
    if (ok) ok = need(u16(bytes, 0) + 12);
    if (!ok) return Fail("archive entry " + std::to_string(i + 1) + " is cut short");
    // The stored data is skipped unread, so each entry costs only the bytes of its head.
    at += u32(bytes, bytes.size() - 8);
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace qlmw
