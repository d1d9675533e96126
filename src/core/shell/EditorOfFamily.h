#pragma once
// Which editor window edits the items of a family.

namespace qlmw {

// The editor code (EditorCode) of family 1..14; 0 for anything else.
int EditorOfFamily(int family);

}  // namespace qlmw
