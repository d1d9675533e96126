#pragma once
// The Debug menu's database tools as the window runs them, once the files
// are chosen: each does its work and returns the status-bar text
// ("3|..." information, "4|..." refusal, "5|..." error; empty: nothing done).

#include <filesystem>
#include <string>
#include <vector>

#include "databases/Standard.h"
#include "model/DataSet.h"

namespace qlmw {

// "Save Database" entry index (0..13): writes the entry's file from data
// into the program folder, named by the standard's ID. What the file cannot
// hold is logged, and the status says how much.
std::string RunSaveDatabase(const std::filesystem::path& programFolder, int index, const Standard& standard,
                            const DataSet& data);

// "Compare Data...": the records of file1 that file2 lacks, as file1 holds
// them, go to the text file "Compared" + file1's name (+ ".txt" for a
// database) in the program folder, which the status names.
std::string RunCompareData(const std::filesystem::path& programFolder, const std::filesystem::path& file1,
                           const std::filesystem::path& file2, const DataSet* chassis);

// "Compact database...": file against base, written beside file as its
// name followed by ".dtb". What the Edit sections cannot express (base
// items the file drops, items it moves) is logged and, when notes is
// given, listed there.
std::string RunCompactDatabase(const std::filesystem::path& file, const std::filesystem::path& base,
                               std::vector<std::string>* notes = nullptr);

// The base the compact tool proposes: the first database the standard's
// description names, else "Basic.dtb" of the program folder.
std::filesystem::path DefaultCompactBase(const std::filesystem::path& programFolder, const Standard& standard);

}  // namespace qlmw
