/*
 * Checks and adjusts a mod project's options for the create-mod wizard and the command line. Each
 * *Problem function returns an error text, which is empty when the input is fine; it checks length
 * before shape. RequiredPriority and PriorityMessage tell whether compiling must wait for a higher
 * priority. AddCorequisite takes a header read by WdgHeader::FromBytes. It may append to the
 * options' corequisites and raise their priority, and RequiredPriority then sees both changes.
 */
#include "compile/WdgOptionsRules.h"

#include "base/NativePath.h"
#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "compile/CompileNameRules.h"

namespace qlmw {
namespace {

// Names stored by older qlmwc versions are UTF-8, newer ones Windows-1252.
bool SameStoredFileName(std::string_view a, std::string_view b) {
  // Both sides pass through StoredFileNameUtf8 before the letter-case-blind comparison, so the
  // names are compared in one form whichever way each was stored.
  return EqualsNoCase(StoredFileNameUtf8(a), StoredFileNameUtf8(b));
}

}  // namespace

std::optional<std::int32_t> WdgOptionsRules::RequiredPriority(const WdgOptions& options,
                                                              const std::vector<WdgRef>& base) {
  std::optional<std::int64_t> highest;
  auto consider = [&](const WdgRef& r) {
    // Only archives at or above the mod's own priority count. Example: own 50, base 10 and 60,
    // corequisite 55 gives a highest of 60 and a requirement of 61; own 70 gives nothing.
    if (r.Number >= options.Number && (!highest || r.Number > *highest)) highest = r.Number;
  };
  for (const WdgRef& r : base) consider(r);
  for (const WdgRef& r : options.Corequisites) consider(r);
  if (!highest) return std::nullopt;
  std::int64_t need = *highest + 1;
  // The sum is taken in 64 bits so a highest of INT32_MAX cannot overflow; the result is then
  // clamped to INT32_MAX.
  return static_cast<std::int32_t>(std::min<std::int64_t>(need, INT32_MAX));
}

std::string WdgOptionsRules::PriorityMessage(std::int32_t required) {
  return "You must assign a higher priority value (at least " + std::to_string(required) +
         ") before you can compile a WDG from your project data.";
}

std::string WdgOptionsRules::FileNameProblem(std::string_view name) {
  if (name.size() > kMaxModFileNameLength) return "The file name may have at most 32 characters.";
  if (!CompileNameRules::IsModFileName(name)) {
    return "The file name must be a plain file name ending in \".wdg\" (active) or \".qlw\" (inactive), "
           "and not \"WeaponMod_old.wdg\".";
  }
  return {};
}

std::string WdgOptionsRules::InternalNameProblem(std::string_view name) {
  if (name.size() > kMaxInternalNameLength) return "The internal name may have at most 13 characters.";
  if (!CompileNameRules::IsOwnModName(name)) {
    return "The internal name must be 1 to 13 printable characters without blanks or quotes.";
  }
  return {};
}

std::string WdgOptionsRules::PriorityProblem(std::string_view text, std::int32_t* value) {
  std::int32_t v = 0;
  if (text.size() > kMaxPriorityLength || !ParseInt32(text, v)) {
    return "The priority must be a whole number of at most 10 characters.";
  }
  if (value) *value = v;
  return {};
}

std::string WdgOptionsRules::ModelEntryProblem(std::string_view entry) {
  if (!CompileNameRules::IsModelEntry(entry)) {
    return "A model file entry must be a path inside the MakeWDG folder, such as \"*.pie\" or \"models\\Gun.pie\".";
  }
  return {};
}

std::string WdgOptionsRules::WithState(std::string_view name, bool active) {
  std::string_view mine = active ? ".wdg" : ".qlw";
  std::string_view other = active ? ".qlw" : ".wdg";
  std::string n(name);
  // If the wanted ending occurs anywhere, the name is returned as is; otherwise it is cut at the
  // first occurrence of the other ending. Example: "Mod.qlw" made active gives "Mod.wdg", and
  // "Mod" made inactive gives "Mod.qlw".
  if (ToLowerAscii(n).find(mine) != std::string::npos) return n;
  std::size_t cut = ToLowerAscii(n).find(other);
  if (cut != std::string::npos) n.resize(cut);
  return n + std::string(mine);
}

CoreqAddResult WdgOptionsRules::AddCorequisite(WdgOptions& options, const WdgHeader& header,
                                               std::string_view fileName, const std::vector<WdgRef>& base) {
  // The checks run in this order, so an archive that fails several gets the first matching result;
  // BadName is tested only after the duplicate checks.
  if (!header.IsArchive()) return CoreqAddResult::NotAnArchive;
  if (header.InternalName == "quarsel") return CoreqAddResult::BaseGame;
  for (const WdgRef& r : base) {
    if (r.ModName == header.InternalName) return CoreqAddResult::FromStandard;
  }
  // A mod cannot require itself: the game would wait for it forever.
  if (header.InternalName == options.ModName || SameStoredFileName(fileName, options.FileName)) {
    return CoreqAddResult::OwnArchive;
  }
  for (const WdgRef& r : options.Corequisites) {
    if (r.ModName == header.InternalName || SameStoredFileName(r.FileName, fileName)) return CoreqAddResult::AlreadyListed;
  }
  if (!CompileNameRules::IsModName(header.InternalName)) return CoreqAddResult::BadName;
  options.Corequisites.push_back({std::string(fileName), header.InternalName, header.Priority});
  std::int32_t p = header.Priority;
  if (p >= options.Number) {
    // p is at least 0 here because IsArchive passed, so p % 10 is its last digit: 47 becomes 50
    // and 50 becomes 60. The 64-bit sum and the clamp keep values near INT32_MAX from overflowing.
    std::int64_t raised = static_cast<std::int64_t>(p) - p % 10 + 10;
    options.Number = static_cast<std::int32_t>(std::min<std::int64_t>(raised, INT32_MAX));
  }
  return CoreqAddResult::Added;
}

}  // namespace qlmw
