#pragma once
// Writes an item's payload with its family's section writer, for the tests
// that check what a project file keeps of a record.

#include "model/ItemRecord.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {

// False when the family has no section writer.
inline bool WriteFamilyPayload(WewWriter& w, int family, const ItemRecord& r) {
  switch (family) {
    case 1: WriteWeaponPayload(w, r, 1); return true;
    case 2: WriteSensorPayload(w, r); return true;
    case 3: WriteEcmPayload(w, r); return true;
    case 4: WriteRepairPayload(w, r); return true;
    case 5: WriteTruckPayload(w, r); return true;
    case 6: WriteCommanderPayload(w, r); return true;
    case 7: WriteStructurePayload(w, r); return true;
    case 8: WriteChassisPayload(w, r); return true;
    case 9: WritePropulsionPayload(w, r); return true;
    case 10: WriteFunctionPayload(w, r); return true;
    case 11: WriteTemplatePayload(w, r); return true;
    case 12: WriteResearchPayload(w, r); return true;
    case 13: WriteMessagePayload(w, r); return true;
    case 14: WriteFeaturePayload(w, r); return true;
    default: return false;
  }
}

}  // namespace qlmw
