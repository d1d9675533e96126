#pragma once
// Defaults.slo and defaults.vlo: the script that gives every unit designed
// during play the default internal sensor, ECM and repair system. Written at
// every compile, whatever the project customises.

#include <array>
#include <string>

#include "compile/StatsWriter.h"

namespace qlmw {

class DefaultsScriptWriter : public StatsWriter {
 public:
  // Keeps the step text of the step before it.
  std::string_view StepText() const override { return ""; }
  std::string_view Label() const override { return "Default systems script"; }
  std::vector<std::string> OwnedFiles() const override { return {"Defaults.slo", "defaults.vlo"}; }
  // Fails, naming the system, when a default ID holds a double quote, CR or LF.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  // The sensor, ECM and repair IDs written: each default system of the data
  // set when that family holds it (not excluded), else the family's null ID.
  static std::array<std::string, 3> Systems(const DataSet& data);

  static std::string Script();                                     // Defaults.slo
  static std::string Values(const std::array<std::string, 3>& ids);  // defaults.vlo
};

}  // namespace qlmw
