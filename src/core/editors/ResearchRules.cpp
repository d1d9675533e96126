/*
 * Stateless decisions of the research editor, working on ItemRecord fields in fixed layouts.
 * Prerequisites are triples of Stris from research_stri::kFirstPrereq, with the kind at offset 0
 * and the ID at 1. Results are triples of Refs: family, made-available ID, replaced ID. The
 * helpers convert picker keys to stored IDs and plan the "Edit..." of a message. They also pick
 * the row after a removal, compare results with the default topic and write prerequisites, results
 * and the shown item.
 */
#include "editors/ResearchRules.h"

#include <algorithm>

#include "editors/ResearchSimulation.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"

namespace qlmw {

std::string ResearchRules::IdOfKey(std::string_view key) {
  // A key of two characters or fewer gives "".
  return key.size() > 2 ? std::string(key.substr(2)) : std::string();
}

std::string ResearchRules::StoredIdOfKey(std::string_view key) {
  std::string id = IdOfKey(key);
  return id.empty() ? "0" : id;
}

MessageEditPlan ResearchRules::PlanMessageEdit(const DataSet& project, const DataSet& standard,
                                               std::string_view messageId, int& position) {
  position = 0;
  // Position stays 0 for every plan but Listed.
  if (IsNone(messageId)) return MessageEditPlan::NoMessage;
  const int listed = FindListed(static_cast<int>(Family::Messages), project, messageId);
  if (listed > 0) {
    position = listed;
    return MessageEditPlan::Listed;
  }
  // The standard data set is searched only when the project does not list the message.
  return FindSlot(static_cast<int>(Family::Messages), standard, messageId) > 0 ? MessageEditPlan::AddFirst
                                                                              : MessageEditPlan::NotFound;
}

int ResearchRules::RowAfterRemoval(int removed, int remaining) {
  if (remaining <= 0) return 0;
  if (removed < 1) return 1;
  // For example, removing row 3 with 2 left gives 2, removing row 2 with 4 left gives 2, and a
  // removed row below 1 gives 1.
  return removed <= remaining ? removed : remaining;
}

ResearchResult ResearchRules::ChooseResult(const ResearchResult& stored, int type, int k, std::string_view id) {
  ResearchResult r = stored;
  const std::string chosen = IsNone(id) ? std::string("0") : std::string(id);
  // A type change clears both IDs first, so the side not being set cannot keep an ID of the old
  // family.
  if (type != stored.family) {
    r.id = "0";
    r.replaced = "0";
  }
  (k == 2 ? r.replaced : r.id) = chosen;
  r.family = type;
  return r;
}

bool ResearchRules::ResultTypeIsDefault(const ItemRecord& def, bool hasDefault, int family) {
  if (!hasDefault) return true;
  ResearchResult r;
  // GetResult enumerates results from 1 until it reports none.
  for (int n = 1; GetResult(def, n, r); ++n)
    if (r.family == family) return true;
  return false;
}

bool ResearchRules::ResultIsDefault(const ItemRecord& def, bool hasDefault, const ResearchResult& result) {
  if (!hasDefault) return true;
  ResearchResult r;
  for (int n = 1; GetResult(def, n, r); ++n) {
    if (r.family != result.family) continue;
    // A match on either ID of a same-family result is enough.
    if (r.id == result.id || r.replaced == result.replaced) return true;
  }
  return false;
}

int ResearchRules::PrereqPanelKind(const ItemRecord& topic, int n) {
  if (n < 1 || n > PrereqCount(topic)) return -1;
  // Triple n starts 3 × (n − 1) after kFirstPrereq; for n = 2 that is kFirstPrereq + 3.
  const std::string& kind = topic.Stri(research_stri::kFirstPrereq + 3 * (n - 1));
  if (kind == "0") return 0;
  if (kind == "1") return 1;
  return -1;
}

bool ResearchRules::SetPrereq(ItemRecord& topic, int n, int kind, const std::string& id) {
  if (n < 1 || n > PrereqCount(topic)) return false;
  const int i = research_stri::kFirstPrereq + 3 * (n - 1);
  topic.SetStri(i, std::to_string(kind));
  topic.SetStri(i + 1, id);
  return true;
}

void ResearchRules::ResetPrereqs(ItemRecord& topic, const ItemRecord& def) {
  // Everything from kFirstPrereq on is replaced by the default's strings, including any strings
  // after the prerequisites. A topic shorter than kFirstPrereq is padded with empty strings.
  topic.Stris.resize(research_stri::kFirstPrereq);
  for (std::size_t i = research_stri::kFirstPrereq; i < def.Stris.size(); ++i) topic.Stris.push_back(def.Stris[i]);
}

bool ResearchRules::SetResult(ItemRecord& topic, int n, const ResearchResult& result) {
  if (n < 1 || n > ResultCount(topic)) return false;
  // Refs are indexed directly, which the ResultCount check above makes sound.
  const std::size_t b = static_cast<std::size_t>(3 * (n - 1));
  topic.Refs[b] = std::to_string(result.family);
  topic.Refs[b + 1] = result.id;
  topic.Refs[b + 2] = result.replaced;
  return true;
}

void ResearchRules::SetShownItem(ItemRecord& topic, int family, const std::string& id) {
  topic.SetParm(research_parm::kShownFamily, family);
  topic.SetStri(research_stri::kShownItem, id);
}

std::string ResearchRules::PrereqKey(const ResearchPrereq& prereq) {
  // Structure prerequisites key with the Structures code; every other kind keys as a research
  // topic.
  const Family family = prereq.kind == PrereqKind::Structure ? Family::Structures : Family::Research;
  return std::string(GetFamilyInfo(static_cast<int>(family))->keyCode) + prereq.id;
}

ResearchListMark ResearchRules::MarkOf(const ItemRecord& topic, std::string_view key) {
  if (key == topic.ID) return ResearchListMark::Topic;
  // Only topic prerequisites (kind "0") are compared, so a structure prerequisite never marks a
  // row.
  const std::vector<std::string> prereqs = ResearchSimulation::TopicPrereqIds(topic);
  return std::find(prereqs.begin(), prereqs.end(), key) != prereqs.end() ? ResearchListMark::Prereq
                                                                         : ResearchListMark::None;
}

std::vector<int> ResearchRules::TopicsUsingMessage(const DataSet& data, std::string_view messageId) {
  std::vector<int> slots;
  const FamilyTable& t = data.Table(static_cast<int>(Family::Research));
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& topic = t.Items[static_cast<std::size_t>(slot)];
    if (!topic.ID.empty() && topic.Stri(research_stri::kMessage) == messageId) slots.push_back(slot);
  }
  return slots;
}

}  // namespace qlmw
