#include "editors/StructureFieldTable.h"

#include <array>

#include "model/StructureFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

constexpr int kSx = 7;
constexpr int kFt = 14;

constexpr FieldRef P(int i) { return {FieldPart::Parm, i, 0}; }
constexpr FieldRef S(int i) { return {FieldPart::Stri, i, 0}; }
constexpr FieldRef F(std::uint32_t m) { return {FieldPart::Flag, 0, m}; }

// ---- row builders

// A number box; "clamped" boxes store a negative number as 0.
constexpr FieldBinding Num(std::string_view c, int family, int parm, int maxLen, bool clamped, int topic = 0) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = P(parm);
  s.Kind = Codec::Number;
  s.MaxLength = maxLen;
  s.NegativeToZero = clamped;
  s.Tag = DefFormat::Plain;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding Sx(std::string_view c, int parm, int maxLen, int topic = 0) {
  return Num(c, kSx, parm, maxLen, true, topic);
}
constexpr FieldBinding Ft(std::string_view c, int parm, int maxLen, int topic = 0) {
  return Num(c, kFt, parm, maxLen, true, topic);
}
// The footprint boxes are plain numbers (not clamped).
constexpr FieldBinding Side(std::string_view c, int parm) {
  return Num(c, kSx, parm, 1, false, 104);
}
constexpr FieldBinding Check(std::string_view c, int family, FieldRef f, DefFormat tag, int topic = 0,
                             bool inverted = false) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = f;
  s.Kind = Codec::Check;
  s.Tag = tag;
  s.Inverted = inverted;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding AddToWdg(std::string_view c, int family, int topic) {
  return Check(c, family, {FieldPart::Excluded, 0, 0}, DefFormat::None, topic, true);
}
constexpr FieldBinding Choice(std::string_view c, int family, int parm, WordList (*vocabulary)(), int topic) {
  FieldBinding s = Num(c, family, parm, 0, false, topic);
  s.Kind = Codec::Choice;
  s.Tag = DefFormat::Choice;
  s.Vocabulary = vocabulary;
  return s;
}
// A model file box: the trimmed text, compared without case.
constexpr FieldBinding File(std::string_view c, int family, int stri, int topic) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = S(stri);
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.Trim = true;
  s.CaseInsensitive = true;
  s.Tag = DefFormat::Text;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding NameBox(std::string_view c, int family, int topic) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = {FieldPart::Name, 0, 0};
  s.Kind = Codec::Text;
  s.MaxLength = 63;
  s.CaseInsensitive = true;
  s.Tag = DefFormat::Text;
  s.HelpTopic = topic;
  return s;
}

namespace sp = structure_parm;
namespace ss = structure_stri;
namespace fp = feature_parm;

const std::array kStructures{
    // "&Edit"
    NameBox("txtName", kSx, 102),
    Choice("cboType", kSx, sp::kType, &StructureTypeEditor, 103),
    Side("txtWidth", sp::kWidth),
    Side("txtBreadth", sp::kBreadth),
    Check("chkTech1", kSx, F(kFlagTechOne), DefFormat::TechLevel),
    Check("chkTech2", kSx, F(kFlagTechTwo), DefFormat::TechLevel),
    Check("chkTech3", kSx, F(kFlagTechThree), DefFormat::TechLevel),
    AddToWdg("chkAddWDG", kSx, 105),
    Check("chkAutoEnable", kSx, {FieldPart::AutoEnable, 0, 0}, DefFormat::None, 106),
    // "&Construction"
    Sx("txtCost", sp::kCost, 0, 108),
    Sx("txtBuildPoints", sp::kBuildPoints, 0, 109),
    Sx("txtLimit", sp::kLimit, 3, 110),
    Side("txtWidth2", sp::kWidth),
    Side("txtBreadth2", sp::kBreadth),
    Sx("txtHeight", sp::kHeight, 1, 111),
    Choice("cboArmorType", kSx, sp::kArmourType, &ArmourEditor, 112),
    Sx("txtArmor", sp::kArmour, 3, 113),
    Sx("txtDurability", sp::kDurability, 4, 114),
    Sx("txtResistance", sp::kResistance, 4, 115),
    Sx("txtDiameter", sp::kDiameter, 1),
    Sx("txtMisc", sp::kMisc, 1),
    File("txtStructGfx", kSx, ss::kModel, 116),
    File("txtMatGfx", kSx, ss::kBaseModel, 117),
};

const std::array kFeatures{
    NameBox("txtFeatName", kFt, 122),
    Choice("cboFeatType", kFt, fp::kType, &FeatureTypeEditor, 123),
    Ft("txtFeatWidth", fp::kWidth, 1),
    Ft("txtFeatBreadth", fp::kBreadth, 1),
    Ft("txtFeatArmor", fp::kArmour, 5, 124),
    Ft("txtFeatDurability", fp::kDurability, 5, 125),
    Check("chkIndestructible", kFt, F(feature_flag::kIndestructible), DefFormat::YesNo, 126),
    Check("chkObstacle", kFt, F(feature_flag::kObstacle), DefFormat::YesNo, 127),
    Check("chkFeatMisc", kFt, F(feature_flag::kMisc), DefFormat::YesNo),
    AddToWdg("chkFeatAddWDG", kFt, 0),
    File("txtAppearance", kFt, feature_stri::kModel, 128),
};

constexpr FamilyOutline kStructuresFamily{
    .Family = kSx,
    .Plural = "Structures",
    .Singular = "Structure",
    .DefaultCaption = "Default Structures:",
    .CustomCaption = "Custom Structures:",
    .AddCaption = "<- Add Structure",
    .RemoveCaption = "Remove Structure ->",
    .TypeColumn = true,
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized structure data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all custom structure data",
    .DuplicateDefaultAsMessage = true,
    .AddExistingQuestion = "This item already exists in your mod.  Do you want to re-set it to its default values?",
    .ItemWord = "structure",
    .DuplicateFromProject = true,
};

constexpr FamilyOutline kFeaturesFamily{
    .Family = kFt,
    .Plural = "Features",
    .Singular = "Feature",
    .DefaultCaption = "Default Features:",
    .CustomCaption = "Custom Features:",
    .AddCaption = "<- Add Feature",
    .RemoveCaption = "Remove Feature",
    .TypeColumn = true,
    .DefaultNamesAsStored = true,
    .DuplicateDefaultAsMessage = true,
    .AddExistingQuestion = "This item already exists in your mod.  Do you want to re-set it to its default values?",
    .ItemWord = "feature",
    .DuplicateFromProject = true,
};

}  // namespace

std::span<const FieldBinding> StructureFieldTable::Structures() { return kStructures; }
std::span<const FieldBinding> StructureFieldTable::Features() { return kFeatures; }

const FieldBinding* StructureFieldTable::Find(std::string_view control) {
  for (const auto& s : kStructures)
    if (s.Control == control) return &s;
  for (const auto& s : kFeatures)
    if (s.Control == control) return &s;
  return nullptr;
}

const FamilyOutline& StructureFieldTable::StructuresFamily() { return kStructuresFamily; }
const FamilyOutline& StructureFieldTable::FeaturesFamily() { return kFeaturesFamily; }

}  // namespace qlmw
