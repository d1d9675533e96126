// Project file (.wew) payloads of structures and features.

#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

// One side of a footprint as its nibble: sides are 1..16 tiles.
int FootprintNibble(std::int32_t side, int small) {
  if (side > 16) side = 16;
  if (side <= 0 || side < small) side = small;
  return side - 1;
}

}  // namespace

void WriteStructurePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.U8(EncodeStatus(p, status::kStructure) | ((p.Parm(9) & 3) << 6));
  w.I16(p.Parm(1));
  w.I16(p.Parm(13));
  // Sides of 0 or less were stored as 2 tiles by every earlier writer.
  int width = p.Parm(5) <= 0 ? 1 : FootprintNibble(p.Parm(5), 1);
  int breadth = p.Parm(6) <= 0 ? 1 : FootprintNibble(p.Parm(6), 1);
  w.U8((width << 4) | breadth);
  w.I16(p.Parm(7));
  w.I16(p.Parm(8));
  w.I16(p.Parm(3));
  w.I16(p.Parm(4));
  w.I16(p.Parm(2));
  w.I16(p.Parm(10));
  w.I32(p.Parm(11));
  for (int i : {12, 14, 15}) w.I16(p.Parm(i));
  for (int s : {5, 6, 3, 2, 4}) w.Coded(p.Stri(s));
  w.Fixed(TurretTag(p.Parm(16)));
  w.Coded(p.Stri(1));
}

ItemRecord ReadStructurePayload(WewReader& r, int v, const SectionEnv& env) {
  ItemRecord p = NewRecord(7);
  p.ID = r.Plain();
  p.Name = r.Text();
  if (v >= 231 && v <= 265) r.U8();  // superseded by the status byte's auto-enable bit
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kStructure);
  p.SetParm(9, status >> 6);
  p.SetParm(1, r.I16());
  p.SetParm(13, r.I16());
  if (v >= 267) {
    std::uint8_t fp = r.U8();
    p.SetParm(5, (fp >> 4) + 1);
    p.SetParm(6, (fp & 0x0F) + 1);
  } else {
    p.SetParm(5, r.U8());
    p.SetParm(6, r.U8());
  }
  p.SetParm(7, r.I16());
  p.SetParm(8, r.I16());
  p.SetParm(3, r.I16());
  p.SetParm(4, r.I16());
  p.SetParm(2, r.I16());
  p.SetParm(10, r.I16());
  bool shortDurability = env.creatorRevision >= 96 && env.creatorRevision <= 99;
  p.SetParm(11, shortDurability ? r.I16() : r.I32());
  for (int i : {12, 14, 15}) p.SetParm(i, r.I16());
  if (v < 262) r.I16();
  for (int s : {5, 6, 3, 2, 4}) p.SetStri(s, r.Text());
  if (v < 263 && p.Stri(6) == "0") {
    std::string base = p.Stri(5);
    p.SetStri(5, p.Stri(6));
    p.SetStri(6, base);
  }
  if (v >= 262) {
    p.SetParm(16, TurretFamilyFromTag(r.Fixed(v <= 264 ? 6 : 4)));
    p.SetStri(1, r.Text());
  } else {
    // Before turrets had their own field, a non-standard ECM or sensor or a
    // weapon made the turret; later rules win.
    const std::string& ecm = p.Stri(3);
    if (!ecm.empty() && ecm != "0" && ecm != "ZNULLECM") {
      p.SetParm(16, 3);
      p.SetStri(1, ecm);
      p.SetStri(3, "ZNULLECM");
    }
    const std::string sensor = ToUpperAscii(p.Stri(2));
    if (std::string_view("ZNULLSENSOR BABASENSOR DEFAULTSENSOR1MK1 NAVGUNSENSOR").find(sensor) ==
        std::string_view::npos) {
      p.SetParm(16, 2);
      p.SetStri(1, p.Stri(2));
      p.SetStri(2, "ZNULLSENSOR");
    }
    std::string weapon = r.Text();
    std::string upper = ToUpperAscii(weapon);
    if (!weapon.empty() && weapon != "0" && upper != "ZNULLWEAPON") {
      p.SetParm(16, 1);
      p.SetStri(1, weapon);
    }
  }
  return p;
}

void WriteFeaturePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.U8((FootprintNibble(p.Parm(2), 1) << 4) | FootprintNibble(p.Parm(3), 1));
  w.U8(EncodeStatus(p, status::kFeature) | (p.Parm(1) & 0x0F));
  w.I16(p.Parm(4));
  w.I32(p.Parm(5));
  w.Coded(p.Stri(1));
}

ItemRecord ReadFeaturePayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(14);
  p.ID = r.Plain();
  p.Name = r.Coded();
  if (v >= 261) {
    std::uint8_t fp = r.U8();
    p.SetParm(2, (fp >> 4) + 1);
    p.SetParm(3, (fp & 0x0F) + 1);
  } else {
    p.SetParm(2, r.I16());
    p.SetParm(3, r.I16());
  }
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kFeature);
  p.SetParm(1, status & 0x0F);
  p.SetParm(4, r.I16());
  p.SetParm(5, r.I32());
  p.SetStri(1, r.Coded());
  return p;
}

}  // namespace qlmw
