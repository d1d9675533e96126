// Feeds arbitrary bytes to the readers of the game's stats files (the
// database rebuild and "qlmwc rebuild"): the first byte picks the reader,
// the rest holds its files in the order it asks for them, separated by the
// byte 0x1C; files after the last part are not given. The reader works on
// a copy of the sample standard, which then gives the items read what the
// files cannot carry, as the rebuild does. When it succeeds, the families it
// replaced are written as databases, as "qlmwc rebuild --out" does; after
// one trip, a written database loads back to the same file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/AtomicFile.h"
#include "compile/DatabaseRebuild.h"
#include "compile/NamesReader.h"
#include "compile/UncarriedFields.h"
#include "databases/DatabaseWriters.h"
#include "model/Family.h"

namespace {

using namespace qlmw;
namespace fs = std::filesystem;

const std::vector<const RebuildEntry*>& Entries() {
  static const std::vector<const RebuildEntry*> entries = [] {
    std::vector<const RebuildEntry*> e;
    for (int i = 0; DatabaseRebuild::Entry(i); ++i) {
      if (DatabaseRebuild::Entry(i)->Reader) e.push_back(DatabaseRebuild::Entry(i));
    }
    for (int i = 0; DatabaseRebuild::ResearchEntry(i); ++i) e.push_back(DatabaseRebuild::ResearchEntry(i));
    return e;
  }();
  return entries;
}

using Written = std::vector<std::pair<const DatabaseWriterInfo*, std::string>>;

// Writes every family the entry replaced into the scratch folder, with a
// description file that loads them (chassis first: propulsion model entries
// look their chassis up), and loads that back into *back. False when the
// database format refuses a value (with a message to the user).
bool WriteAndLoad(const RebuildEntry& entry, const DataSet& data, Written& written, Standard& back) {
  const fs::path folder = fuzz::Scratch() / "db";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  std::string sdb = "id=F\r\n";
  std::vector<std::string> names;
  written.clear();
  for (const DatabaseWriterInfo& w : DatabaseWriterTable()) {
    if (w.FilePrefix.empty()) continue;
    bool wanted = false;
    for (int f : entry.Families) wanted = wanted || f == w.Families[0] || f == w.Families[1];
    // Propulsion model entries name chassis, so the chassis go along.
    wanted = wanted || w.Families[0] == static_cast<int>(Family::Chassis);
    if (!wanted) continue;
    std::string bytes, error;
    if (!BuildDatabaseText(w, data, bytes, error)) return false;
    const std::string name = DatabaseFileName(w, "F");
    fuzz::PutFile(folder / name, bytes);
    if (w.Families[0] == static_cast<int>(Family::Chassis)) {
      names.insert(names.begin(), name);
    } else {
      names.push_back(name);
    }
    written.emplace_back(&w, std::move(bytes));
  }
  for (const std::string& n : names) sdb += "sref=" + n + "\r\n";
  fuzz::PutFile(folder / "F.sdb", sdb);
  fuzz::Require(LoadStandard(folder, "F.sdb", false, back) == kLoadOk, "written databases load");
  return true;
}

// The database format drops what it has no place for (message line keys)
// and completes model names on loading, so the first trip may change the
// data; from there on a written database loads back to the same file.
void CheckWrittenLoadsBack(const RebuildEntry& entry, const DataSet& data) {
  Written first, second, third;
  Standard once, twice, thrice;
  if (!WriteAndLoad(entry, data, first, once)) return;
  fuzz::Require(WriteAndLoad(entry, once.Data, second, twice), "a loaded database is written again");
  fuzz::Require(WriteAndLoad(entry, twice.Data, third, thrice), "a loaded database is written again");
  for (std::size_t i = 0; i < second.size(); ++i) {
    fuzz::Require(second[i].second == third[i].second, "a written database loads back to the same file",
                  std::string(second[i].first->Entry) + "\n" + second[i].second + "\n----\n" + third[i].second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RebuildEntry& entry = *Entries()[data[0] % Entries().size()];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> parts = fuzz::SplitFiles(rest);

  StatsSources files;
  const auto& wanted = entry.Reader->Files;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // As in the rebuild, a reader runs only with all its required files.
    if (i >= parts.size()) {
      if (wanted[i].Required) return 0;
      continue;
    }
    files.Add(std::string(wanted[i].Name), std::string(parts[i]), fuzz::Scratch() / wanted[i].Name);
  }

  DataSet read = fuzz::SampleStandard().Data;
  fuzz::BitPrompter prompter(data[0]);
  NamesReader names(prompter, fuzz::Scratch());
  StatsReadEnv env{&prompter, &names};
  const StatsReadResult r = entry.Reader->Read(read, files, env);
  // What the files cannot carry is kept from the standard, as a rebuild does.
  for (int f = 1; f <= kFamilyCount; ++f) UncarriedFields::Keep(fuzz::SampleStandard().Data, read, f);
  if (r.Ok()) CheckWrittenLoadsBack(entry, read);
  return 0;
}
