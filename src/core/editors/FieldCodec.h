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
  // The value a typed text stores, after scaling, the row's limits and the
  // range the project file keeps for the field; nullopt when the text is
  // refused (not a number, a number beyond 32 bits, a refused minus or
  // negative count, an empty text in a number box).
  static std::optional<FieldValue> Decode(const FieldBinding& binding, std::string_view text, int unit = 128);

  // The value a typed text reads as, before the row's limits and the
  // project file's range: what a refusal rule judges (a negative payload is
  // refused with its reason rather than stored as the file's 0).
  static std::optional<FieldValue> DecodeAsTyped(const FieldBinding& binding, std::string_view text, int unit = 128);

  // The text a box shows for the record's value when an item is shown.
  static std::string Display(const FieldBinding& binding, const ItemRecord& rec, int unit = 128);

  // The stored value shown as a plain number in the given unit, without
  // trailing zeros (the distance unit switch).
  static std::string DisplayInUnit(std::int32_t stored, int unit);

  // The entry index a drop-down shows: -1 (no entry) for a value outside
  // the row's vocabulary.
  static int ChoiceIndex(const FieldBinding& binding, const ItemRecord& rec);

  // True when an item drop-down's stored ID stands for no item: "" or the
  // row's none value.
  static bool IsNoItem(const FieldBinding& binding, std::string_view id);

  // NotApplicable when the row does not apply to the record; else Default
  // or Modified by comparing the field of both records (text fields
  // without case when the row says so).  Rows without a tag compare as
  // Default.
  static FieldState State(const FieldBinding& binding, const ItemRecord& rec, const ItemRecord& def);

  // True when the row applies to the record (its value is compared).
  static bool Applies(const FieldBinding& binding, const ItemRecord& rec);
  // True when a typed value is stored into the record.
  static bool Stores(const FieldBinding& binding, const ItemRecord& rec);
  // Why the control is read-only for the record: the project file would
  // not keep its edit.  Empty when it can be edited.
  static std::string_view NotKeptReason(const FieldBinding& binding, const ItemRecord& rec);
  // Why a decoded value is refused for the record (the project file would
  // not keep it); empty when it is stored.
  static std::string_view RefusalReason(const FieldBinding& binding, const FieldValue& value, const ItemRecord& rec);
  // True when the control is enabled for the record.
  static bool Enabled(const FieldBinding& binding, const ItemRecord& rec);

  // The help text after "def=" made from the default record; the row's
  // not-applicable text while it does not apply to `rec`.
  static std::string DefaultTag(const FieldBinding& binding, const ItemRecord& def, int unit = 128,
                                const ItemRecord* rec = nullptr);

  // The bound a box is rewritten to when it is left with a stored value
  // outside its bounds; nullopt when the value is inside.
  static std::optional<std::int32_t> LeaveBound(const FieldBinding& binding, const ItemRecord& rec);

  // Why a typed text is not stored as it reads, as a status text for the
  // editor's status bar: "4|Scalar: 300 is stored as 255 (a project file
  // keeps 0 to 255)" for a clamped number (by the project file's range, the
  // row's own maximum or its rule against negative values), "4|Scalar:
  // \"abc\" is not a value this box takes; it keeps 255" for a refused
  // one.  `rec` holds the value stored.  Empty when the text is stored as
  // it reads, and for texts, check boxes and drop-downs.
  static std::string StoreNote(const FieldBinding& binding, std::string_view text, const ItemRecord& rec,
                               int unit = 128);

  // The name of the row's box as the editor labels it ("Scalar", "Skill
  // Rate"): the row's own label, else the field table's editor wording when
  // no other field of the family shares it, else the field's name.
  static std::string BoxLabel(const FieldBinding& binding);

  // The caption of the row's control: the row's own, else the field
  // table's editor wording of its field ("Construction Costs:", a flag's
  // "Ground Targets"), else the usual caption of an inclusion, tech level
  // or design box ("Add to WDG", "Tech Lev. 2"); empty when there is none.
  static std::string Caption(const FieldBinding& binding);
  // The unit shown after the row's box: the row's own, else the field
  // table's ("pwr", "GFX File:"); empty when there is none.
  static std::string Unit(const FieldBinding& binding);

  // The most characters a text box of the row can hand to the project:
  // what a coded string of the project file keeps (the row's own limit
  // when lower); 0 for rows that store no text.
  static int TextLimit(const FieldBinding& binding);

  // The values the row may store: its file field's range.
  static std::int32_t StoreMin(const FieldBinding& binding);
  static std::int32_t StoreMax(const FieldBinding& binding);
};

}  // namespace qlmw
