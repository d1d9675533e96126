// Structures, features and functions.

#include <string>

#include "base/Log.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/RecordFields.h"
#include "databases/SectionReaders.h"
#include "model/Family.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kStructures = static_cast<int>(Family::Structures);
constexpr int kFunctions = static_cast<int>(Family::Functions);
constexpr int kFeatures = static_cast<int>(Family::Features);

}  // namespace

void ReadStruxSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kStructures, false);
  ReadFamilyRecords(s, kStructures, 0, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Parms({1});
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({9, 13, 5, 6, 4, 7, 10, 11, 12, 3, 14, 15, 2, 8});
    v.Stris({3, 2});
    r.SetParm(16, StructureTurretFamily(f.Text()));
    v.Stris({1});
    v.Models({6, 5});
    v.Stris({4});
  });
  LogFamilyCount(data, kStructures, "structures available");
}

void ReadFeaturesSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFeatures, false);
  ReadFamilyRecords(s, kFeatures, 0, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Parms({1, 2, 3, 4, 5});
    v.Models({1});
    v.Flags({0x100, 0x200, 0x400});
  });
  LogFamilyCount(data, kFeatures, "feature types available");
}

void ReadFuncsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFunctions, false);
  ReadFamilyRecords(s, kFunctions, 0, [&](DtbFieldReader& f, ItemRecord& r) {
    const std::int32_t type = f.Int();
    if (type < 0 || type > kFunctionTypeMax) {
      LogLine("{\\cf12 Function " + r.ID + " has the unknown type " + std::to_string(type) + "}");
    }
    InitFunction(r, type);
    const int count = r.Parm(2);
    for (int i = 1; i <= count; ++i) r.SetStri(i, f.Text());
  });
}

}  // namespace qlmw
