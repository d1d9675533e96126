#pragma once
// A program folder of its own for each test: the shipped data and the
// packers, in a temporary folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "QlmwcApp.h"

extern char** environ;

namespace qlmw::tooltest {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunResult {
  int code = -1;
  std::string out;
  std::string err;
};

class ProgramFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() / ("qlmw_tools_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root_);
    folder = root_ / "program";
    fs::create_directories(folder / "MakeWDG");
    fs::copy(QLMW_DATA_DIR, folder, fs::copy_options::recursive);
    fs::copy_file(MAKEWDG_EXE, folder / "MakeWDG" / "MakeWDG");
    fs::copy_file(SHELLWDG_EXE, folder / "MakeWDG" / "ShellWDG");
    work = root_ / "work";
    fs::create_directories(work);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs qlmwc in this process with --program-folder (given first, so that
  // it stays an option when the test's arguments hold "--").
  RunResult Qlmwc(std::vector<std::string> args) {
    args.insert(args.begin(), {"--program-folder", folder.string()});
    std::ostringstream out, err;
    QlmwcApp app(QLMWC_EXE, out, err);
    RunResult r;
    r.code = app.Run(args);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // Runs a program as its own process and waits for it.
  RunResult Spawn(const std::string& program, const std::vector<std::string>& args) {
    fs::path outFile = root_ / "spawn.out", errFile = root_ / "spawn.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadAll(outFile);
    r.err = ReadAll(errFile);
    return r;
  }

  std::string Path(const std::string& name) const { return (work / name).string(); }

  // A project loaded and saved through qlmwc's own session, for the changes
  // the command line cannot make. Its questions go unanswered into quiet_.
  testing::AssertionResult LoadWithQlmwc(const fs::path& file, Project& p, const Standard** standard = nullptr) {
    const Standard* s = nullptr;
    std::string error;
    if (!Session().Load(file, p, &s, &error)) return testing::AssertionFailure() << error;
    if (standard) *standard = s;
    return testing::AssertionSuccess();
  }
  testing::AssertionResult SaveWithQlmwc(Project& p, const fs::path& file) {
    std::string error;
    if (!Session().Save(p, file, &error)) return testing::AssertionFailure() << error;
    return testing::AssertionSuccess();
  }

  fs::path folder;
  fs::path work;

 private:
  ProjectSession& Session() {
    if (!session_) session_.emplace(folder, prompter_);
    return *session_;
  }

  fs::path root_;
  std::ostringstream quiet_;
  CliPrompter prompter_{quiet_, false};
  std::optional<ProjectSession> session_;
};

}  // namespace qlmw::tooltest
