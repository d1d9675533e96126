// Feeds arbitrary bytes to the packer's archive reader: as the archive that
// "--list" and "--extract" open. Extraction goes into a folder a few levels
// inside a scratch folder; afterwards nothing but the archive and that folder
// may exist in the scratch folder, and nothing in it may be a link. Run it with
// TMPDIR on a memory file system: the packer syncs every file it writes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "compile/WdgArchive.h"
#include "compile/WdgPacker.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Scratch() {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("qlmw_fuzz_wdg_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p / "a" / "b" / "work");
    std::atexit([] { std::error_code ec; fs::remove_all(Scratch(), ec); });
    return p;
  }();
  return root;
}

// True when path lies inside folder (lexically, after normalising).
bool Inside(const fs::path& path, const fs::path& folder) {
  auto rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

// Extracts archive bytes into work/out and checks what lies in the scratch folder.
void ExtractAndCheck(std::string_view bytes) {
  const fs::path& root = Scratch();
  // Nested, so that paths climbing a few levels out still land where we look.
  const fs::path work = root / "a" / "b" / "work";
  const fs::path out = work / "out";
  std::error_code ec;
  fs::remove_all(out, ec);
  {
    std::ofstream in(work / "in.wdg", std::ios::binary | std::ios::trunc);
    in.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) return;
  }

  qlmw::WdgPacker packer("MakeWDG", false);
  std::ostringstream o, e;
  packer.Run({"--list", "in.wdg"}, work, o, e);
  packer.Run({"--extract", "in.wdg", "out"}, work, o, e);

  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    const fs::path& p = it->path();
    if (it->is_symlink(ec)) std::abort();
    if (p == root / "a" || p == root / "a" / "b" || p == work || p == work / "in.wdg" || p == out ||
        Inside(p, out)) {
      continue;
    }
    std::abort();  // something was written outside the extraction folder
  }
}

// Random bytes seldom pass the checksums, so the input is also read as
// entry paths (one per line) and packed into a well-formed archive whose
// paths then try to leave the extraction folder.
std::string ArchiveOfPaths(std::string_view text) {
  qlmw::WdgArchive a;
  a.InternalName = "Fuzz";
  std::size_t start = 0;
  while (start < text.size() && a.Entries.size() < 16) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    a.Entries.push_back({std::string(text.substr(start, end - start)), "TEXT", "x"});
    start = end + 1;
  }
  return a.Serialize().ValueOr("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The reader itself: a parsed archive must serialise and read back equal
  // (entries sorted by path, later duplicates dropped, as writing does).
  qlmw::WdgArchive archive;
  if (archive.Parse(bytes)) {
    const qlmw::Result<std::string> again = archive.Serialize();
    if (again) {
      archive.Normalise();
      qlmw::WdgArchive back;
      if (!back.Parse(again.Value()) || back.InternalName != archive.InternalName ||
          back.Priority != archive.Priority || back.Requires != archive.Requires || back.Entries != archive.Entries) {
        std::abort();
      }
    }
  }
  ExtractAndCheck(bytes);
  std::string packed = ArchiveOfPaths(bytes);
  if (!packed.empty()) ExtractAndCheck(packed);
  return 0;
}
