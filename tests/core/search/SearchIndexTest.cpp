// The item search over a small project and over the sample standard: what
// each kind of term finds, in which order, which field it reports, what
// names an item, and an index kept current through change notifications
// answering like one built afresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/Cp1252.h"
#include "compile/validation/ProjectRelations.h"
#include "databases/Standard.h"
#include "databases/StandardLoader.h"
#include "model/BodyFields.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"
#include "search/SearchIndex.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// A change of the given scope; what the scope does not use stays zero.
ProjectChange Changed(ChangeScope scope, int family = 0, int slot = 0, FieldRef field = {}) {
  ProjectChange c;
  c.Scope = scope;
  c.Family = family;
  c.Slot = slot;
  c.Field = field;
  return c;
}

constexpr int kWp = static_cast<int>(Family::Weapons);
constexpr int kSr = static_cast<int>(Family::Sensors);
constexpr int kCr = static_cast<int>(Family::Commanders);
constexpr int kSx = static_cast<int>(Family::Structures);
constexpr int kUt = static_cast<int>(Family::Templates);
constexpr int kRs = static_cast<int>(Family::Research);
constexpr int kMs = static_cast<int>(Family::Messages);

ItemRecord& Put(DataSet& d, int family, std::string id, std::string name) {
  ItemRecord r = NewRecord(family);
  r.ID = std::move(id);
  r.Name = std::move(name);
  auto& t = d.Table(family);
  t.Items.push_back(std::move(r));
  t.UsedSlots = static_cast<std::int16_t>(t.SlotCount());
  return t.Items.back();
}

void List(DataSet& d, int family, int slot) { d.Table(family).IndexList.push_back(static_cast<std::int16_t>(slot)); }

// Weapons: slot 1 QW-Mortar (long range 1600, thermal), 2 QW-Gun (1500),
// 3 a free slot, 4 "Mörser Pit" (1501, "É" in the name); the project lists
// slot 4 then slot 1. A sensor shares the ID QW-Mortar. Four items of other
// families name the mortar, one names the gun.
DataSet SmallProject() {
  DataSet d;
  ItemRecord& mortar = Put(d, kWp, "QW-Mortar", "Arc Mortar");
  mortar.SetParm(weapon_parm::kLongRange, 1600);
  mortar.Flags |= weapon_flag::kThermal;
  Put(d, kWp, "QW-Gun", "Heavy Gun").SetParm(weapon_parm::kLongRange, 1500);
  Put(d, kWp, "", "");
  Put(d, kWp, "QW-Pit", "M\xF6rser Pit \xC9").SetParm(weapon_parm::kLongRange, 1501);
  List(d, kWp, 4);
  List(d, kWp, 1);
  Put(d, kSr, "QW-Mortar", "Mortar Spotter");
  Put(d, kCr, "QC-One", "Commander").SetStri(commander_stri::kWeapon, "QW-Mortar");
  ItemRecord& tower = Put(d, kSx, "QS-Tower", "Mortar Tower");
  tower.SetParm(structure_parm::kTurretFamily, kWp);
  tower.SetStri(structure_stri::kTurret, "QW-Mortar");
  ItemRecord& unit = Put(d, kUt, "QU-Unit", "Gun Unit");
  unit.SetParm(template_parm::kTurretFamily, kWp);
  unit.SetStri(template_stri::kTurret, "QW-Gun");
  ItemRecord& topic = Put(d, kRs, "QR-Topic", "Mortar Research");
  AddResult(topic, {kWp, "QW-Mortar", "QW-Gun"});
  ItemRecord& text = Put(d, kMs, "QM-Text", "");
  text.SetStri(6, "12");
  text.SetStri(7, "Build them");
  return d;
}

struct FindCase {
  std::string query;
  std::vector<std::string> hits;  // "family/ID/field/listed"
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.query; }

std::string Show(const SearchHit& h) {
  return std::to_string(h.Family) + "/" + h.ID + "/" + h.Field + (h.Listed ? "/L" : "/-");
}

std::vector<std::string> Shown(const std::vector<SearchHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(Show(h));
  return out;
}

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsTheseItemsInOrder) {
  DataSet d = SmallProject();
  SearchIndex index(d);
  SearchResult r = index.Find(GetParam().query);
  ASSERT_TRUE(r.Ok) << GetParam().query << ": " << r.Error;
  EXPECT_EQ(Shown(r.Hits), GetParam().hits) << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Small, FindTest,
    ::testing::Values(
        // Listed items first in list order, then the others by slot; the
        // free slot is never found.
        FindCase{"family:weapons", {"1/QW-Pit//L", "1/QW-Mortar//L", "1/QW-Gun//-"}},
        FindCase{"family:Wp", {"1/QW-Pit//L", "1/QW-Mortar//L", "1/QW-Gun//-"}},
        FindCase{"FAMILY:weapon listed:no", {"1/QW-Gun//-"}},
        FindCase{"family!=weapons family!=structures mortar", {"2/QW-Mortar//-", "12/QR-Topic//-"}},
        // A field compares the stored number; 1500 is not above 1500.
        FindCase{"longrange>1500", {"1/QW-Pit/long range/L", "1/QW-Mortar/long range/L"}},
        FindCase{"LongRange>=1500 listed:no", {"1/QW-Gun/long range/-"}},
        FindCase{"long-range<1501", {"1/QW-Gun/long range/-"}},
        FindCase{"longrange=1600", {"1/QW-Mortar/long range/L"}},
        FindCase{"longrange:1600", {"1/QW-Mortar/long range/L"}},
        FindCase{"longrange!=1600", {"1/QW-Pit/long range/L", "1/QW-Gun/long range/-"}},
        FindCase{"longrange~50", {"1/QW-Pit/long range/L", "1/QW-Gun/long range/-"}},
        FindCase{"thermal:yes", {"1/QW-Mortar/thermal/L"}},
        FindCase{"thermal=no family:wp", {"1/QW-Pit/thermal/L", "1/QW-Gun/thermal/-"}},
        // A text field: a number in the text compares as a number.
        FindCase{"line1>9", {"13/QM-Text/line 1/-"}}, FindCase{"line1<100", {"13/QM-Text/line 1/-"}},
        FindCase{"line2~\"ild th\"", {"13/QM-Text/line 2/-"}},
        FindCase{"line2>9", {"13/QM-Text/line 2/-"}},  // not a number: compared as text
        FindCase{"turret=qw-mortar", {"7/QS-Tower/turret/-"}},
        // IDs and names, without regard to case, Windows-1252 letters too.
        FindCase{"id:qw-gun", {"1/QW-Gun//-"}}, FindCase{"id~GUN", {"1/QW-Gun//-"}},
        FindCase{"name~\"heavy gun\"", {"1/QW-Gun//-"}}, FindCase{"name:\"arc mortar\"", {"1/QW-Mortar//L"}},
        FindCase{"m\xD6rser", {"1/QW-Pit//L"}}, FindCase{"name~\xE9", {"1/QW-Pit//L"}},
        FindCase{"gun unit", {"11/QU-Unit//-"}}, FindCase{"nothing-is-called-this", {}},
        // What names an item, with the naming field.
        FindCase{"uses:QW-Mortar", {"6/QC-One/weapon/-", "7/QS-Tower/turret/-", "12/QR-Topic/result/-"}},
        FindCase{"uses:wp:qw-mortar family:research", {"12/QR-Topic/result/-"}},
        FindCase{"uses:Weapons:QW-Gun", {"11/QU-Unit/turret/-", "12/QR-Topic/replaced item/-"}},
        FindCase{"uses:Sensors:QW-Mortar", {}}, FindCase{"uses:QW-Mortar uses:QW-Gun", {"12/QR-Topic/result/-"}},
        FindCase{"uses:QW-Mortar tower", {"7/QS-Tower/turret/-"}}));

struct BadQuery {
  std::string query;
  std::string error;  // a part of the error text
};

void PrintTo(const BadQuery& c, std::ostream* os) { *os << c.query; }

class BadQueryTest : public ::testing::TestWithParam<BadQuery> {};

TEST_P(BadQueryTest, GivesAClearError) {
  DataSet d = SmallProject();
  SearchIndex index(d);
  SearchResult r = index.Find(GetParam().query);
  EXPECT_FALSE(r.Ok) << GetParam().query;
  EXPECT_TRUE(r.Hits.empty());
  EXPECT_NE(r.Error.find(GetParam().error), std::string::npos) << GetParam().query << " -> " << r.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Small, BadQueryTest,
    ::testing::Values(BadQuery{"", "empty"}, BadQuery{"   ", "empty"},
                      BadQuery{"longrang>5", "unknown field \"longrang\"; did you mean longrange"},
                      BadQuery{"lngrange>5", "longrange"}, BadQuery{"colour=red", "unknown field \"colour\""},
                      BadQuery{"family:boats", "unknown family \"boats\""}, BadQuery{"family>weapons", "family:"},
                      BadQuery{"listed:maybe", "listed:yes"}, BadQuery{"longrange>far", "takes a number"},
                      BadQuery{"thermal=maybe", "takes a number"}, BadQuery{"name~\"arc", "quote"},
                      BadQuery{">5", "no field name"}, BadQuery{"longrange>", "no value"},
                      BadQuery{"id!x", "\"!\" must be followed by \"=\""}, BadQuery{"uses~QW", "uses:ID"}));

TEST(UsedByTest, ListsEveryNamingItemWithItsField) {
  DataSet d = SmallProject();
  SearchIndex index(d);
  struct Case {
    int family;
    std::string id;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {kWp, "QW-Mortar", {"6/QC-One/weapon/-", "7/QS-Tower/turret/-", "12/QR-Topic/result/-"}},
      {kWp, "QW-Gun", {"11/QU-Unit/turret/-", "12/QR-Topic/replaced item/-"}},
      {kWp, "qw-mortar", {}},  // IDs are exact here
      {kSr, "QW-Mortar", {}},
      {kWp, "QW-Pit", {}},
      {kWp, "", {}},
      {0, "QW-Mortar", {}},
      {99, "QW-Mortar", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(index.UsedBy(c.family, c.id)), c.hits) << c.family << " " << c.id;
  // The field says where the editor shows it.
  std::vector<SearchHit> hits = index.UsedBy(kWp, "QW-Mortar");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_TRUE(hits[1].FieldSet);
  EXPECT_EQ(hits[1].Ref, (FieldRef{FieldPart::Stri, structure_stri::kTurret, 0}));
  EXPECT_TRUE(hits[2].FieldSet);  // a research result: its place in the result triples
  EXPECT_EQ(hits[2].Ref, (FieldRef{FieldPart::Ref, 1, 0}));
}

// A topic's prerequisites and results say where the topic holds them, so
// that opening the topic shows the list they are in.
TEST(UsedByTest, ResearchLinksCarryTheirPlace) {
  DataSet d = SmallProject();
  ItemRecord& next = Put(d, kRs, "QR-Next", "Next Step");
  AddPrereq(next, PrereqKind::Structure, "QS-Tower");
  AddPrereq(next, PrereqKind::Topic, "QR-Topic");
  SearchIndex index(d);
  struct {
    int family;
    std::string id;
    std::string topic;
    std::string field;
    FieldRef ref;
  } cases[] = {
      {kWp, "QW-Mortar", "QR-Topic", "result", {FieldPart::Ref, 1, 0}},
      {kWp, "QW-Gun", "QR-Topic", "replaced item", {FieldPart::Ref, 2, 0}},
      {kSx, "QS-Tower", "QR-Next", "prerequisite", {FieldPart::Stri, research_stri::kFirstPrereq + 1, 0}},
      {kRs, "QR-Topic", "QR-Next", "prerequisite", {FieldPart::Stri, research_stri::kFirstPrereq + 4, 0}},
  };
  for (const auto& c : cases) {
    int found = 0;
    for (const SearchHit& h : index.UsedBy(c.family, c.id)) {
      if (h.Family != kRs || h.ID != c.topic) continue;
      ++found;
      EXPECT_EQ(h.Field, c.field) << c.id;
      EXPECT_TRUE(h.FieldSet) << c.id;
      EXPECT_EQ(h.Ref, c.ref) << c.id;
      const ItemRecord& topic = d.Table(kRs).Items[static_cast<std::size_t>(FindItem(kRs, d, c.topic))];
      const std::string held = h.Ref.Part == FieldPart::Ref ? topic.Refs.at(static_cast<std::size_t>(h.Ref.Index))
                                                            : topic.Stri(h.Ref.Index);
      EXPECT_EQ(held, c.id) << c.id;
    }
    EXPECT_EQ(found, 1) << c.id;
  }
}

TEST(SearchIndexTest, AnswersNothingBeforeItIsAttached) {
  SearchIndex index;
  EXPECT_TRUE(index.Find("mortar").Hits.empty());
  EXPECT_TRUE(index.UsedBy(kWp, "QW-Mortar").empty());
  index.Update(kWp, 1);
  index.UpdateFamily(kWp);
  index.Apply(ProjectChange{});
}

// Everything a query or a look-up of the fixture can ask, as one text, to
// compare an index kept current against one built afresh.
std::string Answers(const SearchIndex& index, const DataSet& d) {
  std::string out;
  for (const char* q : {"family:weapons", "mortar", "gun", "longrange>1500", "listed:yes", "thermal:yes",
                        "uses:QW-Mortar", "uses:QW-Gun", "uses:QW-New", "turret~qw"}) {
    out += std::string(q) + ":";
    for (const auto& s : Shown(index.Find(q).Hits)) out += " " + s;
    out += "\n";
  }
  for (int f = 1; f <= kFamilyCount; ++f) {
    for (const auto& item : d.Table(f).Items) {
      if (item.ID.empty()) continue;
      out += std::to_string(f) + " " + item.ID + " <-";
      for (const auto& s : Shown(index.UsedBy(f, item.ID))) out += " " + s;
      out += "\n";
    }
  }
  return out;
}

// A seeded random walk of edits, each announced as the editors announce it;
// after every step the kept index answers as a fresh one does.
TEST(SearchIndexTest, StaysCurrentThroughChangeNotifications) {
  DataSet d = SmallProject();
  SearchIndex kept(d);
  std::mt19937 random(27);
  const std::vector<std::string> ids = {"QW-Mortar", "QW-Gun", "QW-Pit", "QW-New", ""};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 300; ++step) {
    ProjectChange change;
    switch (pick(6)) {
      case 0: {  // a template's turret (a field edit)
        change = Changed(ChangeScope::Field, kUt, 1, {FieldPart::Stri, template_stri::kTurret, 0});
        d.Table(kUt).Items[1].SetStri(template_stri::kTurret, ids[static_cast<std::size_t>(pick(5))]);
        break;
      }
      case 1: {  // a weapon renamed (a list change) or its long range edited
        int slot = 1 + pick(d.Table(kWp).SlotCount());
        if (d.Table(kWp).Items[static_cast<std::size_t>(slot)].ID.empty()) break;
        if (pick(2)) {
          d.Table(kWp).Items[static_cast<std::size_t>(slot)].ID = ids[static_cast<std::size_t>(pick(4))] + "x";
          change = Changed(ChangeScope::List, kWp);
        } else {
          d.Table(kWp).Items[static_cast<std::size_t>(slot)].SetParm(weapon_parm::kLongRange, 1400 + pick(300));
          change = Changed(ChangeScope::Field, kWp, slot, {FieldPart::Parm, weapon_parm::kLongRange, 0});
        }
        break;
      }
      case 2: {  // a weapon added and listed
        ItemRecord& w = Put(d, kWp, ids[static_cast<std::size_t>(pick(4))], "New Mortar");
        w.SetParm(weapon_parm::kLongRange, 1450 + pick(100));
        List(d, kWp, d.Table(kWp).SlotCount());
        change = Changed(ChangeScope::List, kWp);
        break;
      }
      case 3: {  // the last listed weapon unlisted
        auto& list = d.Table(kWp).IndexList;
        if (list.size() > 1) list.pop_back();
        change = Changed(ChangeScope::List, kWp);
        break;
      }
      case 4: {  // the research topic's results rewritten (several fields of one item)
        ItemRecord& topic = d.Table(kRs).Items[1];
        while (RemoveResult(topic, 1)) {
        }
        for (int n = pick(3); n > 0; --n) AddResult(topic, {kWp, ids[static_cast<std::size_t>(pick(5))], "0"});
        change = Changed(ChangeScope::Item, kRs, 1);
        break;
      }
      case 5: {  // a structure added naming a weapon; then a whole-project change
        ItemRecord& s = Put(d, kSx, "QS-" + std::to_string(step), "Tower");
        s.SetParm(structure_parm::kTurretFamily, kWp);
        s.SetStri(structure_stri::kTurret, ids[static_cast<std::size_t>(pick(5))]);
        change = pick(2) ? Changed(ChangeScope::List, kSx) : Changed(ChangeScope::Whole);
        break;
      }
    }
    kept.Apply(change);
    SearchIndex fresh(d);
    ASSERT_EQ(Answers(kept, d), Answers(fresh, d)) << "after step " << step;
  }
}

// ---- the sample standard

class SampleSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    standard_ = new Standard;
    std::string error;
    ASSERT_EQ(LoadDefaultStandard(QLMW_DATA_DIR, *standard_, &error), 0) << error;
  }
  static void TearDownTestSuite() {
    delete standard_;
    standard_ = nullptr;
  }
  static Standard* standard_;
};
Standard* SampleSearchTest::standard_ = nullptr;

TEST_F(SampleSearchTest, FindsTheWorkedQueries) {
  Project project;
  test::FakeClock clock;
  NewProject(project, standard_->Data, "Sample.sdb", clock);
  // The project customises the howitzer, then the mortar.
  ASSERT_GT(AddToProject(project, standard_->Data, kWp, standard_->Data, "QW-Howitzer", AddMode::Replace), 0);
  ASSERT_GT(AddToProject(project, standard_->Data, kWp, standard_->Data, "QW-Mortar", AddMode::Replace), 0);
  SearchIndex index(project.Data);
  const std::vector<FindCase> cases = {
      {"family:weapons longrange>1500",
       {"1/QW-Howitzer/long range/L", "1/QW-Mortar/long range/L", "1/QW-Skyburst/long range/-",
        "1/QW-Command/long range/-", "1/QW-RailLance/long range/-", "1/QW-PhotonBeam/long range/-",
        "1/QW-Nullifier/long range/-", "1/QW-Starlance/long range/-"}},
      {"uses:Wp:QW-Mortar", {"11/QU-Mortar/turret/-", "12/QRS-Mortar/result/-"}},
      {"family:weapons name~mortar", {"1/QW-Mortar//L"}},
      {"mortar listed:no", {"11/QU-Mortar//-", "12/QRS-Mortar//-", "13/QMSG-Mortar//-"}},
  };
  for (const FindCase& c : cases) {
    SearchResult r = index.Find(c.query);
    ASSERT_TRUE(r.Ok) << c.query << ": " << r.Error;
    EXPECT_EQ(Shown(r.Hits), c.hits) << c.query;
  }
}

// Every reference of every item of the sample is found from the other end,
// and nothing else is.
TEST_F(SampleSearchTest, UsedByIsTheReverseOfWhatItemsName) {
  const DataSet& d = standard_->Data;
  SearchIndex index(d);
  std::size_t total = 0;
  for (int f = 1; f <= kFamilyCount; ++f) {
    for (int slot = 1; slot <= d.Table(f).SlotCount(); ++slot) {
      const ItemRecord& item = d.Table(f).Items[static_cast<std::size_t>(slot)];
      std::vector<SearchHit> users = index.UsedBy(f, item.ID);
      total += users.size();
      for (const SearchHit& u : users) {
        const ItemRecord& user = d.Table(u.Family).Items[static_cast<std::size_t>(u.Slot)];
        bool names = false;
        for (const ItemRef& r : ProjectRelations::References(user)) {
          names = names || (r.Family == f && r.ID == item.ID && r.Field == u.Field);
        }
        EXPECT_TRUE(names) << user.ID << " does not name " << item.ID;
      }
    }
  }
  std::size_t named = 0;
  for (int f = 1; f <= kFamilyCount; ++f) {
    for (const ItemRecord& item : d.Table(f).Items) {
      if (item.ID.empty()) continue;
      std::vector<ItemRef> refs = ProjectRelations::References(item);
      for (std::size_t i = 0; i < refs.size(); ++i) {
        bool repeat = false;
        for (std::size_t j = 0; j < i; ++j)
          repeat = repeat ||
                   (refs[j].Family == refs[i].Family && refs[j].ID == refs[i].ID && refs[j].Field == refs[i].Field);
        if (!repeat && FindSlot(refs[i].Family, d, refs[i].ID) > 0) ++named;
      }
    }
  }
  EXPECT_GT(total, 50u);  // the sample is well connected
  EXPECT_EQ(total, named);
}

}  // namespace
}  // namespace qlmw
