#pragma once
// AutoEnable.slo and AutoEnable.vlo: the component enabler, which makes the
// project's auto-enabled components, structures and unit templates available
// from the start of a game. No file when nothing is auto-enabled.

#include "compile/StatsWriter.h"

namespace qlmw {

class AutoEnableScriptWriter : public StatsWriter {
 public:
  std::string_view StepText() const override { return "CompileWDG: AutoEnable Script"; }
  std::string_view Label() const override { return "AutoEnable script"; }
  std::vector<std::string> OwnedFiles() const override { return {"AutoEnable.slo", "AutoEnable.vlo"}; }
  // Sets out.AutoEnabled when anything was enabled. Fails, naming the item,
  // when an enabled item's ID holds a double quote, CR or LF.
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  struct Group {
    int family = 0;                 // family code
    std::vector<std::string> ids;   // in list order
  };
  // The enabled items per family, in family code order, families without
  // items left out: listed, not excluded, auto-enabled, a real ID, and for
  // components designable (sensors, ECMs and repair systems also turrets).
  static std::vector<Group> Collect(const DataSet& data);

  static std::string Script(const std::vector<Group>& groups);  // AutoEnable.slo
  static std::string Values(const std::vector<Group>& groups);  // AutoEnable.vlo

  // The families the enabler can name, in code order.
  static std::vector<int> Families();
  // Reads an AutoEnable.vlo back into the given families (of Families()):
  // the file lists every enabled item, so their items are cleared first,
  // then each entry (array, script type, quoted ID) of one of them enables
  // the item of that family with that ID. Entries of another family or an
  // unknown ID are skipped. Returns the number of items enabled.
  static int Read(DataSet& data, std::string_view values, const std::vector<int>& families);
};

}  // namespace qlmw
