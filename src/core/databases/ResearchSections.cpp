// Research topics and research messages.

#include <string>

#include "base/Log.h"
#include "base/StringUtil.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/SectionReaders.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kResearch = static_cast<int>(Family::Research);
constexpr int kMessages = static_cast<int>(Family::Messages);

// First Stris index of a topic's prerequisite triples.
constexpr std::size_t kFirstPrereq = 7;

void AppendPrerequisite(ItemRecord& r, std::string kind, std::string id) {
  std::size_t end = kFirstPrereq;
  if (r.Stris.size() > kFirstPrereq) end += (r.Stris.size() - kFirstPrereq) / 3 * 3;
  r.Stris.resize(end);
  r.Stris.push_back(std::move(kind));
  r.Stris.push_back(std::move(id));
  r.Stris.push_back(std::string());
}

// Result triples fill Refs from index 0; a topic without results keeps the
// single empty entry of a fresh record.
void AppendResult(ItemRecord& r, std::string family, std::string id, std::string third) {
  r.Refs.resize(r.Refs.size() / 3 * 3);
  r.Refs.push_back(std::move(family));
  r.Refs.push_back(std::move(id));
  r.Refs.push_back(std::move(third));
}

// Reads the prerequisites and further results that follow a topic's main
// result, up to the value that ends the record.
void ReadTopicEntries(DtbFieldReader& f, ItemRecord& r) {
  for (;;) {
    const std::string tag = f.Text();
    if (f.Truncated()) return;
    if (EqualsNoCase(tag, "P")) {
      const std::int32_t n = f.Int();
      if (n == -1) {
        if (!f.Truncated()) r.AutoEnable = kByteTrue;
      } else {
        std::string id = f.Text();
        if (!f.Truncated()) AppendPrerequisite(r, std::to_string(n), std::move(id));
      }
    } else if (EqualsNoCase(tag, "F")) {
      std::string id = f.Text();
      if (!f.Truncated()) AppendResult(r, "10", std::move(id), "0");
    } else if (!tag.empty() && (tag[0] == 'R' || tag[0] == 'r') && (tag.size() == 1 || tag[1] == '{')) {
      // "R" followed by the kind as its own value, or "R{Wp}" in one value
      // as the database writers put it.
      const std::string kind = tag.size() == 1 ? f.Text() : tag.substr(1);
      std::string id = f.Text();
      std::string third = f.Text();
      if (!f.Truncated()) AppendResult(r, std::to_string(TurretKindFamily(kind, true)), std::move(id), std::move(third));
    } else {
      return;
    }
    if (f.Truncated()) return;  // an entry cut short by the section end is dropped
  }
}

}  // namespace

void ReadTopicsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kResearch, false);
  const RecordLayout& layout = LayoutOf("Topics");
  FamilyPlacer placer(data, kResearch, s.Mode, s.Lines);
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    if (f.Truncated()) {
      RecordIsUsable(f, id);
      continue;
    }
    ReadTopicEntries(f, r);
    if (f.Bad()) {
      RecordIsUsable(f, id);
      continue;
    }
    placer.Place(std::move(r), before, after);
  }
  placer.Finish();
  FamilyTable& topics = data.Table(kResearch);
  for (int slot = 1; slot <= topics.SlotCount(); ++slot) {
    topics.Items[static_cast<std::size_t>(slot)].SetParm(1, slot * 10);
  }
}

void ReadMsgsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kMessages, false);
  ReadFamilyRecords(s, LayoutOf("Msgs"));
  LogLine("]");
}

}  // namespace qlmw
