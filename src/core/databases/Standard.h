#pragma once
// A standard: the default data of one game version, as loaded from its
// description file (".sdb") and text databases (".dtb").

#include <cstdint>
#include <string>
#include <vector>

#include "databases/NamedFileList.h"
#include "model/DataSet.h"
#include "model/Project.h"

namespace qlmw {

// One resource list: the lines of a ".wrf" file the compile writes.
struct WrfEntry {
  std::string ID;                  // "ID=" key of the block
  std::string Note;                // "NOTE=" key
  std::string WrfFile;             // "WRF=" key, or the value of an "wrf" key
  std::vector<std::string> Lines;  // resource lines in file order (zero-based)
  bool operator==(const WrfEntry&) const = default;
};

// Every list is numbered from 1: element 0 exists and is never data, as in
// the model's family tables.
struct Standard {
  std::string FileName;   // description file name as given to LoadStandard
  std::string ID;         // "id": short identifier for the status bar and log
  std::string Name;       // "name": display name
  std::string Notes;      // "note" lines, each followed by CRLF
  std::string Reference;  // "nref"
  std::vector<WdgRef> PrereqMods{1};          // "preq": mods a compiled mod requires
  std::vector<WrfEntry> Wrfs{1};              // every WRF entry defined
  std::vector<std::int16_t> UsedWrfs{0};      // indexes into Wrfs this standard uses
  DataSet Data;                               // the default data set
  NamedFileList Graphics;                     // Graphix sections (kinds: GraphicKind)
  NamedFileList Sounds;                       // SoundFX sections (kind always 0)

  int WrfCount() const { return static_cast<int>(Wrfs.size()) - 1; }
  int UsedWrfCount() const { return static_cast<int>(UsedWrfs.size()) - 1; }
  int PrereqCount() const { return static_cast<int>(PrereqMods.size()) - 1; }

  bool operator==(const Standard&) const = default;
};

}  // namespace qlmw
