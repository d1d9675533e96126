// Project file (.wew) payloads of the design families: chassis, propulsions with their
// graphics, the older separate graphics section, and unit templates.

#include <array>

#include "model/BodyFields.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

namespace cp = chassis_parm;
namespace cs = chassis_stri;
namespace pp = propulsion_parm;
namespace ps = propulsion_stri;
namespace tp = template_parm;
namespace ts = template_stri;

constexpr std::array<std::string_view, 7> kTags4{"{NA}", "{Wp}", "{Sr}", "{EC}", "{Rp}", "{Tk}", "{Cr}"};
constexpr std::array<std::string_view, 7> kTags6{"", "{Wepn}", "{Snsr}", "{ECMs}", "{Repr}", "{Trck}", "{Cmdr}"};

}  // namespace

// Families 1..6 give their four-character tag, e.g. 2 gives "{Sr}"; any other number, 0 included,
// gives "{NA}".
std::string TurretTag(int family) {
  if (family >= 1 && family <= 6) return std::string(kTags4[static_cast<std::size_t>(family)]);
  return "{NA}";
}

// The six-character tags of files older than version 265 are tried first; index 0 is skipped so an
// empty tag never matches. A four-character tag other than "{NA}" goes through FamilyFromKeyCode
// and is kept only for 1..9, e.g. "{Snsr}" gives 2.
int TurretFamilyFromTag(const std::string& tag) {
  for (std::size_t i = 1; i < kTags6.size(); ++i) {
    if (tag == kTags6[i]) return static_cast<int>(i);
  }
  if (tag.size() != 4 || tag == "{NA}") return 0;
  int f = FamilyFromKeyCode(tag);
  return (f >= 1 && f <= 9) ? f : 0;
}

void WriteChassisPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  // The size shares the status byte in bits 5 and 6, e.g. size 2 adds 0x40; the reader takes it
  // back with (status >> 5) & 3.
  w.U8(EncodeStatus(p, status::kChassis) | ((p.Parm(cp::kSize) & 3) << 5));
  w.I16(p.Parm(cp::kCost));
  w.I16(p.Parm(cp::kBuildPoints));
  // These three parameters are written as 32-bit numbers in the order 7, 8, 6, and the reader
  // takes them back in that same order.
  for (int i : {7, 8, 6}) w.I32(p.Parm(i));
  w.I16(p.Parm(cp::kKineticArmour));
  w.I16(p.Parm(cp::kThermalArmour));
  w.Coded(p.Stri(cs::kModel));
  w.Coded(p.Stri(cs::kJetTrail));
  w.I16(p.Parm(cp::kHitPoints));
  w.I16(p.Parm(cp::kSystemPoints));
}

ItemRecord ReadChassisPayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(8);
  p.ID = r.Plain();
  // Files older than version 262 carry four extra bytes after the ID, which are skipped.
  if (v < 262) r.Skip(4);
  p.Name = r.Text();
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kChassis);
  p.SetParm(cp::kSize, (status >> 5) & 3);
  p.SetParm(cp::kCost, r.I16());
  p.SetParm(cp::kBuildPoints, r.I16());
  for (int i : {7, 8, 6}) p.SetParm(i, r.I32());
  p.SetParm(cp::kKineticArmour, r.I16());
  p.SetParm(cp::kThermalArmour, r.I16());
  p.SetStri(cs::kModel, r.Text());
  p.SetStri(cs::kJetTrail, r.Text());
  p.SetParm(cp::kHitPoints, r.I16());
  p.SetParm(cp::kSystemPoints, r.I16());
  return p;
}

// Every triple that names a file is kept, whatever its chassis: excluding
// a chassis is undone by a tick, and a chassis ID the data set does not
// know (or knows in another case) may be the user's work in progress.
// Leaving such triples out of the mod is the compile's business.
void WritePropulsionPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.U8(EncodeStatus(p, status::kPropulsion));
  w.U8(p.Parm(pp::kType));
  w.I16(p.Parm(pp::kCost));
  w.I16(p.Parm(pp::kBuildPoints));
  for (int i : {7, 8, 6}) w.I32(p.Parm(i));
  w.Coded(p.Stri(ps::kModel));
  w.I16(p.Parm(pp::kHitPoints));
  w.I16(p.Parm(pp::kSystemPoints));
  // A triple whose two file names are both "0" is not written. The others each start with a "G"
  // byte, and the closing 0 byte ends the reader's loop.
  for (int n = 1; n <= GfxTripleCount(p); ++n) {
    const auto i = static_cast<std::size_t>(GfxTripleIndex(n));
    const std::string& left = p.Stris[i + 1];
    const std::string& right = p.Stris[i + 2];
    if (left == "0" && right == "0") continue;
    w.Fixed("G");
    w.Coded(p.Stris[i]);
    w.Coded(left);
    w.Coded(right);
  }
  w.U8(0);
}

ItemRecord ReadPropulsionPayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(9);
  p.ID = r.Plain();
  if (v < 262) r.Skip(4);
  p.Name = r.Text();
  DecodeStatus(r.U8(), p, status::kPropulsion);
  p.SetParm(pp::kType, r.U8());
  p.SetParm(pp::kCost, r.I16());
  p.SetParm(pp::kBuildPoints, r.I16());
  for (int i : {7, 8, 6}) p.SetParm(i, r.I32());
  p.SetStri(ps::kModel, r.Text());
  p.SetParm(pp::kHitPoints, r.I16());
  p.SetParm(pp::kSystemPoints, r.I16());
  // Versions before 265 hold no graphics triples.
  if (v < 265) return p;
  // Entries are bounded by the section: each consumes bytes, so the loop ends.
  while (r.U8() == 'G') {
    std::string chassis, left, right;
    // Version 265 stored three length bytes before the three texts, which are unscrambled when the
    // name coding is 5. Later versions use Text for each one.
    if (v == 265) {
      std::size_t l1 = r.U8(), l2 = r.U8(), l3 = r.U8();
      bool coded = r.NameCoding() == 5;
      chassis = coded ? r.Unscrambled(l1) : r.Fixed(l1);
      left = coded ? r.Unscrambled(l2) : r.Fixed(l2);
      right = coded ? r.Unscrambled(l3) : r.Fixed(l3);
      CheckTextBytes(chassis + left + right);
    } else {
      chassis = r.Text();
      left = r.Text();
      right = r.Text();
    }
    std::size_t at = static_cast<std::size_t>(AddGfxTriple(p, chassis));
    // When AddGfxTriple gives 0, the triple's names are dropped, but its bytes have already been
    // read, so the loop stays in step.
    if (at == 0) continue;
    p.Stris[at + 1] = left;
    p.Stris[at + 2] = right;
  }
  return p;
}

std::vector<OldGfxEntry> ReadOldGfxPayload(WewReader& r, int v) {
  // From version 261 a count byte leads the entries; older files hold exactly one.
  int n = v >= 261 ? r.U8() : 1;
  std::vector<OldGfxEntry> out;
  bool coded = r.NameCoding() == 5;
  for (int i = 0; i < n; ++i) {
    std::array<std::size_t, 4> len{};
    for (auto& l : len) l = r.U8();
    std::array<std::string, 4> t;
    // All four lengths come before the four texts.
    for (std::size_t k = 0; k < 4; ++k) t[k] = coded ? r.Unscrambled(len[k]) : r.Fixed(len[k]);
    for (const auto& s : t) CheckTextBytes(s);
    out.push_back({t[0], t[1], t[2], t[3]});
  }
  return out;
}

void WriteTemplatePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.I16(p.Parm(tp::kUnitType));
  w.I16(p.Parm(tp::kSide));
  w.U8(EncodeStatus(p, status::kTemplate));
  // These five strings are read back in this order as the chassis, propulsion, sensor, ECM and
  // repair texts.
  for (int s : {1, 2, 4, 6, 5}) w.Coded(p.Stri(s));
  w.Fixed(TurretTag(p.Parm(tp::kTurretFamily)));
  w.Coded(p.Stri(ts::kTurret));
}

ItemRecord ReadTemplatePayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(11);
  p.ID = r.Plain();
  p.Name = r.Text();
  int type = r.I16();
  // Before version 262, types 2..4 fold into 2 and higher types move down two, e.g. 3 gives 2 and
  // 6 gives 4; 0 and 1 are kept.
  if (v < 262 && type >= 2) type = type <= 4 ? 2 : type - 2;
  p.SetParm(tp::kUnitType, type);
  p.SetParm(tp::kSide, r.I16());
  // Only files from version 261 have a status byte; older templates keep the status NewRecord gave
  // them.
  if (v >= 261) DecodeStatus(r.U8(), p, status::kTemplate);
  p.SetStri(ts::kChassis, r.Text());
  p.SetStri(ts::kPropulsion, r.Text());
  p.SetStri(ts::kSensor, r.Text());
  p.SetStri(ts::kEcm, r.Text());
  // Before version 266 an extra text sits between the ECM and repair texts, and it is read and
  // dropped.
  if (v < 266) r.Text();
  p.SetStri(ts::kRepair, r.Text());
  // The turret tag is six bytes before version 265 and four from then on.
  p.SetParm(tp::kTurretFamily, TurretFamilyFromTag(r.Fixed(v < 265 ? 6 : 4)));
  p.SetStri(ts::kTurret, r.Text());
  return p;
}

}  // namespace qlmw
