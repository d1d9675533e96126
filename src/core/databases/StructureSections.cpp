// Structures, features and functions.

#include <string>

#include "base/Log.h"
#include "base/LogValue.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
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

// A New section empties the structure list before reading; other modes place records into the list
// as it stands.
void ReadStruxSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kStructures, false);
  ReadFamilyRecords(s, LayoutOf("Strux"));
  LogFamilyCount(data, kStructures, "structures available");
}

void ReadFeaturesSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFeatures, false);
  ReadFamilyRecords(s, LayoutOf("Features"));
  LogFamilyCount(data, kFeatures, "feature types available");
}

void ReadFuncsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFunctions, false);
  // After each function record's layout fields, the callback reads a type number and then a run of
  // texts from the same reader.
  ReadFamilyRecords(s, LayoutOf("Funcs"), [&](DtbFieldReader& f, ItemRecord& r) {
    const std::int32_t type = f.Int();
    // An unknown type is only logged in red; the record is still initialised with it and kept.
    if (type < 0 || type > kFunctionTypeMax) {
      LogLine("{\\cf12 Function " + LogValue(r.ID) + " has the unknown type " + std::to_string(type) + "}");
    }
    InitFunction(r, type);
    // The count comes from Parm(2) after InitFunction has run. Example: Parm(2)=3 reads three
    // texts into Stri 1..3, while 0 or a negative count reads none.
    const int count = r.Parm(2);
    for (int i = 1; i <= count; ++i) r.SetStri(i, f.Text());
  });
}

}  // namespace qlmw
