#include "editors/DesignFieldTable.h"

#include <array>

#include "model/BodyFields.h"
#include "model/ItemRecord.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

constexpr int kBy = 8;
constexpr int kPr = 9;

constexpr FieldRef P(int i) { return {FieldPart::Parm, i, 0}; }
constexpr FieldRef S(int i) { return {FieldPart::Stri, i, 0}; }
constexpr FieldRef F(std::uint32_t m) { return {FieldPart::Flag, 0, m}; }

// Every number of these pages that becomes negative is stored as 0.
constexpr FieldBinding Num(std::string_view c, int family, int parm, int maxLen, int topic = 0) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = P(parm);
  s.Kind = Codec::Number;
  s.MaxLength = maxLen;
  s.NegativeToZero = true;
  s.Tag = DefFormat::Plain;
  s.HelpTopic = topic;
  return s;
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
constexpr FieldBinding Choice(std::string_view c, int family, int parm, WordList (*vocabulary)(), int topic) {
  FieldBinding s = Num(c, family, parm, 0, topic);
  s.Kind = Codec::Choice;
  s.NegativeToZero = false;
  s.Tag = DefFormat::Choice;
  s.Vocabulary = vocabulary;
  return s;
}
// Graphics file names are stored trimmed and compared without case.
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
constexpr FieldBinding Tenths(FieldBinding s) {
  s.Kind = Codec::Tenths;
  s.Tag = DefFormat::TenthsFixed;
  return s;
}
// The weight lock rescales the engine from the stored weight, so the
// weight is committed once, when the box is left or Enter is pressed.
constexpr FieldBinding OnCommit(FieldBinding s) {
  s.When = StoreWhen::Leaving;
  return s;
}

const std::array kChassis{
    // "Edit"
    NameBox("txtBodyName", kBy, 102),
    Choice("cboBodySize", kBy, chassis_parm::kSize, &ChassisSizeEditor, 103),
    Check("chkBodyAddToWdg", kBy, {FieldPart::Excluded, 0, 0}, DefFormat::None, 0, true),
    Check("chkBodyAutoEnable", kBy, {FieldPart::AutoEnable, 0, 0}, DefFormat::None),
    Check("chkBodyDesign", kBy, F(kFlagDesignable), DefFormat::YesNo),
    // "Specs."
    Num("txtBodyCost", kBy, chassis_parm::kCost, 4, 104),
    Tenths(Num("txtBodyBuildTime", kBy, chassis_parm::kBuildPoints, 5, 105)),
    Num("txtBodyEngine", kBy, chassis_parm::kEngineOutput, 6, 106),
    OnCommit(Num("txtBodyWeight", kBy, chassis_parm::kWeight, 6, 107)),
    Num("txtBodyKinetic", kBy, chassis_parm::kKineticArmour, 3, 108),
    Num("txtBodyThermal", kBy, chassis_parm::kThermalArmour, 3, 109),
    Num("txtBodyDurability", kBy, chassis_parm::kDurability, 5, 110),
    File("txtBodyGfx", kBy, chassis_stri::kModel, 111),
    File("txtBodyTrailGfx", kBy, chassis_stri::kJetTrail, 112),
    // "Misc."
    Check("chkBodyTech1", kBy, F(kFlagTechOne), DefFormat::TechLevel),
    Check("chkBodyTech2", kBy, F(kFlagTechTwo), DefFormat::TechLevel),
    Check("chkBodyTech3", kBy, F(kFlagTechThree), DefFormat::TechLevel),
    Num("txtBodySystemPoints", kBy, chassis_parm::kSystemPoints, 3),
};

const std::array kPropulsions{
    // "Edit"
    NameBox("txtPropName", kPr, 102),
    Choice("cboPropType", kPr, propulsion_parm::kType, &PropulsionTypeEditor, 113),
    Check("chkPropAddToWdg", kPr, {FieldPart::Excluded, 0, 0}, DefFormat::None, 0, true),
    Check("chkPropAutoEnable", kPr, {FieldPart::AutoEnable, 0, 0}, DefFormat::None),
    Check("chkPropDesign", kPr, F(kFlagDesignable), DefFormat::YesNo),
    // "Mobility", in the order of the page
    Num("txtPropCost", kPr, propulsion_parm::kCost, 4, 114),
    Num("txtPropBuild", kPr, propulsion_parm::kBuildPoints, 5, 115),
    Num("txtPropDurability", kPr, propulsion_parm::kDurability, 3, 116),
    Num("txtPropWeight", kPr, propulsion_parm::kWeight, 6, 117),
    Num("txtSpeedLimit", kPr, propulsion_parm::kSpeedLimit, 6, 118),
    // "Graphics"
    File("txtPropIcon", kPr, propulsion_stri::kModel, 119),
};

constexpr FamilyOutline kChassisFamily{
    .Family = kBy,
    .Plural = "Bodys",
    .Singular = "Body",
    .DefaultCaption = "Default Chassis:",
    .CustomCaption = "Custom Chassis:",
    .AddCaption = "<- Add Chassis",
    .RemoveCaption = "Remove Chassis ->",
    .TypeColumn = true,
    .TypeSortCaption = "Sort by Size",
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized chassis data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all custom chassis data",
    .DuplicateDefaultAsMessage = true,
    .ItemWord = "chassis",
    .DuplicateFromProject = true,
    .QuietReset = true,
};

constexpr FamilyOutline kPropulsionFamily{
    .Family = kPr,
    .Plural = "Props",
    .Singular = "Prop",
    .DefaultCaption = "Default Propulsion:",
    .CustomCaption = "Custom Propulsion:",
    .AddCaption = "<- Add Propulsion",
    .RemoveCaption = "Remove Propulsion ->",
    .TypeColumn = true,
    .TypeSortCaption = "Sort by Type",
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized propulsion data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized propulsion data",
    .DuplicateDefaultAsMessage = true,
    .ItemWord = "propulsion",
    .DuplicateFromProject = true,
    .QuietReset = true,
};

}  // namespace

std::span<const FieldBinding> DesignFieldTable::Chassis() { return kChassis; }
std::span<const FieldBinding> DesignFieldTable::Propulsions() { return kPropulsions; }

const FieldBinding* DesignFieldTable::Find(std::string_view control) {
  for (const auto& s : kChassis)
    if (s.Control == control) return &s;
  for (const auto& s : kPropulsions)
    if (s.Control == control) return &s;
  return nullptr;
}

const FamilyOutline& DesignFieldTable::ChassisFamily() { return kChassisFamily; }
const FamilyOutline& DesignFieldTable::PropulsionFamily() { return kPropulsionFamily; }

}  // namespace qlmw
