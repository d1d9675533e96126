// Feeds arbitrary bytes to the project file reader (and the recognisers and
// the 1.x text readers) and checks after every load that the data set still
// holds together: listed slots exist, positions match, no ID is listed
// twice, no family passes the slot limit.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "base/TextFile.h"
#include "model/ItemOps.h"
#include "projectfiles/DataFileType.h"
#include "projectfiles/LegacyTextFiles.h"
#include "projectfiles/ProjectReader.h"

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
  ReadProjectBytes(bytes, "fuzz.wew", target, access, prompter, ReadOptions{});
  CheckInvariants(target);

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
