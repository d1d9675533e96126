/*
 * Reads and edits the prerequisite triples in a research topic's Stris and the result triples in
 * its Refs. Each get, add and remove function first recounts the complete triples, so an
 * incomplete tail is never read, and each add drops that tail before appending. FindTopic runs a
 * circular slot search that is shared by the message and function look-ups. The caller's hint
 * carries the last match from one search into the next.
 */
#include "model/ResearchLinks.h"

#include <functional>

#include "base/Numeric.h"
#include "model/Family.h"
#include "model/ResearchFields.h"

namespace qlmw {
namespace {

constexpr int kFunctionFamily = static_cast<int>(Family::Functions);

int PrereqIndex(int n) { return research_stri::kFirstPrereq + 3 * (n - 1); }

bool IsNullId(std::string_view id) { return id.empty() || id == "0"; }

// Circular search over the research topics of `data`, starting at the hint.
int FindTopic(const DataSet& data, std::string_view id, int& hint,
              const std::function<bool(const ItemRecord&)>& matches) {
  if (IsNullId(id)) {
    hint = 0;
    return -1;
  }
  const FamilyTable& t = data.Table(Family::Research);
  const int n = t.SlotCount();
  // When the hint is in range, the first slot checked is the hint itself. For example, with 5
  // slots and hint 4 the order is 4, 5, 1, 2, 3. Any other hint checks slots 1..n.
  int j = (hint <= 0 || hint > n) ? 0 : hint - 1;
  for (int k = 0; k < n; ++k) {
    ++j;
    if (j > n) j = 1;
    if (matches(t.Items[static_cast<std::size_t>(j)])) {
      hint = j;
      return j;
    }
  }
  // Reached on no match or an empty table. The reset hint makes the next search start at slot 1.
  hint = 0;
  return 0;
}

}  // namespace

int PrereqCount(const ItemRecord& topic) {
  const int highest = static_cast<int>(topic.Stris.size()) - 1;
  // Prerequisite 1 fills indices 7..9, so a highest index of 9 is the least that holds one. For
  // example, a highest index of 12 gives (12-6)/3 = 2.
  return highest < research_stri::kFirstPrereq + 2 ? 0 : (highest - 6) / 3;
}

bool GetPrereq(const ItemRecord& topic, int n, ResearchPrereq& out) {
  if (n < 1 || n > PrereqCount(topic)) return false;
  const int i = PrereqIndex(n);
  out.kind = topic.Stri(i) == "1" ? PrereqKind::Structure : PrereqKind::Topic;
  out.id = topic.Stri(i + 1);
  return true;
}

int AddPrereq(ItemRecord& topic, PrereqKind kind, std::string_view id) {
  const int count = PrereqCount(topic);
  // This resize drops an incomplete tail. If Stris is shorter than index 7, it pads with empty
  // texts, so the new triple always starts at PrereqIndex(count+1).
  topic.Stris.resize(static_cast<std::size_t>(PrereqIndex(count + 1)));
  topic.Stris.emplace_back(kind == PrereqKind::Structure ? "1" : "0");
  topic.Stris.emplace_back(id);
  topic.Stris.emplace_back();
  return count + 1;
}

bool RemovePrereq(ItemRecord& topic, int n) {
  if (n < 1 || n > PrereqCount(topic)) return false;
  const auto first = topic.Stris.begin() + PrereqIndex(n);
  topic.Stris.erase(first, first + 3);
  return true;
}

// Results start at index 0. A list holding only its single empty entry counts as 0 results.
int ResultCount(const ItemRecord& topic) { return static_cast<int>(topic.Refs.size()) / 3; }

bool GetResult(const ItemRecord& topic, int n, ResearchResult& out) {
  if (n < 1 || n > ResultCount(topic)) return false;
  const auto i = static_cast<std::size_t>(3 * (n - 1));
  std::int32_t family = 0;
  out.family = ParseInt32(topic.Refs[i], family) ? family : 0;
  out.id = topic.Refs[i + 1];
  out.replaced = topic.Refs[i + 2];
  return true;
}

int AddResult(ItemRecord& topic, const ResearchResult& result) {
  const int count = ResultCount(topic);
  // For an empty list (one empty entry, count 0), this resize to 0 also removes that entry, so the
  // first result lands at index 0.
  topic.Refs.resize(static_cast<std::size_t>(3 * count));
  topic.Refs.push_back(std::to_string(result.family));
  topic.Refs.push_back(result.id);
  topic.Refs.push_back(result.replaced);
  return count + 1;
}

bool RemoveResult(ItemRecord& topic, int n) {
  if (n < 1 || n > ResultCount(topic)) return false;
  const auto first = topic.Refs.begin() + 3 * (n - 1);
  topic.Refs.erase(first, first + 3);
  // Restores the single empty entry, which ResultCount reads as no results.
  if (topic.Refs.empty()) topic.Refs.emplace_back();
  return true;
}

int FindTopicByMessage(const DataSet& data, std::string_view messageId, int& hint) {
  return FindTopic(data, messageId, hint,
                   [&](const ItemRecord& r) { return r.Stri(research_stri::kMessage) == messageId; });
}

int FindTopicByFunction(const DataSet& data, std::string_view functionId, int& hint) {
  return FindTopic(data, functionId, hint, [&](const ItemRecord& r) {
    ResearchResult res;
    for (int n = 1; n <= ResultCount(r); ++n) {
      // A topic matches when any of its results has the function family and this ID. A family text
      // that fails to parse reads as 0 and never matches.
      if (GetResult(r, n, res) && res.family == kFunctionFamily && res.id == functionId) return true;
    }
    return false;
  });
}

std::string MessageLineKey(std::string_view messageId, int line) {
  return std::string(messageId) + "_MSG" + std::to_string(line);
}

}  // namespace qlmw
