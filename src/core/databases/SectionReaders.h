#pragma once
// The readers of the database sections, one per section name.  Each reads
// the values of its section up to the section end and fills the standard.

#include <string_view>

#include "databases/DtbSection.h"

namespace qlmw {

using SectionReader = void (*)(DtbSection&);

// Reader of a section name (any case), nullptr for names without one
// ("WRF" sections are line-based and handled by the loader itself).
// opensBlock tells whether the reader logs its own block end, so that the
// section line is logged as the opening of a block.
SectionReader FindSectionReader(std::string_view name, bool* opensBlock = nullptr);

void ReadWepsSection(DtbSection& s);
void ReadBrainsSection(DtbSection& s);
void ReadSensorsSection(DtbSection& s);
void ReadEcmsSection(DtbSection& s);
void ReadRepairSection(DtbSection& s);
void ReadTrucksSection(DtbSection& s);
void ReadBodysSection(DtbSection& s);
void ReadPropsSection(DtbSection& s);
void ReadUnitsSection(DtbSection& s);
void ReadStruxSection(DtbSection& s);
void ReadFeaturesSection(DtbSection& s);
void ReadFuncsSection(DtbSection& s);
void ReadTopicsSection(DtbSection& s);
void ReadMsgsSection(DtbSection& s);
void ReadTerrainSection(DtbSection& s);
void ReadModifySection(DtbSection& s);
void ReadGraphixSection(DtbSection& s);
void ReadSoundFxSection(DtbSection& s);

// Family code of a turret kind of a template ("{Wp}" or "6" ...); with
// withStructures also "{Sx}"/"7", "{By}"/"8" and "{Pr}"/"9" (research
// results).  Anything else is 0.
int TurretKindFamily(std::string_view value, bool withStructures);

// Family code of a structure's turret tag ("{Wp}" or "{Wepn}" ...), else 0.
int StructureTurretFamily(std::string_view tag);

}  // namespace qlmw
