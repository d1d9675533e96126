#pragma once
// Copies the current standard's graphics and sounds lists into an editor's
// environment.

#include "databases/Standard.h"
#include "ui/editors/common/EditorEnv.h"

namespace qlmw {

// Sets env.defaults to the standard's data set and fills the file lists.
void UseStandard(EditorEnv& env, const Standard& standard);

}  // namespace qlmw
