#pragma once
// The layout of one game stats file whose lines describe items of one
// family: its name, the family and its columns in file order. Each family's
// files are laid out in one source file (WeaponsStats.cpp ...), which is the
// place to read to learn a file's columns.

#include <span>
#include <string_view>

#include "compile/StatsColumn.h"
#include "model/Family.h"

namespace qlmw {

struct StatsFile {
  std::string_view Name;                // "Sensor.txt"
  Family Source = Family::None;         // the family whose items the lines describe
  std::string_view ItemNoun;            // "sensor", for messages
  std::span<const StatsColumn> Columns; // column 1 first
};

}  // namespace qlmw
