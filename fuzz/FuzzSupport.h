#pragma once
// What several fuzz targets share: the bytes split into files, a scratch
// folder of the process, the sample standard, a prompter that answers from
// the input and a check that names the broken property before stopping.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Interfaces.h"
#include "databases/Standard.h"
#include "databases/StandardLoader.h"

namespace qlmw::fuzz {

// Inputs that hold several files separate them by this byte (ASCII file
// separator), so seeds are plain files joined.
inline constexpr char kFileSeparator = '\x1c';

inline std::vector<std::string_view> SplitFiles(std::string_view bytes) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = bytes.find(kFileSeparator, start);
    parts.push_back(bytes.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Stops the run with the property that broke; libFuzzer keeps the input.
inline void Require(bool ok, const char* property, const std::string& detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.c_str());
  std::abort();
}

// Writes a scratch file directly (no temporary file and no sync: speed
// matters more than safety here).
inline void PutFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "scratch file written", path.string());
}

// A folder of this process under TMPDIR, removed at exit.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path root = [] {
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("qlmw_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(Scratch(), e);
    });
    return p;
  }();
  return root;
}

// The sample standard shipped in data/, loaded once.
inline const Standard& SampleStandard() {
  static const Standard s = [] {
    Standard loaded;
    if (LoadDefaultStandard(QLMW_DATA_DIR, loaded) < 0) {
      std::fprintf(stderr, "cannot load the sample standard from %s\n", QLMW_DATA_DIR);
      std::abort();
    }
    return loaded;
  }();
  return s;
}

// Answers Yes or No by the bits of a byte of the input, in turn.
class BitPrompter : public Prompter {
 public:
  explicit BitPrompter(unsigned bits) : bits_(bits) {}
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer) override {
    const bool yes = (bits_ & 1) != 0;
    bits_ = (bits_ >> 1) | ((bits_ & 1) << 7);
    return yes ? PromptAnswer::Yes : PromptAnswer::No;
  }

 private:
  unsigned bits_;
};

}  // namespace qlmw::fuzz
