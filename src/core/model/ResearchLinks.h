#pragma once
// A research topic's prerequisites (triples (kind, ID, "") in Stris from
// index 7) and results (triples (family code text, ID, replaced ID) in Refs
// from index 0), plus the look-ups from messages and functions back to the
// topics that use them.  Only complete triples count.

#include <string>
#include <string_view>

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

enum class PrereqKind { Topic = 0, Structure = 1 };

struct ResearchPrereq {
  PrereqKind kind = PrereqKind::Topic;
  std::string id;
};

struct ResearchResult {
  int family = 0;        // 1..9 an item becomes available, 10 a function is granted
  std::string id;        // may be empty when the result only obsoletes
  std::string replaced;  // made obsolete, "0" for none
};

// Number of complete prerequisite triples.
int PrereqCount(const ItemRecord& topic);
// Prerequisite n (1-based); false when there is none.  A kind text other
// than "1" reads as a topic.
bool GetPrereq(const ItemRecord& topic, int n, ResearchPrereq& out);
// Appends a prerequisite; returns the new count.
int AddPrereq(ItemRecord& topic, PrereqKind kind, std::string_view id);
// Removes prerequisite n; false when there is none.
bool RemovePrereq(ItemRecord& topic, int n);

// Number of complete result triples.
int ResultCount(const ItemRecord& topic);
// Result n (1-based); false when there is none.  A family text that is not
// a number reads as 0.
bool GetResult(const ItemRecord& topic, int n, ResearchResult& out);
// Appends a result; returns the new count.
int AddResult(ItemRecord& topic, const ResearchResult& result);
// Removes result n; removing the last leaves Refs with just index 0.
bool RemoveResult(ItemRecord& topic, int n);

// Slot of the research topic whose message (Stris 3) is the ID, searching
// circularly after the hint like FindItem (excluded topics included); 0 if
// none; -1 for an empty ID or "0".  The hint receives the slot or 0.
int FindTopicByMessage(const DataSet& data, std::string_view messageId, int& hint);

// Slot of the research topic with a result ("10", function ID, ...); same
// search and results as FindTopicByMessage.
int FindTopicByFunction(const DataSet& data, std::string_view functionId, int& hint);

// Key of message line 1..4: the message ID + "_MSG" + the line number.
std::string MessageLineKey(std::string_view messageId, int line);

}  // namespace qlmw
