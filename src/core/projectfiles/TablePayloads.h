#pragma once
// The "[WarH]" (warheads chart) and "[TTyp]" (terrain table) sections.

#include "model/WarheadTerrain.h"
#include "projectfiles/WewReader.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {

// True when a row of the chart / table is marked customised (the section is
// written only then).
bool AnyCustomised(const WarheadChart& chart);
bool AnyCustomised(const TerrainTable& table);

void WriteWarheadsPayload(WewWriter& w, const WarheadChart& chart);
void WriteTerrainPayload(WewWriter& w, const TerrainTable& table);

// Reads the warheads payload of a section `version` into `chart`, whose rows
// already hold the standard's values (columns the version lacks keep them).
void ReadWarheadsPayload(WewReader& r, int version, WarheadChart& chart);
// Reads one warhead row's stored columns for a format or section version.
void ReadWarheadRowValues(WewReader& r, int version, WarheadRow& row);
void ReadTerrainPayload(WewReader& r, int version, TerrainTable& table);

}  // namespace qlmw
