/*
 * Decides how close each item is to what the project lists, so analysis messages can be ranked.
 * The constructor walks every family's listed slots once and records three things: the listed
 * slots, the family-and-ID keys of the listed items, and the keys of every item those listed items
 * name through References. Relevance answers from these: 2 when the slot itself is listed, 1 when
 * a listed item names this item or this item names a listed item, and -1 otherwise. The object
 * keeps a reference to the DataSet, which must outlive it. The sets are fixed at construction and
 * do not follow later table changes.
 */
#include "compile/validation/ProjectRelations.h"

#include "compile/validation/ValidationResult.h"
#include "model/BodyFields.h"
#include "model/Family.h"
#include "model/FunctionTypes.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"

namespace qlmw {
namespace {

// Drops empty IDs, the ID "0" and any family IsValidFamily rejects. Callers can therefore pass an
// unset field, or a family read from a parameter, without checking it first.
void Add(std::vector<ItemRef>& refs, int family, const std::string& id, std::string_view field, int stri,
         int ref = -1) {
  if (id.empty() || id == "0" || !IsValidFamily(family)) return;
  refs.push_back({family, id, field, stri, ref});
}

// A reference held in a fixed Stris field of the item.
void AddStri(std::vector<ItemRef>& refs, int family, const ItemRecord& item, int stri, std::string_view field) {
  Add(refs, family, item.Stri(stri), field, stri);
}

// Turns a family enum into the plain int the records and references store.
constexpr int F(Family f) { return static_cast<int>(f); }

}  // namespace

// Puts the family code in front of the ID as a single char, so the same ID in two families gives
// two different keys. For example, family 3 with ID "W1" gives the bytes 3, 'W', '1'.
std::string ProjectRelations::Key(int family, std::string_view id) {
  std::string key(1, static_cast<char>(family));
  key += id;
  return key;
}

// Both levels are sized one past their count so that families and slots can be indexed from 1, as
// the tables are; index 0 stays unused.
ProjectRelations::ProjectRelations(const DataSet& data) : data_(data), listedSlots_(kFamilyCount + 1) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = data.Table(f);
    std::vector<bool>& slots = listedSlots_[static_cast<std::size_t>(f)];
    slots.assign(static_cast<std::size_t>(t.SlotCount()) + 1, false);
    // IndexList positions run from 1 to ListCount. A position holding a slot outside 1..SlotCount
    // is skipped rather than read.
    for (int p = 1; p <= t.ListCount(); ++p) {
      int slot = t.IndexList[static_cast<std::size_t>(p)];
      if (slot < 1 || slot > t.SlotCount()) continue;
      slots[static_cast<std::size_t>(slot)] = true;
      const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
      listed_.insert(Key(f, item.ID));
      // Only listed items add to referenced_, so it holds what the project's own items point at,
      // not references among the defaults.
      for (const ItemRef& r : References(item)) referenced_.insert(Key(r.Family, r.ID));
    }
  }
}

bool ProjectRelations::IsListed(int family, std::string_view id) const { return listed_.count(Key(family, id)) > 0; }

bool ProjectRelations::Customises(int family) const {
  return IsValidFamily(family) && data_.Table(family).ListCount() > 0;
}

std::int16_t ProjectRelations::Relevance(int family, int slot) const {
  // A family or slot out of range gives -1 instead of failing.
  if (!IsValidFamily(family)) return kRelevanceNone;
  const FamilyTable& t = data_.Table(family);
  if (slot < 1 || slot > t.SlotCount()) return kRelevanceNone;
  const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
  // The slot itself must be listed: an unlisted default may share the ID of
  // a renamed copy elsewhere.
  if (listedSlots_[static_cast<std::size_t>(family)][static_cast<std::size_t>(slot)]) return kRelevanceOwn;
  // Matched by family and ID, not by slot: any slot whose ID a listed item names counts as used.
  if (referenced_.count(Key(family, item.ID))) return kRelevanceUses;
  // The reverse direction: the item itself names something listed. References is rebuilt on every
  // call.
  for (const ItemRef& r : References(item)) {
    if (IsListed(r.Family, r.ID)) return kRelevanceUses;
  }
  return kRelevanceNone;
}

// Each reference carries its field name and the Stris or Refs index holding it. References that
// Add rejects are missing, so the list can be shorter than the fields.
std::vector<ItemRef> ProjectRelations::References(const ItemRecord& item) {
  std::vector<ItemRef> refs;
  switch (static_cast<Family>(item.Family)) {
    case Family::Commanders:
      AddStri(refs, F(Family::Weapons), item, commander_stri::kWeapon, "weapon");
      break;
    case Family::Structures: {
      int turret = item.Parm(structure_parm::kTurretFamily);
      // A turret reference is added only when the parameter is 1, 2 or 3; any other value adds
      // none.
      if (turret >= 1 && turret <= 3) AddStri(refs, turret, item, structure_stri::kTurret, "turret");
      AddStri(refs, F(Family::Sensors), item, structure_stri::kSensor, "sensor");
      AddStri(refs, F(Family::ECMs), item, structure_stri::kEcm, "ECM");
      AddStri(refs, F(Family::Functions), item, structure_stri::kFunction, "function");
      break;
    }
    case Family::Propulsions:
      // Adds one chassis reference per graphics triple, at the Stris index GfxTripleIndex gives
      // for triple n.
      for (int n = 1; n <= GfxTripleCount(item); ++n) {
        AddStri(refs, F(Family::Chassis), item, GfxTripleIndex(n), "chassis graphics");
      }
      break;
    case Family::Functions:
      // Only function type 7 names a structure, and it is held in Stris 1.
      if (item.Parm(function_parm::kType) == 7) AddStri(refs, F(Family::Structures), item, 1, "corner wall");
      break;
    case Family::Templates: {
      AddStri(refs, F(Family::Chassis), item, template_stri::kChassis, "chassis");
      AddStri(refs, F(Family::Propulsions), item, template_stri::kPropulsion, "propulsion");
      // The turret family comes from the template's own parameter, and Add drops it when that
      // family is not valid.
      AddStri(refs, item.Parm(template_parm::kTurretFamily), item, template_stri::kTurret, "turret");
      AddStri(refs, F(Family::Sensors), item, template_stri::kSensor, "sensor");
      AddStri(refs, F(Family::Repairs), item, template_stri::kRepair, "repair");
      AddStri(refs, F(Family::ECMs), item, template_stri::kEcm, "ECM");
      break;
    }
    case Family::Research: {
      // Prerequisites are triples of Stris (kind, ID, unused) from
      // kFirstPrereq; results triples of Refs (family, ID, replaced ID).
      ResearchPrereq p;
      for (int n = 1; GetPrereq(item, n, p); ++n) {
        int family = p.kind == PrereqKind::Structure ? F(Family::Structures) : F(Family::Research);
        // This is the index of the ID inside triple n: n=1 gives kFirstPrereq+1 and n=2 gives
        // kFirstPrereq+4.
        Add(refs, family, p.id, "prerequisite", research_stri::kFirstPrereq + 3 * (n - 1) + 1);
      }
      ResearchResult r;
      for (int n = 1; GetResult(item, n, r); ++n) {
        // Result n's ID is at Refs index 3(n-1)+1 and its replaced ID at 3(n-1)+2, so result 2
        // uses Refs 4 and 5. A result with no replaced ID adds only the first reference.
        Add(refs, r.family, r.id, "result", 0, 3 * (n - 1) + 1);
        Add(refs, r.family, r.replaced, "replaced item", 0, 3 * (n - 1) + 2);
      }
      AddStri(refs, F(Family::Messages), item, research_stri::kMessage, "message");
      // The shown item's family comes from a parameter, so Add drops the reference when that
      // family is not valid.
      AddStri(refs, item.Parm(research_parm::kShownFamily), item, research_stri::kShownItem, "shown item");
      break;
    }
    default:
      break;
  }
  return refs;
}

}  // namespace qlmw
