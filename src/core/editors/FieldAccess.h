#pragma once
// Reading and writing one field of a record by its FieldRef.

#include "editors/ItemEdit.h"
#include "model/ItemRecord.h"

namespace qlmw {

// The field's current value (a flag reads 1 or 0).
FieldValue ReadField(const FieldRef& field, const ItemRecord& rec);

// Writes a value into the field (a flag is set by any non-zero number;
// Excluded and AutoEnable store 255 for non-zero).
void WriteField(const FieldRef& field, const FieldValue& value, ItemRecord& rec);

}  // namespace qlmw
