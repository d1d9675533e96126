// Database text (.dtb) section readers: research topics and research messages.

#include <string>

#include "base/Log.h"
#include "base/StringUtil.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/DtbSectionReaders.h"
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
// result, up to the "" that ends the record.
void ReadTopicEntries(RecordReading& reading, ItemRecord& r) {
  DtbFieldReader& f = reading.Fields();
  DtbValueReader& values = reading.Values();
  f.SetField("entry");
  while (!f.Failed()) {
    const std::string tag = f.Text();
    if (f.Truncated()) {
      if (f.Finished() && !f.Bad()) {
        f.AddNote("its entries have no closing \"\" before the end of the section; kept");
        f.Untruncate();
      }
      return;
    }
    const std::size_t line = values.LineNumber();
    if (tag.empty()) {
      // A comma that ends a line closes nothing: "" does.
      if (values.TrailingEmpty()) continue;
      return;
    }
    if (EqualsNoCase(tag, "P")) {
      f.SetField("prerequisite kind");
      const std::int32_t n = f.Int();
      if (n == -1) {
        if (!f.Failed()) r.AutoEnable = kByteTrue;
      } else {
        std::string id = f.Text();
        if (f.Failed()) return;
        if (n != 0 && n != 1) {
          f.AddNote("prerequisite " + id + " has the unknown kind " + std::to_string(n) +
                    " (0 a topic, 1 a structure, -1 none needed); kept as read");
        }
        AppendPrerequisite(r, std::to_string(n), std::move(id));
      }
    } else if (EqualsNoCase(tag, "F")) {
      std::string id = f.Text();
      if (!f.Failed()) AppendResult(r, "10", std::move(id), "0");
    } else if ((tag[0] == 'R' || tag[0] == 'r') && (tag.size() == 1 || tag[1] == '{')) {
      // "R" followed by the kind as its own value, or "R{Wp}" in one value
      // as the database writers put it.
      const std::string kind = tag.size() == 1 ? f.Text() : tag.substr(1);
      std::string id = f.Text();
      std::string third = f.Text();
      if (f.Failed()) return;
      const int family = TurretKindFamily(kind, true);
      if (family == 0 && kind != "{NA}" && kind != "0") {
        f.AddNote("result " + id + " has the unknown kind \"" + kind + "\"; result dropped");
      } else {
        AppendResult(r, std::to_string(family), std::move(id), std::move(third));
      }
    } else {
      const DtbValueReader::Mark lineStart = values.LineStart();
      if (values.AtLineStart() && reading.StartsRecordAt(lineStart)) {
        f.AddNote("its entries have no closing \"\"; line " + std::to_string(line) + " (" + tag +
                  ") is read as the next topic");
        values.Seek(lineStart);
        return;
      }
      if (reading.InTrial()) {
        f.SetProblem("unknown entry \"" + tag + "\"");
        return;
      }
      // Not P, F or R: the entries from here to the closing "" (or to the
      // next topic) are dropped.
      int skipped = 1;
      std::string value;
      for (;;) {
        value = f.Text();
        if (f.Truncated()) {
          f.Untruncate();
          break;
        }
        if (value.empty() && !values.TrailingEmpty()) break;
        const DtbValueReader::Mark next = values.LineStart();
        if (values.AtLineStart() && reading.StartsRecordAt(next)) {
          values.Seek(next);
          break;
        }
        ++skipped;
      }
      f.AddNote("unknown entry \"" + tag + "\" at line " + std::to_string(line) +
                " (expected P, F, R or the closing \"\"); " + std::to_string(skipped) +
                (skipped == 1 ? " value" : " values") + " up to the next entry dropped, the topic kept");
      return;
    }
  }
}

class TopicRecords {
 public:
  using Record = ParsedItem;
  explicit TopicRecords(DtbSection& s)
      : section_(s), layout_(LayoutOf("Topics")), keeper_(s, kResearch, s.Mode, s.Lines) {}

  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    p.record = ReadLayoutRecord(section_, r.Fields(), layout_, id, p.before, p.after);
    if (!r.Fields().Failed()) ReadTopicEntries(r, p.record);
    return p;
  }
  void Accept(RecordReading& r, Record&& p, const std::string&) {
    keeper_.Keep(r, std::move(p.record), p.before, p.after, r.RecordLine());
  }
  bool MayStart(std::string_view) const { return true; }
  void Finish() { keeper_.Finish(); }

 private:
  DtbSection& section_;
  const RecordLayout& layout_;
  FamilyKeeper keeper_;
};

}  // namespace

void ReadDtbTopics(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kResearch, false);
  TopicRecords reader(s);
  ReadRecords(s, reader);
  reader.Finish();
  FamilyTable& topics = data.Table(kResearch);
  for (int slot = 1; slot <= topics.SlotCount(); ++slot) {
    topics.Items[static_cast<std::size_t>(slot)].SetParm(1, slot * 10);
  }
}

void ReadDtbMsgs(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kMessages, false);
  ReadFamilyRecords(s, LayoutOf("Msgs"));
  LogLine("]");
}

}  // namespace qlmw
