#pragma once
// The research lists of the research editor: every topic by its AI order
// key (the priority list), and a simulation of the order in which the
// game's AI researches the project's topics with a number of laboratories
// at a tech level.  Both read the data set and never write into it; the
// order is computed afresh on every call, so an edit of a key, an ID or an
// exclusion shows at once.

#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

// One row of the research list: keyed by the topic's ID.
struct ResearchListRow {
  std::string Key;    // the topic's ID
  std::string Text;   // "120: Name" / "3: Name"
  std::string Prior;  // the sort cell: "00120" / "003"
  int Slot = 0;
  bool operator==(const ResearchListRow&) const = default;
};

struct AiOrderResult {
  std::vector<ResearchListRow> Rows;  // in the order researched
  int Pending = 0;                    // topics not done beforehand
  int Rounds = 0;                     // rounds that found something
};

// "Tech Level:" entries, figure 1 ("T3") to 5 ("T1 No").
inline constexpr std::string_view kAiTechLevels[] = {"T3", "T2", "T1 Full", "T1 Small", "T1 No"};

class ResearchSimulation {
 public:
  // Every topic of the data set (listed or not): "key: name", "Prior" the
  // key as "00000", sorted by that cell.
  static std::vector<ResearchListRow> PriorityList(const DataSet& data);

  // The AI's order with `labs` topics at a time (0 or less: every available
  // topic at once) at tech figure 1..5: topics whose automatic research
  // level is at least the figure are done beforehand; a round takes, in
  // research order, the topics that allow no prerequisites or whose topic
  // prerequisites found in the data set (at least one) are all done.
  static AiOrderResult AiOrder(const DataSet& data, int labs, int techFigure);

  // The labs typed: the number, 1 when it is not a number.
  static int LabsOf(std::string_view typed);
  // The tech figure of a "Tech Level:" entry index (0..4); 5 for none.
  static int TechFigureOf(int entryIndex);
  // "AI Research List (3 facilities, T1 No)".
  static std::string AiCaption(int labs, int techFigure);
  // "Loading research list (4/12) ...".
  static std::string ProgressStatus(int count, int pending);

  // IDs of the topic prerequisites (kind "0") of a topic, in triple order.
  static std::vector<std::string> TopicPrereqIds(const ItemRecord& topic);
};

inline constexpr std::string_view kPriorityCaption = "Research List (listed by priority)";
inline constexpr std::string_view kPreparingStatus = "Preparing research tree....";

}  // namespace qlmw
