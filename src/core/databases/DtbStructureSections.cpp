// Database text (.dtb) section readers: structures, features and functions.

#include <string>

#include "base/Log.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/DtbSectionReaders.h"
#include "model/Family.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kStructures = static_cast<int>(Family::Structures);
constexpr int kFunctions = static_cast<int>(Family::Functions);
constexpr int kFeatures = static_cast<int>(Family::Features);

}  // namespace

void ReadDtbStrux(DtbSection& s) {
  DataSet& data = s.Target.Data;
  // A New section empties the family first; the false here, unlike weapons, matches the "emptied
  // to 0" layouts and keeps no slot for a null item.
  if (s.IsNew()) EmptyFamily(data, kStructures, false);
  ReadFamilyRecords(s, LayoutOf("Strux"));
  LogFamilyCount(data, kStructures, "structures available");
}

void ReadDtbFeatures(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFeatures, false);
  ReadFamilyRecords(s, LayoutOf("Features"));
  LogFamilyCount(data, kFeatures, "feature types available");
}

void ReadDtbFuncs(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kFunctions, false);
  // Runs for each record after the layout's fixed values and reads the function type and the Stris
  // that depend on it.
  ReadFamilyRecords(s, LayoutOf("Funcs"), [](RecordReading& r, ItemRecord& function) {
    DtbFieldReader& f = r.Fields();
    f.SetField("function type");
    const std::int32_t type = f.Int();
    // An unreadable type returns before InitFunction, so no Stris are read for the record.
    if (f.Failed()) return;
    // An out-of-range type only adds a note; reading goes on with the value as read.
    if (type < 0 || type > kFunctionTypeMax) {
      f.AddNote("unknown function type " + std::to_string(type) + " (0 to " + std::to_string(kFunctionTypeMax) +
                "); read as type 0");
    }
    InitFunction(function, type);
    // Parm 2, as InitFunction sets it for the type, is the count of values that follow. With a
    // count of 3, Stri 1 to 3 are filled in order.
    const int count = function.Parm(2);
    f.SetField("Stris");
    for (int i = 1; i <= count; ++i) function.SetStri(i, f.Text());
  });
}

}  // namespace qlmw
