#pragma once
// Reads the research tree back from the game's eight research stats files,
// replacing the research topics of a data set, and checks every topic's
// lines in the link files against the counts its Research.txt line declares.

#include <filesystem>
#include <string>

#include "base/Interfaces.h"
#include "compile/CompileFileSystem.h"
#include "model/DataSet.h"

namespace qlmw {

class ResearchStatsReader {
 public:
  struct Sources {
    std::string research;           // Research.txt
    std::string prResearch;         // PRResearch.txt
    std::string researchStruct;     // ResearchStruct.txt
    std::string researchFunctions;  // ResearchFunctions.txt
    std::string resultComponent;    // ResultComponent.txt
    std::string resultStructure;    // ResultStructure.txt
    std::string redComponents;      // RedComponents.txt
    std::string redStructure;       // RedStructure.txt
  };

  struct Result {
    int Error = 0;          // 0, or the classic number of the line that could not be read
    std::string Message;    // names the file and the line
    int Topics = 0;         // topics read
  };

  // Empties the topics, then reads one topic per Research.txt line (its ID
  // is also its name; the order key is its position times 10; columns 14 to
  // 20 are the counts declared for the link files). Then the link files, in
  // the order PRResearch, ResearchStruct, ResearchFunctions, ResultComponent,
  // ResultStructure, RedComponents, RedStructure, add prerequisites and
  // results to the topics they name (lines of unknown topics are skipped).
  // A line beyond a topic's declared count is asked about through prompter
  // (Yes adds it and every further one of that topic and file; No skips
  // it); without a prompter such lines are added. A line too short for the
  // columns read ends the reading there: what was read before stays.
  // Names.txt, the functions and the messages are read by their own readers.
  static Result Read(DataSet& data, const Sources& files, Prompter* prompter = nullptr);

  // The same on the files of folder (found in any letter case). A missing
  // file fails with the data set unchanged.
  static Result ReadFolder(DataSet& data, CompileFileSystem& files, const std::filesystem::path& folder,
                           Prompter* prompter = nullptr);
};

}  // namespace qlmw
