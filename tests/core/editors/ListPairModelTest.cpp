/*
 * Tests for ListPairModel, which builds the rows of the default list and the custom list of each
 * family and sorts them. A row carries the key (family code followed by the ID), the name text, a
 * three-digit index, type and group cells whose format depends on the family and list, a colour
 * and an icon label. The tests build small data sets and projects, add or exclude items through
 * EditorModel or AddToProject, and then read single cells. They also cover stable sorting by each
 * column, index padding, and renumbering after a removal.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "EditorTestSupport.h"
#include "editors/EditorModel.h"
#include "editors/ListPairModel.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

// Default 3 of family 1 is duplicated as custom item 1 and then excluded with 255. In the default
// list, that default is coloured Used and an unused one Black. Its custom row shows as Inactive.
// The weapon type cell has two digits ("04"), and names start with "*" or a blank.
TEST(ListPairModelTest, RowTextKeyIndexAndMarks) {
  DataSet standard = test::TinyStandard();
  Project project;
  test::FakeClock clock;
  NewProject(project, standard, "Tiny.sdb", clock);
  EditorModel model(project, standard, clock);
  model.AddFromDefault(1, 3, AddMode::Duplicate, "x");
  model.Apply(ItemEdit{1, 1, {FieldPart::Excluded, 0, 0}, {255, ""}});

  auto defaults = ListPairModel::DefaultRows(1, standard, project.Data, true);
  ASSERT_EQ(defaults.size(), 3u);
  EXPECT_EQ(defaults[0].Key, "WpZNULLWEAPON");
  EXPECT_EQ(defaults[0].Text, "*Null Weapon*");
  EXPECT_EQ(defaults[1].Text, " Light Cannon");
  EXPECT_EQ(defaults[2].Index, "003");
  EXPECT_EQ(defaults[2].Type, "04");
  EXPECT_EQ(defaults[1].Colour, RowColour::Black);
  EXPECT_EQ(defaults[2].Colour, RowColour::Used);

  auto custom = ListPairModel::CustomRows(1, project.Data, true);
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_EQ(custom[0].Index, "001");
  EXPECT_EQ(custom[0].Colour, RowColour::Inactive);

  // Family 6 rows leave the type cell empty.
  auto brains = ListPairModel::DefaultRows(6, standard, project.Data, false, true);
  EXPECT_EQ(brains[1].Text, "Command Turret");
  EXPECT_EQ(brains[1].Type, "");

  // Systems show their type as one digit.
  standard.Table(2).Items[2].SetParm(1, 2);
  project.Data.Table(2).Items[2].SetParm(1, 2);
  model.AddFromDefault(2, 2, AddMode::Replace, "x");
  EXPECT_EQ(ListPairModel::DefaultRows(2, standard, project.Data, true, true)[1].Type, "2");
  EXPECT_EQ(ListPairModel::CustomRows(2, project.Data, true)[0].Type, "2");
  EXPECT_EQ(ListPairModel::CustomRow(2, project.Data, 1, true).Type, "2");
}

struct TypeCellCase {
  int family;
  int type;
  const char* defaultCell;
  const char* customCell;
};

// The type column of each family's two lists, as the sort by type reads it.
TEST(ListPairModelTest, TypeCellsByFamilyAndList) {
  // Most families show the same cell in both lists. The feature type 3 shows as "3" when default
  // but "04" when custom. A structure type of -1 gives "00", so the sort by type puts it first.
  const TypeCellCase cases[] = {
      {1, 4, "04", "04"},     // weapon subclass
      {8, 2, "2", "2"},       // chassis size
      {9, 12, "12", "12"},    // propulsion type
      {7, 14, "15", "15"},    // structure type + 1
      {7, -1, "00", "00"},    // the demolish order sorts first
      {14, 3, "3", "04"},     // feature: as it is, and + 1 when custom
      {12, 120, "00120", "00120"},  // research: the AI order key
  };
  // Each case uses one data set as both standard and project, with slot 1 listed as the only row.
  for (const auto& k : cases) {
    DataSet d;
    ItemRecord r = NewRecord(k.family);
    r.ID = "X";
    r.SetParm(1, k.type);
    d.Table(k.family).Items.push_back(r);
    d.Table(k.family).IndexList.push_back(1);
    EXPECT_EQ(ListPairModel::DefaultRows(k.family, d, d, true)[0].Type, k.defaultCell) << k.family << "/" << k.type;
    EXPECT_EQ(ListPairModel::CustomRow(k.family, d, 1, true).Type, k.customCell) << k.family << "/" << k.type;
  }
}

// Research messages have no name: both lists show the ID as it is.
TEST(ListPairModelTest, MessageRowsShowTheirId) {
  DataSet d;
  ItemRecord m = NewRecord(13);
  m.ID = "MSG_ONE";
  d.Table(13).Items.push_back(m);
  d.Table(13).IndexList.push_back(1);
  EXPECT_EQ(ListPairModel::DefaultRows(13, d, d, false)[0].Text, "MSG_ONE");
  EXPECT_EQ(ListPairModel::CustomRow(13, d, 1, false).Text, "MSG_ONE");
}

// Star names come last because a blank sorts before "*": " Alpha", " Beta", "*Zero". Sorting by
// type ("00", "01", "02") puts Wpb first, and sorting by index restores Wpa, Wpb, Wpc.
TEST(ListPairModelTest, StarNamesSortLastAndIndexRestoresOrder) {
  std::vector<ListRow> rows(3);
  rows[0] = {"Wpa", "*Zero", "001", "02", 1};
  rows[1] = {"Wpb", " Beta", "002", "00", 2};
  rows[2] = {"Wpc", " Alpha", "003", "01", 3};
  ListPairModel::Sort(rows, SortColumn::Name);
  EXPECT_EQ(rows[0].Key, "Wpc");
  EXPECT_EQ(rows[2].Key, "Wpa");
  ListPairModel::Sort(rows, SortColumn::Type);
  EXPECT_EQ(rows[0].Key, "Wpb");
  ListPairModel::Sort(rows, SortColumn::Index);
  EXPECT_EQ(rows[0].Key, "Wpa");
}

// Numbers are padded to three characters, sign included; wider numbers are left as they are. So -1
// becomes "-01" and 1000 stays "1000".
TEST(ListPairModelTest, IndexCellIsZeroPaddedToThreeDigits) {
  const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {999, "999"},
                                                {1000, "1000"}, {32767, "32767"}, {-1, "-01"}, {-12, "-12"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(ListPairModel::Index000(n), text) << n;
}

// Rows with equal cells keep their order (the list is sorted again after
// every change, and equal names must not swap places).
TEST(ListPairModelTest, SortKeepsTheOrderOfEqualCells) {
  // Texts repeat every third row, so many rows are equal. Index runs backwards: row 1 gets "060"
  // and row 60 gets "001". After the sort by name, equal texts must still have rising Number.
  // After the sort by index, Number must fall from 60 to 1.
  std::vector<ListRow> rows;
  for (int i = 1; i <= 60; ++i) {
    ListRow r;
    r.Key = "Wp" + std::to_string(i);
    r.Text = i % 3 == 0 ? " Same" : i % 3 == 1 ? " Alpha" : "*Star";
    r.Number = i;
    r.Index = ListPairModel::Index000(61 - i);
    rows.push_back(r);
  }
  ListPairModel::Sort(rows, SortColumn::Name);
  ASSERT_EQ(rows.size(), 60u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_LE(rows[i - 1].Text, rows[i].Text);
    if (rows[i - 1].Text == rows[i].Text) {
      EXPECT_LT(rows[i - 1].Number, rows[i].Number) << i;
    }
  }
  EXPECT_EQ(rows.front().Text, " Alpha");
  EXPECT_EQ(rows.back().Text, "*Star");
  ListPairModel::Sort(rows, SortColumn::Index);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Number, 60 - static_cast<int>(i)) << i;
}

// The group cell is filled only when the sixth argument is true. It comes from parameter 2, plain
// in the default list and padded to two digits in the custom list. Sorting by group orders the
// sides 0, 5, 7 (B, C, A); sorting by type puts type 0 (C) first.
TEST(ListPairModelTest, GroupCellComesFromTheSecondParameterAndSorts) {
  DataSet standard;
  auto& units = standard.Table(Family::Templates).Items;
  for (auto [id, type, side] : {std::tuple{"A", 2, 7}, std::tuple{"B", 1, 0}, std::tuple{"C", 0, 5}}) {
    ItemRecord t = test::MakeItem(11, id, id);
    t.SetParm(1, type);
    t.SetParm(2, side);
    units.push_back(t);
  }
  Project project;
  test::FakeClock clock;
  NewProject(project, standard, "Tiny.sdb", clock);
  auto rows = ListPairModel::DefaultRows(11, standard, project.Data, true, false, true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Type, "2");  // plain numbers in the default list
  EXPECT_EQ(rows[0].Group, "7");
  ListPairModel::Sort(rows, SortColumn::Group);
  EXPECT_EQ(rows[0].Key, "UtB");
  EXPECT_EQ(rows[2].Key, "UtA");
  ListPairModel::Sort(rows, SortColumn::Type);
  EXPECT_EQ(rows[0].Key, "UtC");
  EXPECT_EQ(ListPairModel::DefaultRows(11, standard, project.Data, true)[0].Group, "") << "only when asked for";
  AddToProject(project, standard, 11, standard, "A", AddMode::Keep);
  const ListRow custom = ListPairModel::CustomRow(11, project.Data, 1, true, true);
  EXPECT_EQ(custom.Type, "02");  // "00" in the custom list
  EXPECT_EQ(custom.Group, "07");
}

// For research, the group is string 1 and parameter 2 is ignored, while the type is parameter 1
// padded to five digits. The empty icon of R-C sorts before both icon names.
TEST(ListPairModelTest, ResearchGroupCellIsTheLeftIconName) {
  DataSet standard;
  auto& topics = standard.Table(Family::Research).Items;
  for (auto [id, icon, ai] : {std::tuple{"R-B", "IMAGE_RES_WEAPON", 20}, std::tuple{"R-A", "IMAGE_RES_SYSTEM", 10},
                              std::tuple{"R-C", "", 5}}) {
    ItemRecord t = test::MakeItem(12, id, id);
    t.SetStri(1, icon);
    t.SetStri(2, "IMAGE_RES_RIGHT");
    t.SetParm(1, ai);
    t.SetParm(2, 99);  // not a group for topics
    topics.push_back(t);
  }
  Project project;
  test::FakeClock clock;
  NewProject(project, standard, "Tiny.sdb", clock);
  auto rows = ListPairModel::DefaultRows(12, standard, project.Data, true, false, true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Group, "IMAGE_RES_WEAPON");
  EXPECT_EQ(rows[0].Type, "00020");
  EXPECT_EQ(rows[2].Group, "");
  ListPairModel::Sort(rows, SortColumn::Group);
  EXPECT_EQ(rows[0].Key, "RsR-C");
  EXPECT_EQ(rows[1].Key, "RsR-A");
  EXPECT_EQ(rows[2].Key, "RsR-B");
}

struct IconCase {
  int family;
  int type;
  int height;
  const char* label;
};

// Each case checks the label of the kind icon for one family and type. Family 11 gives "?" for
// types that have no label. For family 7 type 3, the label depends on parameter 7: 2 gives "De"
// and 1 gives "D1". Families 1 and 8 have no label.
TEST(ListPairModelTest, RowsCarryTheLabelOfTheirKindIcon) {
  const IconCase cases[] = {
      {11, 0, 0, "In"}, {11, 2, 0, "Cy"}, {11, 3, 0, "SC"}, {11, 9, 0, "?"},  {11, -1, 0, "?"},
      {7, 0, 0, "Do"},  {7, 2, 0, "CW"},  {7, 3, 2, "De"},  {7, 3, 1, "D1"},  {7, 8, 1, "HQ"},
      {14, 3, 0, "Tr"}, {14, 5, 0, "TW"}, {1, 3, 0, ""},    {8, 1, 0, ""},
  };
  for (const IconCase& c : cases) {
    ItemRecord item = test::MakeItem(c.family, "X", "X");
    item.SetParm(1, c.type);
    // Only family 7 reads parameter 7, so it is set only there.
    if (c.family == 7) item.SetParm(7, c.height);
    EXPECT_EQ(ListPairModel::IconLabel(c.family, item), c.label) << c.family << " type " << c.type;
  }
}

// Removing position 2 drops Wp2, and each later row's index falls by one, so Wp3 now shows "002".
TEST(ListPairModelTest, RenumberAfterRemovalLowersLaterRows) {
  std::vector<ListRow> rows;
  for (int i = 1; i <= 5; ++i) rows.push_back({"Wp" + std::to_string(i), "n", ListPairModel::Index000(i), "", i});
  ListPairModel::RenumberAfterRemoval(rows, 2);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Index, "001");
  EXPECT_EQ(rows[1].Key, "Wp3");
  EXPECT_EQ(rows[1].Index, "002");
  EXPECT_EQ(rows[3].Index, "004");
}

}  // namespace
}  // namespace qlmw
