#pragma once
// The small text files beside the standards in the program folder:
// "user.dtb" (the default standard), "MWHelp.dtb" (help texts) and
// "format.dtb" (display names of item parameters).

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw {

// The description file named in "user.dtb": its first line must be exactly
// "QLMW 2.0"; the first later line whose first word (up to the first blank)
// is "load" in any case names the file after that blank.  Empty when the
// file is missing, its first line differs, or it has no "load" line.
std::string GetDefaultStandard(const std::filesystem::path& programFolder);

// Help text of a topic in "MWHelp.dtb": after the marker "<!--" + section in
// lower case + "-->", the entry "<" + topic + ">" up to the next "}"; only the
// part before a "]" is returned.  The search ends at the next section marker.
// Empty when the entry is missing; a fixed apology when the file is missing.
std::string HelpText(const std::filesystem::path& programFolder, std::string_view section, int topic);

// Display name of parameter `index` of the family with the two-letter key
// code `key` from "format.dtb": the rest of the line that begins with
// "{" + key + index + "}" (never the first line).  "<unknown>" when the file
// or the entry is missing.
std::string GetDisplayName(const std::filesystem::path& programFolder, std::string_view key, int index);

// The same for a family given by its code (1..14), whose two-letter key code
// ("Wp", "Ec" ...) forms the key; "<unknown>" for other codes.
std::string GetDisplayName(const std::filesystem::path& programFolder, int family, int index);

// The text HelpText gives when "MWHelp.dtb" is missing.
extern const char* const kHelpMissingText;

}  // namespace qlmw
