#include "projectfiles/ProjectWriter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/ValueGate.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ProjectFormat.h"
#include "projectfiles/SectionEnv.h"
#include "projectfiles/TablePayloads.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

// Calls fn(item) for every listed item of the family in list order.
template <typename Fn>
void ForEachListed(const DataSet& data, int family, Fn fn) {
  const FamilyTable& t = data.Table(family);
  for (int p = 1; p <= t.ListCount(); ++p) {
    int s = t.IndexList[static_cast<std::size_t>(p)];
    if (s < 1 || s > t.SlotCount()) continue;
    fn(t.Items[static_cast<std::size_t>(s)]);
  }
}

int ListedCount(const DataSet& data, int family) {
  int n = 0;
  ForEachListed(data, family, [&](const ItemRecord&) { ++n; });
  return n;
}

// Writes one section while the writer is still sound and the section is
// wanted: operation name, frame, payload(); true when written.
template <typename Payload>
bool WriteSection(WewWriter& w, bool wanted, std::string operation, std::string_view tag, int version,
                  Payload payload) {
  if (!w.ok() || !wanted) return false;
  w.SetOperation(std::move(operation));
  std::size_t mark = w.BeginSection(tag, static_cast<std::int16_t>(version));
  payload();
  w.EndSection(mark);
  return true;
}

// The same for one item's section; its operation name is put together only
// when an error quotes it.
template <typename Payload>
bool WriteItemSection(WewWriter& w, std::string_view routine, const std::string& id, std::string_view tag,
                      int version, Payload payload) {
  if (!w.ok()) return false;
  w.SetItemOperation(routine, id);
  std::size_t mark = w.BeginSection(tag, static_cast<std::int16_t>(version));
  payload();
  w.EndSection(mark);
  return true;
}

// What in the item a failed write stumbled on: the first value the file
// cannot hold, as "cost 70000 (a project file keeps -32768 to 32767)".
std::string FailureCause(const ItemRecord& item) {
  for (const GateFinding& f : CheckStoredValues(item)) {
    if (f.part == GatePart::Flags) continue;  // dropped bits never fail a write
    return f.field + " " + f.value + " (a project file keeps " + f.limit + ")";
  }
  return {};
}

template <typename Payload>
void WriteFamily(WewWriter& w, const DataSet& data, int family, std::string_view tag, int version,
                 std::string_view routine, std::array<std::int16_t, 18>& versions, Payload payload) {
  bool any = false;
  ForEachListed(data, family, [&](const ItemRecord& item) {
    if (WriteItemSection(w, routine, item.ID, tag, version, [&] { payload(item); })) {
      any = true;
      if (!w.ok()) w.AddErrorCause(FailureCause(item));
    }
  });
  if (any) versions[static_cast<std::size_t>(family)] = static_cast<std::int16_t>(version);
}

void WriteInfo(WewWriter& w, const Project& project, std::string_view creatorVersion) {
  w.SetOperation("SaveInfo");
  std::size_t mark = w.BeginSection("[Info]", wew::kInfo);
  w.Plain(creatorVersion);
  w.Plain(project.StandardName);
  const WdgOptions& mod = project.ModOptions;
  w.Coded(mod.FileName);
  w.Coded(mod.ModName);
  w.I32(mod.Number);
  int total = 0;
  for (int f = 1; f <= kFamilyCount; ++f) total += ListedCount(project.Data, f);
  // Informational only; a larger project must still save.
  w.I16(total > 32767 ? 32767 : total);
  for (const WdgRef& ref : mod.Corequisites) {
    w.Fixed("{P}");
    w.Coded(ref.FileName);
    w.Coded(ref.ModName);
    w.I32(ref.Number);
  }
  w.Fixed("{E}");
  w.EndSection(mark);
}

}  // namespace

bool WriteProjectImage(const Project& project, WewWriter& w, std::array<std::int16_t, 18>& versions,
                       std::string_view creatorVersion) {
  const DataSet& data = project.Data;
  versions = project.SectionVersions;
  // Room for a typical item section each, so that a large file is not
  // copied over and over while it grows.
  std::size_t listed = 0;
  for (int f = 1; f <= kFamilyCount; ++f) listed += static_cast<std::size_t>(std::max(data.Table(f).ListCount(), 0));
  w.Reserve(4096 + listed * 96);
  w.SetOperation("SaveHeader");
  w.Fixed(kWewVersionText);
  w.Fixed(kWewKindBinary);
  WriteInfo(w, project, creatorVersion);

  const int weaponCount = ListedCount(data, 1);
  bool firstWeapon = true;
  WriteFamily(w, data, 1, "[Wepn]", wew::kWeapon, "SaveWeps", versions, [&](const ItemRecord& item) {
    WriteWeaponPayload(w, item, firstWeapon ? weaponCount : 0);
    firstWeapon = false;
  });
  WriteFamily(w, data, 6, "[Cmdr]", wew::kCommander, "SaveBrains", versions,
              [&](const ItemRecord& item) { WriteCommanderPayload(w, item); });
  WriteFamily(w, data, 2, "[Snsr]", wew::kSensor, "SaveSensors", versions,
              [&](const ItemRecord& item) { WriteSensorPayload(w, item); });
  WriteFamily(w, data, 3, "[ECMs]", wew::kEcm, "SaveECMs", versions,
              [&](const ItemRecord& item) { WriteEcmPayload(w, item); });
  WriteFamily(w, data, 4, "[Repr]", wew::kRepair, "SaveRepair", versions,
              [&](const ItemRecord& item) { WriteRepairPayload(w, item); });
  WriteFamily(w, data, 5, "[Trck]", wew::kTruck, "SaveRepair", versions,
              [&](const ItemRecord& item) { WriteTruckPayload(w, item); });
  WriteSection(w, true, "SaveDesign", "[Desg]", wew::kDefaults, [&] { WriteDefaultSystemsPayload(w, data); });
  WriteFamily(w, data, 8, "[Body]", wew::kChassis, "SaveBodys", versions,
              [&](const ItemRecord& item) { WriteChassisPayload(w, item); });
  WriteFamily(w, data, 9, "[Prpl]", wew::kPropulsion, "SaveProps", versions,
              [&](const ItemRecord& item) { WritePropulsionPayload(w, item); });
  WriteFamily(w, data, 11, "[Unit]", wew::kTemplate, "SaveUnits", versions,
              [&](const ItemRecord& item) { WriteTemplatePayload(w, item); });
  WriteFamily(w, data, 7, "[Strx]", wew::kStructure, "SaveStrux", versions,
              [&](const ItemRecord& item) { WriteStructurePayload(w, item); });
  WriteFamily(w, data, 14, "[Fets]", wew::kFeature, "SaveFeatures", versions,
              [&](const ItemRecord& item) { WriteFeaturePayload(w, item); });
  if (WriteSection(w, AnyCustomised(data.Warheads), "SaveWarheads", "[WarH]", wew::kWarheads,
                   [&] { WriteWarheadsPayload(w, data.Warheads); })) {
    versions[kVersionWarheads] = wew::kWarheads;
  }
  if (WriteSection(w, AnyCustomised(data.Terrain), "SaveTerrain", "[TTyp]", wew::kTerrain,
                   [&] { WriteTerrainPayload(w, data.Terrain); })) {
    versions[kVersionTerrain] = wew::kTerrain;
  }
  WriteFamily(w, data, 13, "[Rmsg]", wew::kMessage, "SaveMsg", versions,
              [&](const ItemRecord& item) { WriteMessagePayload(w, item); });
  WriteFamily(w, data, 12, "[Rsch]", wew::kResearch, "SaveTopic", versions,
              [&](const ItemRecord& item) { WriteResearchPayload(w, item); });
  WriteFamily(w, data, 10, "[Func]", wew::kFunction, "SaveFunc", versions,
              [&](const ItemRecord& item) { WriteFunctionPayload(w, item); });
  WriteSection(w, !project.ModOptions.ModelFiles.empty(), "SaveFiles", "[File]", wew::kFiles,
               [&] { WriteModelFilesPayload(w, project.ModOptions.ModelFiles); });
  // Sections the file was loaded with but this program does not read go
  // back as they came, so that a later version still finds them.
  for (const std::string& raw : project.KeptSections) {
    if (!w.ok()) break;
    w.SetOperation("SaveKept");
    w.Fixed(raw);
  }
  return w.ok();
}

}  // namespace qlmw
