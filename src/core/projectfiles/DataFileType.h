#pragma once
// Recognising the kind of a file before loading it.

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw {

// Kinds of data files.  The negative ones are distinct codes for files that
// cannot be loaded.
inline constexpr int kFileWeapons1x = 1;     // weapons data of the 1.0, 1.2 or 1.3 formats
inline constexpr int kFileChassis1x = 2;     // chassis data of the 1.0/1.2 formats
inline constexpr int kFileResearch1x = 3;    // research data of the 1.0/1.2 formats
inline constexpr int kFileProject = 4;       // saved data of the current family of formats
inline constexpr int kFileNotFound = -52;
inline constexpr int kFileNotData = -5;
inline constexpr int kFileUnknownText = -13;
inline constexpr int kFileUnreadable = -75;  // it exists but cannot be read

// The kind of the file at `path` (logged).  An empty or missing path is
// not found; an empty file is not a data file; a file that exists but cannot
// be read (a folder, a device, no permission) is unreadable, with the reason
// in *error.  Only as much of the file is read as the tests need: the first
// ten bytes, the first 19 lines, and every 7th line while each names a
// chassis size.
int DataFileType(const std::filesystem::path& path, std::string* error = nullptr);

// The same for bytes already read; `name` decides the unrecognised-text kind.
// *examined receives how many bytes the tests looked at (rounded up to the
// pieces they are read in).
int DataFileTypeOfBytes(std::string_view bytes, std::string_view name, std::size_t* examined = nullptr);

}  // namespace qlmw
