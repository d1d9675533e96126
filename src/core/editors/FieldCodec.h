#pragma once
// Reading, showing, comparing and describing one bound field: the rules
// of a FieldBinding applied to a record.  No toolkit types.

#include <optional>
#include <string>
#include <string_view>

#include "editors/FieldBinding.h"
#include "editors/FieldState.h"
#include "model/ItemRecord.h"

namespace qlmw {

class FieldCodec {
 public:
  // The value a typed text stores, after scaling and the limits applied at
  // storing; nullopt when the text is refused (not a number, a negative
  // count, an empty text in a number box).
  static std::optional<FieldValue> Decode(const FieldBinding& binding, std::string_view text, int unit = 128);

  // The text a box shows for the record's value when an item is shown.
  static std::string Display(const FieldBinding& binding, const ItemRecord& rec, int unit = 128);

  // The stored value shown as a plain number in the given unit, without
  // trailing zeros (the distance unit switch).
  static std::string DisplayInUnit(std::int32_t stored, int unit);

  // The field's current value in the record.
  static FieldValue Read(const FieldRef& field, const ItemRecord& rec);

  // Writes a value into the record's field (not for warheads chart cells).
  static void Write(const FieldRef& field, const FieldValue& value, ItemRecord& rec);

  // Default or Modified by comparing the field of both records (text fields
  // without case when the field is marked so).
  static FieldState Compare(const FieldBinding& binding, const ItemRecord& rec, const ItemRecord& def);

  // The help text after "def=" made from the default record.
  static std::string DefaultTag(const FieldBinding& binding, const ItemRecord& def, int unit = 128);

  // The bound a box is rewritten to when it is left with a stored value
  // outside its bounds; nullopt when the value is inside.
  static std::optional<std::int32_t> LeaveBound(const FieldBinding& binding, const ItemRecord& rec);
};

}  // namespace qlmw
