#pragma once
// One resource-list template of a standard, as the compile turns it into WRF
// list files.

#include <string>
#include <vector>

namespace qlmw {

struct WrfListTemplate {
  std::string ID;                  // "CamTech" and "MultiRes" are written only for research mods
  std::string WrfName;             // file to produce; may hold the level marker "*T" or "?T"
  std::vector<std::string> Lines;  // each "TAG:VALUE"
  bool operator==(const WrfListTemplate&) const = default;
};

}  // namespace qlmw
