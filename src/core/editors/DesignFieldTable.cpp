/*
 * Defines the Design editor's binding rows as two constant arrays, one per family, built from the
 * binding_row helpers, together with the outlines of the chassis and propulsion families. The
 * accessors hand these out as spans and references to the static objects, so callers never copy or
 * own them. Find looks a control name up by a linear scan, first over the chassis rows and then
 * over the propulsion rows, and returns the first exact match. Each row pairs a control's object
 * name with the family and field it writes, and wrappers such as Captioned, Tenths, OnCommit and
 * Listing add rules to the row they wrap.
 */
#include "editors/DesignFieldTable.h"

#include <array>

#include "editors/BindingRows.h"
#include "model/BodyFields.h"
#include "model/ItemRecord.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Family numbers of the two lists this table binds, matching the family fields of the two outlines
// below.
constexpr int kBy = 8;
constexpr int kPr = 9;

using namespace binding_row;

// std::array deduces its size and element type from the initialisers, so a row can be added
// without changing a count. Every helper must yield the same FieldBinding type, or the deduction
// fails and the span accessors would not compile.
const std::array kChassis{
    // "Edit"
    Captioned(NameBox("txtBodyName", kBy, 102), "Chassis Name:"),
    Choice("cboBodySize", kBy, chassis_parm::kSize, &ChassisSizeEditor, 103),
    AddToWdg("chkBodyAddToWdg", kBy),
    Captioned(AutoEnable("chkBodyAutoEnable", kBy), "Auto-Enable"),
    Captioned(Check("chkBodyDesign", kBy, Flag(kFlagDesignable), DefFormat::YesNo), "Show On Design Screen"),
    // "Specs." (every number of these pages that becomes negative is stored as 0)
    NonNeg("txtBodyCost", kBy, chassis_parm::kCost, 4, 104),
    Tenths(NonNeg("txtBodyBuildTime", kBy, chassis_parm::kBuildPoints, 5, 105)),
    NonNeg("txtBodyEngine", kBy, chassis_parm::kEngineOutput, 6, 106),
    // The weight lock rescales the engine from the stored weight: the weight
    // is committed once, when the box is left or Enter is pressed.
    OnCommit(NonNeg("txtBodyWeight", kBy, chassis_parm::kWeight, 6, 107)),
    NonNeg("txtBodyKinetic", kBy, chassis_parm::kKineticArmour, 3, 108),
    NonNeg("txtBodyThermal", kBy, chassis_parm::kThermalArmour, 3, 109),
    NonNeg("txtBodyDurability", kBy, chassis_parm::kDurability, 5, 110),
    Listing(File("txtBodyGfx", kBy, chassis_stri::kModel, 111), OrNone(Graphics(GraphicKind::Body))),
    Listing(File("txtBodyTrailGfx", kBy, chassis_stri::kJetTrail, 112), OrNone(Graphics(GraphicKind::Trail))),
    // "Misc."
    Tech("chkBodyTech1", kBy, kFlagTechOne),
    Tech("chkBodyTech2", kBy, kFlagTechTwo),
    Tech("chkBodyTech3", kBy, kFlagTechThree),
    NonNeg("txtBodySystemPoints", kBy, chassis_parm::kSystemPoints, 3),
};

// Bound like the chassis rows, but with fewer pages: there is no "Misc." page and no tech boxes.
const std::array kPropulsions{
    // "Edit"
    Captioned(NameBox("txtPropName", kPr, 102), "Name:"),
    Choice("cboPropType", kPr, propulsion_parm::kType, &PropulsionTypeEditor, 113),
    AddToWdg("chkPropAddToWdg", kPr),
    Captioned(AutoEnable("chkPropAutoEnable", kPr), "Auto-Enable (all tech)"),
    Captioned(Check("chkPropDesign", kPr, Flag(kFlagDesignable), DefFormat::YesNo), "Show On Design Screen"),
    // "Mobility", in the order of the page
    NonNeg("txtPropCost", kPr, propulsion_parm::kCost, 4, 114),
    NonNeg("txtPropBuild", kPr, propulsion_parm::kBuildPoints, 5, 115),
    NonNeg("txtPropDurability", kPr, propulsion_parm::kDurability, 3, 116),
    NonNeg("txtPropWeight", kPr, propulsion_parm::kWeight, 6, 117),
    NonNeg("txtSpeedLimit", kPr, propulsion_parm::kSpeedLimit, 6, 118),
    // "Graphics"
    Listing(File("txtPropIcon", kPr, propulsion_stri::kModel, 119), OrNone(Graphics(GraphicKind::Propulsion))),
};

// Designated initialisers must follow the declaration order of FamilyOutline's members, so
// reordering a field here would not compile; members left out keep their defaults.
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

// Sets the same members as the chassis outline, with the propulsion captions, texts and family.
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

// The spans view namespace-scope arrays with static storage, so they stay valid for the whole run
// of the program.
std::span<const FieldBinding> DesignFieldTable::Chassis() { return kChassis; }
std::span<const FieldBinding> DesignFieldTable::Propulsions() { return kPropulsions; }

// A name found in both arrays would resolve to the chassis row. The object names shown in the two
// arrays are all distinct.
const FieldBinding* DesignFieldTable::Find(std::string_view control) {
  for (const auto& s : kChassis)
    if (s.Control == control) return &s;
  for (const auto& s : kPropulsions)
    if (s.Control == control) return &s;
  return nullptr;
}

// Both outlines are constexpr objects at namespace scope, so the returned references never dangle.
const FamilyOutline& DesignFieldTable::ChassisFamily() { return kChassisFamily; }
const FamilyOutline& DesignFieldTable::PropulsionFamily() { return kPropulsionFamily; }

}  // namespace qlmw
