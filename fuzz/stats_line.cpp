// Feeds arbitrary bytes to the reader of one stats line ("qlmwc set
// --stats-line", the editors' paste of a line): the first byte picks the
// family, the rest is the line. An item read from a line is put into a
// project on the sample standard; the line the compile writes for it
// ("qlmwc get") reads back into an item that writes the same line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/core/databases/StandardDump.h"
#include "FuzzSupport.h"
#include "compile/CompileInput.h"
#include "compile/StatsLineFormat.h"
#include "model/Family.h"
#include "model/ItemOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qlmw;
  if (size == 0) return 0;
  static const int kFamilies[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 14};
  const int family = kFamilies[data[0] % std::size(kFamilies)];
  const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!StatsLineFormat::Settable(family) || !StatsLineFormat::LayoutForLine(family, line)) return 0;

  const Standard& standard = fuzz::SampleStandard();
  Project project;
  project.Data = standard.Data;
  std::string id = line.substr(0, line.find(','));
  if (family == static_cast<int>(Family::Functions)) {
    const std::size_t a = line.find(',');
    id = a == std::string::npos ? std::string() : line.substr(a + 1, line.find(',', a + 1) - a - 1);
  }
  if (id.empty() || id == "0") return 0;
  const int known = FindItem(family, project.Data, id);
  ItemRecord record = known > 0 ? project.Data.Table(family).Items[static_cast<std::size_t>(known)] : NewRecord(family);
  if (StatsLineFormat::Read(family, record, line, project.Data, nullptr) != 0) return 0;
  record.Name = id;

  int pos = 0;
  if (known > 0) {
    pos = AddToProject(project, standard.Data, family, project.Data, id, AddMode::Keep);
  } else {
    DataSet source;
    source.Table(family).Items.push_back(record);
    pos = AddToProject(project, standard.Data, family, source, id, AddMode::Keep);
  }
  if (pos <= 0) return 0;
  FamilyTable& t = project.Data.Table(family);
  const int slot = t.IndexList[static_cast<std::size_t>(pos)];
  ItemRecord& target = t.Items[static_cast<std::size_t>(slot)];
  const auto listPos = target.ListPos;
  target = record;
  target.ListPos = listPos;

  // A word the line reader does not know reads as a default the writer
  // names otherwise, so the first line written may differ from the input;
  // from there on, writing and reading change nothing.
  std::string written;
  if (StatsLineFormat::Line(CompileInput::From(project, standard), family, slot, written).Failed()) return 0;
  ItemRecord back = target;
  int rc = StatsLineFormat::Read(family, back, written, project.Data, nullptr);
  fuzz::Require(rc == 0, "a written stats line reads back", written + " (error " + std::to_string(rc) + ")");
  target = back;
  std::string again;
  fuzz::Require(!StatsLineFormat::Line(CompileInput::From(project, standard), family, slot, again).Failed(),
                "an item read from a written line is written again", written);
  fuzz::Require(again == written, "a written stats line is written the same after reading it back",
                line + "\n" + written + "\n" + again);
  ItemRecord twice = back;
  rc = StatsLineFormat::Read(family, twice, again, project.Data, nullptr);
  fuzz::Require(rc == 0 && twice == back, "a written stats line reads back into the same item",
                again + "\n item " + test::DumpRecord(back) + "\n back " + test::DumpRecord(twice));
  return 0;
}
