/*
 * Helpers every command shares: reporting a failure with the command's status, refusing to
 * overwrite without --yes, turning family names into codes and splitting arguments. ParseArgs
 * builds a Parsed that commands query with Has; commands without options use WithoutEndOfOptions
 * instead.
 */
#include "CommandArgs.h"

#include <algorithm>
#include <ostream>

#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "model/Family.h"

namespace qlmw {

int CommandContext::Fail(const std::string& message) const {
  err << "qlmwc: " << message << '\n';
  return failureStatus;
}

std::optional<std::string> RefuseOverwrite(const CommandContext& c, const std::filesystem::path& target) {
  std::error_code ec;
  // An error from exists counts as no file, so the write goes ahead and reports its own failure.
  if (c.assumeYes || !std::filesystem::exists(target, ec)) return std::nullopt;
  return Utf8Path(target) + " exists; give --yes to replace it";
}

int ParseFamily(const std::string& text) {
  // Family codes run from 1 to kFamilyCount, so 0 can mean unknown.
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyInfo* info = GetFamilyInfo(f);
    std::string title = ReplaceAll(ToLowerAscii(info->listTitle), " ", "");
    // The key code matches in any case, the title only in lower case, since only the title side is
    // lowered.
    if (EqualsNoCase(text, info->keyCode) || text == title) return f;
  }
  return 0;
}

bool Parsed::Has(const std::string& name) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

Parsed ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                 const std::vector<std::string>& flags) {
  Parsed p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // Everything after "--" is a name, also one that starts with "-".
      p.positional.insert(p.positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // Longer than two, so a lone "--" is handled above and "-h" or "-" stay positional.
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      // Flags are checked first, so a name in both lists is a flag and takes no value.
      if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
        p.options.emplace_back(a, "");
        continue;
      }
      if (std::find(valued.begin(), valued.end(), a) == valued.end()) {
        p.error = "unknown option " + a;
        // Parsing stops at the first error; options and names parsed before it stay in p.
        return p;
      }
      if (i + 1 >= args.size()) {
        p.error = a + " needs a value";
        return p;
      }
      // The next argument is taken as the value whatever it looks like: "--out --yes" gives --out
      // the value "--yes".
      p.options.emplace_back(a, args[++i]);
    } else {
      p.positional.push_back(a);
    }
  }
  return p;
}

std::vector<std::string> WithoutEndOfOptions(const std::vector<std::string>& args) {
  std::vector<std::string> out = args;
  auto end = std::find(out.begin(), out.end(), "--");
  // Only the first "--" is removed; any later one stays an argument.
  if (end != out.end()) out.erase(end);
  return out;
}

}  // namespace qlmw
