// A project that customises every family with stats files, each field the
// files carry set to a value of its own, is compiled once; qlmwc rebuild of
// the unpacked stats folder into a fresh project gives back every one of
// those fields (one case per field), each family's files read also when
// that family alone is chosen, and a changed terrain row comes in marked
// customised.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

#include "ToolFixture.h"
#include "base/CaptureLogSink.h"
#include "base/TempDir.h"
#include "compile/WdgOptionFlags.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/ResearchLinks.h"

namespace qlmw::tooltest {
namespace {

// Names which field of an item a case changes and checks: Apply switches on it to set the field
// and Field switches on it to read the field back as text. Plus adds an offset to whatever the
// item already holds, while Parm sets a value outright.
enum class Part { Plus, Parm, Text, Flag, Tech, Name, AutoEnable, Triple, Prereq, Result };

// One field of one item, given a value of its own. Which members matter depends on part; members
// the part does not use stay at their defaults.
struct FieldCase {
  std::string label;
  Family family = Family::Weapons;
  std::string id;
  Part part = Part::Parm;
  int index = 0;            // Parms / Stris index; prerequisite kind; result family
  std::int64_t number = 0;  // value; offset of Plus; state of a flag bit; tech bits
  // The flag bit a Flag case sets or clears; every other part leaves it 0.
  std::uint32_t bit = 0;
  // The value of a Text or Name case; for a Triple the chassis the entry is found by, then its two
  // models; for a Prereq the item required; for a Result the item gained, then the item it
  // replaces.
  std::string text, text2, text3;
};
// gtest prints a case by its label instead of dumping its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.label; }

// Case makers: the label is the family's key code, the item and the field.
FieldCase Case(Family f, const char* id, std::string field, Part part) {
  // The label joins the family's key code, the item and the field name with underscores. Add later
  // turns every other punctuation mark into an underscore.
  FieldCase c;
  c.label = std::string(GetFamilyInfo(static_cast<int>(f))->keyCode) + "_" + id + "_" + field;
  c.family = f;
  c.id = id;
  c.part = part;
  return c;
}
// The default offset of 7 moves a value away from the standard's whatever that value is: a
// standard P2 of 100 becomes 107.
FieldCase Plus(Family f, const char* id, int parm, int offset = 7) {
  FieldCase c = Case(f, id, "P" + std::to_string(parm), Part::Plus);
  c.index = parm;
  c.number = offset;
  return c;
}
// The value is absolute, so it proves something only if the standard holds another; ComesBack
// asserts that it does.
FieldCase Parm(Family f, const char* id, int parm, std::int64_t value) {
  FieldCase c = Case(f, id, "P" + std::to_string(parm), Part::Parm);
  c.index = parm;
  c.number = value;
  return c;
}
FieldCase Text(Family f, const char* id, int stri, std::string value) {
  FieldCase c = Case(f, id, "S" + std::to_string(stri), Part::Text);
  c.index = stri;
  c.text = std::move(value);
  return c;
}
// The label shows the bit in hex, so bit 0x40000 gives "Flag40000"; number 1 means set and 0 means
// clear.
FieldCase Flag(Family f, const char* id, std::uint32_t bit, bool on) {
  std::ostringstream hex;
  hex << std::hex << bit;
  FieldCase c = Case(f, id, "Flag" + hex.str(), Part::Flag);
  c.bit = bit;
  c.number = on ? 1 : 0;
  return c;
}
// Apply replaces the whole tech part of the flags with these bits and keeps every flag outside
// kFlagTechMask.
FieldCase Tech(Family f, const char* id, std::uint32_t bits) {
  FieldCase c = Case(f, id, "Tech", Part::Tech);
  c.number = bits;
  return c;
}
FieldCase Name(Family f, const char* id, const char* name) {
  FieldCase c = Case(f, id, "Name", Part::Name);
  c.text = name;
  return c;
}
// Carries no value: Apply sets AutoEnable to kByteTrue.
FieldCase Auto(Family f, const char* id) { return Case(f, id, "AutoEnable", Part::AutoEnable); }
// Makes the Triple, Prereq and Result cases. The field string only names the case, and index is
// the prerequisite kind or result family that Apply and Field use.
FieldCase Link(Family f, const char* id, std::string field, Part part, int index, std::string a, std::string b = {},
               std::string c = {}) {
  FieldCase x = Case(f, id, std::move(field), part);
  x.index = index;
  x.text = std::move(a);
  x.text2 = std::move(b);
  x.text3 = std::move(c);
  return x;
}

// gtest accepts only letters, digits and underscores in test names, so "QW-Gatling" in a label
// becomes "QW_Gatling". The case is taken by value, so the caller's copy keeps its label.
void Add(std::vector<FieldCase>& v, FieldCase c) {
  for (char& ch : c.label) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  v.push_back(std::move(c));
}

// Builds the list anew on each call. Make applies it and both instantiations name tests from it,
// so it has to give the same cases in the same order every time.
std::vector<FieldCase> Cases() {
  std::vector<FieldCase> v;
  // One Plus case with the default offset for each listed Parms index.
  const auto pluses = [&](Family f, const char* id, std::initializer_list<int> parms) {
    for (int p : parms) Add(v, Plus(f, id, p));
  };
  // The tech bits, display name and AutoEnable of an item, which the families below all change the
  // same way.
  const auto common = [&](Family f, const char* id, const char* name, std::uint32_t tech) {
    Add(v, Tech(f, id, tech));
    Add(v, Name(f, id, name));
    Add(v, Auto(f, id));
  };
  // Weapons.txt and WeaponSounds.txt.
  const Family W = Family::Weapons;
  // (A project file keeps no system points of a weapon, Parms 5.)
  pluses(W, "QW-Gatling", {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 26, 30, 31, 32, 34});
  Add(v, Parm(W, "QW-Gatling", 18, 3));   // a salvo, its reload longer than a shot's
  Add(v, Parm(W, "QW-Gatling", 20, 50));
  Add(v, Parm(W, "QW-Gatling", 1, 3));    // subclass
  Add(v, Parm(W, "QW-Gatling", 22, 2));   // warhead
  Add(v, Parm(W, "QW-Gatling", 33, 2));   // flight path
  Add(v, Flag(W, "QW-Gatling", 0x40000, true));
  Add(v, Parm(W, "QW-Gatling", 23, 128));  // blast radius, hit chance and damage
  Add(v, Parm(W, "QW-Gatling", 24, 40));
  Add(v, Parm(W, "QW-Gatling", 25, 33));
  Add(v, Flag(W, "QW-Gatling", 0x80000, true));
  Add(v, Parm(W, "QW-Gatling", 27, 20));  // incendiary duration, radius and damage
  Add(v, Parm(W, "QW-Gatling", 28, 64));
  Add(v, Parm(W, "QW-Gatling", 29, 5));
  // Entry 0 is a blank, so that models[s] matches Stris index s for s from 1 to 7.
  const char* const models[] = {"", "QTMTEST1.PIE", "QTWTEST2.PIE", "QFXTEST3.PIE", "QPRTEST4.PIE",
                                "QXPTEST5.PIE", "QXPTEST6.PIE", "QXPTEST7.PIE"};
  for (int s = 1; s <= 7; ++s) Add(v, Text(W, "QW-Gatling", s, models[s]));
  Add(v, Text(W, "QW-Gatling", 10, "QXPTRAIL.PIE"));
  Add(v, Text(W, "QW-Gatling", 8, "qs_test.wav"));
  Add(v, Text(W, "QW-Gatling", 9, "qs_boom.wav"));
  // ComesBack asserts that each case differs from the standard, so each bit here is moved to the
  // opposite of the state it has in the standard.
  for (std::uint32_t bit : {0x100u, 0x800u, 0x1000u, 0x2000u}) Add(v, Flag(W, "QW-Gatling", bit, false));
  for (std::uint32_t bit : {0x200u, 0x400u, 0x4000u, 0x8000u}) Add(v, Flag(W, "QW-Gatling", bit, true));
  common(W, "QW-Gatling", "Test Slug Gun", 6);
  // A second item of the family, so the check also covers an item whose only change is its
  // designable bit.
  Add(v, Flag(W, "QW-CybRifle", kFlagDesignable, false));
  // Commanders have no file read back, but the component enabler names them.
  Add(v, Auto(Family::Commanders, "QC-Warden"));
  // Sensor.txt and ECM.txt.
  const Family S = Family::Sensors;
  pluses(S, "QS-Spotter", {2, 3, 4, 5, 6, 7, 8, 9});
  Add(v, Parm(S, "QS-Spotter", 1, 4));
  Add(v, Text(S, "QS-Spotter", 1, "QTMTEST.PIE"));
  Add(v, Text(S, "QS-Spotter", 2, "QTSTEST.PIE"));
  common(S, "QS-Spotter", "Test Mast", 2);
  Add(v, Flag(S, "QS-Counter", kFlagDesignable, false));
  const Family E = Family::ECMs;
  pluses(E, "QE-Veil", {2, 3, 4, 5, 6, 7, 9});
  Add(v, Text(E, "QE-Veil", 1, "QTMTEST.PIE"));
  Add(v, Text(E, "QE-Veil", 2, "QTETEST.PIE"));
  common(E, "QE-Veil", "Test Jammer", 4);
  // QE-Turned is not in the standard: Listed adds it as a copy of QE-Scrambler (kNewItems) before
  // these cases apply.
  Add(v, Parm(E, "QE-Turned", 1, 1));
  Add(v, Flag(E, "QE-Turned", kFlagDesignable, true));
  // Repair.txt and Construction.txt.
  const Family R = Family::Repairs;
  pluses(R, "QR-Mender", {2, 3, 4, 5, 6, 7, 8, 9});
  Add(v, Text(R, "QR-Mender", 1, "QTMTEST.PIE"));
  Add(v, Text(R, "QR-Mender", 2, "QTRTEST.PIE"));
  common(R, "QR-Mender", "Test Mender", 3);
  Add(v, Parm(R, "QR-Turned", 1, 1));
  Add(v, Flag(R, "QR-Turned", kFlagDesignable, true));
  const Family T = Family::Trucks;
  pluses(T, "QT-Fabricator", {2, 3, 4, 5, 6, 7, 8});
  Add(v, Text(T, "QT-Fabricator", 1, "QTMTEST.PIE"));
  Add(v, Text(T, "QT-Fabricator", 2, "QTTTEST.PIE"));
  common(T, "QT-Fabricator", "Test Fabricator", 5);
  Add(v, Flag(T, "QT-CybFabricator", kFlagDesignable, true));
  // Body.txt.
  const Family B = Family::Chassis;
  pluses(B, "QB-Bastion", {2, 3, 5, 6, 7, 8, 9, 10});
  Add(v, Parm(B, "QB-Bastion", 1, 2));
  Add(v, Text(B, "QB-Bastion", 1, "QBDTEST.PIE"));
  Add(v, Text(B, "QB-Bastion", 2, "QJTTEST.PIE"));
  common(B, "QB-Bastion", "Test Bastion", 6);
  Add(v, Flag(B, "QB-CybFrame", kFlagDesignable, true));
  // Propulsion.txt and BodyPropulsionIMD.txt.
  const Family P = Family::Propulsions;
  pluses(P, "QP-Treads", {2, 3, 4, 5, 6, 7, 8});
  Add(v, Parm(P, "QP-Treads", 1, 4));
  Add(v, Text(P, "QP-Treads", 1, "QPLTEST.PIE"));
  common(P, "QP-Treads", "Test Treads", 5);
  // Apply appends this model entry after the item's existing entries, and Field finds it again by
  // its chassis, QB-Kestrel.
  Add(v, Link(P, "QP-Treads", "ModelEntry", Part::Triple, 0, "QB-Kestrel", "QPLTESTL.PIE", "QPLTESTR.PIE"));
  Add(v, Flag(P, "QP-Legs", kFlagDesignable, true));
  // Templates.txt and AssignWeapons.txt: every turret kind, every component.
  const Family U = Family::Templates;
  Add(v, Parm(U, "QU-Scout", 1, 0));
  Add(v, Parm(U, "QU-Scout", 2, 3));
  Add(v, Text(U, "QU-Scout", 1, "QB-Colossus"));
  Add(v, Text(U, "QU-Scout", 2, "QP-Treads"));
  Add(v, Text(U, "QU-Scout", 3, "QW-Mortar"));
  Add(v, Text(U, "QU-Scout", 4, "ZNULLSENSOR"));
  Add(v, Text(U, "QU-Scout", 5, "QR-Nanite"));
  Add(v, Text(U, "QU-Scout", 6, "QE-Scrambler"));
  Add(v, Name(U, "QU-Scout", "Test Scout"));
  Add(v, Auto(U, "QU-Scout"));
  // Each template gets a turret kind in Parms 3 and the matching turret item in Stris 3, one per
  // kind listed.
  const struct {
    const char* id;
    int kind;
    const char* turret;
  } turrets[] = {{"QU-Gunner", 6, "QC-Warden"}, {"QU-Torch", 2, "QS-Skywatch"}, {"QU-Lancer", 3, "QE-Veil"},
                 {"QU-Mortar", 4, "QR-Mender"}, {"QU-Striker", 5, "QT-CybFabricator"}};
  for (const auto& t : turrets) {
    Add(v, Parm(U, t.id, 3, t.kind));
    Add(v, Text(U, t.id, 3, t.turret));
  }
  // Structures.txt, StructureWeapons.txt and StructureFunctions.txt.
  const Family X = Family::Structures;
  pluses(X, "QX-Research", {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15});
  Add(v, Parm(X, "QX-Research", 1, 11));
  Add(v, Parm(X, "QX-Research", 9, 3));
  Add(v, Text(X, "QX-Research", 2, "QS-Internal"));
  Add(v, Text(X, "QX-Research", 3, "QE-Scrambler"));
  Add(v, Text(X, "QX-Research", 4, "QF-Generator"));
  Add(v, Text(X, "QX-Research", 5, "QMTTEST.PIE"));
  Add(v, Text(X, "QX-Research", 6, "QSTTEST.PIE"));
  common(X, "QX-Research", "Test Institute", 2);
  // Each structure gets a mount kind in Parms 16 and the mounted item in Stris 1.
  const struct {
    const char* id;
    int kind;
    const char* turret;
  } mounts[] = {{"QX-Relay", 1, "QW-Mortar"}, {"QX-Uplink", 2, "QS-Panorama"}, {"QX-Silo", 3, "QE-Veil"}};
  for (const auto& m : mounts) {
    Add(v, Parm(X, m.id, 16, m.kind));
    Add(v, Text(X, m.id, 1, m.turret));
  }
  // Features.txt.
  const Family F = Family::Features;
  pluses(F, "QM-Crate", {2, 3, 4, 5});
  Add(v, Parm(F, "QM-Crate", 1, 6));
  Add(v, Text(F, "QM-Crate", 1, "QFTTEST.PIE"));
  for (std::uint32_t bit : {0x100u, 0x200u, 0x400u}) Add(v, Flag(F, "QM-Crate", bit, true));
  Add(v, Name(F, "QM-Crate", "Test Crate"));
  // Functions.txt and (sorted) Upgrades.txt: plain values, a production
  // size, truth values, a weapon subclass and a wall's structure.
  const Family C = Family::Functions;
  // Function values are held as texts in Stris, so even numbers and truth values are compared as
  // strings.
  Add(v, Text(C, "QF-Research", 1, "21"));
  Add(v, Text(C, "QF-Generator", 2, "6"));
  Add(v, Text(C, "QF-HQLogistics", 1, "2"));
  Add(v, Text(C, "QF-WallSegment", 1, "QX-Gate"));
  Add(v, Text(C, "QF-FoundryBoost", 1, "0"));
  Add(v, Text(C, "QF-FoundryBoost", 4, "40"));
  Add(v, Text(C, "QF-ChassisBoost", 2, "0"));
  Add(v, Text(C, "QF-ChassisBoost", 3, "9"));
  Add(v, Text(C, "QF-SlugBoost", 1, "3"));
  Add(v, Text(C, "QF-SlugBoost", 5, "17"));
  // Research.txt and its link files, the research jumper's values.
  const Family Q = Family::Research;
  Add(v, Parm(Q, "QRS-Slugs", 2, 1));
  Add(v, Parm(Q, "QRS-Slugs", 3, 1700));
  Add(v, Parm(Q, "QRS-Slugs", 4, 8));
  Add(v, Text(Q, "QRS-Slugs", 6, "QB-Kestrel"));
  Add(v, Text(Q, "QRS-Slugs", 1, "IMAGE_RES_TEST1"));
  Add(v, Text(Q, "QRS-Slugs", 2, "IMAGE_RES_TEST2"));
  Add(v, Text(Q, "QRS-Slugs", 3, "QMSG-Mortar"));
  Add(v, Flag(Q, "QRS-Slugs", 0x100, true));
  Add(v, Flag(Q, "QRS-Slugs", 0x200, true));
  common(Q, "QRS-Slugs", "Test Slugs", 2);
  Add(v, Text(Q, "QRS-Bracing", 4, "QICTEST1.PIE"));
  Add(v, Text(Q, "QRS-Bracing", 5, "QICTEST2.PIE"));
  // Link cases: Field reports "present" only when a prerequisite or result with exactly this kind
  // or family and these ids is found.
  Add(v, Link(Q, "QRS-Slugs", "TopicPrereq", Part::Prereq, 0, "QRS-Refining"));
  Add(v, Link(Q, "QRS-Slugs", "StructurePrereq", Part::Prereq, 1, "QX-Lab"));
  Add(v, Link(Q, "QRS-Slugs", "NewComponent", Part::Result, 2, "QS-Counter", "0"));
  Add(v, Link(Q, "QRS-Slugs", "ReplacingComponent", Part::Result, 1, "QW-RailLance", "QW-AutoCannon"));
  Add(v, Link(Q, "QRS-Slugs", "ObsoleteComponent", Part::Result, 8, "0", "QB-Skiff"));
  Add(v, Link(Q, "QRS-Slugs", "NewStructure", Part::Result, 7, "QX-GunPit", "0"));
  Add(v, Link(Q, "QRS-Slugs", "ObsoleteStructure", Part::Result, 7, "0", "QX-WallCorner"));
  Add(v, Link(Q, "QRS-Slugs", "Upgrade", Part::Result, 10, "QF-StructBoost", "0"));
  // ResMessages*.txt and ResStrings.txt.
  const Family M = Family::Messages;
  // The message's file name and four text lines, numbered 1 to 4 in Stris 6 to 9.
  Add(v, Text(M, "QMSG-Mortar", 1, "res_test.rpl"));
  for (int s = 6; s <= 9; ++s) Add(v, Text(M, "QMSG-Mortar", s, "Test line " + std::to_string(s - 5)));
  return v;
}

// Items the cases add, each a copy of a standard item: internal systems made
// turrets, so that the standard's internal ones stay for the templates and
// structures that carry them.
const std::map<std::string, std::string> kNewItems{{"QE-Turned", "QE-Scrambler"}, {"QR-Turned", "QR-Nanite"}};

// The standard's record of an item, or of the one a new item copies.
const ItemRecord* StandardOf(const DataSet& data, Family f, const std::string& id) {
  // A new item has no standard record of its own, so it is compared with the standard item it was
  // copied from.
  const auto it = kNewItems.find(id);
  const int slot = FindSlot(static_cast<int>(f), data, it == kNewItems.end() ? id : it->second);
  return slot > 0 ? &data.Table(f).Items[static_cast<std::size_t>(slot)] : nullptr;
}

// Returns the project's record for the item, first adding it from the standard if it is not listed
// yet. A later case for the same item then finds it listed and changes the same record.
ItemRecord& Listed(Project& p, const Standard& s, Family f, const std::string& id) {
  const int family = static_cast<int>(f);
  // A working copy of the standard's data. A new item is appended to it under its new id, so that
  // AddToProject can take it from there while the standard stays unchanged.
  DataSet source = s.Data;
  if (kNewItems.count(id) && FindListed(family, p.Data, id) <= 0) {
    ItemRecord copy = *StandardOf(s.Data, f, id);
    copy.ID = id;
    source.Table(f).Items.push_back(std::move(copy));
  }
  const int listed = FindListed(family, p.Data, id);
  // FindListed and AddToProject both give a list position, and a position of 0 or less means the
  // item is missing. The std::max below keeps the IndexList subscript at 1 or above once EXPECT_GT
  // has recorded that failure.
  const int pos = listed > 0 ? listed : AddToProject(p, s.Data, family, source, id, AddMode::Keep);
  EXPECT_GT(pos, 0) << id;
  FamilyTable& t = p.Data.Table(family);
  return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(std::max(pos, 1))])];
}

// Applies a case to a record in place. Plus reads the current value, so each Parms index is listed
// once per item and offsets never stack.
void Apply(const FieldCase& c, ItemRecord& r) {
  switch (c.part) {
    case Part::Plus: r.SetParm(c.index, r.Parm(c.index) + static_cast<std::int32_t>(c.number)); break;
    case Part::Parm: r.SetParm(c.index, static_cast<std::int32_t>(c.number)); break;
    case Part::Text: r.SetStri(c.index, c.text); break;
    case Part::Flag: r.Flags = c.number ? (r.Flags | c.bit) : (r.Flags & ~c.bit); break;
    case Part::Tech: r.Flags = (r.Flags & ~kFlagTechMask) | static_cast<std::uint32_t>(c.number); break;
    case Part::Name: r.Name = c.text; break;
    case Part::AutoEnable: r.AutoEnable = kByteTrue; break;
    case Part::Triple: {
      // GfxTripleIndex of one past the existing count gives the Stris index where a new triple
      // starts. Stris grows to at+3 so that the three SetStri calls fit.
      const int at = GfxTripleIndex(GfxTripleCount(r) + 1);
      r.Stris.resize(static_cast<std::size_t>(at + 3));
      r.SetStri(at, c.text);
      r.SetStri(at + 1, c.text2);
      r.SetStri(at + 2, c.text3);
      break;
    }
    case Part::Prereq: AddPrereq(r, static_cast<PrereqKind>(c.index), c.text); break;
    case Part::Result: AddResult(r, {c.index, c.text, c.text2}); break;
  }
}

// The field of the case as a text, for comparing and for messages.
std::string Field(const FieldCase& c, const ItemRecord& r) {
  // Every part is turned into text, so one EXPECT_EQ compares any kind of field and its message
  // shows both sides: "set"/"clear" for a bit, "present"/"absent" for a link, and the two models
  // or "none" for a triple.
  switch (c.part) {
    case Part::Plus:
    case Part::Parm: return std::to_string(r.Parm(c.index));
    case Part::Text: return r.Stri(c.index);
    case Part::Flag: return (r.Flags & c.bit) ? "set" : "clear";
    case Part::Tech: return std::to_string(r.Flags & kFlagTechMask);
    case Part::Name: return r.Name;
    case Part::AutoEnable: return std::to_string(r.AutoEnable);
    case Part::Triple: {
      std::string left, right;
      return FindGfxTriple(r, c.text, left, right) > 0 ? left + "," + right : "none";
    }
    case Part::Prereq:
      for (int n = 1; n <= PrereqCount(r); ++n) {
        ResearchPrereq p;
        if (GetPrereq(r, n, p) && static_cast<int>(p.kind) == c.index && p.id == c.text) return "present";
      }
      return "absent";
    case Part::Result:
      for (int n = 1; n <= ResultCount(r); ++n) {
        ResearchResult x;
        if (GetResult(r, n, x) && x.family == c.index && x.id == c.text && x.replaced == c.text2) return "present";
      }
      return "absent";
  }
  // Reached only if part holds a value outside the enum.
  return {};
}

// The project compiled (as saved and loaded back) and the unpacked stats
// folder, made once for all cases.
struct Compiled {
  // Owns the folder the mod is unpacked into, so the stats files outlive the test that made them.
  // The project is the one loaded back after saving, which is what the compile read. A non-empty
  // error makes every test that uses this fail with that message.
  TempDir dir;
  fs::path stats;
  Project project;
  Standard standard;
  std::string error;  // why it could not be made
};

class RebuildFieldsTest : public ProgramFolderTest {
 protected:
  // The function-local static is built by the first test of any fixture derived from this one, so
  // the costly compile and unpack run once per process. A failure is kept in error and is not
  // retried.
  const Compiled& Shared() {
    static std::unique_ptr<Compiled> shared;
    if (!shared) {
      shared = std::make_unique<Compiled>();
      Make(*shared);
    }
    return *shared;
  }

  // A fresh project into which qlmwc rebuild (with args) has read the
  // compiled stats folder.
  testing::AssertionResult RebuildInto(const std::vector<std::string>& args, Project& back, std::string* out = nullptr) {
    // Each test rebuilds into a new project in its own work folder, so a rebuild never sees an
    // earlier test's project.
    const std::string fresh = Path("fresh.wew");
    if (Qlmwc({"new", fresh, "--yes"}).code != 0) return testing::AssertionFailure() << "new";
    std::vector<std::string> all{"rebuild", Shared().stats.string(), "--into-project", fresh};
    all.insert(all.end(), args.begin(), args.end());
    RunResult r = Qlmwc(all);
    // A failed rebuild reports its error output as the reason.
    if (r.code != 0) return testing::AssertionFailure() << r.err;
    if (out) *out = r.out;
    return LoadWithQlmwc(fresh, back);
  }

  static const ItemRecord* Find(const DataSet& data, Family f, const std::string& id) {
    const int slot = FindSlot(static_cast<int>(f), data, id);
    return slot > 0 ? &data.Table(f).Items[static_cast<std::size_t>(slot)] : nullptr;
  }

  CaptureLogSink quiet_;

 private:
  // Order matters. Apply every case, set the sorted-functions option, change one terrain row, then
  // save and load back. Only after that compile into the program folder and unpack the
  // WeaponMod.wdg it wrote. stats is set last, so it stays empty whenever error is set.
  void Make(Compiled& c) {
    const std::string file = Path("every.wew");
    Project p;
    const Standard* standard = nullptr;
    if (Qlmwc({"new", file}).code != 0 || !LoadWithQlmwc(file, p, &standard)) {
      c.error = "cannot start the project";
      return;
    }
    for (const FieldCase& fc : Cases()) Apply(fc, Listed(p, *standard, fc.family, fc.id));
    p.ModOptions.Flags |= kWdgFlagSortedFunctions;  // the upgrades in Upgrades.txt
    // Row 2's Values[5] moves by 7 and is marked customised. The terrain test expects that row
    // alone to come back customised.
    TerrainRow& row = p.Data.Terrain.Rows[2];
    row.Values[5] = static_cast<std::int16_t>(row.Values[5] + 7);
    row.Customised = true;
    if (!SaveWithQlmwc(p, file) || !LoadWithQlmwc(file, c.project)) {
      c.error = "cannot save the project";
      return;
    }
    // Kept by value in the shared struct, together with the project it is compared against.
    c.standard = *standard;
    RunResult made = Spawn(QLMWC_EXE, {"compile", file, "--program-folder", folder.string()});
    if (made.code != 0) {
      c.error = "compile: " + made.out + made.err;
      return;
    }
    if (Spawn(MAKEWDG_EXE, {"--extract", (folder / "WeaponMod.wdg").string(), (c.dir.path() / "mod").string()})
            .code != 0) {
      c.error = "cannot unpack the mod";
      return;
    }
    c.stats = c.dir.path() / "mod" / "stats";
  }
};

// Rebuilt holds one rebuild with no --family for all field cases. Its EXPECT_TRUE can fail only in
// the first test to call it, and later tests then fail at their own Find.
class RebuildFieldTest : public RebuildFieldsTest, public testing::WithParamInterface<FieldCase> {
 protected:
  const Project& Rebuilt() {
    static std::unique_ptr<Project> back;
    if (!back) {
      back = std::make_unique<Project>();
      EXPECT_TRUE(RebuildInto({}, *back));
    }
    return *back;
  }
};

// Checks three ways: the compiled item differs from the standard, so the case means something, and
// the rebuilt item equals the compiled one.
TEST_P(RebuildFieldTest, ComesBack) {
  const Compiled& c = Shared();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const FieldCase& fc = GetParam();
  const ItemRecord* compiled = Find(c.project.Data, fc.family, fc.id);
  const ItemRecord* standard = StandardOf(c.standard.Data, fc.family, fc.id);
  ASSERT_TRUE(compiled && standard) << fc.id;
  // The case changes the item: otherwise it would prove nothing.
  ASSERT_NE(Field(fc, *compiled), Field(fc, *standard)) << fc.label;
  const ItemRecord* back = Find(Rebuilt().Data, fc.family, fc.id);
  ASSERT_NE(back, nullptr) << fc.id;
  EXPECT_EQ(Field(fc, *back), Field(fc, *compiled)) << fc.label;
}

// Test names come from the labels, so labels have to be unique across Cases().
INSTANTIATE_TEST_SUITE_P(EveryField, RebuildFieldTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

// One family chosen reads what lies beside its files too.
struct FamilyCase {
  const char* family;  // --family
  FieldCase field;     // a field one of its companion files carries
};
// Prints a family case by its --family argument.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.family; }

// Unlike RebuildFieldTest, each case runs its own rebuild restricted to one family.
class RebuildFamilyTest : public RebuildFieldsTest, public testing::WithParamInterface<FamilyCase> {};

// Only the field's place is used here: Field never reads a Parm or Text case's value, so the empty
// texts and zeros in the cases below are never compared.
TEST_P(RebuildFamilyTest, ReadsWhatLiesBesideItsFiles) {
  const Compiled& c = Shared();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const FieldCase& fc = GetParam().field;
  Project back;
  ASSERT_TRUE(RebuildInto({"--family", GetParam().family}, back));
  const ItemRecord* got = Find(back.Data, fc.family, fc.id);
  const ItemRecord* compiled = Find(c.project.Data, fc.family, fc.id);
  ASSERT_TRUE(got && compiled) << fc.id;
  EXPECT_EQ(Field(fc, *got), Field(fc, *compiled)) << fc.label;
}

// Names start with the index, because the family argument repeats between cases.
INSTANTIATE_TEST_SUITE_P(
    Families, RebuildFamilyTest,
    testing::Values(FamilyCase{"weapons", Auto(Family::Weapons, "QW-Gatling")},               // AutoEnable.vlo
                    FamilyCase{"commanders", Auto(Family::Commanders, "QC-Warden")},          // AutoEnable.vlo
                    FamilyCase{"structures", Auto(Family::Structures, "QX-Research")},        // AutoEnable.vlo
                    FamilyCase{"Fc", Text(Family::Functions, "QF-SlugBoost", 5, "")},  // Upgrades.txt
                    FamilyCase{"researchtopics", Parm(Family::Research, "QRS-Slugs", 2, 0)},  // cam1Tech.vlo
                    FamilyCase{"researchtopics", Auto(Family::Research, "QRS-Slugs")},
                    FamilyCase{"researchmessages", Text(Family::Messages, "QMSG-Mortar", 9, "")}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.family; });

// A rebuild of terrain only must report one row brought in. Every row's values must equal the
// compiled project's, and only row 2, the one Make changed, may be marked customised.
TEST_F(RebuildFieldsTest, AChangedTerrainRowComesInCustomised) {
  const Compiled& c = Shared();
  ASSERT_TRUE(c.error.empty()) << c.error;
  Project back;
  std::string out;
  ASSERT_TRUE(RebuildInto({"--family", "terrain"}, back, &out));
  EXPECT_NE(out.find("1 terrain rows brought"), std::string::npos) << out;
  for (std::size_t row = 0; row < back.Data.Terrain.Rows.size(); ++row) {
    const TerrainRow& got = back.Data.Terrain.Rows[row];
    EXPECT_EQ(got.Customised, row == 2) << row;
    EXPECT_EQ(got.Values, c.project.Data.Terrain.Rows[row].Values) << row;
  }
}

}  // namespace
}  // namespace qlmw::tooltest
