/*
 * Builds the research editor's two topic lists without writing to the data set. PriorityList sorts
 * every non-empty slot by its AI order key. AiOrder first marks as done the topics whose automatic
 * research level reaches the tech figure. It resolves each topic's prerequisite IDs to slots once,
 * then runs rounds: each takes up to `labs` available topics in ResearchOrder order until a round
 * finds none. Rows are numbered in the order researched. The remaining helpers parse the lab count
 * and build the caption and status texts.
 */
#include "editors/ResearchSimulation.h"

#include <algorithm>
#include <cstdio>

#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/ResearchOrder.h"

namespace qlmw {
namespace {

constexpr int kResearch = static_cast<int>(Family::Research);

std::string Pad(long long n, int width) {
  char buf[32];
  // The number is zero-padded to width, so 120 at width 5 gives "00120".
  std::snprintf(buf, sizeof buf, "%0*lld", width, n);
  return buf;
}

}  // namespace

std::vector<ResearchListRow> ResearchSimulation::PriorityList(const DataSet& data) {
  const FamilyTable& t = data.Table(kResearch);
  std::vector<ResearchListRow> rows;
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& topic = t.Items[static_cast<std::size_t>(slot)];
    if (topic.ID.empty()) continue;
    const std::int32_t key = topic.Parm(research_parm::kAiOrder);
    rows.push_back({topic.ID, std::to_string(key) + ": " + topic.Name, Pad(key, 5), slot});
  }
  // The stable sort keeps slot order among equal keys. The padded text orders like the number for
  // keys of 0..99999.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ResearchListRow& a, const ResearchListRow& b) { return a.Prior < b.Prior; });
  return rows;
}

std::vector<std::string> ResearchSimulation::TopicPrereqIds(const ItemRecord& topic) {
  std::vector<std::string> ids;
  ResearchPrereq p;
  // The kind is read straight from the triple, since GetPrereq's result alone does not tell a
  // topic from a structure.
  for (int n = 1; GetPrereq(topic, n, p); ++n) {
    // Only kind "0" names a topic; another unknown kind is neither.
    if (topic.Stri(research_stri::kFirstPrereq + 3 * (n - 1)) == "0") ids.push_back(p.id);
  }
  return ids;
}

AiOrderResult ResearchSimulation::AiOrder(const DataSet& data, int labs, int techFigure) {
  const FamilyTable& t = data.Table(kResearch);
  const std::vector<int> order = ResearchOrder(t);
  // Indexed by slot; index 0 is unused. A slot missing from `order` stays 0 and so blocks any
  // topic needing it.
  std::vector<char> done(static_cast<std::size_t>(t.SlotCount()) + 1, 0);
  AiOrderResult result;
  for (int slot : order) {
    if (t.Items[static_cast<std::size_t>(slot)].Parm(research_parm::kAutoResearch) >= techFigure)
      done[static_cast<std::size_t>(slot)] = 1;
    else
      ++result.Pending;
  }
  // The prerequisite slots of each topic, looked up once; the look-ups go
  // through local hints, never into the records.
  std::vector<std::vector<int>> prereqs(done.size());
  for (int slot : order) {
    int hint = 0;
    for (const std::string& id : TopicPrereqIds(t.Items[static_cast<std::size_t>(slot)])) {
      // Unresolved IDs are dropped. A topic left with no resolved prerequisite is available only
      // when auto-enabled.
      const int found = FindItem(kResearch, data, id, hint);
      if (found > 0) prereqs[static_cast<std::size_t>(slot)].push_back(found);
    }
  }
  auto available = [&](int slot) {
    // Topics that allow no prerequisites are always available.
    if (t.Items[static_cast<std::size_t>(slot)].IsAutoEnabled()) return true;
    const auto& need = prereqs[static_cast<std::size_t>(slot)];
    if (need.empty()) return false;
    return std::all_of(need.begin(), need.end(), [&](int s) { return done[static_cast<std::size_t>(s)] != 0; });
  };
  int count = 0;
  for (;;) {
    // What is available is decided at the start of a round: a topic taken
    // in a round unlocks others only for the next one.
    std::vector<int> taken;
    for (int slot : order) {
      if (done[static_cast<std::size_t>(slot)] || !available(slot)) continue;
      taken.push_back(slot);
      // A labs value of 0 or less sets no cap: every available topic goes in one round.
      if (labs > 0 && static_cast<int>(taken.size()) >= labs) break;
    }
    // Each round marks at least one topic done, so the loop ends. Topics never available stay out
    // of Rows.
    if (taken.empty()) break;
    ++result.Rounds;
    for (int slot : taken) {
      done[static_cast<std::size_t>(slot)] = 1;
      ++count;
      result.Rows.push_back({t.Items[static_cast<std::size_t>(slot)].ID,
                             std::to_string(count) + ": " + t.Items[static_cast<std::size_t>(slot)].Name,
                             Pad(count, 3), slot});
    }
  }
  return result;
}

int ResearchSimulation::LabsOf(std::string_view typed) {
  std::int32_t n = 0;
  // Text that does not parse gives 1; a typed "0" parses and means no cap in AiOrder.
  return ParseInt32(Trim(typed), n) ? n : 1;
}

int ResearchSimulation::TechFigureOf(int entryIndex) {
  // Entries 0..4 map to figures 1..5.
  return entryIndex >= 0 && entryIndex < 5 ? entryIndex + 1 : 5;
}

std::string ResearchSimulation::AiCaption(int labs, int techFigure) {
  // A figure outside 1..5 is captioned as figure 5, "T1 No".
  const int f = techFigure >= 1 && techFigure <= 5 ? techFigure : 5;
  return "AI Research List (" + std::to_string(labs) + " facilities, " +
         std::string(kAiTechLevels[static_cast<std::size_t>(f - 1)]) + ")";
}

std::string ResearchSimulation::ProgressStatus(int count, int pending) {
  return "Loading research list (" + std::to_string(count) + "/" + std::to_string(pending) + ") ...";
}

}  // namespace qlmw
