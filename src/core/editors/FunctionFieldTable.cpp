/*
 * Defines the Functions editor's bound rows, the outline of its list and its reset questions. The
 * type drop-down takes its entries from FunctionTypeListName. Writing a new type replaces the
 * whole record through FunctionWithType, so the value count, value kinds and values follow the
 * type.
 */
#include "editors/FunctionFieldTable.h"

#include <array>

#include "editors/BindingRows.h"
#include "editors/FunctionTexts.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

// Family number passed to both rows and to the outline.
constexpr int kFc = 10;

// One name per type from 0 to kFunctionTypeMax, in type order, so a drop-down index is the type
// number.
std::array<std::string_view, kFunctionTypeMax + 1> MakeTypeNames() {
  std::array<std::string_view, kFunctionTypeMax + 1> out{};
  for (int t = 0; t <= kFunctionTypeMax; ++t) out[static_cast<std::size_t>(t)] = FunctionTypeListName(t);
  return out;
}

WordList TypeList() {
  // Built on the first call and kept, so every call hands out the same array.
  static const auto names = MakeTypeNames();
  return names;
}

// A new type rewrites the type, the value count and kinds and every value.
void WriteType(ItemRecord& function, const FieldValue& type, const ItemRecord& def, const DataSet&) {
  // The whole record is replaced rather than only the type field, with the default record offered
  // as the source of default values.
  function = FunctionWithType(function, def, type.Number);
}

using namespace binding_row;

const std::array kRows{
    AddToWdg("chkAddWDG", kFc, 102),
    Writing(Labelled(Choice("cboType", kFc, function_parm::kType, &TypeList, 103), "Function Type"), &WriteType),
};

constexpr FamilyOutline kFunctionsFamily{
    .Family = kFc,
    .Plural = "Funcs",
    .Singular = "Func",
    .DefaultCaption = "Default Functions:",
    .CustomCaption = "Custom Functions:",
    .AddCaption = "<- Add Func",
    .RemoveCaption = "Remove Func ->",
    .TypeColumn = true,
    .TypeSortCaption = "Sort By Type",
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized function data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all custom function data",
    .DuplicateDefaultAsMessage = true,
    .ItemWord = "function",
    .AddHelpTopic = 0,
    .RemoveHelpTopic = 0,
};

}  // namespace

std::span<const FieldBinding> FunctionFieldTable::Functions() { return kRows; }
const FamilyOutline& FunctionFieldTable::FunctionsFamily() { return kFunctionsFamily; }
WordList FunctionFieldTable::TypeNames() { return TypeList(); }

// Confirmation with Yes and No buttons, answered Yes by default.
Question FunctionFieldTable::Reset() {
  return {"Re-set this function type to its default schematics?", "Confirmation", PromptButtons::YesNo,
          PromptIcon::Question, PromptAnswer::Yes};
}

// Information only, with a single Ok button.
Question FunctionFieldTable::NoDefaults() {
  return {"This function type has no default data to reset to.", "No Matching Internal ID", PromptButtons::Ok,
          PromptIcon::Information, PromptAnswer::Ok};
}

}  // namespace qlmw
