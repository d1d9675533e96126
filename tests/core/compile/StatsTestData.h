#pragma once
// A project on a hand-made standard, compiled step by step, for the stats
// file tests.

#include <map>
#include <string>

#include "compile/StatsReading.h"
#include "compile/StatsStep.h"
#include "compile/TextChecklist.h"
#include "model/ItemOps.h"
#include "CompileTestData.h"

namespace qlmw::test {

// Builds a record of the family with the ID; the name is "Name of " + ID.
inline ItemRecord Rec(Family f, std::string id) {
  ItemRecord r = NewRecord(static_cast<int>(f));
  r.ID = std::move(id);
  r.Name = "Name of " + r.ID;
  return r;
}

class StatsCompile {
 public:
  explicit StatsCompile(DataSet standard = SmallStandard()) : standard_(std::move(standard)) {
    project = ProjectOn(standard_);
    input.project = &project;
    input.standardData = &standard_;
  }
  StatsCompile(const StatsCompile&) = delete;
  StatsCompile& operator=(const StatsCompile&) = delete;

  // Adds an item to the project and customises it; returns its slot.
  int Add(ItemRecord r) {
    Family f = static_cast<Family>(r.Family);
    int slot = AddSlot(project.Data, f, std::move(r));
    List(project, f, slot);
    return slot;
  }
  // Adds an item to the project without customising it.
  int Put(ItemRecord r) {
    Family f = static_cast<Family>(r.Family);
    return AddSlot(project.Data, f, std::move(r));
  }

  // Runs the step; the files it wrote by name. error receives its result.
  std::map<std::string, std::string> Write(const StatsStepDesc& desc, CompileError* error = nullptr) {
    TextChecklist list;
    CompileProgress progress(&list);
    StatsOutput out;
    CompileError e = StatsStep(desc).Write(input, progress, out);
    if (error) *error = e;
    checklist = list.Text();
    step = progress.Step();
    std::map<std::string, std::string> files;
    for (auto& f : out.Files) files[f.Name] = std::move(f.Bytes);
    return files;
  }

  // The same files as a reader's sources.
  static StatsSources Sources(const std::map<std::string, std::string>& files) {
    StatsSources s;
    for (const auto& [name, text] : files) s.Add(name, text);
    return s;
  }

  Project project;
  CompileInput input;
  std::string checklist;  // what the last Write printed
  std::string step;       // the step text the last Write left

 private:
  DataSet standard_;
};

// The lines of a file's text.
inline std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

}  // namespace qlmw::test
