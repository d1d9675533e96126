#pragma once
// What a project file can hold, checked where a value enters a project or
// a standard.  A project file keeps each number in a byte, an int16, an
// int32 or a few packed bits, each text in a coded string of at most 63
// characters, and only the flag bits its sections have room for; a value
// outside that is refused by the save or comes back changed.  The gate
// finds such values, and clamps them to the nearest value the file keeps
// with a finding that names item, field, value and limit, so that nothing
// is changed without telling and no save fails on a value taken earlier.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ItemRecord.h"

namespace qlmw {

// The longest text a coded string keeps, and so the longest name, file
// name or ID reference; IDs are held to it as well, as every reference to
// an item is such a string.
inline constexpr std::size_t kStoredTextMax = 63;

// Which part of the record a finding is about.
enum class GatePart : std::uint8_t { Id, Name, Parm, Stri, Ref, Flags };

struct GateFinding {
  int family = 0;
  std::string id;        // the item's ID, shortened when it is the finding
  GatePart part = GatePart::Parm;
  int index = 0;         // Parms / Stris / Refs index; 0 for ID, name and flags
  std::string field;     // "cost", "name", "line 2", "prerequisite 1", "flags"
  std::string value;     // the value as the item holds it (a long text shortened, with its length)
  std::string limit;     // what the file holds: "-32768 to 32767", "63 characters", "one line"
  bool clampable = false;
  std::string stored;    // what clamping keeps (empty when the value is refused)
};

// Every value of the item that a project file does not keep as it is, in
// field order: ID, name, parameters, flags, texts, references.  A family
// code outside 1..14 gives nothing.
std::vector<GateFinding> CheckStoredValues(const ItemRecord& item);

// Brings every clampable value to the nearest one the file keeps (a number
// to its range, a text to its first 63 characters, flags to the bits the
// family's section keeps) and returns all findings; what cannot be clamped
// (an ID too long, a line break in a text) is left as it is.
std::vector<GateFinding> ClampStoredValues(ItemRecord& item);

// Clamps the one value a finding is about (nothing for a refused one).
void ClampFinding(ItemRecord& item, const GateFinding& finding);

// True when the finding's value differs between the two records: the value
// was brought in by whatever made `after` from `before`.
bool FindingChanged(const ItemRecord& before, const ItemRecord& after, const GateFinding& finding);

// True when a finding cannot be clamped: the item must be refused.
bool AnyRefused(const std::vector<GateFinding>& findings);

// "weapon QW-Mortar: cost 70000 is outside what a project file keeps
// (-32768 to 32767)".
std::string DescribeFinding(const GateFinding& finding);
// The same without the item: "cost 70000 is outside what a project file
// keeps (-32768 to 32767)", for reports that name the item apart.
std::string DescribeValue(const GateFinding& finding);
// The same, followed by what became of it: "; stored as 32767" for a
// clamped value, "; refused" for one that cannot be clamped.
std::string DescribeClamp(const GateFinding& finding);

// The finding for one parameter value of the family, or nullopt when the
// file keeps it (editors ask before they store a typed value).
std::optional<GateFinding> CheckParmValue(int family, int index, std::int32_t value);

// The flag bits a family's section keeps: tech levels, design and the
// family's own bits as far as its status bytes have room for them.
std::uint32_t KeptFlags(int family);

// "weapon", "research topic" ...: an item of the family in a sentence.
std::string_view FamilyItemWord(int family);

}  // namespace qlmw
