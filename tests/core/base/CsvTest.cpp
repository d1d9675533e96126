/*
 * Line-to-fields table for SplitCsvLine. Quoted fields may hold commas and doubled quotes, spaces
 * around values are kept, an empty line gives no fields, and an unclosed quote runs to the end of
 * the line.
 */
#include "base/Csv.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

TEST(Csv, SplitTable) {
  struct Case {
    std::string line;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"\",1", {"", "1"}},
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {" a , b ", {" a ", " b "}},
      {"MG1Mk1,\"Heavy Machinegun, Mk1\",0,12", {"MG1Mk1", "Heavy Machinegun, Mk1", "0", "12"}},
      {"\"open,end", {"open,end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCsvLine(c.line), c.values) << c.line;
}

}  // namespace
}  // namespace qlmw
