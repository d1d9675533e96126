#pragma once
// Makers of the common binding rows.  An editor's binding table is a list of
// calls to these, one line per control, with modifiers for what only that
// control needs:
//
//   NonNeg("txtCost", kSx, structure_parm::kCost, 0, 108),
//   EnabledWhen(Capped(Num("txtBlastHit", kWp, weapon_parm::kBlastHit, 3, 138), 255), &HasBlast),
//
// Every maker and modifier is constexpr, so a table is built at compile time.

#include <cstdint>
#include <string>
#include <string_view>

#include "editors/FieldBinding.h"

namespace qlmw::binding_row {

// ---- fields

constexpr FieldRef Parm(int index) { return {FieldPart::Parm, index, 0}; }
constexpr FieldRef Stri(int index) { return {FieldPart::Stri, index, 0}; }
constexpr FieldRef Flag(std::uint32_t mask) { return {FieldPart::Flag, 0, mask}; }
inline constexpr FieldRef kName{FieldPart::Name, 0, 0};
inline constexpr FieldRef kExcluded{FieldPart::Excluded, 0, 0};
inline constexpr FieldRef kAutoEnable{FieldPart::AutoEnable, 0, 0};

// ---- the files a file box's drop-down offers

constexpr FileChoice Graphics(GraphicKind kind) {
  return {static_cast<std::uint16_t>(1u << static_cast<int>(kind)), false, false};
}
constexpr FileChoice Graphics(GraphicKind a, GraphicKind b) {
  return {static_cast<std::uint16_t>(Graphics(a).Kinds | Graphics(b).Kinds), false, false};
}
inline constexpr FileChoice kSounds{0, true, false};
// "None (invisible)" first.
constexpr FileChoice OrNone(FileChoice files) {
  files.NoneFirst = true;
  return files;
}

// ---- makers

// A control of any codec: the fields every row has.
constexpr FieldBinding Row(std::string_view control, int family, FieldRef field, Codec kind, DefFormat tag,
                           int topic = 0) {
  FieldBinding s{};
  s.Control = control;
  s.Family = family;
  s.Field = field;
  s.Kind = kind;
  s.Tag = tag;
  s.HelpTopic = topic;
  return s;
}

// A box of a whole number, Parms(parm); "def=" the default value.
constexpr FieldBinding Num(std::string_view control, int family, int parm, int maxLength = 0, int topic = 0) {
  FieldBinding s = Row(control, family, Parm(parm), Codec::Number, DefFormat::Plain, topic);
  s.MaxLength = maxLength;
  return s;
}
// A whole number that is stored as 0 when typed below 0.
constexpr FieldBinding NonNeg(std::string_view control, int family, int parm, int maxLength = 0, int topic = 0) {
  FieldBinding s = Num(control, family, parm, maxLength, topic);
  s.NegativeToZero = true;
  return s;
}

// A check box of any flag-like field; ticked is 1.
constexpr FieldBinding Check(std::string_view control, int family, FieldRef field, DefFormat tag, int topic = 0) {
  return Row(control, family, field, Codec::Check, tag, topic);
}
// "Add to WDG": ticked while the item is not excluded from the mod.
constexpr FieldBinding AddToWdg(std::string_view control, int family, int topic = 0) {
  FieldBinding s = Check(control, family, kExcluded, DefFormat::None, topic);
  s.Inverted = true;
  return s;
}
// "Auto-Enable".
constexpr FieldBinding AutoEnable(std::string_view control, int family, int topic = 0) {
  return Check(control, family, kAutoEnable, DefFormat::None, topic);
}
// A tech level box ("Tech Lev. 1"): one of the flag bits kFlagTechOne...
constexpr FieldBinding Tech(std::string_view control, int family, std::uint32_t bit, int topic = 0) {
  return Check(control, family, Flag(bit), DefFormat::TechLevel, topic);
}

// A drop-down whose entry index is the value of Parms(parm).
constexpr FieldBinding Choice(std::string_view control, int family, int parm, WordList (*vocabulary)(),
                              int topic = 0) {
  FieldBinding s = Row(control, family, Parm(parm), Codec::Choice, DefFormat::Choice, topic);
  s.Vocabulary = vocabulary;
  return s;
}

// A drop-down of the items pick lists; the chosen item's ID is stored in
// Stris(stri), compared with the default's with case.
constexpr FieldBinding Pick(std::string_view control, int family, int stri, ItemPick pick, int topic = 0) {
  FieldBinding s = Row(control, family, Stri(stri), Codec::Item, DefFormat::Text, topic);
  s.Pick = pick;
  return s;
}

// A text box, compared with the default without case.
constexpr FieldBinding Text(std::string_view control, int family, FieldRef field, int maxLength, int topic = 0) {
  FieldBinding s = Row(control, family, field, Codec::Text, DefFormat::Text, topic);
  s.MaxLength = maxLength;
  s.CaseInsensitive = true;
  return s;
}
// The item's name (63 characters).
constexpr FieldBinding NameBox(std::string_view control, int family, int topic = 0) {
  return Text(control, family, kName, 63, topic);
}
// A graphics or sound file name, Stris(stri): stored trimmed, compared
// without case.
constexpr FieldBinding File(std::string_view control, int family, int stri, int topic = 0) {
  FieldBinding s = Text(control, family, Stri(stri), 63, topic);
  s.Trim = true;
  return s;
}

// ---- modifiers

// Typed in seconds, stored in tenths (x10, rounded).
constexpr FieldBinding Tenths(FieldBinding s, DefFormat tag = DefFormat::TenthsFixed) {
  s.Kind = Codec::Tenths;
  s.Tag = tag;
  return s;
}
// Typed in the distance unit of the editor's unit box, stored x unit.
constexpr FieldBinding Scaled(FieldBinding s, int unitBox, DefFormat tag) {
  s.Kind = Codec::Scaled;
  s.UnitBox = unitBox;
  s.Tag = tag;
  return s;
}
// Shown and read in its own number format ("#0.0", "##0.00").
constexpr FieldBinding Formatted(FieldBinding s, std::string_view format) {
  s.Format = format;
  return s;
}
// Values above max are stored as max.
constexpr FieldBinding Capped(FieldBinding s, std::int32_t max) {
  s.HasMax = true;
  s.Max = max;
  return s;
}
// A value below 0 is stored as 0.
constexpr FieldBinding Zeroed(FieldBinding s) {
  s.NegativeToZero = true;
  return s;
}
// A value below 0 is not stored.
constexpr FieldBinding IgnoringNegative(FieldBinding s) {
  s.IgnoreNegative = true;
  return s;
}
// The minus key does nothing in the box.
constexpr FieldBinding RefusingMinus(FieldBinding s) {
  s.RefuseMinus = true;
  return s;
}
// A check box that is ticked while the flag is clear.
constexpr FieldBinding Inverted(FieldBinding s) {
  s.Inverted = true;
  return s;
}
constexpr FieldBinding Trimmed(FieldBinding s) {
  s.Trim = true;
  return s;
}
constexpr FieldBinding Untrimmed(FieldBinding s) {
  s.Trim = false;
  return s;
}
constexpr FieldBinding CaseSensitive(FieldBinding s) {
  s.CaseInsensitive = false;
  return s;
}
// The undo label and the status texts' name of the box.
constexpr FieldBinding Labelled(FieldBinding s, std::string_view label) {
  s.Label = label;
  return s;
}
// The control's own caption, where the field table's wording is not the
// one this control shows (an EnabledCaption "def=" text begins with it).
constexpr FieldBinding Captioned(FieldBinding s, std::string_view caption) {
  s.Caption = caption;
  return s;
}
// The box's own unit, where the field table's is not the one it shows.
constexpr FieldBinding WithUnit(FieldBinding s, std::string_view unit) {
  s.Unit = unit;
  return s;
}
// The drop-down of files beside a file box.
constexpr FieldBinding Listing(FieldBinding s, FileChoice files) {
  s.Files = files;
  return s;
}
constexpr FieldBinding Tagged(FieldBinding s, DefFormat tag) {
  s.Tag = tag;
  return s;
}
// "def=" made by a function of the default value.
constexpr FieldBinding CustomTagged(FieldBinding s, std::string (*tag)(const FieldValue& def)) {
  s.Tag = DefFormat::Custom;
  s.CustomTag = tag;
  return s;
}
// Stored once, when the box is left or Enter is pressed.
constexpr FieldBinding OnCommit(FieldBinding s) {
  s.When = StoreWhen::Leaving;
  return s;
}
// Brought back into the bounds when the box is left.
constexpr FieldBinding OnLeaving(FieldBinding s, LeaveBounds (*bounds)(const ItemRecord&)) {
  s.Leave = bounds;
  return s;
}
// An empty box becomes "0" when left.
constexpr FieldBinding ZeroWhenEmpty(FieldBinding s) {
  s.EmptyOnLeave = "0";
  return s;
}
// Grey, not compared and not stored while applies() is false; naTag is
// its "def=" text meanwhile.
constexpr FieldBinding WhileApplies(FieldBinding s, bool (*applies)(const ItemRecord&), std::string_view naTag = {}) {
  s.Applies = applies;
  s.NotApplicableTag = naTag;
  return s;
}
constexpr FieldBinding EnabledWhen(FieldBinding s, bool (*enabled)(const ItemRecord&)) {
  s.Enabled = enabled;
  return s;
}
// The controls shown again after this one stores, by blanks.
constexpr FieldBinding Then(FieldBinding s, std::string_view dependents) {
  s.Dependents = dependents;
  return s;
}
// Stored even while it does not apply.
constexpr FieldBinding StoringAnyway(FieldBinding s) {
  s.StoresAnyway = true;
  return s;
}
// Read-only, and saying why, while the project file would not keep an edit.
constexpr FieldBinding NotKeptWhen(FieldBinding s, std::string_view (*why)(const ItemRecord&)) {
  s.NotKept = why;
  return s;
}
// A typed value the project file would not keep is refused with its reason.
constexpr FieldBinding Refusing(FieldBinding s, std::string_view (*why)(const FieldValue&, const ItemRecord&)) {
  s.Refuse = why;
  return s;
}

// Stored by a function that writes more of the item than the field.
constexpr FieldBinding Writing(FieldBinding s, void (*write)(ItemRecord&, const FieldValue&, const ItemRecord&,
                                                             const DataSet&)) {
  s.Write = write;
  return s;
}

}  // namespace qlmw::binding_row
