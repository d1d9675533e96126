/*
 * Supplies the wording and value handling of function records. That covers a table of type names
 * and value labels per type, the text and drop-down entries each value shows by its kind, and the
 * parsing of typed values. It also covers retyping a record while keeping the default's values,
 * and building or checking internal IDs. Values are strings in Stri slots 1 up to the value count,
 * and the type sits in a Parm field. Choice values are whole numbers indexing a list that depends
 * on the type.
 */
#include "editors/FunctionTexts.h"

#include <array>

#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

using SV = std::string_view;

// Up to eight value labels; types with fewer leave the rest empty.
struct TypeLabels {
  SV name;
  std::array<SV, 8> labels;
};

// Indexed by type number; the label of value i sits at labels[i - 1].
constexpr std::array<TypeLabels, kFunctionTypeMax + 1> kLabels{{
    {"(None)", {}},
    {"Oil Derrick", {"Active?"}},
    {"Power Generator", {"(Unknown)", "Power Output", "(Unknown)", "(Unknown)", "(Unknown)", "(Unknown)"}},
    {"Research", {"Research Rate"}},
    {"Factory", {"Capacity", "Build Rate"}},
    {"Repair Facility", {"Repair Rate"}},
    {"Rearming Pad", {"Rearm Rate"}},
    {"Wall", {"Corner Wall ID"}},
    {"Power Gen. Upgrade", {"Power Yield Up"}},
    {"Research Fac. Upgrade", {"Research Speed Up"}},
    {"Factory Upgrade", {"Tank Factories", "Cyborg Factories", "VTOL Factories", "Production Speed Up"}},
    {"Repair Fac. Upgrade", {"Repair Speed Up"}},
    {"Rearm Pad Upgrade", {"Rearm Speed Up"}},
    {"Defenses Upgrade", {"Armor Strength Up", "Durability Up"}},
    {"Base Structures Upgrade", {"Armor Strength Up", "Durability Up", "NXS Resistance Up"}},
    {"Unit Chassis Upgrade",
     {"Upgrade Tanks", "Upgrade Cyborgs", "Engine Speed Up", "Durability Up", "Kinetic Armor Up", "Thermal Armor Up"}},
    {"Trucks Upgrade", {"Build Speed Up"}},
    {"Repairs Upgrade", {"Repair Speed Up"}},
    {"Sensors Upgrade", {"(Unknown)", "Sensor Range Up"}},
    {"ECMs Upgrade", {"(Unknown)"}},
    {"Weapons Upgrade",
     {"Upgrade What", "ROF Up", "SR Accuracy Up", "LR Accuracy Up", "Firepower Up", "(Not Used)", "(Not Used)",
      "(Not Used)"}},
}};

// These match the table positions of "Factory" and "Weapons Upgrade".
constexpr int kFactoryType = 4;
constexpr int kWeaponsUpgradeType = 20;

int TypeOf(const ItemRecord& f) { return f.Parm(function_parm::kType); }

// The list a choice value picks from: chassis sizes for a factory, weapon
// subclasses (report wording) for a weapons upgrade.
WordList ChoiceList(int type) {
  if (type == kFactoryType) return ChassisSizeEditor();
  if (type == kWeaponsUpgradeType) return WeaponSubclassReport();
  return {};
}

// The entry a choice value names; -1 when it is not a whole number inside
// the list.
int ChoicePosition(const ItemRecord& f, int i) {
  const WordList list = ChoiceList(TypeOf(f));
  std::int32_t v = 0;
  if (!ParseInt32(f.Stri(i), v) || v < 0 || v >= static_cast<std::int32_t>(list.size())) return -1;
  return v;
}

// "0" and "0.0" count as zero; a text that does not parse does not.
bool IsZero(std::string_view text) {
  double v = 0;
  return ParseDouble(text, v) && v == 0;
}

}  // namespace

// Types outside 0 to kFunctionTypeMax give an empty name.
std::string_view FunctionTypeListName(int type) {
  if (type < 0 || type > kFunctionTypeMax) return {};
  return kLabels[static_cast<std::size_t>(type)].name;
}

// i is 1-based and bounded by FunctionValueCount for the type, not by the eight label slots.
std::string_view FunctionValueLabel(int type, int i) {
  if (type < 0 || type > kFunctionTypeMax || i < 1 || i > FunctionValueCount(type)) return {};
  return kLabels[static_cast<std::size_t>(type)].labels[static_cast<std::size_t>(i - 1)];
}

FunctionValueShown FunctionValueText(const ItemRecord& function, int i) {
  const std::string& v = function.Stri(i);
  const int type = TypeOf(function);
  switch (FunctionValueKindOf(function, i)) {
    case FunctionValueKind::Number:
      // On upgrade types a number reads as a percentage, "15" as "+15%", and the flag is set when
      // it is zero.
      if (IsUpgradeFunction(type)) return {"+" + v + "%", IsZero(v)};
      return {v, false};
    case FunctionValueKind::YesNo:
      // Any text other than "0" reads as Yes; only No sets the flag.
      return v != "0" ? FunctionValueShown{"Yes", false} : FunctionValueShown{"No", true};
    case FunctionValueKind::Choice: {
      const int at = ChoicePosition(function, i);
      // A value outside its list shows an empty text.
      if (at < 0) return {};
      std::string text(VocabText(ChoiceList(type), at));
      if (type == kFactoryType) text += "s";
      return {text, false};
    }
    case FunctionValueKind::Text: return {v, false};
    case FunctionValueKind::None: break;
  }
  return {};
}

bool FunctionValueModified(const ItemRecord& function, const ItemRecord& def, int i) {
  // Values of records with different types are never reported as modified.
  return TypeOf(function) == TypeOf(def) && function.Stri(i) != def.Stri(i);
}

std::vector<std::string> FunctionChoiceEntries(const ItemRecord& function, int i) {
  switch (FunctionValueKindOf(function, i)) {
    // Fixed order, so index 0 is No and 1 is Yes, matching FunctionChoiceIndex.
    case FunctionValueKind::YesNo: return {"No", "Yes"};
    case FunctionValueKind::Choice: {
      std::vector<std::string> out;
      // A factory's capacity is one size ("Heavy"); an upgrade names a
      // class of weapons ("Cannons").
      const bool sizes = TypeOf(function) == kFactoryType;
      for (std::string_view e : ChoiceList(TypeOf(function))) out.push_back(std::string(e) + (sizes ? "" : "s"));
      return out;
    }
    default: return {};
  }
}

int FunctionChoiceIndex(const ItemRecord& function, int i) {
  switch (FunctionValueKindOf(function, i)) {
    // Mirrors FunctionValueText: anything other than "0" selects Yes.
    case FunctionValueKind::YesNo: return function.Stri(i) != "0" ? 1 : 0;
    case FunctionValueKind::Choice: return ChoicePosition(function, i);
    default: return -1;
  }
}

int FunctionValueMaxLength(const ItemRecord& function, int i) {
  // Number values take at most 5 characters; other kinds report 0.
  return FunctionValueKindOf(function, i) == FunctionValueKind::Number ? 5 : 0;
}

std::optional<std::string> DecodeFunctionValue(FunctionValueKind kind, std::string_view typed) {
  switch (kind) {
    case FunctionValueKind::Number:
      // A numeric text is stored exactly as typed, untrimmed; Text values have commas turned into
      // periods, so "1,5" becomes "1.5", and other kinds are refused.
      if (!IsNumeric(typed)) return std::nullopt;
      return std::string(typed);
    case FunctionValueKind::Text: return ReplaceAll(typed, ",", ".");
    default: return std::nullopt;
  }
}

ItemRecord FunctionWithType(const ItemRecord& function, const ItemRecord& def, int type) {
  ItemRecord out = function;
  // InitFunction resets the record for the new type before any default values are copied in.
  InitFunction(out, type);
  // Default values are copied only when the new type equals the default's and is not 0; the loop
  // runs over the new value count.
  if (TypeOf(out) == TypeOf(def) && TypeOf(out) != 0) {
    for (int i = 1; i <= out.Parm(function_parm::kValueCount); ++i) out.SetStri(i, def.Stri(i));
  }
  return out;
}

std::string NextFunctionCopyId(const DataSet& data, std::string_view id) {
  // Tries suffixes from 2 upward, "MG" giving "MG_2", then "MG_3", and stops only at the first ID
  // FindSlot does not find.
  for (int n = 2;; ++n) {
    std::string candidate = std::string(id) + "_" + std::to_string(n);
    if (FindSlot(static_cast<int>(Family::Functions), data, candidate) == 0) return candidate;
  }
}

std::string UsedFunctionIdRefusal(const DataSet& data, int position, std::string_view id) {
  const int listed = FindListed(static_cast<int>(Family::Functions), data, id);
  // An ID not listed, or listed only at the position being edited, is not refused.
  if (listed <= 0 || listed == position) return {};
  return "4| The internal ID \"" + std::string(id) + "\" is already used by your mod.";
}

}  // namespace qlmw
