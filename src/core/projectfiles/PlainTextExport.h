#pragma once
// The readable text export of the weapons and the warheads chart, for
// reading or publishing a mod's data.  It is one-way: the loader refuses it.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Interfaces.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "model/WarheadTerrain.h"

namespace qlmw {

// Full: the chart (only when it differs from the standard's) and every
// weapon; Weapons: every weapon; Warheads: the chart alone.
enum class TextExportScope { Full, Weapons, Warheads };

// The block of one weapon: an empty line, "Begin Weapon." + ID ... "End
// Weapon", every line ending in CR LF.
std::string WeaponTextBlock(const ItemRecord& weapon);

// The warheads block: an empty line, "Begin Warheads", the column labels,
// a rule, an empty line, one line per warhead and "End Warheads".  A cell
// holds the whole number right-aligned in four characters; a wider number
// widens its cell.
std::string WarheadsTextBlock(const WarheadChart& chart);

// True when any of the chart's values differs from the standard's.
bool ChartDiffers(const WarheadChart& chart, const WarheadChart& standard);

// The whole text file: the header, then the blocks of the scope.  Every
// weapon of the project data set is written in slot order, untouched
// defaults included.
std::string PlainTextExport(const DataSet& project, const DataSet& standard, TextExportScope scope);

// The path the full export writes: ".txt" appended unless the name ends in
// ".txt" in any case.
std::filesystem::path TextExportPath(const std::filesystem::path& target);

// Writes `text` to `target` through a temporary file in its folder.  An
// existing target that is not a project file of the current version (an
// older text export, say) is replaced only after the user agreed.  Returns
// 1 written, 0 declined, a negative number on failure (described in *error;
// the target keeps its bytes).
int WriteTextExport(const std::filesystem::path& target, std::string_view text, Prompter& prompter,
                    std::string* error = nullptr);

}  // namespace qlmw
