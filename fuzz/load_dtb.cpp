// Feeds arbitrary bytes to the database loader as the text of a database
// file, both as a whole file and as the data part of a description file, and
// checks what a damaged file may never do:
// - invent an item: every ID the load keeps stands in the file;
// - keep an ID twice in one list;
// - warn without naming the file;
// - read differently for its line ends: the same text with LF, CRLF or CR
//   alone gives the same standard.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "FuzzSupport.h"
#include "base/CaptureLogSink.h"
#include "base/WarningCollector.h"
#include "databases/DtbLines.h"
#include "databases/DtbLoader.h"
#include "databases/Standard.h"
#include "model/Family.h"

namespace {

using namespace qlmw;

std::string WithLineEnds(std::string_view bytes, std::string_view eol) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (bytes[i] == '\n') {
      out += eol;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

void CheckLists(const Standard& s, std::string_view bytes) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = s.Data.Table(f);
    std::unordered_set<std::string> seen;
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      const std::string& id = t.Items[static_cast<std::size_t>(slot)].ID;
      if (id.empty()) continue;  // the slot a New section keeps for its null item
      fuzz::Require(seen.insert(id).second, "no list holds an ID twice", id);
      fuzz::Require(bytes.find(id) != std::string_view::npos, "every ID kept stands in the file", id);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CaptureLogSink quiet;
  Standard standard;
  {
    WarningCollector warnings;
    Load_DTB_Bytes(bytes, "fuzz.dtb", standard);
    for (const LoadWarning& w : warnings.Items()) {
      fuzz::Require(w.File == "fuzz.dtb", "every warning names the file", w.Text());
    }
  }
  // A byte-order mark turns UTF-8 text into Windows-1252: other bytes.
  const bool utf8 = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (!utf8) CheckLists(standard, bytes);

  // Line ends: a file with no CR of its own reads the same with CRLF, and
  // with CR alone unless a line ends in a comma or blanks that CR would
  // show differently (it never does: both are line ends).
  if (bytes.find('\r') == std::string_view::npos) {
    Standard crlf;
    Load_DTB_Bytes(WithLineEnds(bytes, "\r\n"), "fuzz.dtb", crlf);
    fuzz::Require(crlf == standard, "CRLF line ends read as LF ones");
    Standard cr;
    Load_DTB_Bytes(WithLineEnds(bytes, "\r"), "fuzz.dtb", cr);
    fuzz::Require(cr == standard, "CR line ends read as LF ones");
  }

  Standard other;
  DtbLines lines = DtbLines::FromBytes(bytes);
  Load_DTB(lines, "fuzz.sdb", other);
  if (!utf8) CheckLists(other, bytes);
  return 0;
}
