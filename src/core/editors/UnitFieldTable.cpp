/*
 * Fixed binding rows for the template's name box, unit-type and group choices and its add-to-WDG
 * and auto-enable checks, plus the outline of the two template lists; the two accessors hand out
 * these static tables.
 */
#include "editors/UnitFieldTable.h"

#include <array>

#include "editors/BindingRows.h"
#include "model/BodyFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Every row and the outline bind to this one family code.
constexpr int kUt = 11;

using namespace binding_row;

const std::array kUnits{
    Captioned(NameBox("txtName", kUt, 102), "Template Name:"),
    Choice("cboUnitType", kUt, template_parm::kUnitType, &UnitTypes, 103),
    Choice("cboGroup", kUt, template_parm::kSide, &TemplateSides, 104),
    AddToWdg("chkAddWDG", kUt, 105),
    Captioned(AutoEnable("chkAutoEnable", kUt, 106), "Auto-enable (all tech)"),
};

// Each sort gives a caption, its option control, the column and two flags; only the alphabetical
// sort sets the first flag.
constexpr SortChoice kUnitSorts[] = {{"No Sort", "optSortNone", SortColumn::Index, false, false},
                                     {"Sort Alphabetically", "optSortAlpha", SortColumn::Name, true, false},
                                     {"Sort by Type", "optSortType", SortColumn::Type, false, false},
                                     {"Sort by Group", "optSortGroup", SortColumn::Group, false, false}};

// Unlike the weapons outline, this one shows a group column, sets a refusal text for IDs,
// duplicates from the project and resets quietly.
constexpr FamilyOutline kUnitsFamily{
    .Family = kUt,
    .Plural = "Units",
    .Singular = "Unit",
    .DefaultCaption = "Default Quarsel Units:",
    .CustomCaption = "Custom Units:",
    .AddCaption = "<- Add Unit",
    .RemoveCaption = "Remove Unit ->",
    .TypeColumn = true,
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized unit data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized unit data",
    .RefuseId = "4| Cannot assign this ID to the unit",
    .DuplicateDefaultAsMessage = true,
    .ItemWord = "unit",
    .DuplicateFromProject = true,
    .QuietReset = true,
    .Sorts = kUnitSorts,
    .GroupColumn = true,
};

}  // namespace

std::span<const FieldBinding> UnitFieldTable::Units() { return kUnits; }
const FamilyOutline& UnitFieldTable::UnitsFamily() { return kUnitsFamily; }

}  // namespace qlmw
