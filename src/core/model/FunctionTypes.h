#pragma once
// The 21 function types (function Parms 1) with their values.  A function's
// values live in Stris 1..n as texts; Parms 2 holds n and Parms 3 one
// hexadecimal digit per value giving its kind, the lowest digit for value 1.

#include <cstdint>
#include <string_view>

#include "model/ItemRecord.h"

namespace qlmw {

inline constexpr int kFunctionTypeMax = 20;
inline constexpr int kFirstUpgradeFunction = 8;  // types 8..20 are upgrades

enum class FunctionValueKind { None = 0, Number = 1, YesNo = 2, Choice = 3, Text = 4 };

// The type's name (also the game's function type word); "" outside 1..20.
std::string_view FunctionTypeName(int type);

// The type of a name (any case); 0 when unknown.
int FunctionTypeOf(std::string_view name);

// Number of values of the type; 0 outside 1..20.
int FunctionValueCount(int type);

// Value kinds of the type as stored in Parms 3; 0 outside 1..20.
std::uint32_t FunctionValueKinds(int type);

// True for the upgrade types a research topic can grant (8..20).
bool IsUpgradeFunction(int type);

// (Re)initialises a function for a type: Parms 1..3 set and Stris 1..n all
// "0".  A type outside 1..20 gives type 0 with no values.
void InitFunction(ItemRecord& function, int type);

// Kind of value `valueIndex` (1-based) of a function record, from its
// Parms 3; None past its value count.
FunctionValueKind FunctionValueKindOf(const ItemRecord& function, int valueIndex);

}  // namespace qlmw
