#pragma once
// The layout of the research tree's eight stats files: Research.txt (one line
// per topic, 20 columns, the last seven counting the topic's lines in the
// other files) and the seven link files (topic and structure prerequisites,
// upgrades granted, components and structures made available or obsolete),
// and the compile step that writes them in research order.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "compile/StatsFile.h"
#include "compile/StatsStep.h"

namespace qlmw {

class ResearchStats {
 public:
  // The link files, in the order of their count columns 14 to 20 of
  // Research.txt.
  enum Link {
    kTopicPrereqs,        // PRResearch.txt: topic, prerequisite topic, 109
    kUpgrades,            // ResearchFunctions.txt: topic, upgrade, row in Research.txt (from 1) + 500
    kStructurePrereqs,    // ResearchStruct.txt: topic, structure, slot + 100
    kObsoleteStructures,  // RedStructure.txt: topic, obsolete structure, slot + 100
    kNewStructures,       // ResultStructure.txt: topic, structure, replaced structure or 0, slot + 100
    kObsoleteComponents,  // RedComponents.txt: topic, obsolete component, type name, type number
    kNewComponents,       // ResultComponent.txt: topic, component, type name, replaced one and its type name
                          // (or 0,0), type number
    kLinkCount,
  };
  static std::string_view LinkFile(int link);
  // The link files in the order the step writes them.
  static const std::array<Link, kLinkCount>& WriteOrder();

  struct Links {
    std::array<std::vector<std::string>, kLinkCount> Lines;  // without CRLF
  };
  // The lines a topic has in the link files. row is its line in Research.txt
  // (from 0). Only items the data set holds (not excluded) are linked;
  // results of ECMs and of functions that are no upgrades (type 7 or lower)
  // are left out; an unknown new item with a known replaced one makes only
  // the replaced one obsolete. When error is given, an ID that would break a
  // line fails, naming the topic.
  // index, when given, finds the items of data (as FindItem does, in
  // constant time).
  static Links LinksOf(const ItemRecord& topic, int row, const DataSet& data, CompileError* error = nullptr,
                       const ItemIndex* index = nullptr);

  static const StatsFile& ResearchFile();
  // The research step: when the project customises a topic, every topic not
  // excluded in research order, Research.txt first, then the link files.
  static StatsStepDesc Step();

  // "WEAPON" ... for family codes 1 to 9 but 7; "0" otherwise.
  static std::string_view ComponentTypeName(int family);
  // The family code of a component type name (any case); 0 when unknown.
  static int FamilyOfTypeName(std::string_view name);

  // Research points are written as at least this many.
  static constexpr int kMinPoints = 32;
};

}  // namespace qlmw
