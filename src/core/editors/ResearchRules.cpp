#include "editors/ResearchRules.h"

#include "model/ItemOps.h"
#include "model/ResearchFields.h"

namespace qlmw {

std::string ResearchRules::IdOfKey(std::string_view key) {
  return key.size() > 2 ? std::string(key.substr(2)) : std::string();
}

std::string ResearchRules::StoredIdOfKey(std::string_view key) {
  std::string id = IdOfKey(key);
  return id.empty() ? "0" : id;
}

MessageEditPlan ResearchRules::PlanMessageEdit(const DataSet& project, const DataSet& standard,
                                               std::string_view messageId, int& position) {
  position = 0;
  if (IsNone(messageId)) return MessageEditPlan::NoMessage;
  const int listed = FindListed(static_cast<int>(Family::Messages), project, messageId);
  if (listed > 0) {
    position = listed;
    return MessageEditPlan::Listed;
  }
  return FindSlot(static_cast<int>(Family::Messages), standard, messageId) > 0 ? MessageEditPlan::AddFirst
                                                                              : MessageEditPlan::NotFound;
}

int ResearchRules::RowAfterRemoval(int removed, int remaining) {
  if (remaining <= 0) return 0;
  if (removed < 1) return 1;
  return removed <= remaining ? removed : remaining;
}

ResearchResult ResearchRules::ChooseResult(const ResearchResult& stored, int type, int k, std::string_view id) {
  ResearchResult r = stored;
  const std::string chosen = IsNone(id) ? std::string("0") : std::string(id);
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
  for (int n = 1; GetResult(def, n, r); ++n)
    if (r.family == family) return true;
  return false;
}

bool ResearchRules::ResultIsDefault(const ItemRecord& def, bool hasDefault, const ResearchResult& result) {
  if (!hasDefault) return true;
  ResearchResult r;
  for (int n = 1; GetResult(def, n, r); ++n) {
    if (r.family != result.family) continue;
    if (r.id == result.id || r.replaced == result.replaced) return true;
  }
  return false;
}

int ResearchRules::PrereqPanelKind(const ItemRecord& topic, int n) {
  if (n < 1 || n > PrereqCount(topic)) return -1;
  const std::string& kind = topic.Stri(research_stri::kFirstPrereq + 3 * (n - 1));
  if (kind == "0") return 0;
  if (kind == "1") return 1;
  return -1;
}

}  // namespace qlmw
