// Feeds arbitrary bytes to the project file reader (and the recognisers and
// the 1.x text readers) and checks after every load that the data set still
// holds together: listed slots exist, positions match, no ID is listed
// twice, no family passes the slot limit.  A salvage load of the same bytes
// notes every damaged part inside the file and in order; what either load
// keeps unread is whole sections; and the file a load's project saves to
// holds no damage and reads back with the same items.

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextFile.h"
#include "model/ItemOps.h"
#include "projectfiles/DataFileType.h"
#include "projectfiles/LegacyTextFiles.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/SectionScan.h"

namespace {

using namespace qlmw;

struct AlternatingPrompter : Prompter {
  unsigned pattern;
  explicit AlternatingPrompter(unsigned p) : pattern(p) {}
  PromptAnswer Ask(std::string_view, std::string_view, PromptButtons, PromptIcon, PromptAnswer) override {
    bool yes = (pattern & 1) != 0;
    pattern = (pattern >> 1) | (pattern << 7);
    return yes ? PromptAnswer::Yes : PromptAnswer::No;
  }
};

const DataSet& Standard() {
  static const DataSet d = [] {
    DataSet s;
    for (int f = 1; f <= kFamilyCount; ++f) {
      for (int i = 1; i <= 3; ++i) {
        ItemRecord r = NewRecord(f);
        r.ID = "Std" + std::to_string(f) + "_" + std::to_string(i);
        s.Table(f).Items.push_back(r);
      }
    }
    return s;
  }();
  return d;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckInvariants(const Project& p) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = p.Data.Table(f);
    Check(t.SlotCount() <= 32767);
    Check(t.ListCount() <= 32767);
    std::set<int> slots;
    std::set<std::string> ids;
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      const int s = t.IndexList[static_cast<std::size_t>(pos)];
      Check(s >= 1 && s <= t.SlotCount());
      Check(slots.insert(s).second);
      const ItemRecord& item = t.Items[static_cast<std::size_t>(s)];
      Check(item.ListPos == pos);
      Check(ids.insert(item.ID).second);
      Check(item.ID.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    }
  }
}

// Sections kept unread are written back as they are: each must be one
// whole frame.
void CheckKept(const Project& p) {
  for (const std::string& raw : p.KeptSections) {
    Check(FrameFitsAt(raw, 0));  // four letters: other tags are damage, not kept
    const std::uint32_t length = static_cast<std::uint8_t>(raw[8]) | static_cast<std::uint8_t>(raw[9]) << 8 |
                                 static_cast<std::uint8_t>(raw[10]) << 16 |
                                 static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[11])) << 24;
    Check(raw.size() == 12 + static_cast<std::size_t>(length));
  }
}

std::vector<std::string> Listed(const Project& p) {
  std::vector<std::string> out;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = p.Data.Table(f);
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      out.push_back(std::to_string(f) + ":" + t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].ID);
    }
  }
  return out;
}

// What a loaded project saves to is sound and holds the same items.
void CheckSavedBack(const Project& p, const StandardAccess& access) {
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  if (!WriteProjectImage(p, w, versions, "2.64.270")) return;  // a value its field cannot hold
  const SectionScanResult scan = ScanSections(w.Data(), "saved.wew");
  Check(scan.refused.empty() && scan.damaged.empty());
  AlternatingPrompter yes(0xFF);
  Project back;
  ReadOptions options;
  options.salvage = true;
  ReadOutcome outcome;
  if (ReadProjectBytes(w.Data(), "saved.wew", back, access, yes, options, &outcome) < 0) return;
  for (const SectionNote& n : outcome.notes) Check(n.fate != SectionFate::Damaged && n.fate != SectionFate::Failed);
  Check(back.KeptSections == p.KeptSections);
  Check(Listed(back) == Listed(p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const unsigned answers = size > 0 ? data[size - 1] : 0;
  AlternatingPrompter prompter(answers);
  StandardAccess access;
  access.currentName = "Test.sdb";
  access.currentDefaults = &Standard();
  access.load = [](const std::string& name) -> const DataSet* {
    return name == "Other.sdb" ? &Standard() : nullptr;
  };
  Project target;
  const int rc = ReadProjectBytes(bytes, "fuzz.wew", target, access, prompter, ReadOptions{});
  CheckInvariants(target);
  CheckKept(target);
  if (rc >= 0 && size < 65536) CheckSavedBack(target, access);

  AlternatingPrompter salvagePrompter(answers);
  Project salvaged;
  ReadOptions salvage;
  salvage.salvage = true;
  ReadOutcome outcome;
  ReadProjectBytes(bytes, "fuzz.wew", salvaged, access, salvagePrompter, salvage, &outcome);
  CheckInvariants(salvaged);
  CheckKept(salvaged);
  std::size_t last = 0;
  for (const SectionNote& n : outcome.notes) {
    Check(n.offset >= last && n.offset + n.size <= size);
    last = n.offset;
  }

  DataFileTypeOfBytes(bytes, "fuzz.txt");
  if (size < 4096) {
    const auto lines = SplitLines(bytes);
    Project weapons;
    weapons.Data = Standard();
    ReadLegacyWeaponsText(lines, weapons, &Standard());
    CheckInvariants(weapons);
    Project chassis;
    ReadLegacyChassisText(lines, chassis, nullptr);
    CheckInvariants(chassis);
  }
  return 0;
}
