#pragma once
// Names.txt: the display name of every item of the project, by internal ID.

#include "compile/StatsWriter.h"

namespace qlmw {

class NamesWriter : public StatsWriter {
 public:
  std::string_view StepText() const override { return "CompileWDG: Component Names"; }
  std::string_view Label() const override { return "Component names"; }
  std::vector<std::string> OwnedFiles() const override { return {"Names.txt"}; }
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  // The file's bytes for a data set: sections in their fixed order, each
  // internal ID once (a later item with the same ID renames the earlier
  // line in place), excluded items left out, no final line break.
  static std::string Build(const DataSet& data, CompileProgress* progress = nullptr);
};

}  // namespace qlmw
