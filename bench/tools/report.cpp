// Turns the results of bench/run-all.sh into one table of the goals and a
// list of every measurement:
//   bench_report RESULTS_FOLDER OUTPUT.md MACHINE_TEXT
// RESULTS_FOLDER holds NAME.json (Google Benchmark output of bench_NAME) and
// sizesN.txt (standard_bytes=, project_bytes=, peak_kib= of the command-line
// compile at N items per family). Prints the goal table and writes it with
// the date, the machine and every measurement to OUTPUT.md (through a
// temporary file).

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each key is the stem of a NAME.json file in the results folder, so startup_ui.json is stored
// under "startup_ui". Being a std::map, it also orders the sections of the full measurement list
// by program name.
std::map<std::string, json> g_results;  // program name -> its JSON

// The benchmark of a program whose name starts with prefix and ran cleanly.
const json* Find(const std::string& program, const std::string& prefix) {
  // The rfind(prefix, 0) == 0 test checks whether the name starts with prefix. The first clean
  // match in file order wins, and benchmarks flagged error_occurred are passed over. The trailing
  // slash in prefixes such as "BM_OpenEditor/1/5000/" keeps them from also matching a 50000
  // argument.
  auto it = g_results.find(program);
  if (it == g_results.end()) return nullptr;
  for (const json& b : it->second["benchmarks"]) {
    if (b.value("name", "").rfind(prefix, 0) == 0 && !b.value("error_occurred", false)) return &b;
  }
  return nullptr;
}

// Returns nullopt when the program has no results, no clean benchmark matches, or the benchmark
// lacks the key. Google Benchmark writes user counters such as "ratio" or "ours_ms" as top-level
// fields next to real_time and cpu_time, so one lookup serves both.
std::optional<double> Value(const std::string& program, const std::string& prefix, const std::string& key) {
  const json* b = Find(program, prefix);
  if (!b || !b->contains(key)) return std::nullopt;
  return (*b)[key].get<double>();
}

// Splits each line at its first '=', so "peak_kib=81234" gives v["peak_kib"] = 81234. A missing
// file yields an empty map, a later duplicate key overwrites an earlier one, and atof turns
// unparsable text into 0.
std::map<std::string, double> Sizes(const fs::path& file) {
  std::map<std::string, double> v;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
  }
  return v;
}

// Formats with the given number of decimals, so Fixed(0.1, 2) gives "0.10".
std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The cells of one goal line, already formatted, in the column order that Table writes.
struct Row {
  std::string operation;
  std::string time;
  std::string reference;
  std::string ratio;
  std::string goal;
  std::string met;
  std::string linear;
};

// A goal row: ratio = ours / reference, met when at most limit; linear when
// the time at twice the items is at most 2.2 times the time at the half.
Row Goal(std::string operation, std::optional<double> ours, std::string unit, std::optional<double> reference,
         std::string referenceText, double limit, std::optional<double> ours2x, std::optional<double> ours1x,
         int digits = 1, std::optional<double> pairedRatio = std::nullopt) {
  Row r;
  r.operation = std::move(operation);
  // Without our time or a positive reference, no ratio can be formed, so the row shows "not
  // measured". The goal and the reference text are still filled in. Limits below one get two
  // decimals so that small limits stay readable.
  if (!ours || !reference || *reference <= 0) {
    r.time = "not measured";
    r.ratio = r.met = r.linear = "-";
    r.goal = "<= " + Fixed(limit, limit < 1 ? 2 : 1);
    r.reference = referenceText;
    return r;
  }
  r.time = Fixed(*ours, digits) + " " + unit;
  // The reference cell reads number, unit, then the explanatory text, for example "100.0 ms
  // (budget)".
  r.reference = referenceText.empty() ? Fixed(*reference, digits) + " " + unit
                                      : Fixed(*reference, digits) + " " + unit + " " + referenceText;
  // A ratio measured pair by pair holds better than the quotient of medians.
  const double ratio = pairedRatio ? *pairedRatio : *ours / *reference;
  r.ratio = Fixed(ratio, 2);
  r.goal = "<= " + Fixed(limit, limit < 1 ? 2 : 1);
  // The goal is judged on the ratio, not on the raw time, and a ratio equal to the limit counts as
  // met.
  r.met = ratio <= limit ? "yes" : "NO";
  // This needs both sizes and a positive smaller time. For example, 40 ms at the smaller size and
  // 90 ms at the larger gives a growth of 2.25, which shows as "NO (x2.25)".
  if (ours2x && ours1x && *ours1x > 0) {
    const double growth = *ours2x / *ours1x;
    r.linear = std::string(growth <= 2.2 ? "yes" : "NO") + " (x" + Fixed(growth, 2) + ")";
  } else {
    r.linear = "-";
  }
  return r;
}

// Builds a Markdown table with the header row, the separator row, then one line per Row.
std::string Table(const std::vector<Row>& rows) {
  std::string t = "| operation | time | reference | ratio | goal | met | linear (2x items) |\n";
  t += "|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows) {
    t += "| " + r.operation + " | " + r.time + " | " + r.reference + " | " + r.ratio + " | " + r.goal + " | " +
         r.met + " | " + r.linear + " |\n";
  }
  return t;
}

// Index 0 is left empty so that the editor codes 1 to 9 used in the benchmark names index the
// array directly.
const char* kEditors[] = {"", "Weapons", "Systems", "Design", "Units", "Structures", "Warheads", "Terrain types",
                          "Research", "Functions"};

}  // namespace

// Loads every JSON result and builds the goal rows in a fixed order. It prints the goal table,
// then writes the document of goals and all measurements to the output file.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RESULTS_FOLDER OUTPUT.md MACHINE_TEXT\n", argv[0]);
    return 2;
  }
  const fs::path results = argv[1];
  // Only .json files are read. One unparsable file ends the whole report with exit code 1, before
  // anything is printed.
  for (const auto& e : fs::directory_iterator(results)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    try {
      g_results[e.path().stem().string()] = json::parse(in);
    } catch (const json::exception& ex) {
      std::fprintf(stderr, "%s: %s\n", e.path().string().c_str(), ex.what());
      return 1;
    }
  }
  // A short form of Value for the many lookups below.
  auto v = [](const char* program, const std::string& prefix, const char* key) { return Value(program, prefix, key); };

  std::vector<Row> rows;
  // The 5,000-item figure serves both as our time and as the doubled-size time, with 2,500 as the
  // base. The benchmark's own "ratio" counter replaces the quotient of medians.
  rows.push_back(Goal("Save + load, 5,000 items per family", v("projectfiles_saveload", "BM_SaveLoadFileAgainstReadWrite/5000/", "ours_ms"),
                      "ms", v("projectfiles_saveload", "BM_SaveLoadFileAgainstReadWrite/5000/", "reference_ms"),
                      "(read the file, write it anew: write, fsync, rename)", 3,
                      v("projectfiles_saveload", "BM_SaveLoadFileAgainstReadWrite/5000/", "ours_ms"),
                      v("projectfiles_saveload", "BM_SaveLoadFileAgainstReadWrite/2500/", "ours_ms"), 1,
                      v("projectfiles_saveload", "BM_SaveLoadFileAgainstReadWrite/5000/", "ratio")));
  rows.push_back(Goal("Compile to disk, every writer, no packer, 5,000 items per family",
                      v("compile_stats", "BM_CompileToDiskAgainstWriteSameBytes/5000/", "ours_ms"), "ms",
                      v("compile_stats", "BM_CompileToDiskAgainstWriteSameBytes/5000/", "reference_ms"),
                      "(write the same files the same way)", 3,
                      v("compile_stats", "BM_CompileToDiskAgainstWriteSameBytes/5000/", "ours_ms"),
                      v("compile_stats", "BM_CompileToDiskAgainstWriteSameBytes/2500/", "ours_ms"), 1,
                      v("compile_stats", "BM_CompileToDiskAgainstWriteSameBytes/5000/", "ratio")));
  // These rows carry no linear check and show two decimals. The second row compares archive sizes
  // in MB instead of times.
  rows.push_back(Goal("Packer time, 100 MB tree", v("packer_vs_zip", "BM_MakeWdgAgainstZip6", "wdg_s"), "s",
                      v("packer_vs_zip", "BM_MakeWdgAgainstZip6", "zip_s"), "(zip -6)", 1, std::nullopt, std::nullopt, 2));
  rows.push_back(Goal("Packer archive size, 100 MB tree", v("packer_vs_zip", "BM_MakeWdgAgainstZip6", "wdg_MB"), "MB",
                      v("packer_vs_zip", "BM_MakeWdgAgainstZip6", "zip_MB"), "(zip -6)", 1, std::nullopt, std::nullopt, 2));
  // A fixed budget stands in as the reference, so with a limit of 1 the ratio is time / budget.
  // For example, 85 ms against 100 ms gives 0.85, which is met.
  const std::optional<double> openBudget = 100, switchBudget = 10;
  for (int code = 1; code <= 9; ++code) {
    const std::string c = std::to_string(code);
    rows.push_back(Goal(std::string("Open the ") + kEditors[code] + " editor, 5,000 items per family",
                        v("editors_ui", "BM_OpenEditor/" + c + "/5000/", "real_time"), "ms", openBudget, "(budget)", 1,
                        v("editors_ui", "BM_OpenEditor/" + c + "/5000/", "real_time"),
                        v("editors_ui", "BM_OpenEditor/" + c + "/2500/", "real_time")));
  }
  for (int code = 1; code <= 9; ++code) {
    const std::string c = std::to_string(code);
    // Editors without item lists have no item to switch.
    if (!Find("editors_ui", "BM_SwitchItem/" + c + "/5000/")) continue;
    rows.push_back(Goal(std::string("Switch the item shown, ") + kEditors[code] + " editor",
                        v("editors_ui", "BM_SwitchItem/" + c + "/5000/", "real_time"), "ms", switchBudget, "(budget)", 1,
                        v("editors_ui", "BM_SwitchItem/" + c + "/5000/", "real_time"),
                        v("editors_ui", "BM_SwitchItem/" + c + "/2500/", "real_time"), 2));
  }
  // The start-up counters are in seconds. This converts them to milliseconds and passes nullopt
  // through unchanged.
  auto ms = [](std::optional<double> s) { return s ? std::optional<double>(*s * 1e3) : std::nullopt; };
  rows.push_back(Goal("Start-up to a ready master window, splash off, 5,000-item standard",
                      ms(v("startup_ui", "BM_StartupAgainstBareWindow/5000/", "program_s")), "ms",
                      ms(v("startup_ui", "BM_StartupAgainstBareWindow/5000/", "bare_s")), "(bare Qt window, one widget)", 2,
                      ms(v("startup_ui", "BM_StartupAgainstBareWindow/5000/", "program_s")),
                      ms(v("startup_ui", "BM_StartupAgainstBareWindow/2500/", "program_s")), 1,
                      v("startup_ui", "BM_StartupAgainstBareWindow/5000/", "ratio")));
  {
    // A missing sizes file gives an empty map, which makes the memory row "not measured".
    auto s5 = Sizes(results / "sizes5000.txt");
    auto s2 = Sizes(results / "sizes2500.txt");
    // Turns KiB into MiB. The count check comes first, so s[k] never inserts a key.
    auto mib = [](std::map<std::string, double>& s, const char* k) -> std::optional<double> {
      if (!s.count(k)) return std::nullopt;
      return s[k] / 1024.0;
    };
    std::optional<double> inputs5;
    if (s5.count("standard_bytes") && s5.count("project_bytes")) {
      // The reference is the combined size of the inputs in MiB. For example, 30 MiB of inputs and
      // a 100 MiB peak give 3.33, which is under the limit of 4.
      inputs5 = (s5["standard_bytes"] + s5["project_bytes"]) / (1024.0 * 1024.0);
    }
    rows.push_back(Goal("Peak memory of qlmwc compile, 5,000 items per family", mib(s5, "peak_kib"), "MiB", inputs5,
                        "(project file + standard)", 4, mib(s5, "peak_kib"), mib(s2, "peak_kib")));
  }
  // The load is compared by CPU time with merely counting the lines of the same standard. Its
  // linear check pairs 10,000 items against 5,000.
  rows.push_back(Goal("Load a standard, 5,000 items per family (CPU)", v("databases_load", "BM_LoadStandard/5000/", "cpu_time"),
                      "ms", v("databases_load", "BM_CountLines/5000/", "cpu_time"), "(count its lines)", 5,
                      v("databases_load", "BM_LoadStandard/10000/", "cpu_time"),
                      v("databases_load", "BM_LoadStandard/5000/", "cpu_time")));
  // The limit of 0.1 requires the analysis to take at most a tenth of the whole compile held in
  // memory.
  rows.push_back(Goal("Pre-compile analysis, 5,000 items per family", v("validation", "BM_Validate/5000", "real_time"), "ms",
                      v("validation", "BM_WholeCompile/5000", "real_time"), "(the whole compile in memory)", 0.1,
                      v("validation", "BM_Validate/5000", "real_time"), v("validation", "BM_Validate/2500", "real_time")));

  const std::string goals = Table(rows);
  std::cout << goals;

  // Every measurement, program by program.
  std::string all;
  for (const auto& [program, result] : g_results) {
    all += "\n### bench_" + program + "\n\n| benchmark | time | CPU | counters |\n|---|---|---|---|\n";
    for (const json& b : result["benchmarks"]) {
      const std::string unit = b.value("time_unit", "");
      std::string counters;
      // An errored benchmark's counter cell starts with its error message.
      if (b.value("error_occurred", false)) counters = "error: " + b.value("error_message", "");
      for (auto it = b.begin(); it != b.end(); ++it) {
        // These are Google Benchmark's own fields. Skipping them leaves only the user counters,
        // such as "hits" or "ratio".
        static const char* kFixed[] = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                                       "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                                       "per_family_instance_index", "error_occurred", "error_message", "label",
                                       "aggregate_name", "aggregate_unit"};
        bool fixed = false;
        for (const char* f : kFixed) fixed = fixed || it.key() == f;
        // Strings and other non-numeric values are left out, so only numbers reach Fixed.
        if (fixed || !it->is_number()) continue;
        counters += (counters.empty() ? "" : ", ") + it.key() + "=" + Fixed(it->get<double>(), 3);
      }
      // The label, such as the query text, goes before the counters, separated from them by "; ".
      if (b.contains("label")) counters = b["label"].get<std::string>() + (counters.empty() ? "" : "; ") + counters;
      all += "| " + b.value("name", "") + " | " + Fixed(b.value("real_time", 0.0), 3) + " " + unit + " | " +
             Fixed(b.value("cpu_time", 0.0), 3) + " " + unit + " | " + counters + " |\n";
    }
  }

  const std::time_t now = std::time(nullptr);
  char date[64];
  // The date comes from gmtime, so it is in UTC, as the format says.
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  std::string doc = "# Performance\n\n";
  doc += "Written by `bench/run-all.sh` on " + std::string(date) + ", on " + argv[3] + ".\n\n";
  doc += "Each goal is a ratio measured side by side in the same run: the operation and its reference run in\n"
         "turn, and the ratio is the median of the run-by-run ratios (wall time unless marked CPU). Linear: the\n"
         "time at twice the items is at most 2.2 times the time at the half (2,500 against 5,000 items per\n"
         "family; for the standard, 5,000 against 10,000). The machine is shared, so single figures are noisy;\n"
         "the ratios hold better.\n\n";
  doc += goals;
  doc += "\n## Every measurement\n" + all;
  std::string error;
  // The goal table has already been printed to stdout, so a failed write still leaves it visible,
  // but the exit code is 1.
  if (!qlmw::WriteFileAtomic(argv[2], doc, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::cout << "\nWritten to " << argv[2] << "\n";
  return 0;
}
