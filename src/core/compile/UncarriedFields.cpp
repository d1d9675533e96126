#include "compile/UncarriedFields.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "model/Family.h"
#include "model/BodyFields.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw {
namespace {

using Triple = std::array<std::string, 3>;

constexpr std::uint32_t kTech = kFlagTechMask;
constexpr std::uint32_t kDesign = kFlagDesignable;

bool Found(int family, const DataSet& data, std::string_view id) { return FindItem(family, data, id) > 0; }

const ItemRecord* Lookup(int family, const DataSet& data, std::string_view id) {
  const int slot = FindItem(family, data, id);
  return slot > 0 ? &data.Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

// A tech level of none is written "Level All" and read back as all three.
std::uint32_t TechOf(std::uint32_t flags) {
  const std::uint32_t tech = flags & kTech;
  return tech == 0 ? kTech : tech;
}

// Names.txt holds a name in double quotes and writes a double quote inside
// it as two apostrophes, which are read back as they are.
void ImageName(ItemRecord& r) { r.Name = ReplaceAll(r.Name, "\"", "''"); }

// Only what the component enabler writes comes back.
void ImageAutoEnable(ItemRecord& r, bool written) {
  if (!written) r.AutoEnable = 0;
}

void Weapon(ItemRecord& r) {
  namespace wp = weapon_parm;
  namespace wf = weapon_flag;
  std::uint32_t f = r.Flags;
  ImageAutoEnable(r, (f & kDesign) != 0);
  // Blast and incendiary values are written only under their flag, and the
  // flag is read back from the radius (duration) being other than 0.
  if (!(f & wf::kBlast)) {
    for (int p : {wp::kBlastRadius, wp::kBlastHit, wp::kBlastDamage}) r.SetParm(p, 0);
  }
  if (r.Parm(wp::kBlastRadius) == 0) f &= ~wf::kBlast;
  if (!(f & wf::kIncendiary)) {
    for (int p : {wp::kIncendiaryTime, wp::kIncendiaryRadius, wp::kIncendiaryDamage}) r.SetParm(p, 0);
  }
  if (r.Parm(wp::kIncendiaryTime) == 0) f &= ~wf::kIncendiary;
  // Neither target kind is written as both.
  if (!(f & (wf::kGround | wf::kAerial))) f |= wf::kGround | wf::kAerial;
  constexpr std::uint32_t kCarried = kDesign | wf::kFaceTarget | wf::kFaceCamera | wf::kThermal | wf::kMoveFire |
                                     wf::kRotates | wf::kGround | wf::kAerial | wf::kLightsWorld | wf::kBlast |
                                     wf::kIncendiary;
  r.Flags = TechOf(f) | (f & kCarried);
  if (r.Stri(weapon_stri::kFireSound) == "-1") r.SetStri(weapon_stri::kFireSound, "silence.wav");
  // The null weapon's row is the game's own: damage class "MISC", no VTOL
  // runs, not designable, and no sounds line.
  if (r.ID == GetFamilyInfo(static_cast<int>(Family::Weapons))->nullItem) {
    r.Flags = (r.Flags | wf::kThermal) & ~kDesign;
    r.SetParm(wp::kVtolRuns, 0);
    r.SetStri(weapon_stri::kFireSound, "");
    r.SetStri(weapon_stri::kExplosionSound, "");
    r.AutoEnable = 0;
  }
}

// Sensors, ECMs and repair systems: the designable column is "1" only for a
// turret, and their type comes back as the file's words give it.
void System(int family, ItemRecord& r) {
  namespace sp = system_parm;
  const std::int32_t kind = r.Parm(sp::kKind);
  bool designable = (r.Flags & kDesign) != 0;
  switch (static_cast<Family>(family)) {
    case Family::Sensors:
      designable = designable && kind > 0;
      if (kind < 0 || kind > 5) r.SetParm(sp::kKind, 1);
      break;
    case Family::ECMs:
      designable = designable && kind > 0;
      r.SetParm(sp::kKind, kind != 0 ? 1 : 0);
      r.SetParm(8, 0);  // ECM.txt has no column for it
      break;
    case Family::Repairs:
      designable = designable && kind != 0;
      r.SetParm(sp::kKind, kind != 0 ? 1 : 0);
      break;
    default:  // construction turrets: no type, no ninth value
      r.SetParm(sp::kKind, 0);
      r.SetParm(9, 0);
      break;
  }
  ImageAutoEnable(r, designable && (family == static_cast<int>(Family::Trucks) || r.Parm(sp::kKind) > 0));
  r.Flags = TechOf(r.Flags) | (designable ? kDesign : 0);
}

void Chassis(ItemRecord& r) {
  ImageAutoEnable(r, (r.Flags & kDesign) != 0);
  r.Flags = TechOf(r.Flags) | (r.Flags & kDesign);
  // Cost and build points are written as at least 1; hit points have no column.
  for (int p : {2, 3}) {
    if (r.Parm(p) <= 0) r.SetParm(p, 1);
  }
  r.SetParm(4, 0);
}

// A propulsion's model entries are written only for chassis of the mod, the
// first entry of each chassis, and not when both its files are "0".
void Propulsion(ItemRecord& r, const DataSet& data) {
  ImageAutoEnable(r, (r.Flags & kDesign) != 0);
  r.Flags = TechOf(r.Flags) | (r.Flags & kDesign);
  std::vector<Triple> kept;
  for (int n = 1; n <= GfxTripleCount(r); ++n) {
    const int at = GfxTripleIndex(n);
    const std::string& chassis = r.Stri(at);
    if (!Found(static_cast<int>(Family::Chassis), data, chassis)) continue;
    if (r.Stri(at + 1) == "0" && r.Stri(at + 2) == "0") continue;
    const bool twice = std::any_of(kept.begin(), kept.end(), [&](const Triple& t) { return EqualsNoCase(t[0], chassis); });
    if (!twice) kept.push_back({chassis, r.Stri(at + 1), r.Stri(at + 2)});
  }
  r.Stris.resize(static_cast<std::size_t>(GfxTripleIndex(1)));
  for (const Triple& t : kept) r.Stris.insert(r.Stris.end(), t.begin(), t.end());
}

// Templates.txt names each system once, by a column of its family: a turret
// of that family or the internal system, only when the mod has it. Reading
// it back, a turret system becomes the template's turret and an internal one
// fills its slot; the weapon (or the commander's weapon) comes from
// AssignWeapons.txt.
void Template(ItemRecord& r, const DataSet& data) {
  namespace tp = template_parm;
  namespace ts = template_stri;
  const int kind = r.Parm(tp::kTurretFamily);
  const std::string turret = r.Stri(ts::kTurret);
  const auto written = [&](int family, int internal, std::string_view null) -> std::string {
    const std::string& id = kind == family ? turret : internal ? r.Stri(internal) : std::string();
    return Found(family, data, id) ? id : std::string(null);
  };
  r.Flags = 0;
  const std::int32_t type = r.Parm(tp::kUnitType);
  // The null design's kind is "ZNULLDROID", which reads as a vehicle.
  if (type < 0 || type > 4 || r.ID == GetFamilyInfo(static_cast<int>(Family::Templates))->nullItem) {
    r.SetParm(tp::kUnitType, 1);
  }
  r.SetParm(tp::kTurretFamily, 0);
  r.SetStri(ts::kTurret, "");
  const std::string commander = written(6, 0, "ZNULLBRAIN");
  if (commander != "ZNULLBRAIN") {
    r.SetParm(tp::kTurretFamily, 6);
    r.SetStri(ts::kTurret, commander);
  }
  const std::string truck = written(5, 0, "ZNULLCONSTRUCT");
  if (truck != "ZNULLCONSTRUCT") {
    r.SetParm(tp::kTurretFamily, 5);
    r.SetStri(ts::kTurret, truck);
  }
  struct Slot {
    int family;
    int stri;
    std::string_view null;
  };
  for (const Slot& s : {Slot{3, ts::kEcm, "ZNULLECM"}, Slot{4, ts::kRepair, "ZNULLREPAIR"},
                        Slot{2, ts::kSensor, "ZNULLSENSOR"}}) {
    const std::string id = written(s.family, s.stri, s.null);
    const ItemRecord* system = Lookup(s.family, data, id);
    if (system && system->Parm(system_parm::kKind) >= 1) {
      r.SetStri(s.stri, std::string(s.null));
      r.SetParm(tp::kTurretFamily, s.family);
      r.SetStri(ts::kTurret, id);
    } else {
      r.SetStri(s.stri, system ? id : std::string(s.null));
    }
  }
  std::string weapon;
  if (kind == 1 && Found(1, data, turret)) weapon = turret;
  if (kind == 6) {
    if (const ItemRecord* c = Lookup(6, data, turret)) weapon = c->Stri(1);
  }
  if (!weapon.empty() && r.Parm(tp::kTurretFamily) != 6) {
    r.SetParm(tp::kTurretFamily, 1);
    r.SetStri(ts::kTurret, weapon);
  }
}

void Structure(ItemRecord& r, const DataSet& data) {
  namespace sp = structure_parm;
  namespace ss = structure_stri;
  const int kind = r.Parm(sp::kTurretFamily);
  const std::string turret = r.Stri(ss::kTurret);
  r.Flags = TechOf(r.Flags);
  for (int p : {sp::kCost, sp::kBuildPoints}) {
    if (r.Parm(p) < 1) r.SetParm(p, 1);
  }
  const std::int32_t type = r.Parm(sp::kType);
  if (type >= 1 && type <= 3) r.SetStri(ss::kBaseModel, "0");
  // Columns 19 and 20 name the ECM and the sensor: the turret of that
  // family, else the secondary system, each only when the mod has it.
  r.SetParm(sp::kTurretFamily, 0);
  r.SetStri(ss::kTurret, "");
  for (const auto& [family, stri, null] : {std::tuple{3, ss::kEcm, "ZNULLECM"}, std::tuple{2, ss::kSensor, "ZNULLSENSOR"}}) {
    const std::string& id = kind == family ? turret : r.Stri(stri);
    const ItemRecord* system = Found(family, data, id) ? Lookup(family, data, id) : nullptr;
    r.SetStri(stri, null);
    if (system && system->Parm(system_parm::kKind) >= 1) {
      r.SetParm(sp::kTurretFamily, family);
      r.SetStri(ss::kTurret, id);
    } else if (system) {
      r.SetStri(stri, id);
    }
  }
  if (!Found(static_cast<int>(Family::Functions), data, r.Stri(ss::kFunction))) r.SetStri(ss::kFunction, "");
  if (kind == 1 && FindItem(static_cast<int>(Family::Weapons), data, turret) > 1) {
    r.SetParm(sp::kTurretFamily, 1);
    r.SetStri(ss::kTurret, turret);
  }
}

void Feature(ItemRecord& r) {
  r.AutoEnable = 0;
  r.Flags &= 0x700;
  const std::int32_t type = r.Parm(feature_parm::kType);
  if (type < 0 || type > 8) r.SetParm(feature_parm::kType, 7);  // written "BUILDING"
}

void Function(ItemRecord& r) {
  r.Name.clear();
  r.Flags = 0;
  r.AutoEnable = 0;
  const int type = r.Parm(function_parm::kType);
  for (int k = 1; k <= r.Parm(function_parm::kValueCount); ++k) {
    const std::string& v = r.Stri(k);
    const bool truth = (type == 10 && k <= 3) || (type == 15 && k <= 2);
    if (truth) {
      double d = 0;
      const bool on = ParseDouble(v, d) ? d != 0 : EqualsNoCase(Trim(v), "True");
      r.SetStri(k, on ? "1" : "0");
    } else if ((type == 4 || type == 20) && k == 1) {
      std::int32_t n = 0;
      const bool parsed = ParseInt32(v, n);
      if (type == 4 && (!parsed || n < 0 || n > 3)) n = 0;
      if (parsed || type == 4) r.SetStri(k, std::to_string(n));
    }
  }
}

// Research: results and prerequisites come back only for items the mod
// has, ECM results not at all (the game has no type number for them); a
// result that obsoletes only names "0" as its new item; each file is read
// in turn, so their order is not kept.
std::vector<Triple> ResultImage(const ItemRecord& topic, const DataSet& data) {
  std::vector<Triple> out;
  for (int n = 1; n <= ResultCount(topic); ++n) {
    ResearchResult r;
    GetResult(topic, n, r);
    if (r.family == static_cast<int>(Family::Functions)) {
      const ItemRecord* f = Lookup(r.family, data, r.id);
      if (f && IsUpgradeFunction(f->Parm(function_parm::kType))) out.push_back({"10", r.id, "0"});
      continue;
    }
    if (r.family < 1 || r.family > 9 || r.family == static_cast<int>(Family::ECMs)) continue;
    const bool made = Found(r.family, data, r.id);
    const bool replaced = Found(r.family, data, r.replaced);
    const std::string code = std::to_string(r.family);
    if (made) {
      out.push_back({code, r.id, replaced ? r.replaced : "0"});
    } else if (replaced) {
      out.push_back({code, "0", r.replaced});
    }
  }
  return out;
}

std::vector<Triple> Triples(const std::vector<std::string>& list, std::size_t from) {
  std::vector<Triple> out;
  for (std::size_t i = from; i + 2 < list.size(); i += 3) out.push_back({list[i], list[i + 1], list[i + 2]});
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Triple> PrereqImage(const ItemRecord& topic, const DataSet& data) {
  std::vector<Triple> out;
  for (int n = 1; n <= PrereqCount(topic); ++n) {
    ResearchPrereq p;
    GetPrereq(topic, n, p);
    const int family = static_cast<int>(p.kind == PrereqKind::Topic ? Family::Research : Family::Structures);
    if (Found(family, data, p.id)) out.push_back({p.kind == PrereqKind::Topic ? "0" : "1", p.id, ""});
  }
  std::sort(out.begin(), out.end());
  return out;
}

void Topic(ItemRecord& r) {
  namespace rp = research_parm;
  namespace rs = research_stri;
  r.Flags = TechOf(r.Flags) | (r.Flags & (research_flag::kMajor | research_flag::kNoShare));
  const std::int32_t level = r.Parm(rp::kAutoResearch);
  if (level < 0 || level > 5) r.SetParm(rp::kAutoResearch, 0);
  // Starting research is written only into the values files of tech levels
  // the topic is not researched at already.
  ImageAutoEnable(r, r.Parm(rp::kAutoResearch) <= 3);
  if (r.Parm(rp::kPoints) < 32) r.SetParm(rp::kPoints, 32);
  const std::int32_t shown = r.Parm(rp::kShownFamily);
  if (shown != 0) {
    r.SetStri(rs::kIcon3, "0");
    r.SetStri(rs::kIcon4, "0");
  } else {
    r.SetStri(rs::kShownItem, "0");
  }
}

void Message(ItemRecord& r) {
  r.Name.clear();
  r.Flags = 0;
  r.AutoEnable = 0;
  for (int line = 1; line <= message_stri::kLines; ++line) {
    r.SetStri(message_stri::kFirstKey + line - 1, MessageLineKey(r.ID, line));
    const int text = message_stri::kFirstText + line - 1;
    r.SetStri(text, ReplaceAll(r.Stri(text), "\"", "''"));
  }
}

// Model file names are the same whatever the letter case of ".pie".
bool SameText(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.size() != b.size() || a.size() < 4) return false;
  const std::size_t stem = a.size() - 4;
  return a.compare(0, stem, b, 0, stem) == 0 && EqualsNoCase(std::string_view(a).substr(stem), ".pie") &&
         EqualsNoCase(std::string_view(b).substr(stem), ".pie");
}

// Where the variable part of a family's texts begins (propulsion model
// entries, research prerequisites): compared as a whole.
std::size_t ListStart(int family) {
  if (family == static_cast<int>(Family::Propulsions)) return static_cast<std::size_t>(GfxTripleIndex(1));
  if (family == static_cast<int>(Family::Research)) return static_cast<std::size_t>(research_stri::kFirstPrereq);
  return 0;
}

std::vector<std::string> Tail(const std::vector<std::string>& v, std::size_t from) {
  return from < v.size() ? std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(from), v.end())
                         : std::vector<std::string>();
}

bool SameTail(int family, const ItemRecord& a, const ItemRecord& b) {
  const std::size_t from = ListStart(family);
  if (from == 0) return true;
  std::vector<std::string> x = Tail(a.Stris, from), y = Tail(b.Stris, from);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!SameText(x[i], y[i])) return false;
  }
  return true;
}

bool SameRefs(const ItemRecord& a, const ItemRecord& b) { return Triples(a.Refs, 0) == Triples(b.Refs, 0); }

}  // namespace

ItemRecord UncarriedFields::Image(int family, const ItemRecord& record, const DataSet& data) {
  ItemRecord r = record;
  r.ListPos = 0;
  switch (static_cast<Family>(family)) {
    case Family::Weapons: Weapon(r); break;
    case Family::Sensors:
    case Family::ECMs:
    case Family::Repairs:
    case Family::Trucks: System(family, r); break;
    case Family::Chassis: Chassis(r); break;
    case Family::Propulsions: Propulsion(r, data); break;
    case Family::Templates: Template(r, data); break;
    case Family::Structures: Structure(r, data); break;
    case Family::Features: Feature(r); break;
    case Family::Functions: Function(r); break;
    case Family::Research: Topic(r); break;
    case Family::Messages: Message(r); break;
    default: break;  // commanders are not read back
  }
  if (family != static_cast<int>(Family::Functions) && family != static_cast<int>(Family::Messages)) ImageName(r);
  if (family == static_cast<int>(Family::Research)) {
    std::vector<Triple> results = ResultImage(record, data);
    std::vector<Triple> prereqs = PrereqImage(record, data);
    r.Refs.clear();
    for (const Triple& t : results) r.Refs.insert(r.Refs.end(), t.begin(), t.end());
    r.Stris.resize(static_cast<std::size_t>(research_stri::kFirstPrereq));
    for (const Triple& t : prereqs) r.Stris.insert(r.Stris.end(), t.begin(), t.end());
  }
  return r;
}

void UncarriedFields::Keep(int family, const ItemRecord& before, const DataSet& beforeData, ItemRecord& read) {
  const ItemRecord image = Image(family, before, beforeData);
  // Without Names.txt a reader names an item by its ID.
  if (read.Name == image.Name || read.Name == read.ID) read.Name = before.Name;
  if (read.AutoEnable == image.AutoEnable) read.AutoEnable = before.AutoEnable;
  // Bit by bit: a bit the files gave back as the image has it was not said.
  const std::uint32_t unsaid = ~(read.Flags ^ image.Flags);
  read.Flags = (before.Flags & unsaid) | (read.Flags & ~unsaid);
  const int parms = static_cast<int>(std::max({before.Parms.size(), read.Parms.size(), image.Parms.size()}));
  for (int i = 1; i < parms; ++i) {
    if (read.Parm(i) == image.Parm(i) && read.Parm(i) != before.Parm(i)) read.SetParm(i, before.Parm(i));
  }
  const std::size_t from = ListStart(family);
  const std::size_t fixed = from != 0 ? from : std::max({before.Stris.size(), read.Stris.size(), image.Stris.size()});
  for (int i = 1; i < static_cast<int>(fixed); ++i) {
    if (SameText(read.Stri(i), image.Stri(i)) && read.Stri(i) != before.Stri(i)) read.SetStri(i, before.Stri(i));
  }
  if (from != 0) {
    const bool same = family == static_cast<int>(Family::Research)
                          ? Triples(read.Stris, from) == Triples(image.Stris, from)
                          : SameTail(family, read, image);
    if (same) {
      read.Stris.resize(from);
      read.Stris.insert(read.Stris.end(), before.Stris.begin() + static_cast<std::ptrdiff_t>(std::min(from, before.Stris.size())),
                        before.Stris.end());
    }
  }
  if (SameRefs(read, image)) read.Refs = before.Refs;
  read.ListPos = before.ListPos;
  if (Same(read, before)) read = before;
}

void UncarriedFields::Keep(const DataSet& before, DataSet& read, int family) {
  FamilyTable& table = read.Table(family);
  const FamilyTable& old = before.Table(family);
  std::vector<std::pair<ItemRecord*, const ItemRecord*>> pairs;
  for (int slot = 1; slot <= table.SlotCount(); ++slot) {
    ItemRecord& r = table.Items[static_cast<std::size_t>(slot)];
    if (r.ID.empty()) continue;
    const int at = FindSlot(family, before, r.ID);
    if (at > 0) pairs.emplace_back(&r, &old.Items[static_cast<std::size_t>(at)]);
  }
  // Research.txt gives the order of the topics by their lines, not their
  // order keys: when the topics come in the order their keys gave them,
  // the keys stay.
  if (family == static_cast<int>(Family::Research)) {
    bool ordered = true;
    for (std::size_t i = 1; i < pairs.size() && ordered; ++i) {
      ordered = pairs[i - 1].second->Parm(research_parm::kAiOrder) <= pairs[i].second->Parm(research_parm::kAiOrder);
    }
    if (ordered) {
      for (auto& [r, b] : pairs) r->SetParm(research_parm::kAiOrder, b->Parm(research_parm::kAiOrder));
    }
  }
  for (auto& [r, b] : pairs) {
    if (!(*b == *r)) Keep(family, *b, before, *r);
  }
}

bool UncarriedFields::Same(const ItemRecord& a, const ItemRecord& b) {
  if (a.ID != b.ID || a.Name != b.Name || a.Excluded != b.Excluded || a.AutoEnable != b.AutoEnable ||
      a.Flags != b.Flags) {
    return false;
  }
  const int parms = static_cast<int>(std::max(a.Parms.size(), b.Parms.size()));
  for (int i = 1; i < parms; ++i) {
    if (a.Parm(i) != b.Parm(i)) return false;
  }
  const int stris = static_cast<int>(std::max(a.Stris.size(), b.Stris.size()));
  for (int i = 1; i < stris; ++i) {
    if (a.Stri(i) != b.Stri(i)) return false;
  }
  const auto refs = [](const ItemRecord& r) {
    std::vector<std::string> v = r.Refs;
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
  };
  return refs(a) == refs(b);
}

}  // namespace qlmw
