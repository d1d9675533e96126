// Saving a project and loading it back gives the same project and, saved
// again, the same bytes.

#include <gtest/gtest.h>

#include "PfTestData.h"
#include "RandomProject.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectWriter.h"

namespace qlmw {
namespace {

using namespace pftest;

std::string Save(const Project& p) {
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  EXPECT_TRUE(WriteProjectImage(p, w, versions, kCreatorVersion)) << w.ErrorOperation();
  return w.Data();
}

Project Load(const std::string& bytes, const DataSet& standard, ScriptedPrompter& prompter, int* result) {
  Project q;
  StandardAccess access = AccessTo(standard);
  *result = ReadProjectBytes(bytes, "x.wew", q, access, prompter, ReadOptions{});
  return q;
}

void ExpectSameData(const DataSet& a, const DataSet& b) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& ta = a.Table(f);
    const FamilyTable& tb = b.Table(f);
    // ASSERT returns from this helper only, so a mismatch in the index list or slot count skips
    // the slot loop, where indexing tb.Items by ta's count could run past its end.
    ASSERT_EQ(ta.IndexList, tb.IndexList) << "family " << f;
    ASSERT_EQ(ta.SlotCount(), tb.SlotCount()) << "family " << f;
    // Slots are compared from 1 through SlotCount inclusive, so entry 0 of Items is never
    // compared.
    for (int s = 1; s <= ta.SlotCount(); ++s) {
      const ItemRecord& x = ta.Items[static_cast<std::size_t>(s)];
      const ItemRecord& y = tb.Items[static_cast<std::size_t>(s)];
      // Only this check names the family and slot; the later checks label a failure with the item
      // ID.
      EXPECT_EQ(x.ID, y.ID) << "family " << f << " slot " << s;
      EXPECT_EQ(x.Name, y.Name) << x.ID;
      EXPECT_EQ(x.Flags, y.Flags) << x.ID;
      EXPECT_EQ(x.Excluded, y.Excluded) << x.ID;
      EXPECT_EQ(x.AutoEnable, y.AutoEnable) << x.ID;
      EXPECT_EQ(x.ListPos, y.ListPos) << x.ID;
      EXPECT_EQ(x.Parms, y.Parms) << x.ID;
      EXPECT_EQ(x.Stris, y.Stris) << x.ID;
      EXPECT_EQ(x.Refs, y.Refs) << x.ID;
    }
  }
  // After the per-family tables, the three shared tables are compared whole.
  EXPECT_EQ(a.DefaultSystems, b.DefaultSystems);
  EXPECT_EQ(a.Warheads, b.Warheads);
  EXPECT_EQ(a.Terrain, b.Terrain);
}

class RoundTrip : public ::testing::TestWithParam<unsigned> {};

// Checks a strict round trip: the loaded project must match the saved one field by field, and
// saving it again must give identical bytes.
TEST_P(RoundTrip, LoadOfSaveIsTheProjectAndSavesToTheSameBytes) {
  const DataSet standard = SmallStandard();
  // Each seed from the parameter builds a different random project on the small standard, so each
  // run covers a different mix of records.
  RandomProjectMaker maker(GetParam());
  Project p = maker.Make(standard, 6);
  const std::string first = Save(p);

  ScriptedPrompter prompter;
  int result = 0;
  Project q = Load(first, standard, prompter, &result);
  // gtest evaluates the streamed message only when the check fails, so front() is called only when
  // asked is not empty.
  EXPECT_TRUE(prompter.asked.empty()) << prompter.asked.front().text;
  // A negative result means the read failed, so the test stops before comparing fields of a partly
  // filled project.
  ASSERT_GE(result, 0);
  // The result is a bit set, and only the standard-loaded bit is required here.
  EXPECT_TRUE(result & kResultStandardLoaded);
  ExpectSameData(p.Data, q.Data);
  EXPECT_EQ(p.ModOptions, q.ModOptions);
  EXPECT_EQ(q.StandardName, kStdName);
  EXPECT_EQ(q.NameCoding, 5);
  EXPECT_EQ(q.FormatVersion, 264);
  EXPECT_EQ(q.CreatorVersion, kCreatorVersion);

  // The second save must equal the first byte for byte, which also shows that the fields not
  // compared above came back the same.
  EXPECT_EQ(Save(q), first);
}

// Range is half-open, so seeds 1 to 40 give 40 cases.
INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, ::testing::Range(1u, 41u));

class RoughRoundTrip : public ::testing::TestWithParam<unsigned> {};

// The looser case: only byte equality after a reload is checked, not equality of the data itself.
TEST_P(RoughRoundTrip, SavingALoadedProjectReproducesTheBytes) {
  const DataSet standard = SmallStandard();
  RandomProjectMaker maker(GetParam());
  Project p = maker.Make(standard, 6);
  // The project is roughened before its first save, so reading must keep whatever the roughened
  // image holds for the second save to match.
  maker.Roughen(p);
  const std::string first = Save(p);
  ScriptedPrompter prompter;
  int result = 0;
  Project q = Load(first, standard, prompter, &result);
  ASSERT_GE(result, 0);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(Save(q), first);
}

// Seeds 100 to 129, thirty cases.
INSTANTIATE_TEST_SUITE_P(Seeds, RoughRoundTrip, ::testing::Range(100u, 130u));

}  // namespace
}  // namespace qlmw
