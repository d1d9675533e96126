#pragma once
// What the Functions editor shows and stores for a function: the type
// names of its drop-down, the label and text of every value of the grid,
// whether a value counts as modified, the entries of a value's drop-down,
// how a typed value is read, a type change, and the IDs of copies.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"
#include "model/FunctionTypes.h"
#include "model/ItemRecord.h"

namespace qlmw {

// The editor's name of a type 0..20 ("(None)", "Oil Derrick" ...); "" outside.
std::string_view FunctionTypeListName(int type);

// The label of value i (1-based) of a type ("ROF Up"); "" past its values.
std::string_view FunctionValueLabel(int type, int i);

// A value as the grid shows it.
struct FunctionValueShown {
  std::string Text;
  bool Grey = false;  // a zero upgrade, a "No"
};

// Value i of the function as shown: numbers plain, or "+v%" for the
// upgrade types (grey when 0); "Yes" / "No" (grey); a choice by its name
// (a chassis size + "s" for a factory, a weapon subclass for a weapons
// upgrade; empty when the value names no entry); free text as it stands.
FunctionValueShown FunctionValueText(const ItemRecord& function, int i);

// True when value i differs from the default's and the default has the
// same type (values of another type are not comparable).
bool FunctionValueModified(const ItemRecord& function, const ItemRecord& def, int i);

// The entries of the drop-down over value i: "No", "Yes" for yes/no
// values, the sizes or subclasses (each + "s") for choices; empty for
// values edited in a text box.
std::vector<std::string> FunctionChoiceEntries(const ItemRecord& function, int i);

// The entry a value's drop-down starts on; -1 (no entry) for a choice that
// is not a number or lies outside the list.
int FunctionChoiceIndex(const ItemRecord& function, int i);

// The most characters the text box over value i takes (5 for numbers; 0
// for no limit).
int FunctionValueMaxLength(const ItemRecord& function, int i);

// The text a typed value stores: a number as typed; free text with its
// commas made points (a comma would split the stats line).  Nothing for a
// number box holding something that is not a number.
std::optional<std::string> DecodeFunctionValue(FunctionValueKind kind, std::string_view typed);

// The function after choosing a type: set up for it with every value "0",
// or with the default's values when the default has that type.
ItemRecord FunctionWithType(const ItemRecord& function, const ItemRecord& def, int type);

// The ID of a copy of `id`: id + "_" + the smallest number from 2 up that
// no function of the data set (listed or not) has.
std::string NextFunctionCopyId(const DataSet& data, std::string_view id);

// The refusal of a typed ID (commas already points) for the function at a
// list position: "4| The internal ID \"X\" is already used by your mod."
// when another listed function has it; "" when the ID may be given.
std::string UsedFunctionIdRefusal(const DataSet& data, int position, std::string_view id);

// The most function slots a project holds.
inline constexpr int kMaxFunctionSlots = 511;
inline constexpr std::string_view kNoMoreFunctionsStatus = "5|Cannot add any more function types to this project";

}  // namespace qlmw
