#pragma once
// A compile step whose writer is not built yet: the driver deletes the files
// it will own (so none is left over from elsewhere) and logs the skip.

#include <string>
#include <vector>

#include "compile/StatsWriter.h"

namespace qlmw {

class PendingWriter : public StatsWriter {
 public:
  PendingWriter(std::string stepText, std::string label, std::vector<std::string> files)
      : step_(std::move(stepText)), label_(std::move(label)), files_(std::move(files)) {}

  std::string_view StepText() const override { return step_; }
  std::string_view Label() const override { return label_; }
  std::vector<std::string> OwnedFiles() const override { return files_; }
  bool Available() const override { return false; }
  CompileError Write(const CompileInput&, CompileProgress&, StatsOutput&) const override { return {}; }

 private:
  std::string step_;
  std::string label_;
  std::vector<std::string> files_;
};

}  // namespace qlmw
