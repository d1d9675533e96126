// Feeds arbitrary bytes to the database loader as the text of a database
// file, both as a whole file and as the data part of a description file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "databases/DtbLines.h"
#include "databases/DtbLoader.h"
#include "databases/Standard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qlmw::Standard standard;
  qlmw::Load_DTB_Bytes(bytes, "fuzz.dtb", standard);
  qlmw::Standard other;
  qlmw::DtbLines lines = qlmw::DtbLines::FromBytes(bytes);
  qlmw::Load_DTB(lines, "fuzz.sdb", other);
  return 0;
}
