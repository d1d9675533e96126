#include <gtest/gtest.h>

#include "editors/CommanderTexts.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

TEST(CommanderTextsTest, RangeAndFirepowerTexts) {
  ItemRecord w = NewRecord(1);
  w.SetParm(9, 0);
  w.SetParm(11, 1152);
  w.SetParm(21, 120);
  w.SetParm(22, 1);
  EXPECT_EQ(CommanderTexts::Range(w), "0 - 9 sq.");
  EXPECT_EQ(CommanderTexts::Firepower(w), "120 (Kinetic, Anti Tank)");
  w.SetParm(9, 192);
  w.SetParm(11, 1000);
  w.Flags |= 0x400;
  EXPECT_EQ(CommanderTexts::Range(w), "1.5 - 7.81 sq.");
  EXPECT_EQ(CommanderTexts::Firepower(w), "120 (Thermal, Anti Tank)");

  ItemRecord emp = NewRecord(1);
  emp.SetParm(1, 16);
  EXPECT_EQ(CommanderTexts::Firepower(emp), "EMP Effect");
  emp.SetParm(23, 192);
  EXPECT_EQ(CommanderTexts::Firepower(emp), "1.5 sq. EMP effect");
}

// A project file keeps no factory values while the game decides them, so a
// reopened commander holds zeros; unticking must keep what the boxes
// showed (the weapon's), not those zeros.
TEST(CommanderTextsTest, UntickingKeepsTheValuesTheBoxesShowed) {
  ItemRecord w = NewRecord(1);
  w.SetParm(2, 110);
  w.SetParm(3, 450);
  w.SetParm(6, 1400);
  ItemRecord reopened = NewRecord(6);
  reopened.Flags = kCommanderFactoryFlag | 0x1;
  CommanderTexts::SetGameDecides(reopened, &w, false);
  EXPECT_EQ(reopened.Flags, 0x1u);
  EXPECT_EQ(reopened.Parms, (std::vector<std::int32_t>{0, 110, 450, 1400}));

  // Ticked, the values are the weapon's too; without a weapon they stay.
  CommanderTexts::SetGameDecides(reopened, nullptr, true);
  EXPECT_EQ(reopened.Flags, kCommanderFactoryFlag | 0x1);
  EXPECT_EQ(reopened.Parms, (std::vector<std::int32_t>{0, 110, 450, 1400}));
  w.SetParm(2, 7);
  CommanderTexts::SetGameDecides(reopened, &w, true);
  EXPECT_EQ(reopened.Parm(1), 7);
}

// Choosing the weapon takes its factory values only while the game decides
// them; a weapon the project lacks changes nothing but the ID.
TEST(CommanderTextsTest, ChoosingTheWeaponTakesItsValuesWhileTheGameDecides) {
  ItemRecord w = NewRecord(1);
  w.SetParm(2, 110);
  w.SetParm(3, 450);
  w.SetParm(6, 1400);
  ItemRecord own = NewRecord(6);
  own.Parms = {0, 5, 6, 7};
  CommanderTexts::SetWeapon(own, "QW-Gun", &w);
  EXPECT_EQ(own.Stri(1), "QW-Gun");
  EXPECT_EQ(own.Parms, (std::vector<std::int32_t>{0, 5, 6, 7}));

  ItemRecord decided = own;
  decided.Flags |= kCommanderFactoryFlag;
  CommanderTexts::SetWeapon(decided, "QW-Cannon", &w);
  EXPECT_EQ(decided.Stri(1), "QW-Cannon");
  EXPECT_EQ(decided.Parms, (std::vector<std::int32_t>{0, 110, 450, 1400}));
  CommanderTexts::SetWeapon(decided, "QW-Missing", nullptr);
  EXPECT_EQ(decided.Stri(1), "QW-Missing");
  EXPECT_EQ(decided.Parms, (std::vector<std::int32_t>{0, 110, 450, 1400}));
}

TEST(CommanderTextsTest, FactoryValuesComeFromTheWeapon) {
  ItemRecord w = NewRecord(1);
  w.SetParm(2, 100);
  w.SetParm(3, 500);
  w.SetParm(6, 300);
  const auto v = CommanderTexts::FactoryValues(w);
  EXPECT_EQ(v[1], 100);
  EXPECT_EQ(v[2], 500);
  EXPECT_EQ(v[3], 300);
}

}  // namespace
}  // namespace qlmw
