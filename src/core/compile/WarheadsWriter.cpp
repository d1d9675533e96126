/*
 * Writes WeaponModifier.txt and StructureModifier.txt from the warheads chart, but only when a row
 * of the project's chart is customised. Each warhead row is paired with every column, and each
 * pair gives one line of the form "WARHEAD,target,value\r\n". A line goes to the structure file or
 * the weapon file depending on whether its column is a structure column. Values come from
 * EffectiveWarheadValue, which combines the project data with the defaults.
 */
#include "compile/WarheadsWriter.h"

#include "base/StringUtil.h"
#include "model/EffectiveTables.h"

namespace qlmw {

CompileError WarheadsWriter::Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const {
  const WarheadChart& chart = input.Data().Warheads;
  const WarheadChart& names = input.Defaults().Warheads;
  bool changed = false;
  // The || short-circuits, so rows after the first customised one are not read.
  for (int w = 1; w <= kWarheadRows; ++w) changed = changed || chart.Rows[static_cast<std::size_t>(w)].Customised;
  if (!changed) return {};

  progress.Title("Compiling warhead data");
  std::string structures, weapons;
  for (int w = 1; w <= kWarheadRows; ++w) {
    progress.Print(".");
    std::string warhead = ToUpperAscii(names.Rows[static_cast<std::size_t>(w)].GameCode);
    progress.SetStep("CompileWDG: Warhead (" + warhead + ")");
    for (int c = 1; c <= kWarheadColumns; ++c) {
      const WarheadColumn& column = names.Columns[static_cast<std::size_t>(c)];
      std::string value = std::to_string(EffectiveWarheadValue(input.Data(), input.Defaults(), w, c));
      if (column.IsStructure) {
        // Structure target names are upper-cased here, while weapon target names at the else
        // branch are written as the standard spells them.
        structures += warhead + "," + ToUpperAscii(column.GameName) + "," + value + "\r\n";
      } else {
        weapons += warhead + "," + column.GameName + "," + value + "\r\n";
      }
    }
  }
  out.Files.push_back({"StructureModifier.txt", std::move(structures)});
  out.Files.push_back({"WeaponModifier.txt", std::move(weapons)});
  progress.Done();
  return {};
}

}  // namespace qlmw
