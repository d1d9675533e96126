/*
 * Declares the constant binding tables that tie each structure control (family 7) and each feature
 * control (family 14) to a stored field and its rules, and the list outlines of those two
 * families. The rows are built at startup by the binding_row helpers, and the accessors hand them
 * out as spans and references to these statics. In the structure table, the width and breadth
 * fields each have two controls, one on the "&Edit" rows and one on the "&Construction" rows. Both
 * controls of a pair write the same field, so lookups must go by control name, not by field.
 */
#include "editors/StructureFieldTable.h"

#include <array>

#include "editors/BindingRows.h"
#include "model/StructureFields.h"
#include "model/Vocabulary.h"
#include "shell/ItemPicker.h"

namespace qlmw {
namespace {

// Family codes the rows are bound to; kSx is also the family of each structure outline row.
constexpr int kSx = 7;
constexpr int kFt = 14;

using namespace binding_row;
namespace sp = structure_parm;
namespace ss = structure_stri;
namespace fp = feature_parm;

// Structure and feature models both are offered for either.
constexpr FileChoice kModels = Graphics(GraphicKind::Structure, GraphicKind::Feature);

// The structure's own sensor, ECM and function: internal systems, the
// null item in brackets first.
constexpr ItemPick System(int family) { return {family, kPickInternal | kPickNullById, {}}; }

// The footprint boxes are plain numbers (not clamped).
constexpr FieldBinding Side(std::string_view c, int parm) { return Num(c, kSx, parm, 1, 104); }

// Every other number is stored as 0 when typed below 0.
const std::array kStructures{
    // "&Edit"
    Captioned(NameBox("txtName", kSx, 102), "Structure Name:"),
    Choice("cboType", kSx, sp::kType, &StructureTypeEditor, 103),
    Side("txtWidth", sp::kWidth),
    Side("txtBreadth", sp::kBreadth),
    Tech("chkTech1", kSx, kFlagTechOne),
    Tech("chkTech2", kSx, kFlagTechTwo),
    Tech("chkTech3", kSx, kFlagTechThree),
    AddToWdg("chkAddWDG", kSx, 105),
    AutoEnable("chkAutoEnable", kSx, 106),
    Labelled(Pick("cboFunction", kSx, ss::kFunction, System(10), 107), "Function"),
    // "&Construction"
    NonNeg("txtCost", kSx, sp::kCost, 0, 108),
    NonNeg("txtBuildPoints", kSx, sp::kBuildPoints, 0, 109),
    NonNeg("txtLimit", kSx, sp::kLimit, 3, 110),
    Side("txtWidth2", sp::kWidth),
    Side("txtBreadth2", sp::kBreadth),
    NonNeg("txtHeight", kSx, sp::kHeight, 1, 111),
    Choice("cboArmorType", kSx, sp::kArmourType, &ArmourEditor, 112),
    NonNeg("txtArmor", kSx, sp::kArmour, 3, 113),
    NonNeg("txtDurability", kSx, sp::kDurability, 4, 114),
    NonNeg("txtResistance", kSx, sp::kResistance, 4, 115),
    NonNeg("txtDiameter", kSx, sp::kDiameter, 1),
    NonNeg("txtMisc", kSx, sp::kMisc, 1),
    Listing(File("txtStructGfx", kSx, ss::kModel, 116), kModels),
    Listing(File("txtMatGfx", kSx, ss::kBaseModel, 117), Graphics(GraphicKind::Mat)),
    // "&Systems"
    Labelled(Pick("cboSensor", kSx, ss::kSensor, System(2), 119), "Sensor"),
    Labelled(Pick("cboECM", kSx, ss::kEcm, System(3), 120), "ECM"),
};

// The feature rows bind feature_parm, feature_stri and feature flags rather than structure fields.
// Feature width and breadth go through NonNeg, so unlike the structure Side boxes they are stored
// as 0 when typed below 0.
const std::array kFeatures{
    Captioned(NameBox("txtFeatName", kFt, 122), "Feature Name:"),
    Choice("cboFeatType", kFt, fp::kType, &FeatureTypeEditor, 123),
    NonNeg("txtFeatWidth", kFt, fp::kWidth, 1),
    NonNeg("txtFeatBreadth", kFt, fp::kBreadth, 1),
    NonNeg("txtFeatArmor", kFt, fp::kArmour, 5, 124),
    NonNeg("txtFeatDurability", kFt, fp::kDurability, 5, 125),
    Check("chkIndestructible", kFt, Flag(feature_flag::kIndestructible), DefFormat::YesNo, 126),
    Check("chkObstacle", kFt, Flag(feature_flag::kObstacle), DefFormat::YesNo, 127),
    Check("chkFeatMisc", kFt, Flag(feature_flag::kMisc), DefFormat::YesNo),
    AddToWdg("chkFeatAddWDG", kFt),
    Listing(File("txtAppearance", kFt, feature_stri::kModel, 128), kModels),
};

// Only structures set the delete-all question and confirmation texts; the feature outline leaves
// those fields at their defaults.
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

// Differs from the structure outline in keeping default names as stored and in having no
// delete-all texts.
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

// The spans view static arrays, so they stay valid for the whole program.
std::span<const FieldBinding> StructureFieldTable::Structures() { return kStructures; }
std::span<const FieldBinding> StructureFieldTable::Features() { return kFeatures; }

// A linear search, structures first, then features, so a name present in both tables would return
// the structure row.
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
