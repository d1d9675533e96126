/*
 * Builds the field name used in undo texts and reports: fixed names for the name, inclusion,
 * auto-enable and results parts and for the tech and design flags, else the table's name in title
 * case, else "Value".
 */
#include "editors/FieldLabel.h"

#include <cctype>

#include "model/FieldInfo.h"
#include "model/ItemRecord.h"

namespace qlmw {
namespace {

// Capitalises the first letter of every word: "long range" -> "Long Range".
std::string Titled(std::string_view name) {
  // Only the letter after a space or hyphen is raised; other letters keep their case, so
  // "long-range gun" gives "Long-Range Gun".
  std::string out(name);
  bool start = true;
  for (char& c : out) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ' || c == '-';
  }
  return out;
}

}  // namespace

// Fixed flag names are checked before the family's flag table, the reverse of the order
// FieldCodec::Caption uses.
std::string FieldLabel(int family, const FieldRef& field) {
  switch (field.Part) {
    case FieldPart::Name: return "Name";
    case FieldPart::Excluded: return "Add to WDG";
    case FieldPart::AutoEnable: return "Auto Enable";
    case FieldPart::Ref: return "Results";
    case FieldPart::Parm:
      if (const FieldInfo* f = FindParmField(family, field.Index)) return Titled(f->name);
      break;
    case FieldPart::Stri:
      if (const FieldInfo* f = FindStriField(family, field.Index)) return Titled(f->name);
      break;
    case FieldPart::Flag:
      if (field.Mask == kFlagTechOne) return "Tech Level 1";
      if (field.Mask == kFlagTechTwo) return "Tech Level 2";
      if (field.Mask == kFlagTechThree) return "Tech Level 3";
      if (field.Mask == kFlagDesignable) return "Show on Design Screen";
      for (const FlagInfo& f : FlagFields(family))
        if (f.bit == field.Mask) return Titled(f.name);
      break;
  }
  return "Value";
}

}  // namespace qlmw
