// Project file (.wew) payloads of structures and features.

#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/StructureFields.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

namespace sp = structure_parm;
namespace ss = structure_stri;
namespace fp = feature_parm;
namespace fs = feature_stri;

// One side of a footprint as its nibble: sides are 1..16 tiles.
int FootprintNibble(std::int32_t side, int small) {
  // Clamps the side to at most 16 and at least small, then subtracts one: 20 gives 15, 5 gives 4,
  // and 0 or less gives small - 1.
  if (side > 16) side = 16;
  if (side <= 0 || side < small) side = small;
  return side - 1;
}

}  // namespace

void WriteStructurePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  // The armour type keeps 2 bits in bits 6..7, above the status bits, so armour type 5 is stored
  // as 1.
  w.U8(EncodeStatus(p, status::kStructure) | ((p.Parm(sp::kArmourType) & 3) << 6));
  w.I16(p.Parm(sp::kType));
  w.I16(p.Parm(sp::kMisc));
  // Sides of 0 or less were stored as 2 tiles by every earlier writer.
  int width = p.Parm(sp::kWidth) <= 0 ? 1 : FootprintNibble(p.Parm(sp::kWidth), 1);
  int breadth = p.Parm(sp::kBreadth) <= 0 ? 1 : FootprintNibble(p.Parm(sp::kBreadth), 1);
  w.U8((width << 4) | breadth);
  w.I16(p.Parm(sp::kHeight));
  w.I16(p.Parm(sp::kDiameter));
  w.I16(p.Parm(sp::kCost));
  w.I16(p.Parm(sp::kBuildPoints));
  w.I16(p.Parm(sp::kLimit));
  w.I16(p.Parm(sp::kArmour));
  w.I32(p.Parm(sp::kDurability));
  // Parameters 12, 14 and 15 are written in this order, each in 16 bits.
  for (int i : {12, 14, 15}) w.I16(p.Parm(i));
  // The five strings go in this order, and the reader uses the same order.
  for (int s : {5, 6, 3, 2, 4}) w.Coded(p.Stri(s));
  w.Fixed(TurretTag(p.Parm(sp::kTurretFamily)));
  w.Coded(p.Stri(ss::kTurret));
}

ItemRecord ReadStructurePayload(WewReader& r, int v, const SectionEnv& env) {
  ItemRecord p = NewRecord(7);
  p.ID = r.Plain();
  p.Name = r.Text();
  // Versions 231 to 265 have one extra byte before the status; it is read and dropped.
  if (v >= 231 && v <= 265) r.U8();  // superseded by the status byte's auto-enable bit
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kStructure);
  p.SetParm(sp::kArmourType, status >> 6);
  p.SetParm(sp::kType, r.I16());
  p.SetParm(sp::kMisc, r.I16());
  // From 267 on, width and breadth share a byte, each stored less one: 0x21 reads as width 3 and
  // breadth 2.
  if (v >= 267) {
    std::uint8_t fp = r.U8();
    p.SetParm(sp::kWidth, (fp >> 4) + 1);
    p.SetParm(sp::kBreadth, (fp & 0x0F) + 1);
  } else {
    p.SetParm(sp::kWidth, r.U8());
    p.SetParm(sp::kBreadth, r.U8());
  }
  p.SetParm(sp::kHeight, r.I16());
  p.SetParm(sp::kDiameter, r.I16());
  p.SetParm(sp::kCost, r.I16());
  p.SetParm(sp::kBuildPoints, r.I16());
  p.SetParm(sp::kLimit, r.I16());
  p.SetParm(sp::kArmour, r.I16());
  // Files from creator revisions 96 to 99 hold durability in 16 bits; all others use 32.
  bool shortDurability = env.creatorRevision >= 96 && env.creatorRevision <= 99;
  p.SetParm(sp::kDurability, shortDurability ? r.I16() : r.I32());
  for (int i : {12, 14, 15}) p.SetParm(i, r.I16());
  // Files before 262 have one more 16-bit value here, which is skipped.
  if (v < 262) r.I16();
  for (int s : {5, 6, 3, 2, 4}) p.SetStri(s, r.Text());
  // In these older files, a model text of "0" is exchanged with the base model text.
  if (v < 263 && p.Stri(ss::kModel) == "0") {
    std::string base = p.Stri(ss::kBaseModel);
    p.SetStri(ss::kBaseModel, p.Stri(ss::kModel));
    p.SetStri(ss::kModel, base);
  }
  if (v >= 262) {
    // The turret tag is 6 bytes up to version 264 and 4 bytes after it.
    p.SetParm(sp::kTurretFamily, TurretFamilyFromTag(r.Fixed(v <= 264 ? 6 : 4)));
    p.SetStri(ss::kTurret, r.Text());
  } else {
    // Before turrets had their own field, a non-standard ECM or sensor or a
    // weapon made the turret; later rules win.
    const std::string& ecm = p.Stri(ss::kEcm);
    if (!ecm.empty() && ecm != "0" && ecm != "ZNULLECM") {
      p.SetParm(sp::kTurretFamily, 3);
      p.SetStri(ss::kTurret, ecm);
      p.SetStri(ss::kEcm, "ZNULLECM");
    }
    const std::string sensor = ToUpperAscii(p.Stri(ss::kSensor));
    // A sensor text found in this list stays the sensor. Any other becomes the turret with family
    // 2, and the sensor is reset.
    if (std::string_view("ZNULLSENSOR BABASENSOR DEFAULTSENSOR1MK1 NAVGUNSENSOR").find(sensor) ==
        std::string_view::npos) {
      p.SetParm(sp::kTurretFamily, 2);
      p.SetStri(ss::kTurret, p.Stri(ss::kSensor));
      p.SetStri(ss::kSensor, "ZNULLSENSOR");
    }
    // Old files keep the weapon text after the five strings. A weapon that is not empty, not "0"
    // and not ZNULLWEAPON in any case becomes the turret, overriding an ECM or sensor turret.
    std::string weapon = r.Text();
    std::string upper = ToUpperAscii(weapon);
    if (!weapon.empty() && weapon != "0" && upper != "ZNULLWEAPON") {
      p.SetParm(sp::kTurretFamily, 1);
      p.SetStri(ss::kTurret, weapon);
    }
  }
  return p;
}

void WriteFeaturePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  // Unlike in structures, a side of 0 or less is written as nibble 0 here and reads back as 1.
  w.U8((FootprintNibble(p.Parm(fp::kWidth), 1) << 4) | FootprintNibble(p.Parm(fp::kBreadth), 1));
  // The feature type keeps its low 4 bits, below the flag and excluded bits 4..7, so type 18 is
  // stored as 2.
  w.U8(EncodeStatus(p, status::kFeature) | (p.Parm(fp::kType) & 0x0F));
  w.I16(p.Parm(fp::kArmour));
  w.I32(p.Parm(fp::kDurability));
  w.Coded(p.Stri(fs::kModel));
}

ItemRecord ReadFeaturePayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(14);
  p.ID = r.Plain();
  p.Name = r.Coded();
  // From 261 on, the footprint is packed into one byte; earlier files store each side in 16 bits.
  if (v >= 261) {
    std::uint8_t fp = r.U8();
    p.SetParm(fp::kWidth, (fp >> 4) + 1);
    p.SetParm(fp::kBreadth, (fp & 0x0F) + 1);
  } else {
    p.SetParm(fp::kWidth, r.I16());
    p.SetParm(fp::kBreadth, r.I16());
  }
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kFeature);
  p.SetParm(fp::kType, status & 0x0F);
  p.SetParm(fp::kArmour, r.I16());
  p.SetParm(fp::kDurability, r.I32());
  p.SetStri(fs::kModel, r.Coded());
  return p;
}

}  // namespace qlmw
