/*
 * Tests which rows the compile progress marks with a dot, and how titles, dots, Done and raw text
 * are laid out in a TextChecklist and in the stream it echoes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "compile/CompileProgress.h"
#include "compile/TextChecklist.h"

namespace qlmw {
namespace {

TEST(CompileProgressTest, DotsForRowZeroAndPowersOfTwoFromTwo) {
  std::string marked;
  for (long long r = 0; r <= 70; ++r) {
    if (CompileProgress::IsDotRow(r)) marked += std::to_string(r) + " ";
  }
  EXPECT_EQ(marked, "0 2 4 8 16 32 64 ");
  EXPECT_TRUE(CompileProgress::IsDotRow(1LL << 40));
  EXPECT_FALSE(CompileProgress::IsDotRow((1LL << 40) + 1));
}

TEST(CompileProgressTest, TitlesStartOnTheirOwnLine) {
  std::ostringstream echo;
  TextChecklist checklist(&echo);
  checklist.Open(kChecklistCaption);
  // RowDot(0) adds the dot after "First" and RowDot(1) adds none. "Third" still starts a new line
  // even though the text already ends with the CRLF that Print wrote. The echo uses "\n" and
  // begins with the caption and its underline.
  CompileProgress p(&checklist);
  p.Title("First");
  p.RowDot(0);
  p.RowDot(1);
  p.Done();
  p.Title("Second");
  p.Print(kCrLf);
  p.Title("Third");
  checklist.Close();
  EXPECT_EQ(checklist.Text(), "First.\r\ndone!\r\nSecond\r\nThird");
  EXPECT_EQ(echo.str(), "WDG Compilation Checklist\n-------------------------\nFirst.\ndone!\nSecond\nThird\n");
}

}  // namespace
}  // namespace qlmw
