#include "editors/UnitFieldTable.h"

#include <array>

#include "model/BodyFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

constexpr int kUt = 11;

constexpr FieldBinding Row(std::string_view control, FieldRef field, Codec kind, DefFormat tag, int topic) {
  FieldBinding s{};
  s.Control = control;
  s.Family = kUt;
  s.Field = field;
  s.Kind = kind;
  s.Tag = tag;
  s.HelpTopic = topic;
  return s;
}

constexpr FieldBinding Choice(std::string_view control, int parm, WordList (*vocabulary)(), int topic) {
  FieldBinding s = Row(control, {FieldPart::Parm, parm, 0}, Codec::Choice, DefFormat::Choice, topic);
  s.Vocabulary = vocabulary;
  return s;
}

const std::array kUnits{
    [] {
      FieldBinding s = Row("txtName", {FieldPart::Name, 0, 0}, Codec::Text, DefFormat::Text, 102);
      s.MaxLength = 63;
      s.CaseInsensitive = true;
      return s;
    }(),
    Choice("cboUnitType", template_parm::kUnitType, &UnitTypes, 103),
    Choice("cboGroup", template_parm::kSide, &TemplateSides, 104),
    [] {
      FieldBinding s = Row("chkAddWDG", {FieldPart::Excluded, 0, 0}, Codec::Check, DefFormat::None, 105);
      s.Inverted = true;
      return s;
    }(),
    Row("chkAutoEnable", {FieldPart::AutoEnable, 0, 0}, Codec::Check, DefFormat::None, 106),
};

constexpr SortChoice kUnitSorts[] = {{"No Sort", "optSortNone", SortColumn::Index, false, false},
                                     {"Sort Alphabetically", "optSortAlpha", SortColumn::Name, true, false},
                                     {"Sort by Type", "optSortType", SortColumn::Type, false, false},
                                     {"Sort by Group", "optSortGroup", SortColumn::Group, false, false}};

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
