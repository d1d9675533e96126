#pragma once
// What a stats-file reader is given and what it answers. A reader names the
// files it wants in the order they are asked for; the caller (the database
// rebuild, a test, qlmwc) gathers their texts, stopping when a required one
// is not given, and hands them over in a StatsSources.

#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "compile/StatsSources.h"
#include "model/DataSet.h"

namespace qlmw {

class NamesReader;

struct StatsWantedFile {
  std::string_view Name;  // "Sensor.txt"
  bool Required = true;   // without it the reader ends with nothing changed
  // Taken only when it lies beside the files found before it, never asked
  // for: files a mod has only for some settings (Upgrades.txt, the research
  // jumper's values, AutoEnable.vlo).
  bool OnlyBeside = false;
};

struct StatsReadEnv {
  Prompter* Messages = nullptr;  // notices such as "Invalid sensor type for ..."; null shows none
  NamesReader* Names = nullptr;  // applies Names.txt when given; null leaves the names as read
};

struct StatsReadResult {
  int Error = 0;          // 0 when read; a classic error number otherwise
  std::string File;       // the file reading stopped in
  int Line = 0;           // the line it stopped at, from 1 (0: the file was not given)
  int Column = 0;         // the column of that line that could not be read, from 1 (0: not known)
  std::string Message;    // what to tell the user, naming the file, line and column once

  bool Ok() const { return Error == 0; }
};

struct StatsReaderDesc {
  std::string_view Label;              // "Sensors and ECMs"
  std::vector<StatsWantedFile> Files;  // in the order they are asked for
  StatsReadResult (*Read)(DataSet& data, const StatsSources& files, StatsReadEnv& env) = nullptr;
};

}  // namespace qlmw
