#pragma once
// Payloads of the one-item sections other than weapons: systems, chassis,
// propulsions, templates, structures, features, functions, research and the
// model file list.  Writers put the layout of the version this program
// writes; readers take the section version and understand older layouts.
// Readers raise ReadFault on bytes past the section or refused text.

#include <string>
#include <vector>

#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "projectfiles/SectionEnv.h"
#include "projectfiles/WewReader.h"
#include "projectfiles/WewWriter.h"

namespace qlmw {

void WriteCommanderPayload(WewWriter& w, const ItemRecord& item);
void WriteSensorPayload(WewWriter& w, const ItemRecord& item);
void WriteEcmPayload(WewWriter& w, const ItemRecord& item);
void WriteRepairPayload(WewWriter& w, const ItemRecord& item);
void WriteTruckPayload(WewWriter& w, const ItemRecord& item);
void WriteDefaultSystemsPayload(WewWriter& w, const DataSet& data);
void WriteChassisPayload(WewWriter& w, const ItemRecord& item);
// Writes every graphics triple that names a file, whatever its chassis.
void WritePropulsionPayload(WewWriter& w, const ItemRecord& item);
void WriteTemplatePayload(WewWriter& w, const ItemRecord& item);
void WriteStructurePayload(WewWriter& w, const ItemRecord& item);
void WriteFeaturePayload(WewWriter& w, const ItemRecord& item);
void WriteFunctionPayload(WewWriter& w, const ItemRecord& item);
void WriteMessagePayload(WewWriter& w, const ItemRecord& item);
void WriteResearchPayload(WewWriter& w, const ItemRecord& item);
void WriteModelFilesPayload(WewWriter& w, const std::vector<std::string>& files);

// Each reader returns the record with Family set; a sensor section may give
// an ECM (family 3) and a repair section a construction system (family 5).
ItemRecord ReadCommanderPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadSensorPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadEcmPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadRepairPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadTruckPayload(WewReader& r, int version, const SectionEnv& env);
void ReadDefaultSystemsPayload(WewReader& r, int version, DataSet& data);
ItemRecord ReadChassisPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadPropulsionPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadTemplatePayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadStructurePayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadFeaturePayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadFunctionPayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadMessagePayload(WewReader& r, int version, const SectionEnv& env);
ItemRecord ReadResearchPayload(WewReader& r, int version, const SectionEnv& env);
// Entries whose name is not a bare, safe file name are dropped and listed
// in `dropped`.
std::vector<std::string> ReadModelFilesPayload(WewReader& r, int version, std::vector<std::string>* dropped);

// One entry of the older "[PGFX]" section: a propulsion's graphics for one chassis.
struct OldGfxEntry {
  std::string propulsion, chassis, left, right;
};
std::vector<OldGfxEntry> ReadOldGfxPayload(WewReader& r, int version);

// Turret family tag ("{Wp}" ... "{NA}") for a family code, and back
// (four- and six-character forms; 0 for anything else).
std::string TurretTag(int family);
int TurretFamilyFromTag(const std::string& tag);

}  // namespace qlmw
