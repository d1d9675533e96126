#include "projectfiles/WeaponPayload.h"

#include "model/ItemOps.h"
#include "projectfiles/LegacyIdLists.h"
#include "projectfiles/NibbleCodes.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

constexpr std::uint32_t kFlagRotates = 0x1000;
constexpr std::uint32_t kFlagMoving = 0x800;
constexpr std::uint32_t kFlagGround = 0x2000;
constexpr std::uint32_t kFlagAerial = 0x4000;
constexpr std::uint32_t kFlagBlast = 0x40000;
constexpr std::uint32_t kFlagIncendiary = 0x80000;
constexpr std::uint32_t kFlagThermal = 0x400;

constexpr std::uint8_t kStatusSalvo = 0x40;
constexpr std::uint8_t kStatusVtol = 0x80;

// The packed elevation byte with its optional value bytes.
void WriteElevations(WewWriter& w, std::int32_t up, std::int32_t down) {
  int upCode = ElevationCode(up);
  int downCode = ElevationCode(down);
  w.U8((downCode << 4) | upCode);
  if (upCode == kNibbleEscape) w.U8(up);
  if (downCode == kNibbleEscape) w.U8(down);
}

std::int32_t ReadElevation(WewReader& r, int code) {
  int v = ElevationValue(code);
  return v >= 0 ? v : r.U8();
}

std::int32_t ReadHitChance(WewReader& r, int code) {
  int v = HitChanceValue(code);
  return v >= 0 ? v : r.I16();
}

}  // namespace

std::string OldWeaponIdByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kWeaponIdByteList.size())) return {};
  return std::string(kWeaponIdByteList[static_cast<std::size_t>(index)]);
}

void WriteWeaponPayload(WewWriter& w, const ItemRecord& p, int count) {
  if (count < 128) {
    w.U8(count);
  } else {
    w.U8((count & 0x7F) | 0x80);
    w.U8(count / 128);
  }
  w.Plain(p.ID);
  w.Coded(p.Name);
  bool salvo = p.Parm(18) > 1;
  bool vtol = p.Parm(19) > 0;
  std::uint8_t status = EncodeStatus(p, status::kWeapon);
  if (salvo) status |= kStatusSalvo;
  if (vtol) status |= kStatusVtol;
  w.U8(status);
  w.U8(p.Parm(1));
  w.I16(p.Parm(2));
  w.I16(p.Parm(3));
  w.I16(p.Parm(7));
  w.I32(p.Parm(6));
  if (vtol) w.I16(p.Parm(19));
  if (salvo) {
    w.U8(p.Parm(18));
    w.I16(p.Parm(20));
  }
  WriteElevations(w, p.Parm(14), p.Parm(15));
  w.I32(p.Parm(11));
  std::uint8_t rangeBits = 0;
  if (p.Parm(9) != 0) rangeBits |= 0x01;
  if (p.Parm(10) != p.Parm(11)) rangeBits |= 0x20;
  w.U8(rangeBits);
  if (rangeBits & 0x01) w.I32(p.Parm(9));
  if (rangeBits & 0x20) w.I32(p.Parm(10));
  int shortCode = HitChanceCode(p.Parm(12));
  int longCode = HitChanceCode(p.Parm(13));
  w.U8((longCode << 4) | shortCode);
  if (shortCode == kNibbleEscape) w.I16(p.Parm(12));
  if (longCode == kNibbleEscape) w.I16(p.Parm(13));
  w.U8(EncodeStatus(p, status::kWeaponTargeting) | (p.Parm(33) & 7));
  w.I16(p.Parm(30));
  w.I16(p.Parm(31));
  w.I16(p.Parm(32));
  w.I16(p.Parm(8));
  w.I16(p.Parm(21));
  std::uint8_t warhead = EncodeStatus(p, status::kWeaponWarhead);
  w.U8(warhead | ((p.Parm(22) & 7) << 3));
  if (warhead & 0x40) {
    w.I16(p.Parm(23));
    w.U8(p.Parm(24));
    w.I16(p.Parm(25));
  }
  if (warhead & 0x80) {
    w.I16(p.Parm(27));
    w.I16(p.Parm(28));
    w.I16(p.Parm(29));
  }
  int sizeCode = ExplosionSizeCode(p.Parm(34));
  w.U8(EncodeStatus(p, status::kWeaponEffects) | sizeCode);
  if (sizeCode == kNibbleEscape) w.U8(p.Parm(34));
  w.I16(p.Parm(26));
  w.I16(p.Parm(17));
  for (int s : {5, 6, 7, 2, 1, 3, 4}) w.Coded(p.Stri(s));
  w.I16(p.Parm(4));
  w.I16(p.Parm(16));
  for (int s : {10, 8, 9}) w.Coded(p.Stri(s));
}

ItemRecord ReadWeaponPayload(WewReader& r, int v, const SectionEnv& env,
                             std::vector<std::pair<std::string, std::string>>* structures) {
  ItemRecord p = NewRecord(1);
  if (v >= 270) {
    // The announced weapon count is informational: items grow one by one.
    if (r.U8() & 0x80) r.U8();
  }
  if (v == 200) {
    p.ID = OldWeaponIdByIndex(r.U8());
  } else {
    p.ID = r.Plain();
  }
  if (v == 232) r.Skip(1);
  if (v >= 233 && v <= 261) r.Skip(4);
  p.Name = r.Text();
  if (v <= 201) {
    for (int i = 0; i < 4; ++i) r.Plain();
  }
  if (v >= 220 && v <= 229) {
    int n = r.U8();
    for (int i = 0; i < n; ++i) {
      std::string id = r.Plain();
      std::string name = r.Plain();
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
    if (status & 0x08) p.Flags |= 0x1;
    if (status & 0x04) p.Flags |= 0x2;
    if (status & 0x02) p.Flags |= 0x4;
    if (status & 0x10) p.AutoEnable = kByteTrue;
    if (status & 0x20) p.Excluded = kByteTrue;
  }
  if (env.fileVersion <= 260) p.AutoEnable = 0;
  if (env.fileVersion <= 263) p.Excluded = 0;
  if (autoByte) p.AutoEnable = kByteTrue;

  p.SetParm(1, r.U8());
  p.SetParm(2, r.I16());
  p.SetParm(3, r.I16());
  p.SetParm(7, r.I16());
  p.SetParm(6, r.I32());
  bool modern = v >= 267;
  if (modern) {
    if (status & kStatusVtol) p.SetParm(19, r.I16());
    if (status & kStatusSalvo) {
      p.SetParm(18, r.U8());
      p.SetParm(20, r.I16());
    }
  } else {
    p.SetParm(19, r.I16());
  }

  if (v >= 267) {
    std::uint8_t codes = r.U8();
    p.SetParm(14, ReadElevation(r, codes & 0x0F));
    p.SetParm(15, ReadElevation(r, codes >> 4));
  } else if (v >= 263) {
    p.SetParm(15, r.U8());
    p.SetParm(14, r.U8());
  } else {
    if (r.I16() != 0) p.Flags |= kFlagRotates;
    p.SetParm(15, r.I16());
    p.SetParm(14, r.I16());
  }

  if (v >= 266) {
    p.SetParm(11, r.I32());
    std::uint8_t rangeBits = r.U8();
    p.SetParm(9, (rangeBits & 0x01) ? r.I32() : 0);
    p.SetParm(10, (rangeBits & 0x20) ? r.I32() : p.Parm(11));
    std::uint8_t codes = r.U8();
    p.SetParm(12, ReadHitChance(r, codes & 0x0F));
    p.SetParm(13, ReadHitChance(r, codes >> 4));
  } else {
    if (v < 210) {
      p.SetParm(9, r.I16());
      p.SetParm(10, r.I16());
      p.SetParm(11, r.I16());
    } else {
      p.SetParm(9, r.I32());
      p.SetParm(10, r.I32());
      p.SetParm(11, r.I32());
    }
    p.SetParm(12, r.I16());
    p.SetParm(13, r.I16());
  }

  std::uint8_t targeting = r.U8();
  if (v >= 265) {
    DecodeStatus(targeting, p, status::kWeaponTargeting);
  } else {
    if (targeting & 0x80) p.Flags |= kFlagGround;
    if (targeting & 0x40) p.Flags |= kFlagAerial;
    if (targeting & 0x20) p.Flags |= 0x100;
    if (v >= 263) {
      if (targeting & 0x10) p.Flags |= kFlagRotates;
      if (targeting & 0x08) p.Flags |= kFlagMoving;
    } else if (targeting & 0x18) {
      p.Flags |= kFlagMoving;
    }
  }
  p.SetParm(33, targeting & 7);
  p.SetParm(30, r.I16());
  p.SetParm(31, r.I16());
  p.SetParm(32, r.I16());
  p.SetParm(8, r.I16());
  p.SetParm(21, r.I16());

  std::uint8_t warhead = r.U8();
  p.SetParm(22, (warhead >> 3) & 7);
  if (warhead & 0x02) p.Flags |= kFlagThermal;
  if (modern) {
    if (warhead & 0x40) {
      p.Flags |= kFlagBlast;
      p.SetParm(23, r.I16());
      p.SetParm(24, r.U8());
      p.SetParm(25, r.I16());
    }
    if (warhead & 0x80) {
      p.Flags |= kFlagIncendiary;
      p.SetParm(27, r.I16());
      p.SetParm(28, r.I16());
      p.SetParm(29, r.I16());
    }
  } else {
    p.SetParm(23, r.I16());
    if (p.Parm(23) > 0) {
      p.Flags |= kFlagBlast;
      p.SetParm(24, r.I16());
      p.SetParm(25, r.I16());
    }
  }

  std::uint8_t effects = r.U8();
  DecodeStatus(effects, p, status::kWeaponEffects);
  if (modern) {
    int v34 = ExplosionSizeValue(effects & 0x0F);
    p.SetParm(34, v34 >= 0 ? v34 : r.U8());
  } else {
    p.SetParm(34, r.U8());
  }
  p.SetParm(26, r.I16());
  if (!modern) {
    p.SetParm(28, r.I16());
    p.SetParm(29, r.I16());
    p.SetParm(27, r.I16());
    if (p.Parm(27) != 0) p.Flags |= kFlagIncendiary;
  }
  p.SetParm(17, r.I16());
  if (!modern) {
    p.SetParm(18, r.U8());
    p.SetParm(20, r.I16());
  }
  for (int s : {5, 6, 7, 2, 1, 3, 4}) p.SetStri(s, r.Text());
  if (p.Stri(6) == "*") p.SetStri(6, p.Stri(5));
  if (p.Stri(7) == "*") p.SetStri(7, p.Stri(6));
  p.SetParm(4, r.I16());
  p.SetParm(16, r.I16());
  for (int s : {10, 8, 9}) p.SetStri(s, r.Text());
  CheckTextBytes(p.ID);
  return p;
}

}  // namespace qlmw
