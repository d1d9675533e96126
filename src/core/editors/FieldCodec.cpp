#include "editors/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "editors/WeaponVocabulary.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

constexpr int kMinRange = weapon_parm::kMinRange;
constexpr int kShortRange = weapon_parm::kShortRange;
constexpr int kLongRange = weapon_parm::kLongRange;
constexpr int kMaxRangeBound = 65536;

std::int32_t ToInt32(double v) {
  const double r = RoundHalfEven(v);
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::string Scaled128(std::int32_t v, int unit) {
  if (unit == 128) return FormatNumber(v / 128.0, "###0.0");
  return std::to_string(v);
}

bool FlagSet(const ItemRecord& rec, std::uint32_t mask) { return (rec.Flags & mask) != 0; }

}  // namespace

std::optional<FieldValue> FieldCodec::Decode(const FieldBinding& binding, std::string_view text, int unit) {
  FieldValue out;
  switch (binding.Kind) {
    case Codec::Text:
      out.Text = binding.Trim ? std::string(Trim(text)) : std::string(text);
      return out;
    case Codec::Check:
    case Codec::Choice: {
      std::int32_t v = 0;
      if (!ParseInt32(Trim(text), v)) return std::nullopt;
      out.Number = v;
      return out;
    }
    case Codec::Number:
    case Codec::Tenths:
    case Codec::Scaled: break;
  }
  if (binding.RefuseMinus && text.find('-') != std::string_view::npos) return std::nullopt;
  if (!IsNumeric(text)) return std::nullopt;
  double d = 0;
  if (!ParseDouble(Trim(text), d) || !std::isfinite(d)) return std::nullopt;
  if (binding.IgnoreNegative && d < 0) return std::nullopt;
  if (binding.Kind == Codec::Tenths) d *= 10.0;
  if (binding.Kind == Codec::Scaled) d *= (unit > 0 ? unit : 1);
  std::int32_t v = ToInt32(d);
  if (binding.NegativeToZero && v < 0) v = 0;
  if (binding.HasMax && v > binding.Max) v = binding.Max;
  out.Number = v;
  return out;
}

std::string FieldCodec::DisplayInUnit(std::int32_t stored, int unit) {
  if (unit <= 0) unit = 1;
  return FormatGeneral(static_cast<double>(stored) / unit);
}

std::string FieldCodec::Display(const FieldBinding& binding, const ItemRecord& rec, int unit) {
  const FieldValue v = Read(binding.Field, rec);
  switch (binding.Kind) {
    case Codec::Text: return v.Text;
    case Codec::Check: return v.Number ? "1" : "0";
    case Codec::Choice: return std::to_string(v.Number);
    case Codec::Number: return std::to_string(v.Number);
    case Codec::Tenths:
      if (binding.Tag == DefTag::TenthsFixed) return FormatNumber(v.Number / 10.0, "###0.0");
      return FormatGeneral(v.Number / 10.0);
    case Codec::Scaled: return Scaled128(v.Number, unit);
  }
  return {};
}

FieldValue FieldCodec::Read(const FieldRef& field, const ItemRecord& rec) {
  FieldValue v;
  switch (field.Kind) {
    case FieldKind::Name: v.Text = rec.Name; break;
    case FieldKind::Parm: v.Number = rec.Parm(field.Index); break;
    case FieldKind::Stri: v.Text = rec.Stri(field.Index); break;
    case FieldKind::Flag: v.Number = FlagSet(rec, field.Mask) ? 1 : 0; break;
    case FieldKind::Excluded: v.Number = rec.Excluded; break;
    case FieldKind::AutoEnable: v.Number = rec.AutoEnable; break;
    case FieldKind::WarheadCell: break;
  }
  return v;
}

void FieldCodec::Write(const FieldRef& field, const FieldValue& value, ItemRecord& rec) {
  switch (field.Kind) {
    case FieldKind::Name: rec.Name = value.Text; break;
    case FieldKind::Parm: rec.SetParm(field.Index, value.Number); break;
    case FieldKind::Stri: rec.SetStri(field.Index, value.Text); break;
    case FieldKind::Flag:
      if (value.Number != 0) rec.Flags |= field.Mask;
      else rec.Flags &= ~field.Mask;
      break;
    case FieldKind::Excluded: rec.Excluded = value.Number != 0 ? kByteTrue : 0; break;
    case FieldKind::AutoEnable: rec.AutoEnable = value.Number != 0 ? kByteTrue : 0; break;
    case FieldKind::WarheadCell: break;
  }
}

FieldState FieldCodec::Compare(const FieldBinding& binding, const ItemRecord& rec, const ItemRecord& def) {
  const FieldValue a = Read(binding.Field, rec);
  const FieldValue b = Read(binding.Field, def);
  bool same = a.Number == b.Number;
  if (binding.Field.Kind == FieldKind::Name || binding.Field.Kind == FieldKind::Stri) {
    same = binding.CaseInsensitive ? EqualsNoCase(a.Text, b.Text) : a.Text == b.Text;
  }
  return same ? FieldState::Default : FieldState::Modified;
}

std::string FieldCodec::DefaultTag(const FieldBinding& binding, const ItemRecord& def, int unit) {
  const FieldValue v = Read(binding.Field, def);
  switch (binding.Tag) {
    case DefTag::None: return {};
    case DefTag::Plain: return std::to_string(v.Number);
    case DefTag::Text: return v.Text;
    case DefTag::Choice: return std::string(WeaponVocabulary::Entry(binding.Choices, v.Number));
    case DefTag::YesNo: return v.Number ? "Yes" : "No";
    case DefTag::TechLevel: {
      int level = binding.Field.Mask == 0x1 ? 1 : binding.Field.Mask == 0x2 ? 2 : 3;
      return "T" + std::to_string(level) + (v.Number ? " Yes" : " No");
    }
    case DefTag::EnabledCaption: {
      const bool on = binding.Inverted ? v.Number == 0 : v.Number != 0;
      return std::string(binding.Caption) + (on ? " Enabled" : " Disabled");
    }
    case DefTag::TenthsShort: return FormatNumber(v.Number / 10.0, "0.0");
    case DefTag::TenthsFixed: return FormatNumber(v.Number / 10.0, "###0.0");
    case DefTag::SalvoSize: return std::to_string(v.Number);
    case DefTag::SalvoReload: return FormatGeneral(v.Number / 10.0) + " sec";
    case DefTag::Payload: return std::to_string(v.Number);
    case DefTag::Range:
      return FormatNumber(v.Number / 128.0, "###.0#") + " sq. (" + FormatNumber(v.Number, "#,###,##0") + " dst.)";
    case DefTag::ScaledSize: return Scaled128(v.Number, unit);
    case DefTag::Lethal: return v.Number < 0 ? "-1 (Lethal)" : std::to_string(v.Number);
    case DefTag::SoundFile: return v.Text == "-1" ? "-1 (silent)" : v.Text;
  }
  return {};
}

std::optional<std::int32_t> FieldCodec::LeaveBound(const FieldBinding& binding, const ItemRecord& rec) {
  const std::int32_t v = Read(binding.Field, rec).Number;
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  switch (binding.Leave) {
    case LeaveRule::None: return std::nullopt;
    case LeaveRule::MinRange: lo = 0; hi = rec.Parm(kShortRange); break;
    case LeaveRule::ShortRange: lo = rec.Parm(kMinRange); hi = rec.Parm(kLongRange); break;
    case LeaveRule::LongRange: lo = rec.Parm(kShortRange); hi = kMaxRangeBound; break;
    case LeaveRule::Percent255: lo = 0; hi = 255; break;
    case LeaveRule::Degrees90: lo = 0; hi = 90; break;
  }
  if (hi < lo) hi = lo;  // an order already broken elsewhere: the lower bound wins
  if (v < lo) return lo;
  if (v > hi) return hi;
  return std::nullopt;
}

}  // namespace qlmw
