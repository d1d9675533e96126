#pragma once
// One row of an editor's default or custom list, toolkit-free.

#include <string>

namespace qlmw {

enum class RowColour { Black, Used, Inactive };  // &H000000, &H808080, &HC0C0C0

struct ListRow {
  std::string Key;    // key code + ID, e.g. "WpZNULLWEAPON"
  std::string Text;   // the name, with a leading blank unless it begins with "*"
  std::string Index;  // slot (default list) or position (custom list), "000"
  std::string Type;   // weapons: subclass "00"; chassis and propulsions: size or type; else empty
  int Number = 0;     // the slot or position the Index cell shows
  int Subclass = 0;   // Parms(1), for the row icon
  bool Excluded = false;
  RowColour Colour = RowColour::Black;
  std::string Group{};  // templates: owning side "00"; research topics: left icon name; else empty
  // The kind the row's icon shows ("Cy" a cyborg template, "CW" a corner
  // wall, "D1" a defence one tile high); empty: the family's icon.
  std::string IconLabel{};
  bool operator==(const ListRow&) const = default;
};

}  // namespace qlmw
