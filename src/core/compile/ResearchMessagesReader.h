#pragma once
// Reads research messages from the game's message files (ResMessages*.txt)
// and their texts from ResStrings.txt, replacing the messages of a data set.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "compile/CompileFileSystem.h"
#include "model/DataSet.h"

namespace qlmw {

class ResearchMessagesReader {
 public:
  struct Source {
    std::string name;  // file name, e.g. "ResMessagesAll.txt"
    std::string text;
  };

  // Empties the data set's messages, then reads the message files in name
  // order (whatever order they come in): each line but the RES_MSG_NULL
  // lines gives a message (a later line of the same ID replaces it) with its
  // movie and the keys of its declared lines. Then each message takes its
  // four texts from strings, found by line key (a missing key is the message
  // ID + "_MSG" + the line number). A text that is not there is reported
  // through prompter (when given) and stays empty. Returns the number of
  // messages read.
  static int Read(DataSet& data, std::vector<Source> messageFiles, std::string_view strings,
                  Prompter* prompter = nullptr);

  // The same on the files of folder: every "ResMessages*.txt" and
  // "ResStrings.txt", in any letter case. False, with the data set
  // unchanged, when the folder has no ResStrings.txt or a file cannot be read.
  static bool ReadFolder(DataSet& data, CompileFileSystem& files, const std::filesystem::path& folder,
                         Prompter* prompter, std::string* error);

  // The text of line n (1..4) of a message whose line key is key, from the
  // whole ResStrings.txt text; false when the key has no line.
  static bool FindText(std::string_view strings, std::string_view key, std::string& text);
};

}  // namespace qlmw
