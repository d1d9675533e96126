// Database text (.dtb) section readers: weapons, commanders, sensors, ECMs,
// repair and construction turrets.

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/DtbSectionReaders.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kWeapons = static_cast<int>(Family::Weapons);
constexpr int kSensors = static_cast<int>(Family::Sensors);
constexpr int kEcms = static_cast<int>(Family::ECMs);
constexpr int kRepairs = static_cast<int>(Family::Repairs);
constexpr int kTrucks = static_cast<int>(Family::Trucks);
constexpr int kCommanders = static_cast<int>(Family::Commanders);

}  // namespace

void ReadDtbWeps(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kWeapons, true);
  ReadFamilyRecords(s, LayoutOf("Weps"), [](RecordReading&, ItemRecord& r) {
    if (r.Parm(23) != 0) r.Flags |= 0x40000;
    if (r.Parm(27) != 0) r.Flags |= 0x80000;
  });
  LogFamilyCount(s.Target.Data, kWeapons, "weapons available");
}

void ReadDtbBrains(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kCommanders, false);
  ReadFamilyRecords(s, LayoutOf("Brains"), [](RecordReading&, ItemRecord& r) { r.Flags |= 0x100; });
  LogFamilyCount(s.Target.Data, kCommanders, "commanders available");
}

namespace {

// A section whose records belong to one of two families; the layout says
// which after the name (version 210 of "Sensors" and "Repair").
class TwoFamilyRecords {
 public:
  using Record = ParsedItem;
  // secondIf(value) tells from the value after the name whether a record
  // belongs to the second family; unused are the layout's Parms that mean
  // nothing for the second family, which its records do not keep.
  TwoFamilyRecords(DtbSection& s, const RecordLayout& layout, bool withSecond, int second, SectionMode secondMode,
                   bool (*secondIf)(bool), std::vector<int> unused)
      : section_(s),
        layout_(layout),
        withSecond_(withSecond),
        second_(second),
        secondIf_(secondIf),
        unused_(std::move(unused)),
        first_(s, layout.Family, s.Mode, s.Lines),
        other_(s, second, secondMode) {}

  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    p.record = ReadLayoutRecord(section_, r.Fields(), layout_, id, p.before, p.after, [&](DtbFieldReader& f) {
      if (!withSecond_) return layout_.Family;
      f.SetField("family");
      return secondIf_(f.Bool()) ? second_ : layout_.Family;
    });
    if (p.record.Family == second_) {
      for (int parm : unused_) p.record.SetParm(parm, 0);
    }
    return p;
  }
  void Accept(RecordReading& r, Record&& p, const std::string&) {
    FamilyKeeper& keeper = p.record.Family == second_ ? other_ : first_;
    keeper.Keep(r, std::move(p.record), p.before, p.after, r.RecordLine());
  }
  bool MayStart(std::string_view) const { return true; }
  void Finish() {
    first_.Finish();
    other_.Finish();
  }

 private:
  DtbSection& section_;
  const RecordLayout& layout_;
  bool withSecond_;
  int second_;
  bool (*secondIf_)(bool);
  std::vector<int> unused_;
  FamilyKeeper first_;
  FamilyKeeper other_;
};

}  // namespace

void ReadDtbSensors(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kSensors, true);
  // A New section leaves the ECM list as it is, so its ECM records replace
  // or append (an Edit placement without neighbours); in Edit sections they
  // are placed by their neighbours like every other record.
  TwoFamilyRecords reader(s, LayoutOf("Sensors"), s.Version == 210, kEcms, s.IsNew() ? SectionMode::Edit : s.Mode,
                          [](bool isEcm) { return isEcm; }, {8});  // an ECM has no range
  ReadRecords(s, reader);
  reader.Finish();
  LogFamilyCount(s.Target.Data, kSensors, "sensors available");
}

namespace {

// ECM records replace the item with their ID, any other is appended: the
// ECM list is never emptied and its records carry no neighbours.
class EcmRecords {
 public:
  using Record = ParsedItem;
  explicit EcmRecords(DtbSection& s) : section_(s), layout_(LayoutOf("ECMs")), keeper_(s, kEcms, SectionMode::Edit) {}
  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    p.record = ReadLayoutRecord(section_, r.Fields(), layout_, id, p.before, p.after);
    return p;
  }
  void Accept(RecordReading& r, Record&& p, const std::string&) {
    keeper_.Keep(r, std::move(p.record), "", "", r.RecordLine());
  }
  bool MayStart(std::string_view) const { return true; }
  void Finish() { keeper_.Finish(); }

 private:
  DtbSection& section_;
  const RecordLayout& layout_;
  FamilyKeeper keeper_;
};

}  // namespace

void ReadDtbEcms(DtbSection& s) {
  EcmRecords reader(s);
  ReadRecords(s, reader);
  reader.Finish();
  LogFamilyCount(s.Target.Data, kEcms, "ECM types available");
}

void ReadDtbRepair(DtbSection& s) {
  DataSet& data = s.Target.Data;
  const bool withTrucks = s.Version == 210;
  if (s.IsNew()) {
    EmptyFamily(data, kRepairs, true);
    if (withTrucks) EmptyFamily(data, kTrucks, true);
  }
  TwoFamilyRecords reader(s, LayoutOf("Repair"), withTrucks, kTrucks, s.Mode, [](bool isRepair) { return !isRepair; },
                          {1, 9});  // nor a truck a type, a repair time
  ReadRecords(s, reader);
  reader.Finish();
  LogFamilyCount(s.Target.Data, kRepairs, "repair items available");
}

void ReadDtbTrucks(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTrucks, true);
  ReadFamilyRecords(s, LayoutOf("Trucks"));
  LogLine("]");
}

}  // namespace qlmw
