/*
 * Checks the help texts. HelpMessage gives no text for topic -1 and passes a given text through.
 * Topic -438 gets a fixed message, and other negative topics get an internal-error text with the
 * number. A positive topic with no text gets a not-found text that ends with its ID. A missing
 * database overrides all of these. The tests also cover reading a default value from a tag, the
 * help box height with or without a default line, and when help is queried.
 */
#include "shell/HelpMessage.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(HelpMessage, TopicsGiveTheirTexts) {
  const std::optional<std::string> none;
  EXPECT_EQ(HelpMessage(-1, true, none), std::nullopt);
  EXPECT_EQ(*HelpMessage(12, true, std::string("Long range of the weapon.")), "Long range of the weapon.");
  EXPECT_EQ(*HelpMessage(-438, true, none),
            "I am sorry; but I have not yet been programmed to describe options for this QLMW module.  "
            "This will be fixed in a future release of QLMW 2.0, so keep an eye out!");
  EXPECT_EQ(*HelpMessage(-17, true, none),
            "An internal error #17 has occured within my programming.  I don't know what happened, but "
            "please inform my programmer (Merrow of ORV) about this message so he can look into it.");
  EXPECT_EQ(*HelpMessage(99, true, none),
            "Something's wrong... I can't locate this option in my database.  Please inform Merrow of ORV "
            "about this.\r\n\r\nTopic ID: 99");
  const std::string missing =
      "Forgive me if I cannot help you; I cannot locate my database file.  Please re-install "
      "\"MWHelp.dtb\" and place it in your QLMW directory.";
  EXPECT_EQ(*HelpMessage(12, false, none), missing);
  EXPECT_EQ(*HelpMessage(-438, false, none), missing);
}

TEST(HelpMessage, DefaultTag) {
  struct Case {
    const char* tag;
    const char* value;
  } cases[] = {{"def=120", "120"},   {"x:def=Yes:y", "Yes"}, {"def=", ""},
               {"nothing here", ""}, {"", ""},               {"a=1:def=Light Cannon", "Light Cannon"}};
  for (const auto& c : cases) EXPECT_EQ(DefaultValueFromTag(c.tag), c.value) << c.tag;
}

TEST(HelpMessage, BoxLayout) {
  HelpBoxLayout with = HelpBoxLayoutFor("35");
  // The box is 73 high with a default line and 87 without one.
  EXPECT_EQ(with.BoxHeight, 73);
  EXPECT_TRUE(with.ShowDefault);
  EXPECT_EQ(with.DefaultLabel, "Default Setting: 35");
  HelpBoxLayout without = HelpBoxLayoutFor("");
  EXPECT_EQ(without.BoxHeight, 87);
  EXPECT_FALSE(without.ShowDefault);
}

TEST(HelpMessage, WhenToQuery) {
  // The query goes ahead for families 1 and 11 only when the second flag is true and the third
  // false. Families 0 and 12 never qualify.
  EXPECT_TRUE(ShouldQueryHelp(1, true, false));
  EXPECT_TRUE(ShouldQueryHelp(11, true, false));
  EXPECT_FALSE(ShouldQueryHelp(0, true, false));
  EXPECT_FALSE(ShouldQueryHelp(12, true, false));
  EXPECT_FALSE(ShouldQueryHelp(3, false, false));
  EXPECT_FALSE(ShouldQueryHelp(3, true, true));
}

}  // namespace
}  // namespace qlmw
