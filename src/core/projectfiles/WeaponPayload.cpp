/*
 * Converts one weapon record to and from its section payload, across every section version the
 * reader handles. Writing packs flags into status bytes and pairs of small values into nibble
 * codes with escape bytes. It leaves out the salvo, VTOL, minimum range, short range, blast and
 * incendiary groups when a bit marks them absent. ReadWeaponPayload walks the fields in the same
 * order, branching on the section version v for older layouts and on env.fileVersion for flags
 * older files could not hold. The payload has no inner tags, so reading must follow writing field
 * for field.
 */
#include "projectfiles/WeaponPayload.h"

#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "projectfiles/LegacyIdLists.h"
#include "projectfiles/NibbleCodes.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;
namespace ws = weapon_stri;
namespace wf = weapon_flag;

// The order the payload keeps a weapon's model and effect texts in.
constexpr int kModelTexts[] = {ws::kHitExplosion, ws::kMissExplosion, ws::kWaterExplosion, ws::kWeaponModel,
                               ws::kMountModel,   ws::kMuzzleFlash,   ws::kProjectile};
constexpr int kTrailAndSoundTexts[] = {ws::kSmokeTrail, ws::kFireSound, ws::kExplosionSound};

constexpr std::uint8_t kStatusSalvo = 0x40;
constexpr std::uint8_t kStatusVtol = 0x80;

// The packed elevation byte with its optional value bytes.
void WriteElevations(WewWriter& w, std::int32_t up, std::int32_t down) {
  int upCode = ElevationCode(up);
  int downCode = ElevationCode(down);
  // Down goes in the high nibble and up in the low one. An escape code means the real value
  // follows as a byte, up before down, which is the order ReadWeaponPayload reads them.
  w.U8((downCode << 4) | upCode);
  if (upCode == kNibbleEscape) w.U8(up);
  if (downCode == kNibbleEscape) w.U8(down);
}

std::int32_t ReadElevation(WewReader& r, int code) {
  int v = ElevationValue(code);
  // A negative result means the value was not packed into the code and follows as a byte.
  return v >= 0 ? v : r.U8();
}

std::int32_t ReadHitChance(WewReader& r, int code) {
  int v = HitChanceValue(code);
  return v >= 0 ? v : r.I16();
}

}  // namespace

std::string OldWeaponIdByIndex(int index) {
  // An index out of range gives an empty ID rather than raising.
  if (index < 0 || index >= static_cast<int>(kWeaponIdByteList.size())) return {};
  return std::string(kWeaponIdByteList[static_cast<std::size_t>(index)]);
}

void WriteWeaponPayload(WewWriter& w, const ItemRecord& p, int count) {
  // Counts below 128 take one byte. Larger ones store the low seven bits with 0x80 set, then
  // count/128, so 300 writes 172 and 2. At 32768 or more the second byte overflows and the write
  // fails.
  if (count < 128) {
    w.U8(count);
  } else {
    w.U8((count & 0x7F) | 0x80);
    w.U8(count / 128);
  }
  w.Plain(p.ID);
  w.Coded(p.Name);
  // A salvo of one and zero VTOL runs count as absent: their bits stay clear and their fields are
  // not written.
  bool salvo = p.Parm(wp::kSalvoSize) > 1;
  bool vtol = p.Parm(wp::kVtolRuns) > 0;
  std::uint8_t status = EncodeStatus(p, status::kWeapon);
  if (salvo) status |= kStatusSalvo;
  if (vtol) status |= kStatusVtol;
  w.U8(status);
  w.U8(p.Parm(wp::kSubclass));
  w.I16(p.Parm(wp::kCost));
  w.I16(p.Parm(wp::kBuildPoints));
  w.I16(p.Parm(wp::kDurability));
  w.I32(p.Parm(wp::kWeight));
  if (vtol) w.I16(p.Parm(wp::kVtolRuns));
  if (salvo) {
    w.U8(p.Parm(wp::kSalvoSize));
    w.I16(p.Parm(wp::kSalvoReload));
  }
  WriteElevations(w, p.Parm(wp::kElevationUp), p.Parm(wp::kElevationDown));
  w.I32(p.Parm(wp::kLongRange));
  std::uint8_t rangeBits = 0;
  if (p.Parm(wp::kMinRange) != 0) rangeBits |= 0x01;
  // Bit 0x01 marks a nonzero minimum range and 0x20 a short range unlike the long one. With long
  // 1000, short 1000 and minimum 0 the byte is 0 and no range value follows.
  if (p.Parm(wp::kShortRange) != p.Parm(wp::kLongRange)) rangeBits |= 0x20;
  w.U8(rangeBits);
  if (rangeBits & 0x01) w.I32(p.Parm(wp::kMinRange));
  if (rangeBits & 0x20) w.I32(p.Parm(wp::kShortRange));
  int shortCode = HitChanceCode(p.Parm(wp::kShortHit));
  int longCode = HitChanceCode(p.Parm(wp::kLongHit));
  // Long hit chance goes in the high nibble and short in the low. Each escaped one gets an int16
  // after the byte, short first.
  w.U8((longCode << 4) | shortCode);
  if (shortCode == kNibbleEscape) w.I16(p.Parm(wp::kShortHit));
  if (longCode == kNibbleEscape) w.I16(p.Parm(wp::kLongHit));
  // Flight path fills the low three bits of the targeting byte, and the reader takes it from there
  // in every version.
  w.U8(EncodeStatus(p, status::kWeaponTargeting) | (p.Parm(wp::kFlightPath) & 7));
  w.I16(p.Parm(wp::kFlightSpeed));
  w.I16(p.Parm(wp::kIndirectHeight));
  w.I16(p.Parm(wp::kProjectileVisibility));
  w.I16(p.Parm(wp::kMuzzleRecoil));
  w.I16(p.Parm(wp::kFirepower));
  std::uint8_t warhead = EncodeStatus(p, status::kWeaponWarhead);
  // The warhead type occupies bits 3 to 5. Bits 0x40 and 0x80 of the encoded status announce the
  // blast and incendiary groups that follow.
  w.U8(warhead | ((p.Parm(wp::kWarhead) & 7) << 3));
  if (warhead & 0x40) {
    w.I16(p.Parm(wp::kBlastRadius));
    w.U8(p.Parm(wp::kBlastHit));
    w.I16(p.Parm(wp::kBlastDamage));
  }
  if (warhead & 0x80) {
    w.I16(p.Parm(wp::kIncendiaryTime));
    w.I16(p.Parm(wp::kIncendiaryRadius));
    w.I16(p.Parm(wp::kIncendiaryDamage));
  }
  int sizeCode = ExplosionSizeCode(p.Parm(wp::kExplosionSize));
  // The explosion size code fills the low nibble and escapes to a following byte, like the
  // elevations.
  w.U8(EncodeStatus(p, status::kWeaponEffects) | sizeCode);
  if (sizeCode == kNibbleEscape) w.U8(p.Parm(wp::kExplosionSize));
  w.I16(p.Parm(wp::kImpactVisibility));
  w.I16(p.Parm(wp::kShotReload));
  for (int s : kModelTexts) w.Coded(p.Stri(s));
  w.I16(p.Parm(wp::kHitPoints));
  w.I16(p.Parm(wp::kExplosions));
  for (int s : kTrailAndSoundTexts) w.Coded(p.Stri(s));
}

ItemRecord ReadWeaponPayload(WewReader& r, int v, const SectionEnv& env,
                             std::vector<std::pair<std::string, std::string>>* structures) {
  ItemRecord p = NewRecord(1);
  if (v >= 270) {
    // The announced weapon count is informational: items grow one by one.
    if (r.U8() & 0x80) r.U8();
  }
  // Version 200 stores an index byte in place of the ID text.
  if (v == 200) {
    p.ID = OldWeaponIdByIndex(r.U8());
  } else {
    p.ID = r.Plain();
  }
  // Version 232 carries one extra byte and versions 233 to 261 carry four; the reader skips them.
  if (v == 232) r.Skip(1);
  if (v >= 233 && v <= 261) r.Skip(4);
  p.Name = r.Text();
  if (v <= 201) {
    // Sections up to version 201 carry four plain strings that are read and discarded.
    for (int i = 0; i < 4; ++i) r.Plain();
  }
  if (v >= 220 && v <= 229) {
    int n = r.U8();
    for (int i = 0; i < n; ++i) {
      std::string id = r.Plain();
      std::string name = r.Plain();
      // The pairs are read even with no list given, so the position stays in step.
      if (structures) structures->emplace_back(std::move(id), std::move(name));
    }
  }
  bool autoByte = false;
  if (v >= 231 && v <= 260) autoByte = r.U8() != 0;

  std::uint8_t status = r.U8();
  if (v >= 265) {
    DecodeStatus(status, p, status::kWeapon);
  } else {
    // Older files held the tech levels in reverse bit order.
    if (status & 0x01) p.Flags |= 0x8;
    // For example, old bit 0x01 becomes flag 0x8 and old bit 0x08 becomes flag 0x1.
    if (status & 0x08) p.Flags |= 0x1;
    if (status & 0x04) p.Flags |= 0x2;
    if (status & 0x02) p.Flags |= 0x4;
    if (status & 0x10) p.AutoEnable = kByteTrue;
    if (status & 0x20) p.Excluded = kByteTrue;
  }
  // These flags are cleared for file versions that could not store them. The auto byte of sections
  // 231 to 260 is applied after the clear, so it still sets AutoEnable.
  if (env.fileVersion <= 260) p.AutoEnable = 0;
  if (env.fileVersion <= 263) p.Excluded = 0;
  if (autoByte) p.AutoEnable = kByteTrue;

  p.SetParm(wp::kSubclass, r.U8());
  p.SetParm(wp::kCost, r.I16());
  p.SetParm(wp::kBuildPoints, r.I16());
  p.SetParm(wp::kDurability, r.I16());
  p.SetParm(wp::kWeight, r.I32());
  bool modern = v >= 267;
  if (modern) {
    // An absent group leaves its parameters as NewRecord set them.
    if (status & kStatusVtol) p.SetParm(wp::kVtolRuns, r.I16());
    if (status & kStatusSalvo) {
      p.SetParm(wp::kSalvoSize, r.U8());
      p.SetParm(wp::kSalvoReload, r.I16());
    }
  } else {
    // Before 267, VTOL runs are always present and the salvo values come later, after the shot
    // reload.
    p.SetParm(wp::kVtolRuns, r.I16());
  }

  if (v >= 267) {
    std::uint8_t codes = r.U8();
    p.SetParm(wp::kElevationUp, ReadElevation(r, codes & 0x0F));
    p.SetParm(wp::kElevationDown, ReadElevation(r, codes >> 4));
  } else if (v >= 263) {
    p.SetParm(wp::kElevationDown, r.U8());
    p.SetParm(wp::kElevationUp, r.U8());
  } else {
    // Before 263 this is three int16 values, and a nonzero first one sets the rotates flag.
    if (r.I16() != 0) p.Flags |= wf::kRotates;
    p.SetParm(wp::kElevationDown, r.I16());
    p.SetParm(wp::kElevationUp, r.I16());
  }

  if (v >= 266) {
    p.SetParm(wp::kLongRange, r.I32());
    std::uint8_t rangeBits = r.U8();
    p.SetParm(wp::kMinRange, (rangeBits & 0x01) ? r.I32() : 0);
    // Long range is read first because a missing short range takes its value; a missing minimum is
    // 0.
    p.SetParm(wp::kShortRange, (rangeBits & 0x20) ? r.I32() : p.Parm(wp::kLongRange));
    std::uint8_t codes = r.U8();
    p.SetParm(wp::kShortHit, ReadHitChance(r, codes & 0x0F));
    p.SetParm(wp::kLongHit, ReadHitChance(r, codes >> 4));
  } else {
    if (v < 210) {
      p.SetParm(wp::kMinRange, r.I16());
      p.SetParm(wp::kShortRange, r.I16());
      p.SetParm(wp::kLongRange, r.I16());
    } else {
      p.SetParm(wp::kMinRange, r.I32());
      p.SetParm(wp::kShortRange, r.I32());
      p.SetParm(wp::kLongRange, r.I32());
    }
    p.SetParm(wp::kShortHit, r.I16());
    p.SetParm(wp::kLongHit, r.I16());
  }

  std::uint8_t targeting = r.U8();
  if (v >= 265) {
    DecodeStatus(targeting, p, status::kWeaponTargeting);
  } else {
    if (targeting & 0x80) p.Flags |= wf::kGround;
    if (targeting & 0x40) p.Flags |= wf::kAerial;
    if (targeting & 0x20) p.Flags |= 0x100;
    if (v >= 263) {
      if (targeting & 0x10) p.Flags |= wf::kRotates;
      if (targeting & 0x08) p.Flags |= wf::kMoveFire;
    } else if (targeting & 0x18) {
      p.Flags |= wf::kMoveFire;
    }
  }
  p.SetParm(wp::kFlightPath, targeting & 7);
  p.SetParm(wp::kFlightSpeed, r.I16());
  p.SetParm(wp::kIndirectHeight, r.I16());
  p.SetParm(wp::kProjectileVisibility, r.I16());
  p.SetParm(wp::kMuzzleRecoil, r.I16());
  p.SetParm(wp::kFirepower, r.I16());

  std::uint8_t warhead = r.U8();
  p.SetParm(wp::kWarhead, (warhead >> 3) & 7);
  if (warhead & 0x02) p.Flags |= wf::kThermal;
  if (modern) {
    if (warhead & 0x40) {
      p.Flags |= wf::kBlast;
      p.SetParm(wp::kBlastRadius, r.I16());
      p.SetParm(wp::kBlastHit, r.U8());
      p.SetParm(wp::kBlastDamage, r.I16());
    }
    if (warhead & 0x80) {
      p.Flags |= wf::kIncendiary;
      p.SetParm(wp::kIncendiaryTime, r.I16());
      p.SetParm(wp::kIncendiaryRadius, r.I16());
      p.SetParm(wp::kIncendiaryDamage, r.I16());
    }
  } else {
    p.SetParm(wp::kBlastRadius, r.I16());
    // Older layouts always store the blast radius, and the int16 hit and damage follow only when
    // it is positive.
    if (p.Parm(wp::kBlastRadius) > 0) {
      p.Flags |= wf::kBlast;
      p.SetParm(wp::kBlastHit, r.I16());
      p.SetParm(wp::kBlastDamage, r.I16());
    }
  }

  std::uint8_t effects = r.U8();
  DecodeStatus(effects, p, status::kWeaponEffects);
  if (modern) {
    int v34 = ExplosionSizeValue(effects & 0x0F);
    p.SetParm(wp::kExplosionSize, v34 >= 0 ? v34 : r.U8());
  } else {
    p.SetParm(wp::kExplosionSize, r.U8());
  }
  p.SetParm(wp::kImpactVisibility, r.I16());
  if (!modern) {
    p.SetParm(wp::kIncendiaryRadius, r.I16());
    p.SetParm(wp::kIncendiaryDamage, r.I16());
    p.SetParm(wp::kIncendiaryTime, r.I16());
    // A nonzero incendiary time marks the weapon incendiary.
    if (p.Parm(wp::kIncendiaryTime) != 0) p.Flags |= wf::kIncendiary;
  }
  p.SetParm(wp::kShotReload, r.I16());
  if (!modern) {
    p.SetParm(wp::kSalvoSize, r.U8());
    p.SetParm(wp::kSalvoReload, r.I16());
  }
  for (int s : kModelTexts) p.SetStri(s, r.Text());
  if (p.Stri(ws::kMissExplosion) == "*") p.SetStri(ws::kMissExplosion, p.Stri(ws::kHitExplosion));
  // Water is resolved after miss, so "*" in both gives all three the hit explosion.
  if (p.Stri(ws::kWaterExplosion) == "*") p.SetStri(ws::kWaterExplosion, p.Stri(ws::kMissExplosion));
  p.SetParm(wp::kHitPoints, r.I16());
  p.SetParm(wp::kExplosions, r.I16());
  for (int s : kTrailAndSoundTexts) p.SetStri(s, r.Text());
  // IDs taken from the version 200 index table have passed no text check before this point.
  CheckTextBytes(p.ID);
  return p;
}

}  // namespace qlmw
