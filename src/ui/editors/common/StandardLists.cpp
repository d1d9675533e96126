/*
 * Points the editor environment at a standard's data set and copies its graphics and sounds lists.
 */
#include "ui/editors/common/StandardLists.h"

namespace qlmw {

void UseStandard(EditorEnv& env, const Standard& standard) {
  env.defaults = &standard.Data;
  env.graphics.clear();
  // Both lists are read from position 1 through Count().
  for (int i = 1; i <= standard.Graphics.Count(); ++i) {
    const NamedFile& f = standard.Graphics.At(i);
    env.graphics.push_back({f.Kind, f.File, f.Name});
  }
  env.sounds.clear();
  for (int i = 1; i <= standard.Sounds.Count(); ++i) {
    const NamedFile& f = standard.Sounds.At(i);
    env.sounds.push_back({f.File, f.Name});
  }
}

}  // namespace qlmw
