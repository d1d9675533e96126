#pragma once
// The binding table of the Functions editor (the inclusion box and the
// type drop-down; the ID box and the value grid are its specials), the
// outline of the functions list, and the editor's questions.

#include <span>

#include "editors/FamilyOutline.h"
#include "editors/FamilyQuestions.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class FunctionFieldTable {
 public:
  static std::span<const FieldBinding> Functions();
  static const FamilyOutline& FunctionsFamily();

  // The type drop-down's entries, "(None)" to "Weapons Upgrade".
  static WordList TypeNames();

  // "Reset To Defaults" on a function the standard has / has not.
  static Question Reset();
  static Question NoDefaults();
};

// Help topics of the controls the table does not bind.
inline constexpr int kFunctionIdTopic = 101;
inline constexpr int kFunctionGridTopic = 104;
inline constexpr std::string_view kUnableToComply = "4|Unable to comply";

}  // namespace qlmw
