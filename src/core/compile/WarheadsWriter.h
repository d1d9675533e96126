#pragma once
// WeaponModifier.txt and StructureModifier.txt: the warheads chart, one line
// per warhead and target.

#include "compile/StatsWriter.h"

namespace qlmw {

class WarheadsWriter : public StatsWriter {
 public:
  std::string_view StepText() const override { return "CompileWDG: Warhead Data"; }
  std::string_view Label() const override { return "Warhead data"; }
  std::vector<std::string> OwnedFiles() const override {
    return {"StructureModifier.txt", "WeaponModifier.txt"};
  }
  // Writes both files when any warhead row of the project is customised.
  // The modifiers come from the project's chart, the names from the standard's.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;
};

}  // namespace qlmw
