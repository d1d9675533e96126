#pragma once
// The name of a field as undo texts and reports show it ("Long Range"),
// taken from the model's field table.

#include <string>

#include "editors/ItemEdit.h"

namespace qlmw {

// "Long Range" for weapon Parms 11, "Smoke Trail" for weapon Stris 10,
// "Name", "Add to WDG", "Tech Level 2" ...; "Value" when the table does not
// describe the field.
std::string FieldLabel(int family, const FieldRef& field);

}  // namespace qlmw
