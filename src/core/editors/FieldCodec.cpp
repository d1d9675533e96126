/*
 * Applies the rules of a FieldBinding to one record so an editor box can read, show, compare and
 * describe its field. Decode turns typed text into a stored FieldValue: it scales tenths and
 * unit-scaled numbers, rounds half to even, refuses what int32 cannot hold, then applies the row's
 * negative and maximum rules and the file range. DecodeAsTyped reruns Decode with those bounds
 * lifted, so StoreNote can tell a clamp from the value as typed. Display and DefaultTag format
 * stored values back to text, and BoxLabel, Caption and Unit draw names from the model's field
 * tables. The remaining predicates forward to the binding's optional callbacks, and a missing
 * callback gives the permissive answer.
 */
#include "editors/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "editors/FieldAccess.h"
#include "editors/FieldLabel.h"
#include "model/FieldInfo.h"
#include "model/ValueGate.h"

namespace qlmw {
namespace {

// With unit 128 the stored value is divided and given one decimal with "###0.0", so 192 shows as
// 1.5; any other unit shows the stored integer unchanged.
std::string Scaled128(std::int32_t v, int unit) {
  if (unit == 128) return FormatNumber(v / 128.0, "###0.0");
  return std::to_string(v);
}

// Only Parm fields get a file range from ParmStoreRange; every other part gets the whole int32
// range, so the final clamp in Decode leaves their values alone.
StoreRange RangeOfRow(const FieldBinding& binding) {
  if (binding.Field.Part == FieldPart::Parm) return ParmStoreRange(binding.Family, binding.Field.Index);
  return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

}  // namespace

// Both read RangeOfRow, so they report the same bounds that Decode clamps to.
std::int32_t FieldCodec::StoreMin(const FieldBinding& binding) { return RangeOfRow(binding).min; }
std::int32_t FieldCodec::StoreMax(const FieldBinding& binding) { return RangeOfRow(binding).max; }

// Text and item rows keep the text, and check and choice rows need a whole int32. The three number
// kinds break out of the switch into the numeric path below.
std::optional<FieldValue> FieldCodec::Decode(const FieldBinding& binding, std::string_view text, int unit) {
  FieldValue out;
  switch (binding.Kind) {
    case Codec::Text:
    case Codec::Item:
      // Trim is applied only when the row asks for it; otherwise surrounding spaces are stored as
      // typed.
      out.Text = binding.Trim ? std::string(Trim(text)) : std::string(text);
      return out;
    case Codec::Check:
    case Codec::Choice: {
      std::int32_t v = 0;
      // The trimmed text must be a whole number ParseInt32 accepts; otherwise nothing is stored.
      if (!ParseInt32(Trim(text), v)) return std::nullopt;
      out.Number = v;
      return out;
    }
    case Codec::Number:
    case Codec::Tenths:
    case Codec::Scaled: break;
  }
  // RefuseMinus looks for a '-' anywhere in the raw text before any parsing, so even "-0" is
  // refused.
  if (binding.RefuseMinus && text.find('-') != std::string_view::npos) return std::nullopt;
  if (!IsNumeric(text)) return std::nullopt;
  double d = 0;
  // IsNumeric judges the raw text and ParseDouble the trimmed one; infinities and NaN are refused,
  // so the scaling below works only on finite values.
  if (!ParseDouble(Trim(text), d) || !std::isfinite(d)) return std::nullopt;
  // IgnoreNegative refuses a negative number outright, whereas NegativeToZero further down stores
  // 0 for it.
  if (binding.IgnoreNegative && d < 0) return std::nullopt;
  // Tenths are stored ten times larger: "2.5" becomes 25.
  if (binding.Kind == Codec::Tenths) d *= 10.0;
  // A unit of 0 or below counts as 1, so "1.5" with unit 128 becomes 192 and with unit 0 becomes
  // 1.5 before rounding.
  if (binding.Kind == Codec::Scaled) d *= (unit > 0 ? unit : 1);
  // Ties round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, so a tenths entry of "0.25" is
  // stored as 2.
  const double r = RoundHalfEven(d);
  // A number beyond 32 bits is no value the user can mean: refused, never
  // wrapped or clamped.
  if (r > static_cast<double>(std::numeric_limits<std::int32_t>::max()) ||
      r < static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::nullopt;
  // The range check above keeps this cast within int32.
  std::int32_t v = static_cast<std::int32_t>(r);
  // The bounds apply in order: negatives become 0, then the row's maximum, then the file range.
  // With a file range of 0 to 255 and no row maximum, 300 is stored as 255.
  if (binding.NegativeToZero && v < 0) v = 0;
  if (binding.HasMax && v > binding.Max) v = binding.Max;
  const StoreRange range = RangeOfRow(binding);
  out.Number = std::clamp(v, range.min, range.max);
  return out;
}

// Returns the row's own label when set. Otherwise it uses the Parm table wording, but only when
// that wording is not empty and no other field of the family shares it. In every other case it
// uses FieldLabel.
std::string FieldCodec::BoxLabel(const FieldBinding& binding) {
  if (!binding.Label.empty()) return std::string(binding.Label);
  // Keeps the text before "->", turns "%%" into "%", trims it and drops one trailing colon: "Skill
  // Rate: -> x" gives "Skill Rate".
  auto wording = [](std::string_view label) {
    std::string text(label.substr(0, label.find("->")));
    text = ReplaceAll(text, "%%", "%");
    text = std::string(Trim(text));
    if (!text.empty() && text.back() == ':') text.pop_back();
    return std::string(Trim(text));
  };
  if (binding.Field.Part == FieldPart::Parm) {
    if (const FieldInfo* f = FindParmField(binding.Family, binding.Field.Index)) {
      const std::string own = wording(f->label);
      // The field itself is among ParmFields, so a count of exactly 1 means no other field has the
      // same wording.
      int same = 0;
      for (const FieldInfo& other : ParmFields(binding.Family)) same += wording(other.label) == own ? 1 : 0;
      if (!own.empty() && same == 1) return own;
    }
  }
  return FieldLabel(binding.Family, binding.Field);
}

// Unlike BoxLabel, this returns the table label unchanged, with its colon or "->" intact.
std::string FieldCodec::Caption(const FieldBinding& binding) {
  if (!binding.Caption.empty()) return std::string(binding.Caption);
  const FieldRef& field = binding.Field;
  switch (field.Part) {
    case FieldPart::Parm:
      if (const FieldInfo* f = FindParmField(binding.Family, field.Index)) return std::string(f->label);
      break;
    case FieldPart::Stri:
      if (const FieldInfo* f = FindStriField(binding.Family, field.Index)) return std::string(f->label);
      break;
    case FieldPart::Flag:
      // For flags the family's table is searched first, and only then come the fixed tech-level
      // and design captions. FieldLabel uses the opposite order.
      for (const FlagInfo& f : FlagFields(binding.Family))
        if (f.bit == field.Mask) return std::string(f.label);
      if (field.Mask == kFlagTechOne) return "Tech Lev. 1";
      if (field.Mask == kFlagTechTwo) return "Tech Lev. 2";
      if (field.Mask == kFlagTechThree) return "Tech Lev. 3";
      if (field.Mask == kFlagDesignable) return "Show on Design Screen";
      break;
    // The Excluded and AutoEnable parts have fixed captions; every other part without a table
    // label yields an empty caption.
    case FieldPart::Excluded: return "Add to WDG";
    case FieldPart::AutoEnable: return "Auto Enable";
    default: break;
  }
  return {};
}

// Only Parm and Stri fields consult a table; any other part without a row unit shows none.
std::string FieldCodec::Unit(const FieldBinding& binding) {
  if (!binding.Unit.empty()) return std::string(binding.Unit);
  const FieldInfo* f = nullptr;
  if (binding.Field.Part == FieldPart::Parm) f = FindParmField(binding.Family, binding.Field.Index);
  if (binding.Field.Part == FieldPart::Stri) f = FindStriField(binding.Family, binding.Field.Index);
  return f ? std::string(f->unit) : std::string();
}

// Text, check, choice and item rows get no note. For number rows a refused text names the value
// the record keeps. An accepted text gets a note only when the bounds changed it and the record
// holds the bounded value.
std::string FieldCodec::StoreNote(const FieldBinding& binding, std::string_view text, const ItemRecord& rec, int unit) {
  if (binding.Kind == Codec::Text || binding.Kind == Codec::Check || binding.Kind == Codec::Choice ||
      binding.Kind == Codec::Item)
    return {};
  const std::string label = BoxLabel(binding);
  const std::string shown = Display(binding, rec, unit);
  const std::string typed(Trim(text));
  const auto decoded = Decode(binding, text, unit);
  if (!decoded) {
    // An empty or blank text is told as a missing number rather than as a refused value.
    if (typed.empty()) return "4|" + label + " needs a number; it keeps " + shown;
    return "4|" + label + ": \"" + typed + "\" is not a value this box takes; it keeps " + shown;
  }
  const auto plain = DecodeAsTyped(binding, text, unit);
  // No note when the as-typed value cannot be read or the bounds left it unchanged.
  if (!plain || plain->Number == decoded->Number) return {};
  // Only a clamp that was stored is told here (a refusal says its own reason).
  if (ReadField(binding.Field, rec).Number != decoded->Number) return {};
  const std::int32_t v = plain->Number;
  std::string why;
  const StoreRange range = RangeOfRow(binding);
  // Reasons are tried in the same order Decode applies bounds, but checked from the file range
  // down. With NegativeToZero and a range that contains -5, typing -5 stores 0 and reads "it takes
  // no value below 0".
  if (v < range.min || v > range.max) {
    why = "a project file keeps " + std::to_string(range.min) + " to " + std::to_string(range.max);
  } else if (binding.HasMax && v > binding.Max) {
    why = "the most it takes";
  } else {
    why = "it takes no value below 0";
  }
  return "4|" + label + ": " + typed + " is stored as " + shown + " (" + why + ")";
}

// Only text rows on Name or Stri fields have a limit. A MaxLength of 0 or one not below
// kStoredTextMax gives kStoredTextMax.
int FieldCodec::TextLimit(const FieldBinding& binding) {
  if (binding.Kind != Codec::Text) return 0;
  if (binding.Field.Part != FieldPart::Name && binding.Field.Part != FieldPart::Stri) return 0;
  const int kept = static_cast<int>(kStoredTextMax);
  return binding.MaxLength > 0 && binding.MaxLength < kept ? binding.MaxLength : kept;
}

// Clears HasMax and NegativeToZero but keeps RefuseMinus and IgnoreNegative, and keeps the kind,
// so tenths and unit scaling still apply.
std::optional<FieldValue> FieldCodec::DecodeAsTyped(const FieldBinding& binding, std::string_view text, int unit) {
  // Decode without the row's and the file's bounds.
  FieldBinding open = binding;
  open.HasMax = false;
  open.NegativeToZero = false;
  // RangeOfRow gives a file range only for Parm fields, so changing the part to Stri widens the
  // range to all of int32; the field is not read here.
  if (open.Field.Part == FieldPart::Parm) open.Field = FieldRef{FieldPart::Stri, 0, 0};  // no file range then
  return Decode(open, text, unit);
}

// A unit of 0 or below counts as 1, so the stored value then shows as it is.
std::string FieldCodec::DisplayInUnit(std::int32_t stored, int unit) {
  if (unit <= 0) unit = 1;
  return FormatGeneral(static_cast<double>(stored) / unit);
}

// Formats the record's current value by the row's kind. For tenths the row's Format wins, then the
// fixed one-decimal form for a TenthsFixed tag, then general: 25 shows as 2.5.
std::string FieldCodec::Display(const FieldBinding& binding, const ItemRecord& rec, int unit) {
  const FieldValue v = ReadField(binding.Field, rec);
  switch (binding.Kind) {
    case Codec::Text:
    case Codec::Item:
      return v.Text;
    // Any nonzero stored value shows as "1".
    case Codec::Check: return v.Number ? "1" : "0";
    case Codec::Choice: return std::to_string(v.Number);
    case Codec::Number: return std::to_string(v.Number);
    case Codec::Tenths:
      if (!binding.Format.empty()) return FormatNumber(v.Number / 10.0, binding.Format);
      if (binding.Tag == DefFormat::TenthsFixed) return FormatNumber(v.Number / 10.0, "###0.0");
      return FormatGeneral(v.Number / 10.0);
    case Codec::Scaled:
      // With a row format the value is divided by the unit (1 when the unit is 0 or below);
      // without one, Scaled128 divides only for unit 128.
      if (!binding.Format.empty()) return FormatNumber(static_cast<double>(v.Number) / (unit > 0 ? unit : 1), binding.Format);
      return Scaled128(v.Number, unit);
  }
  return {};
}

bool FieldCodec::IsNoItem(const FieldBinding& binding, std::string_view id) {
  // An empty ID always means no item; the row's none ID counts only when the row sets one.
  return id.empty() || (!binding.Pick.None.empty() && id == binding.Pick.None);
}

// ChoiceOf, when set, maps the stored value to an entry. With a vocabulary, anything outside its
// size gives -1; without one, only negative values do.
int FieldCodec::ChoiceIndex(const FieldBinding& binding, const ItemRecord& rec) {
  std::int32_t v = ReadField(binding.Field, rec).Number;
  if (binding.ChoiceOf) v = binding.ChoiceOf(v);
  if (binding.Vocabulary && (v < 0 || v >= static_cast<std::int32_t>(binding.Vocabulary().size()))) return -1;
  return v < 0 ? -1 : v;
}

bool FieldCodec::Applies(const FieldBinding& binding, const ItemRecord& rec) {
  return !binding.Applies || binding.Applies(rec);
}

bool FieldCodec::Stores(const FieldBinding& binding, const ItemRecord& rec) {
  // StoresAnyway bypasses Applies but not NotKept, so a row whose edit the file would not keep
  // never stores.
  return (binding.StoresAnyway || Applies(binding, rec)) && NotKeptReason(binding, rec).empty();
}

std::string_view FieldCodec::NotKeptReason(const FieldBinding& binding, const ItemRecord& rec) {
  return binding.NotKept ? binding.NotKept(rec) : std::string_view();
}

std::string_view FieldCodec::RefusalReason(const FieldBinding& binding, const FieldValue& value, const ItemRecord& rec) {
  if (const std::string_view why = NotKeptReason(binding, rec); !why.empty()) return why;
  // A not-kept reason takes precedence over the row's Refuse rule, which is asked only when the
  // edit would be kept.
  return binding.Refuse ? binding.Refuse(value, rec) : std::string_view();
}

bool FieldCodec::Enabled(const FieldBinding& binding, const ItemRecord& rec) {
  return !binding.Enabled || binding.Enabled(rec);
}

FieldState FieldCodec::State(const FieldBinding& binding, const ItemRecord& rec, const ItemRecord& def) {
  // Applicability is checked before the tag, so a row without a tag still reports NotApplicable
  // for a record it does not apply to.
  if (!Applies(binding, rec)) return FieldState::NotApplicable;
  if (binding.Tag == DefFormat::None) return FieldState::Default;
  const FieldValue a = ReadField(binding.Field, rec);
  const FieldValue b = ReadField(binding.Field, def);
  bool same = a.Number == b.Number;
  // For Name and Stri fields the text comparison replaces the number comparison entirely.
  if (binding.Field.Part == FieldPart::Name || binding.Field.Part == FieldPart::Stri) {
    same = binding.CaseInsensitive ? EqualsNoCase(a.Text, b.Text) : a.Text == b.Text;
    // An item drop-down shows no item alike however the record says so.
    if (binding.Kind == Codec::Item && !same) same = IsNoItem(binding, a.Text) && IsNoItem(binding, b.Text);
  }
  return same ? FieldState::Default : FieldState::Modified;
}

std::string FieldCodec::DefaultTag(const FieldBinding& binding, const ItemRecord& def, int unit, const ItemRecord* rec) {
  // The not-applicable text is used only when a record is passed, the row does not apply to it,
  // and the row has such a text.
  if (rec && !Applies(binding, *rec) && !binding.NotApplicableTag.empty()) return std::string(binding.NotApplicableTag);
  const FieldValue v = ReadField(binding.Field, def);
  switch (binding.Tag) {
    case DefFormat::None: return {};
    case DefFormat::Plain: return std::to_string(v.Number);
    case DefFormat::Text: return v.Text;
    case DefFormat::Choice: {
      // The default's number passes through ChoiceOf, then names its vocabulary entry, or is shown
      // as a number when there is no vocabulary.
      const std::int32_t entry = binding.ChoiceOf ? binding.ChoiceOf(v.Number) : v.Number;
      return binding.Vocabulary ? std::string(VocabText(binding.Vocabulary(), entry)) : std::to_string(entry);
    }
    case DefFormat::YesNo: return v.Number ? "Yes" : "No";
    case DefFormat::TechLevel: {
      // Any mask other than the first two tech flags reads as level 3.
      const int level = binding.Field.Mask == kFlagTechOne ? 1 : binding.Field.Mask == kFlagTechTwo ? 2 : 3;
      return "T" + std::to_string(level) + (v.Number ? " Yes" : " No");
    }
    case DefFormat::EnabledCaption: {
      // An inverted row counts a stored 0 as enabled.
      const bool on = binding.Inverted ? v.Number == 0 : v.Number != 0;
      return std::string(binding.Caption) + (on ? " Enabled" : " Disabled");
    }
    // A stored 25 reads "2.5"; TenthsSeconds gives "2.5 sec".
    case DefFormat::Tenths: return FormatNumber(v.Number / 10.0, "0.0");
    case DefFormat::TenthsFixed: return FormatNumber(v.Number / 10.0, "###0.0");
    case DefFormat::TenthsSeconds: return FormatGeneral(v.Number / 10.0) + " sec";
    case DefFormat::Distance:
      // The squares part divides by 128: 192 reads "1.5 sq. (192 dst.)".
      return FormatNumber(v.Number / 128.0, "###.0#") + " sq. (" + FormatNumber(v.Number, "#,###,##0") + " dst.)";
    case DefFormat::DistanceInUnit: return Scaled128(v.Number, unit);
    // Every negative value reads as "-1 (Lethal)", whatever it is.
    case DefFormat::Lethal: return v.Number < 0 ? "-1 (Lethal)" : std::to_string(v.Number);
    case DefFormat::Custom: return binding.CustomTag ? binding.CustomTag(v) : std::string();
    case DefFormat::Shown: return Display(binding, def, unit);
  }
  return {};
}

// Without a Leave rule nothing is rewritten. With bounds 1 to 10, a stored 0 gives 1, 12 gives 10
// and 5 gives nullopt.
std::optional<std::int32_t> FieldCodec::LeaveBound(const FieldBinding& binding, const ItemRecord& rec) {
  if (!binding.Leave) return std::nullopt;
  const std::int32_t v = ReadField(binding.Field, rec).Number;
  LeaveBounds b = binding.Leave(rec);
  if (b.High < b.Low) b.High = b.Low;  // an order already broken elsewhere: the lower bound wins
  if (v < b.Low) return b.Low;
  if (v > b.High) return b.High;
  return std::nullopt;
}

}  // namespace qlmw
