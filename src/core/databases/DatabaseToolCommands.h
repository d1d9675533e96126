#pragma once
// The Debug menu's database tools as the window runs them, once the files
// are chosen: each does its work and returns the status-bar text
// ("3|..." information, "4|..." refusal, "5|..." error; empty: nothing done).

#include <filesystem>
#include <string>

#include "databases/Standard.h"
#include "model/DataSet.h"

namespace qlmw {

// "Save Database" entry index (0..13): writes the entry's file from data
// into the program folder, named by the standard's ID.
std::string RunSaveDatabase(const std::filesystem::path& programFolder, int index, const Standard& standard,
                            const DataSet& data);

// "Compare Data...": the records of file1 that file2 lacks go to
// "Compared" + file1's name in the program folder.
std::string RunCompareData(const std::filesystem::path& programFolder, const std::filesystem::path& file1,
                           const std::filesystem::path& file2, const DataSet* chassis);

// "Compact database...": file against "Basic.dtb" of the program folder,
// written beside file as its name followed by ".dtb".
std::string RunCompactDatabase(const std::filesystem::path& programFolder, const std::filesystem::path& file);

}  // namespace qlmw
