/*
 * Declares, as constant tables, how each control of the systems editor binds to a record field,
 * and how each family's lists are captioned. Small constexpr builders (Figure, Seconds, Squares,
 * Model and others) wrap the shared binding_row helpers, so each table entry is one call. The
 * public lookups are Rows, Find, Outline, Stem and TypeEntries. They switch on the family number
 * and return spans or pointers into these static arrays, which stay valid for the life of the
 * program. kFamilies fixes the tab order and the order in which Find searches.
 */
#include "editors/SystemFieldTable.h"

#include <array>
#include <string>

#include "editors/BindingRows.h"
#include "editors/SystemFigures.h"
#include "model/ItemRecord.h"
#include "model/SystemFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Family numbers as the systems editor uses them; Rows, Outline, Stem and TypeEntries switch on
// exactly these four values.
constexpr int kSensor = 2;
constexpr int kEcm = 3;
constexpr int kRepair = 4;
constexpr int kTruck = 5;

namespace P = system_parm;
namespace S = system_stri;

// The entry texts live in static arrays, so the WordList the two functions return views storage
// that outlives every caller.
constexpr std::string_view kRepairTypes[] = {"Internal System", "Repair Turret"};
constexpr std::string_view kEcmTypes[] = {"Internal ECM", "ECM Turret"};
WordList RepairTypes() { return kRepairTypes; }
WordList EcmTypes() { return kEcmTypes; }

// Any non-zero ECM type is a turret.
int EcmEntry(std::int32_t type) { return type != 0 ? 1 : 0; }

// "def=" + " Yes" / " No": the design box's help text keeps its blank.
std::string DesignTag(const FieldValue& def) { return def.Number ? " Yes" : " No"; }

// Templated on the family so that each family gets a plain function pointer of the form bool(const
// ItemRecord&), which is what EnabledWhen takes; a lambda capturing the family could not be passed
// there.
template <int F>
bool DesignBoxEnabled(const ItemRecord& r) {
  return SystemFigures::DesignEnables(r, F).ShowOnDesign;
}
template <int F>
bool AutoEnableBoxEnabled(const ItemRecord& r) {
  return SystemFigures::DesignEnables(r, F).AutoEnable;
}

// Help topics of the controls (the help database's systems section).
constexpr int kTopicName = 102;
// Each control kind has one topic that all four families share; Figure and the other builders take
// the topic explicitly.
constexpr int kTopicType = 103;
constexpr int kTopicAddToWdg = 104;
constexpr int kTopicAutoEnable = 105;
constexpr int kTopicDesign = 106;
constexpr int kTopicCost = 107;
constexpr int kTopicBuildTime = 108;
constexpr int kTopicWeight = 109;
constexpr int kTopicDurability = 110;
constexpr int kTopicSkill = 111;
constexpr int kTopicMisc = 112;
constexpr int kTopicRange = 113;
constexpr int kTopicPower = 114;
constexpr int kTopicMount = 115;
constexpr int kTopicTurret = 116;

using namespace binding_row;

// A figure box: a whole number (halves to even), negatives stored as 0, a
// text that is not a number ignored; "def=" shows the default as the box does.
constexpr FieldBinding Figure(std::string_view c, int family, int parm, int maxLen, int topic) {
  // Every builder here is constexpr and returns a FieldBinding by value, so the tables below are
  // built from nested calls without any runtime setup.
  return Tagged(NonNeg(c, family, parm, maxLen, topic), DefFormat::Shown);
}
// Build points typed in seconds, shown "#0.0".
constexpr FieldBinding Seconds(std::string_view c, int family) {
  // Only the repair and construction tables use this for build points; the sensor and ECM tables
  // bind kBuildPoints through plain Figure, so there it is typed as stored.
  return Formatted(Tenths(Figure(c, family, P::kBuildPoints, 7, kTopicBuildTime), DefFormat::Shown), "#0.0");
}
// Sensor range typed in map squares, shown "##0.00".
constexpr FieldBinding Squares(std::string_view c, int family) {
  // Used only for the sensor range box; its maximum length of 5 and topic kTopicRange come from
  // the inner Figure call.
  return Formatted(Scaled(Figure(c, family, P::kSensorRange, 5, kTopicRange), -1, DefFormat::Shown), "##0.00");
}
constexpr FieldBinding Name(std::string_view c, int family) {
  return Captioned(NameBox(c, family, kTopicName), "Name:");
}
constexpr FieldBinding TypeBox(std::string_view c, int family, WordList (*entries)(),
                               int (*entryOf)(std::int32_t) = nullptr) {
  // Choice takes no mapping of its own, so ChoiceOf is set afterwards. Only the ECM box passes one
  // (EcmEntry). The repair and sensor boxes leave it null.
  FieldBinding s = Choice(c, family, P::kKind, entries, kTopicType);
  s.ChoiceOf = entryOf;
  return s;
}
constexpr FieldBinding Wdg(std::string_view c, int family) { return AddToWdg(c, family, kTopicAddToWdg); }
// Sensors and ECMs say that they come with every tech level.
constexpr FieldBinding Auto(std::string_view c, int family, bool (*enabled)(const ItemRecord&)) {
  // The family check runs at constant evaluation. Repair and construction boxes get the plain
  // caption, sensors and ECMs the "(all tech)" one.
  return Captioned(EnabledWhen(AutoEnable(c, family, kTopicAutoEnable), enabled),
                   family == kSensor || family == kEcm ? "Auto-Enable (all tech)" : "Auto-Enable");
}
constexpr FieldBinding Design(std::string_view c, int family, bool (*enabled)(const ItemRecord&)) {
  // The box binds the designable flag, and its "def=" tag comes from DesignTag. It is enabled only
  // while SystemFigures::DesignEnables reports ShowOnDesign for the record, through
  // DesignBoxEnabled.
  return EnabledWhen(CustomTagged(Check(c, family, Flag(kFlagDesignable), DefFormat::Custom, kTopicDesign), &DesignTag),
                     enabled);
}
// A model file box: stored trimmed, compared without case; its drop-down
// lists the standard's mount or turret models.  A repair or construction
// turret's mount is a turret mount.
constexpr FieldBinding Model(std::string_view c, int family, int stri) {
  // Only the mount model field (S::kMountModel) counts as a mount; any other string field takes
  // the turret topic and the muzzle graphics list.
  const bool mount = stri == S::kMountModel;
  FieldBinding s = Listing(File(c, family, stri, mount ? kTopicMount : kTopicTurret),
                           Graphics(mount ? GraphicKind::Mount : GraphicKind::Muzzle));
  // Only the repair and construction mount boxes get a new caption; every other model box keeps
  // the one File gives it.
  return mount && (family == kRepair || family == kTruck) ? Captioned(s, "Turret Mount GFX:") : s;
}

// std::array deduces FieldBinding as its element type from the initialisers. Each control name
// carries the "Repair" stem that Stem returns, so Find cannot confuse it with another family's
// row.
const std::array kRepairs{
    // "Edit ->"
    Name("txtRepairName", kRepair),
    TypeBox("cboRepairType", kRepair, &RepairTypes),
    Tech("chkRepairTech1", kRepair, kFlagTechOne),
    Tech("chkRepairTech2", kRepair, kFlagTechTwo),
    Tech("chkRepairTech3", kRepair, kFlagTechThree),
    Wdg("chkRepairAddToWdg", kRepair),
    Auto("chkRepairAutoEnable", kRepair, &AutoEnableBoxEnabled<kRepair>),
    Design("chkRepairDesign", kRepair, &DesignBoxEnabled<kRepair>),
    // "Settings"
    Figure("txtRepairCost", kRepair, P::kCost, 4, kTopicCost),
    Seconds("txtRepairBuildTime", kRepair),
    Figure("txtRepairWeight", kRepair, P::kWeight, 7, kTopicWeight),
    Figure("txtRepairDurability", kRepair, P::kDurability, 5, kTopicDurability),
    Figure("txtRepairSkillRate", kRepair, P::kRepairPoints, 5, kTopicSkill),
    Figure("txtRepairMisc", kRepair, P::kRepairTime, 5, kTopicMisc),
    Model("txtRepairMountGfx", kRepair, S::kMountModel),
    Model("txtRepairTurretGfx", kRepair, S::kModel),
};

// Construction systems have no type box, which matches the empty list TypeEntries returns for
// them. Their "SkillRate" box binds the build rate rather than the repair points, and there is no
// misc box.
const std::array kTrucks{
    Name("txtTruckName", kTruck),
    Tech("chkTruckTech1", kTruck, kFlagTechOne),
    Tech("chkTruckTech2", kTruck, kFlagTechTwo),
    Tech("chkTruckTech3", kTruck, kFlagTechThree),
    Wdg("chkTruckAddToWdg", kTruck),
    Auto("chkTruckAutoEnable", kTruck, &AutoEnableBoxEnabled<kTruck>),
    Design("chkTruckDesign", kTruck, &DesignBoxEnabled<kTruck>),
    Figure("txtTruckCost", kTruck, P::kCost, 4, kTopicCost),
    Seconds("txtTruckBuildTime", kTruck),
    Figure("txtTruckWeight", kTruck, P::kWeight, 7, kTopicWeight),
    Figure("txtTruckDurability", kTruck, P::kDurability, 5, kTopicDurability),
    Figure("txtTruckSkillRate", kTruck, P::kBuildRate, 5, kTopicSkill),
    Model("txtTruckMountGfx", kTruck, S::kMountModel),
    Model("txtTruckTurretGfx", kTruck, S::kModel),
};

// Sensor and ECM figures are stored like the repair figures; their build
// points are typed as stored (no tenths).
const std::array kSensors{
    Name("txtSensorName", kSensor),
    TypeBox("cboSensorType", kSensor, &SensorTypeEditor),
    Tech("chkSensorTech1", kSensor, kFlagTechOne),
    Tech("chkSensorTech2", kSensor, kFlagTechTwo),
    Tech("chkSensorTech3", kSensor, kFlagTechThree),
    Wdg("chkSensorAddToWdg", kSensor),
    Auto("chkSensorAutoEnable", kSensor, &AutoEnableBoxEnabled<kSensor>),
    Design("chkSensorDesign", kSensor, &DesignBoxEnabled<kSensor>),
    Figure("txtSensorCost", kSensor, P::kCost, 4, kTopicCost),
    Figure("txtSensorBuildTime", kSensor, P::kBuildPoints, 7, kTopicBuildTime),
    Figure("txtSensorWeight", kSensor, P::kWeight, 7, kTopicWeight),
    Figure("txtSensorDurability", kSensor, P::kDurability, 5, kTopicDurability),
    Squares("txtSensorRange", kSensor),
    Figure("txtSensorPower", kSensor, P::kSensorPower, 5, kTopicPower),
    Model("txtSensorMountGfx", kSensor, S::kMountModel),
    Model("txtSensorTurretGfx", kSensor, S::kModel),
};

// The type box maps the stored type through EcmEntry, so any non-zero stored value selects "ECM
// Turret". ECMs have a power box bound to kEcmPower but no range box.
const std::array kEcms{
    Name("txtECMName", kEcm),
    TypeBox("cboECMType", kEcm, &EcmTypes, &EcmEntry),
    Tech("chkECMTech1", kEcm, kFlagTechOne),
    Tech("chkECMTech2", kEcm, kFlagTechTwo),
    Tech("chkECMTech3", kEcm, kFlagTechThree),
    Wdg("chkECMAddToWdg", kEcm),
    Auto("chkECMAutoEnable", kEcm, &AutoEnableBoxEnabled<kEcm>),
    Design("chkECMDesign", kEcm, &DesignBoxEnabled<kEcm>),
    Figure("txtECMCost", kEcm, P::kCost, 4, kTopicCost),
    Figure("txtECMBuildTime", kEcm, P::kBuildPoints, 7, kTopicBuildTime),
    Figure("txtECMWeight", kEcm, P::kWeight, 7, kTopicWeight),
    Figure("txtECMDurability", kEcm, P::kDurability, 5, kTopicDurability),
    Figure("txtECMPower", kEcm, P::kEcmPower, 5, kTopicPower),
    Model("txtECMMountGfx", kEcm, S::kMountModel),
    Model("txtECMTurretGfx", kEcm, S::kModel),
};

// Repair systems are sorted by name or list order only.
constexpr SortChoice kNameOrOrder[] = {{"Sort Alphabetically", "optSortAlpha", SortColumn::Name, true, false},
                                       {"No Sort", "optSortNone", SortColumn::Index, false, false}};

// All four outlines share this one question text.
constexpr std::string_view kAddExisting =
    "This item already exists in your mod.  Do you want to re-set it to its default values?";

// Only the repair outline sets Sorts, limiting it to alphabetical or list order. It has a type
// column, but unlike sensors and ECMs it has no TypeSortCaption.
constexpr FamilyOutline kRepairOutline{
    .Family = kRepair,
    .Plural = "Repairs",
    .Singular = "Repair",
    .DefaultCaption = "Default Repairs:",
    .CustomCaption = "Custom Repairs:",
    .AddCaption = "<- Add Repair",
    .RemoveCaption = "Remove Repair ->",
    .TypeColumn = true,
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized Repairs items?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized Repairs data",
    .DuplicateDefaultAsMessage = false,
    .AddExistingQuestion = kAddExisting,
    .ItemWord = "repair",
    .Sorts = kNameOrOrder,
    .DefaultNameHeader = "Item.Name:",
    .CustomNameHeader = "Item.Name",
};

// Trucks show no type column, in line with their table having no type box.
constexpr FamilyOutline kTruckOutline{
    .Family = kTruck,
    .Plural = "Trucks",
    .Singular = "Truck",
    .DefaultCaption = "Default Trucks:",
    .CustomCaption = "Custom Trucks:",
    .AddCaption = "<- Add Truck",
    .RemoveCaption = "Remove Truck ->",
    .TypeColumn = false,
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized Truck items?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized Truck data",
    .DuplicateDefaultAsMessage = false,
    .AddExistingQuestion = kAddExisting,
    .ItemWord = "truck",
    .DefaultNameHeader = "Commaner.Name:",
    .CustomNameHeader = "Commander.Name",
};

// Sensors and ECMs both offer a "Sort By Type" caption next to their type column.
constexpr FamilyOutline kSensorOutline{
    .Family = kSensor,
    .Plural = "Sensors",
    .Singular = "Sensor",
    .DefaultCaption = "Default Sensors:",
    .CustomCaption = "Custom Sensors:",
    .AddCaption = "<- Add Sensor",
    .RemoveCaption = "Remove Sensor ->",
    .TypeColumn = true,
    .TypeSortCaption = "Sort By Type",
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized Sensors items?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized Sensors data",
    .DuplicateDefaultAsMessage = false,
    .AddExistingQuestion = kAddExisting,
    .ItemWord = "sensor",
    .DefaultNameHeader = "Commaner.Name:",
    .CustomNameHeader = "Commander.Name",
};

// The ECM outline's ItemWord keeps the upper-case "ECM", whereas the other families use lower
// case.
constexpr FamilyOutline kEcmOutline{
    .Family = kEcm,
    .Plural = "ECMs",
    .Singular = "ECM",
    .DefaultCaption = "Default ECMs",
    .CustomCaption = "Custom ECMs:",
    .AddCaption = "<- Add ECM",
    .RemoveCaption = "Remove ECM ->",
    .TypeColumn = true,
    .TypeSortCaption = "Sort By Type",
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized ECMs items?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized ECMs data",
    .DuplicateDefaultAsMessage = false,
    .AddExistingQuestion = kAddExisting,
    .ItemWord = "ECM",
    .DefaultNameHeader = "Commaner.Name:",
    .CustomNameHeader = "Commander.Name",
};

// The order of the family tabs; Families returns it, and Find walks the tables in this order.
constexpr std::array kFamilies{kRepair, kTruck, kSensor, kEcm};

}  // namespace

std::span<const int> SystemFieldTable::Families() { return kFamilies; }

// The spans view the static arrays above, so callers may keep them. A family outside 2..5 gets an
// empty span, and iterating it does nothing.
std::span<const FieldBinding> SystemFieldTable::Rows(int family) {
  switch (family) {
    case kRepair: return kRepairs;
    case kTruck: return kTrucks;
    case kSensor: return kSensors;
    case kEcm: return kEcms;
    default: return {};
  }
}

// A linear search over every row of every family. Control names carry their family stem, so at
// most one row matches. The pointer refers to static storage; nullptr means no bound control has
// that name.
const FieldBinding* SystemFieldTable::Find(std::string_view control) {
  for (int family : kFamilies)
    for (const FieldBinding& row : Rows(family))
      if (row.Control == control) return &row;
  return nullptr;
}

const FamilyOutline* SystemFieldTable::Outline(int family) {
  switch (family) {
    case kRepair: return &kRepairOutline;
    case kTruck: return &kTruckOutline;
    case kSensor: return &kSensorOutline;
    case kEcm: return &kEcmOutline;
    default: return nullptr;
  }
}

// These are the stems embedded in the control names of the tables above, such as "txtECMPower"
// with stem "ECM".
std::string_view SystemFieldTable::Stem(int family) {
  switch (family) {
    case kRepair: return "Repair";
    case kTruck: return "Truck";
    case kSensor: return "Sensor";
    case kEcm: return "ECM";
    default: return {};
  }
}

// Construction systems fall to the default branch and get an empty list, since kTrucks binds no
// type box. The sensor list comes from the shared vocabulary, SensorTypeEditor.
WordList SystemFieldTable::TypeEntries(int family) {
  switch (family) {
    case kRepair: return RepairTypes();
    case kSensor: return SensorTypeEditor();
    case kEcm: return EcmTypes();
    default: return {};
  }
}

}  // namespace qlmw
