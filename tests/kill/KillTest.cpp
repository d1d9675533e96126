// A user's work survives a crash or a power cut in the middle of a save or a
// compile. Each case runs the real qlmwc on a project of 5,000 items per
// family and kills it (with any packer it started) with SIGKILL: at moments
// spread over a run as long as an unkilled one, and at every numbered kill
// point of the file writers (QLMW_KILL_POINT). After each kill the files are
// checked; the next full run must succeed and clean up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "KillRig.h"
#include "QlmwcApp.h"
#include "base/AtomicFile.h"
#include "compile/WdgArchive.h"
#include "base/SystemInterfaces.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"
#include "CliPrompter.h"
#include "ProjectSession.h"
#include "shell/ActivityLog.h"

namespace qlmw::killtest {
namespace {

constexpr int kItems = 5000;        // items per family
constexpr int kTimedKills = 50;     // moments spread over one run
constexpr int kMaxPointKills = 12;  // kill points tried per run, spread over all of them

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// The temporary files in a folder (those of our writers and any other kind).
std::set<std::string> TempFilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (n.find(".tmp") != std::string::npos) names.insert(n);
  }
  return names;
}

// The kill moments of one case: kTimedKills spread over a run of `seconds`,
// then the numbered kill points.
struct Plan {
  std::vector<double> moments;
  std::vector<long> points;
};

Plan MakePlan(double seconds, long pointCount) {
  Plan p;
  for (int i = 0; i < kTimedKills; ++i) p.moments.push_back(seconds * (i + 0.5) / kTimedKills);
  const long n = std::min<long>(pointCount, kMaxPointKills);
  for (long i = 0; i < n; ++i) {
    long k = n == pointCount ? i + 1 : 1 + i * (pointCount - 1) / (n - 1);
    p.points.push_back(k);
  }
  return p;
}

long PointCount(const std::string& err) {
  std::size_t at = err.rfind("QLMW kill points: ");
  return at == std::string::npos ? 0 : std::stol(err.substr(at + 18));
}

class KillTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("qlmw_kill_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    folder_ = root_ / "program";
    fs::create_directories(folder_ / "MakeWDG");
    fs::copy(QLMW_DATA_DIR, folder_, fs::copy_options::recursive);
    fs::copy_file(MAKEWDG_EXE, folder_ / "MakeWDG" / "MakeWDG");
    fs::copy_file(SHELLWDG_EXE, folder_ / "MakeWDG" / "ShellWDG");
    project_ = root_ / "work" / "Big.wew";
    fs::create_directories(project_.parent_path());
    ASSERT_NO_FATAL_FAILURE(MakeBigProject());
  }

  // A project on the sample standard with kItems items of its own in every
  // family, each a copy of a standard item under a new ID.
  static void MakeBigProject() {
    std::ostringstream err;
    CliPrompter prompter(err, true);
    ProjectSession session(folder_, prompter);
    std::string error;
    const Standard* standard = session.GetStandard("", &error);
    ASSERT_NE(standard, nullptr) << error;
    Project project;
    SystemClock clock;
    NewProject(project, standard->Data, standard->FileName, clock);
    for (int family = 1; family <= kFamilyCount; ++family) {
      FamilyTable& table = project.Data.Table(family);
      const FamilyTable& defaults = standard->Data.Table(family);
      ASSERT_GE(defaults.SlotCount(), 1) << family;
      const ItemRecord& model = defaults.Items[static_cast<std::size_t>(std::min(2, defaults.SlotCount()))];
      for (int i = 1; i <= kItems; ++i) {
        ItemRecord r = model;
        r.ID = "Kt" + std::to_string(family) + "x" + std::to_string(i);
        table.Items.push_back(r);
        table.IndexList.push_back(static_cast<std::int16_t>(table.SlotCount()));
        table.Items.back().ListPos = static_cast<std::int16_t>(table.ListCount());
      }
    }
    ASSERT_EQ(SaveProject(project, project_, prompter, &error), 1) << error;
  }

  static void TearDownTestSuite() {
    std::error_code ec;
    if (std::getenv("QLMW_KILL_KEEP") == nullptr) fs::remove_all(root_, ec);
  }

  static int InProcess(std::vector<std::string> args, std::string* out = nullptr) {
    args.push_back("--program-folder");
    args.push_back(folder_.string());
    args.push_back("--yes");
    std::ostringstream o, e;
    QlmwcApp app(QLMWC_EXE, o, e);
    int code = app.Run(args);
    if (out) *out = o.str();
    if (code != 0) std::fprintf(stderr, "qlmwc %s: %s\n", args[0].c_str(), e.str().c_str());
    return code;
  }

  // The stats line of a listed weapon with another first figure after its name.
  static std::string ChangedWeaponLine(const fs::path& project, const std::string& id) {
    std::string line;
    if (InProcess({"get", project.string(), "Wp", id}, &line) != 0) return {};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::size_t comma = line.find(',', line.find(',') + 1);
    if (comma == std::string::npos) return {};
    line.insert(comma + 1, "9");
    return line;
  }

  static std::vector<std::string> Qlmwc(std::vector<std::string> args) {
    args.insert(args.begin(), QLMWC_EXE);
    args.push_back("--program-folder");
    args.push_back(folder_.string());
    args.push_back("--yes");
    return args;
  }

  // Runs argv whole: once counting its kill points, and tells how long it
  // took and how many points it passed.
  std::pair<double, long> Measure(const std::vector<std::string>& argv) {
    Ending e = rig_.Run(argv, std::nullopt, {"QLMW_KILL_POINT=count"});
    EXPECT_EQ(e.exitCode, 0) << e.err;
    return {e.seconds, PointCount(e.err)};
  }

  // Kills argv once per moment and kill point of the plan; check runs after
  // each kill. before runs ahead of each start. Returns the number of kills.
  int KillAll(const std::vector<std::string>& argv, const Plan& plan, const std::function<void()>& before,
              const std::function<void(const std::string&)>& check) {
    int kills = 0;
    for (double at : plan.moments) {
      before();
      Ending e = rig_.Run(argv, at);
      kills += e.killed;
      check("killed at " + std::to_string(at) + " s");
      if (HasFailure()) return kills;
    }
    for (long point : plan.points) {
      before();
      Ending e = rig_.Run(argv, std::nullopt, {"QLMW_KILL_POINT=" + std::to_string(point)});
      // A run can pass fewer points than the measured one (a compile with no
      // archive in place has no backup to make); it must then succeed.
      EXPECT_TRUE(e.killed || e.exitCode == 0) << "kill point " << point << ": " << e.err;
      kills += e.killed;
      check("kill point " + std::to_string(point));
      if (HasFailure()) return kills;
    }
    return kills;
  }

  static void Report(const std::string& what, const Plan& plan, int kills, double seconds, long points) {
    std::printf("%s: one run %.2f s, %ld kill points; %zu moments and %zu points tried, %d runs killed\n",
                what.c_str(), seconds, points, plan.moments.size(), plan.points.size(), kills);
  }

  static fs::path root_;
  static fs::path folder_;
  static fs::path project_;
  Rig rig_{root_};
};

fs::path KillTest::root_;
fs::path KillTest::folder_;
fs::path KillTest::project_;

TEST_F(KillTest, AKilledSaveLeavesTheOldOrTheNewProject) {
  const std::string changed = ChangedWeaponLine(project_, "Kt1x77");
  ASSERT_FALSE(changed.empty());

  const std::string oldBytes = *ReadIfThere(project_);
  const auto argv = Qlmwc({"set", project_.string(), "Wp", "--stats-line", changed});
  auto [seconds, points] = Measure(argv);
  const std::string newBytes = *ReadIfThere(project_);
  ASSERT_NE(oldBytes, newBytes);

  // Both files load (each kill must leave one of them, byte for byte).
  for (const std::string* bytes : {&oldBytes, &newBytes}) {
    Put(project_, *bytes);
    std::string info;
    ASSERT_EQ(InProcess({"info", project_.string()}, &info), 0);
  }

  std::set<std::string> leftovers;
  Plan plan = MakePlan(seconds, points);
  int kills = KillAll(
      argv, plan, [&] { Put(project_, oldBytes); },
      [&](const std::string& when) {
        std::optional<std::string> now = ReadIfThere(project_);
        ASSERT_TRUE(now) << when;
        EXPECT_TRUE(*now == oldBytes || *now == newBytes) << when << ": the project is neither the old nor the new";
        for (const auto& t : TempFilesIn(project_.parent_path())) leftovers.insert(t);
      });
  Report("save", plan, kills, seconds, points);

  // The next save succeeds and takes every leftover with it.
  Put(project_, oldBytes);
  ASSERT_EQ(rig_.Run(argv, std::nullopt).exitCode, 0);
  EXPECT_EQ(*ReadIfThere(project_), newBytes);
  EXPECT_EQ(TempFilesIn(project_.parent_path()), std::set<std::string>{})
      << leftovers.size() << " temporary files seen after kills";
}

bool IsWholeArchive(const std::string& bytes) {
  WdgArchive a;
  return a.Parse(bytes).Ok();
}

TEST_F(KillTest, AKilledCompileKeepsThePreviousArchiveAndTheNextCompileSucceeds) {
  const fs::path output = folder_ / "WeaponMod.wdg";
  const fs::path backup = folder_ / "WeaponMod_old.wdg";
  const auto argv = Qlmwc({"compile", project_.string(), "--force"});
  // Two compiles: an archive in place and one as the backup.
  ASSERT_EQ(rig_.Run(argv, std::nullopt).exitCode, 0);
  auto [seconds, points] = Measure(argv);
  ASSERT_TRUE(fs::exists(output) && fs::exists(backup));

  std::string previous;  // the user's last good archive before each run
  std::set<std::string> leftovers;
  Plan plan = MakePlan(seconds, points);
  int kills = KillAll(
      argv, plan,
      [&] {
        std::optional<std::string> last = ReadIfThere(output);
        if (!last) last = ReadIfThere(backup);
        ASSERT_TRUE(last) << "no archive left at all";
        previous = *last;
      },
      [&](const std::string& when) {
        std::optional<std::string> now = ReadIfThere(output);
        std::optional<std::string> saved = ReadIfThere(backup);
        EXPECT_TRUE(now == previous || saved == previous) << when << ": the previous archive is gone";
        if (now && *now != previous) {
          EXPECT_TRUE(IsWholeArchive(*now)) << when << ": a broken archive in place";
        }
        for (const auto& t : TempFilesIn(folder_)) leftovers.insert(t);
        for (const auto& t : TempFilesIn(folder_ / "MakeWDG" / "stats")) leftovers.insert(t);
      });
  Report("compile", plan, kills, seconds, points);

  // The next compile succeeds; it keeps a backup and leaves no temporary file.
  std::optional<std::string> last = ReadIfThere(output);
  if (!last) last = ReadIfThere(backup);
  Ending next = rig_.Run(argv, std::nullopt);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  ASSERT_TRUE(IsWholeArchive(*ReadIfThere(output)));
  EXPECT_TRUE(ReadIfThere(backup) == last || ReadIfThere(output) == last);
  EXPECT_EQ(TempFilesIn(folder_), std::set<std::string>{}) << leftovers.size() << " temporary files seen after kills";
  EXPECT_EQ(TempFilesIn(folder_ / "MakeWDG" / "stats"), std::set<std::string>{});
}

// user.cfg, written by the configuration command, is the old or the new file.
TEST_F(KillTest, AKilledConfigurationWriteLeavesTheOldOrTheNewFile) {
  const fs::path cfg = folder_ / "user.cfg";
  const auto toA = Qlmwc({"config", "--game-folder", (root_ / "gameA").string(), "--autosave", "120"});
  const auto toB = Qlmwc({"config", "--game-folder", (root_ / "gameB").string(), "--autosave", "300"});
  ASSERT_EQ(rig_.Run(toA, std::nullopt).exitCode, 0);
  const std::string a = *ReadIfThere(cfg);
  auto [seconds, points] = Measure(toB);
  const std::string b = *ReadIfThere(cfg);
  ASSERT_NE(a, b);

  std::set<std::string> leftovers;
  Plan plan = MakePlan(seconds, points);
  int kills = KillAll(
      toB, plan, [&] { Put(cfg, a); },
      [&](const std::string& when) {
        std::optional<std::string> now = ReadIfThere(cfg);
        EXPECT_TRUE(now == a || now == b) << when;
        for (const auto& t : TempFilesIn(folder_)) leftovers.insert(t);
      });
  Report("user.cfg", plan, kills, seconds, points);
  ASSERT_EQ(rig_.Run(toA, std::nullopt).exitCode, 0);
  EXPECT_EQ(*ReadIfThere(cfg), a);
  EXPECT_EQ(TempFilesIn(folder_), std::set<std::string>{}) << leftovers.size() << " temporary files seen after kills";
}

// The database files of a standard, written from the standard or from the
// project: each file is one or the other, whole.
TEST_F(KillTest, AKilledDatabaseWriteLeavesEachFileOldOrNew) {
  const fs::path out = folder_ / "databases";
  fs::create_directories(out);
  // Two files: weapons, and sensors with ECMs.
  const auto fromStandard = Qlmwc({"save-db", "--standard", "Sample.sdb", "--family", "weapons", "--family",
                                   "sensors", "--out", out.string()});
  // A small project with one weapon changed, so the files differ.
  const fs::path small = root_ / "work" / "Small.wew";
  ASSERT_EQ(InProcess({"new", small.string()}), 0);
  std::string listed;
  ASSERT_EQ(InProcess({"list", small.string(), "Wp", "--defaults"}, &listed), 0);
  const std::size_t second = listed.find('\n') + 1;
  const std::string weapon = listed.substr(second, listed.find('\t', second) - second);
  ASSERT_EQ(InProcess({"add", small.string(), "Wp", weapon}), 0);
  const std::string changed = ChangedWeaponLine(small, weapon);
  ASSERT_FALSE(changed.empty());
  ASSERT_EQ(InProcess({"set", small.string(), "Wp", "--stats-line", changed}), 0);
  const auto fromProject = Qlmwc({"save-db", "--project", small.string(), "--family", "weapons", "--family",
                                  "sensors", "--out", out.string()});
  auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(out)) {
      std::string n = e.path().filename().string();
      if (n.find(".tmp") == std::string::npos) files[n] = *ReadIfThere(e.path());
    }
    return files;
  };
  ASSERT_EQ(rig_.Run(fromStandard, std::nullopt).exitCode, 0);
  const auto olds = snapshot();
  auto [seconds, points] = Measure(fromProject);
  const auto news = snapshot();
  ASSERT_EQ(olds.size(), news.size());
  ASSERT_NE(olds, news);

  std::set<std::string> leftovers;
  Plan plan = MakePlan(seconds, points);
  int kills = KillAll(
      fromProject, plan,
      [&] {
        for (const auto& [name, bytes] : olds) Put(out / name, bytes);
      },
      [&](const std::string& when) {
        const auto now = snapshot();
        ASSERT_EQ(now.size(), olds.size()) << when;
        for (const auto& [name, bytes] : now) {
          EXPECT_TRUE(bytes == olds.at(name) || bytes == news.at(name)) << when << ": " << name;
        }
        for (const auto& t : TempFilesIn(out)) leftovers.insert(t);
      });
  Report("database files", plan, kills, seconds, points);
  ASSERT_EQ(rig_.Run(fromProject, std::nullopt).exitCode, 0);
  EXPECT_EQ(snapshot(), news);
  EXPECT_EQ(TempFilesIn(out), std::set<std::string>{}) << leftovers.size() << " temporary files seen after kills";
}

// The activity log only grows: after a kill it holds one closed RTF document
// with every line whose flush had finished (the writer tells each on stdout).
TEST_F(KillTest, AKilledLogIsACompleteDocumentUpToItsLastFlush) {
  const fs::path log = root_ / "work" / kActivityLogFileName;
  const fs::path said = root_ / "work" / "said.txt";
  const std::string lines = "1000";
  // The writer's stdout goes to a file the check reads after the kill.
  auto run = [&](std::optional<double> at, const std::vector<std::string>& env) {
    std::error_code ec;
    fs::remove(log, ec);
    fs::remove(said, ec);
    return rig_.Run({KILL_LOG_WRITER_EXE, log.string(), lines, said.string()}, at, env);
  };
  Ending whole = run(std::nullopt, {"QLMW_KILL_POINT=count"});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const double seconds = whole.seconds;
  const long points = PointCount(whole.err);
  {
    const std::string file = *ReadIfThere(log);
    ASSERT_EQ(ActivityLog::FlushedDocument(file), file);
    ASSERT_NE(file.find("Successful QLMW shutdown"), std::string::npos);
  }

  Plan plan = MakePlan(seconds, points);
  int kills = 0;
  auto check = [&](const std::string& when) {
    std::optional<std::string> file = ReadIfThere(log);
    const std::string told = ReadIfThere(said).value_or("");
    int last = 0;
    for (std::size_t at = 0; at < told.size();) {
      std::size_t nl = told.find('\n', at);
      if (nl == std::string::npos) break;
      last = std::stoi(told.substr(at, nl - at));
      at = nl + 1;
    }
    if (!file) {
      EXPECT_EQ(last, 0) << when << ": flushed lines but no file";
      return;
    }
    std::string_view doc = ActivityLog::FlushedDocument(*file);
    ASSERT_FALSE(doc.empty()) << when << ": no closed document in " << file->size() << " bytes";
    EXPECT_NE(doc.find("QLMW2.0 Log File"), std::string_view::npos) << when;
    if (last > 0) {
      EXPECT_NE(doc.find("Line " + std::to_string(last) + " "), std::string_view::npos) << when;
    }
    // Nothing after the document but what one unfinished flush can leave.
    EXPECT_EQ(doc.find("Line " + std::to_string(last + 2) + " "), std::string_view::npos) << when;
  };
  for (double at : plan.moments) {
    kills += run(at, {}).killed;
    check("killed at " + std::to_string(at) + " s");
  }
  for (long point : plan.points) {
    Ending e = run(std::nullopt, {"QLMW_KILL_POINT=" + std::to_string(point)});
    EXPECT_TRUE(e.killed) << point;
    kills += e.killed;
    check("kill point " + std::to_string(point));
  }
  Report("activity log", plan, kills, seconds, points);
}

}  // namespace
}  // namespace qlmw::killtest
