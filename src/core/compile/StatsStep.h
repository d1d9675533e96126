#pragma once
// The shared frame of the compile steps that write stats files: the step
// decides from the project whether to write at all, prints its checklist
// title, writes each file's lines in the file's row order (excluded items
// left out unless a file says otherwise), sets the step text per item,
// prints the progress dots, ends every line with CRLF and closes with
// "done!". A step is described by a StatsStepDesc; files whose lines are not
// one per item (terrain, model entries) are written by the desc's Extra hook.

#include <string>
#include <string_view>
#include <vector>

#include "compile/StatsFile.h"
#include "compile/StatsWriter.h"

namespace qlmw {

// Where a step's progress dots come from (see CompileProgress::RowDot).
enum class StatsDots {
  None,    // no dots
  ByLine,  // r = the line's index, from 0
  BySlot,  // r = the item's slot in the data set + 1
};

// One file a step writes, one line per item.
struct StatsFilePlan {
  std::string_view Name;           // the file's name
  const StatsFile* File = nullptr; // its columns (or Layout below)
  // The slots of the file's items in file order; null: every item of the
  // file's family that is not excluded, in the data set's order.
  std::vector<int> (*Rows)(const CompileInput& input) = nullptr;
  // An ID written even when its item is excluded (a null item the game needs).
  std::string_view AlwaysWritten{};
  // Whether the file is written at all; null: always.
  bool (*When)(const CompileInput& input) = nullptr;
  // A further condition on an item (a companion file that holds only some
  // items); null: every row gets a line.
  bool (*Include)(const StatsRow& row) = nullptr;
  // The columns per item when they differ by item (null skips the item);
  // null: File.
  const StatsFile* (*Layout)(const ItemRecord& item) = nullptr;
  // A line written as it stands instead of by the columns; empty: columns.
  std::string_view (*FixedLine)(const ItemRecord& item) = nullptr;
  // The per-item step text: this, the item's ID and ")"; empty keeps the step's.
  std::string_view ItemStep{};
  StatsDots Dots = StatsDots::None;
};

struct StatsStepDesc {
  std::string_view StepText;   // "CompileWDG: Sensors Data"
  std::string_view Label;      // "Sensor data"
  std::string_view Title;      // checklist title, "Compiling sensors data"
  std::string_view DoneText = "done!";
  // The step writes when the project customises an item of any of these
  // families; when Decide is given, it alone says whether.
  std::vector<Family> Deciders;
  bool (*Decide)(const CompileInput& input) = nullptr;
  std::vector<StatsFilePlan> Files;
  // Files written by Extra, after the planned ones, and the hook itself.
  std::vector<std::string> ExtraFiles;
  CompileError (*Extra)(const CompileInput& input, CompileProgress& progress, StatsOutput& out) = nullptr;
};

class StatsStep : public StatsWriter {
 public:
  explicit StatsStep(StatsStepDesc desc) : desc_(std::move(desc)) {}

  std::string_view StepText() const override { return desc_.StepText; }
  std::string_view Label() const override { return desc_.Label; }
  std::vector<std::string> OwnedFiles() const override;
  CompileError Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const override;

  const StatsStepDesc& Desc() const { return desc_; }

  // The slots a plan takes its lines from, in file order (before Include).
  static std::vector<int> RowsOf(const StatsFilePlan& plan, const CompileInput& input);

  // Writes one planned file; progress may be null (nothing shown).
  static CompileError WriteFile(const StatsFilePlan& plan, const CompileInput& input, CompileProgress* progress,
                                std::string& bytes);

  // The line (without CRLF) the plan writes for the item at slot, with the
  // running numbers it gets in the file; found is false when the file has
  // no line for it.
  static CompileError LineOf(const StatsFilePlan& plan, const CompileInput& input, int slot, std::string& line,
                             bool& found);

  // True when the project customises an item of any of the families.
  static bool CustomisesAny(const CompileInput& input, const std::vector<Family>& families);

 private:
  // Goes through the plan's rows; onlySlot 0 writes every line into bytes,
  // any other slot only that item's (found then tells whether it has one).
  static CompileError Walk(const StatsFilePlan& plan, const CompileInput& input, CompileProgress* progress,
                           int onlySlot, std::string& bytes, bool* found);

  StatsStepDesc desc_;
};

}  // namespace qlmw
