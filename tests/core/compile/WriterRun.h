#pragma once
// Runs one compile step on a project and returns what it staged.

#include <map>
#include <string>

#include "compile/StatsWriter.h"
#include "compile/TextChecklist.h"
#include "model/Project.h"

namespace qlmw::test {

struct WriterRun {
  CompileError error;
  StatsOutput out;
  std::string step;       // the step text when the writer returned
  std::string checklist;  // what it printed

  // The staged file of that name, or "<none>".
  std::string File(const std::string& name) const {
    for (const auto& f : out.Files) {
      if (f.Name == name) return f.Bytes;
    }
    return "<none>";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& f : out.Files) names.push_back(f.Name);
    return names;
  }
};

inline WriterRun RunWriter(const StatsWriter& writer, const Project& project, const DataSet& standard) {
  CompileInput in;
  in.project = &project;
  in.standardData = &standard;
  TextChecklist checklist;
  CompileProgress progress(&checklist);
  WriterRun r;
  r.error = writer.Write(in, progress, r.out);
  r.step = progress.Step();
  r.checklist = checklist.Text();
  return r;
}

}  // namespace qlmw::test
