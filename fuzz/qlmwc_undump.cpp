// Feeds arbitrary bytes to "qlmwc undump" (and the JSON side of "qlmwc
// diff"): JSON read into a project. A project taken from JSON gives JSON
// that takes back to the same JSON, and diff finds no difference; the
// project file undump writes on the sample standard's program folder loads
// into a project that undumps to the same file.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "base/AtomicFile.h"
#include "JsonCommands.h"
#include "ProjectJson.h"
#include "ProjectSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qlmw;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) return 0;
  Project project;
  std::string error;
  if (!ProjectFromJson(j, project, &error)) return 0;

  const nlohmann::ordered_json once = ProjectToJson(project);
  Project again;
  fuzz::Require(ProjectFromJson(nlohmann::json::parse(once.dump()), again, &error),
                "a project's own JSON is taken back", error);
  fuzz::Require(ProjectToJson(again) == once, "JSON of the project taken back is the same", once.dump(1));
  fuzz::Require(CompareProjects(project, again).empty(), "diff finds no difference after a trip through JSON");

  const std::filesystem::path in = fuzz::Scratch() / "in.json", out = fuzz::Scratch() / "out.wew";
  fuzz::PutFile(in, bytes);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  const std::filesystem::path folder = QLMW_DATA_DIR;
  std::ostringstream said, complained;
  const CommandContext c{folder, true, said, complained};
  if (UndumpCommand(c, {in.string(), out.string()}) != 0) return 0;

  // The file keeps what a project file keeps, so the project loaded from it
  // is undumped to the same bytes; the rows of the warheads chart and the
  // terrain table are the ones the JSON gave (undump refuses rows the file
  // could not keep).
  fuzz::BitPrompter prompter(0);
  ProjectSession session(folder, prompter);
  Project loaded;
  const Standard* standard = nullptr;
  fuzz::Require(session.Load(out, loaded, &standard, &error), "an undumped project loads", error);
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& a = project.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    const WarheadRow& b = loaded.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    fuzz::Require(a.Customised == b.Customised && a.Values == b.Values, "an undumped warheads row loads as given",
                  std::to_string(r));
  }
  for (int r = 0; r < kTerrainRows; ++r) {
    fuzz::Require(project.Data.Terrain.Rows[static_cast<std::size_t>(r)] ==
                      loaded.Data.Terrain.Rows[static_cast<std::size_t>(r)],
                  "an undumped terrain row loads as given", std::to_string(r));
  }
  const std::filesystem::path in2 = fuzz::Scratch() / "in2.json", out2 = fuzz::Scratch() / "out2.wew";
  fuzz::PutFile(in2, ProjectToJson(loaded).dump(2));
  std::filesystem::remove(out2, ec);
  fuzz::Require(UndumpCommand(c, {in2.string(), out2.string()}) == 0, "a loaded project's dump undumps",
                complained.str());
  std::string first, second;
  fuzz::Require(ReadFileBytes(out, first) && ReadFileBytes(out2, second) && first == second,
                "an undumped project, loaded and dumped, undumps to the same bytes");
  return 0;
}
