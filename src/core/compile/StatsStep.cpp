/*
 * Carries out a compile step described by its descriptor. Write decides whether the step runs,
 * writes each enabled file plan with WriteFile, and then runs the step's extra writer. WriteFile
 * and LineOf both go through Walk, which visits the rows that RowsOf picks and keeps running line
 * counts, so one item's line comes out exactly as it stands in the whole file.
 */
#include "compile/StatsStep.h"

#include <utility>

#include "compile/ItemIndex.h"
#include "compile/StatsLine.h"

namespace qlmw {

std::vector<std::string> StatsStep::OwnedFiles() const {
  std::vector<std::string> files;
  for (const StatsFilePlan& p : desc_.Files) files.emplace_back(p.Name);
  for (const std::string& f : desc_.ExtraFiles) files.push_back(f);
  return files;
}

bool StatsStep::CustomisesAny(const CompileInput& input, const std::vector<Family>& families) {
  for (Family f : families) {
    if (input.Customises(static_cast<int>(f))) return true;
  }
  return false;
}

std::vector<int> StatsStep::RowsOf(const StatsFilePlan& plan, const CompileInput& input) {
  if (plan.Rows) return plan.Rows(input);
  std::vector<int> rows;
  Family family = plan.File ? plan.File->Source : Family::None;
  if (family == Family::None) return rows;
  const FamilyTable& t = input.Data().Table(family);
  rows.reserve(static_cast<std::size_t>(t.SlotCount()));
  // Slots run from 1 to SlotCount, skipping slot 0. Excluded items are left out unless their ID
  // equals the plan's AlwaysWritten.
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    const ItemRecord& item = t.Items[static_cast<std::size_t>(slot)];
    if (item.IsExcluded() && (plan.AlwaysWritten.empty() || item.ID != plan.AlwaysWritten)) continue;
    rows.push_back(slot);
  }
  return rows;
}

CompileError StatsStep::WriteFile(const StatsFilePlan& plan, const CompileInput& input, CompileProgress* progress,
                                  std::string& bytes) {
  return Walk(plan, input, progress, 0, bytes, nullptr);
}

CompileError StatsStep::LineOf(const StatsFilePlan& plan, const CompileInput& input, int slot, std::string& line,
                               bool& found) {
  found = false;
  line.clear();
  return Walk(plan, input, nullptr, slot, line, &found);
}

CompileError StatsStep::Walk(const StatsFilePlan& plan, const CompileInput& input, CompileProgress* progress,
                             int onlySlot, std::string& bytes, bool* found) {
  const FamilyTable& table = input.Data().Table(plan.File ? plan.File->Source : Family::None);
  const std::vector<int> rows = RowsOf(plan, input);
  const ItemIndex index(input.Data());
  const WarheadChart* warheads = input.standardData ? &input.standardData->Warheads : nullptr;
  // Lines written so far per column table, for columns that count their own kind.
  std::vector<std::pair<const StatsFile*, int>> layoutLines;
  int line = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ItemRecord& item = table.Items[static_cast<std::size_t>(rows[r])];
    // The row gets its position among all the rows RowsOf gave, and the count of lines written
    // before it; its count within its layout is set below.
    StatsRow ctx{item, &input.Data(), warheads, static_cast<int>(r), line, 0, &index, &input};
    if (plan.Include && !plan.Include(ctx)) continue;
    const StatsFile* layout = plan.Layout ? plan.Layout(item) : plan.File;
    if (!layout) continue;
    if (progress) {
      if (!plan.ItemStep.empty()) progress->SetStep(std::string(plan.ItemStep) + item.ID + ")");
      if (plan.Dots == StatsDots::ByLine) progress->RowDot(line);
      if (plan.Dots == StatsDots::BySlot) progress->RowDot(rows[r] + 1);
    }
    // Each layout keeps its own counter, so a file that mixes layouts numbers the lines of each
    // kind separately: with layouts A, B, A, the third row gets 1 for A.
    auto it = layoutLines.begin();
    while (it != layoutLines.end() && it->first != layout) ++it;
    if (it == layoutLines.end()) {
      layoutLines.emplace_back(layout, 0);
      it = layoutLines.end() - 1;
    }
    ctx.LayoutLine = it->second++;
    // Rows before the wanted slot are still counted. With rows 1, 3 and 4, all passing Include,
    // and slot 4 asked for, the line is written with 2 lines counted before it.
    ++line;
    // Looking for one item: the others only count.
    if (onlySlot > 0 && rows[r] != onlySlot) continue;
    // A non-empty fixed line is written as it stands, in place of the columns.
    std::string_view fixed = plan.FixedLine ? plan.FixedLine(item) : std::string_view();
    if (!fixed.empty()) {
      bytes += fixed;
    } else {
      CompileError e = StatsLine::Write(*layout, ctx, bytes);
      if (e.Failed()) return e;
    }
    // The wanted line ends without CRLF and the walk stops; if that slot is filtered out or is not
    // among the rows, found stays false.
    if (onlySlot > 0) {
      *found = true;
      return {};
    }
    bytes += "\r\n";
  }
  return {};
}

CompileError StatsStep::Write(const CompileInput& input, CompileProgress& progress, StatsOutput& out) const {
  // Decide, when set, overrides the check of the Deciders families; a step that is not needed
  // writes nothing and succeeds.
  bool write = desc_.Decide ? desc_.Decide(input) : CustomisesAny(input, desc_.Deciders);
  if (!write) return {};
  progress.Title(desc_.Title);
  for (const StatsFilePlan& plan : desc_.Files) {
    if (plan.When && !plan.When(input)) continue;
    std::string bytes;
    CompileError e = WriteFile(plan, input, &progress, bytes);
    // A failing plan ends the step; files already added to out stay there.
    if (e.Failed()) return e;
    out.Files.push_back({std::string(plan.Name), std::move(bytes)});
  }
  if (desc_.Extra) {
    CompileError e = desc_.Extra(input, progress, out);
    if (e.Failed()) return e;
  }
  progress.Print(kCrLf);
  progress.Print(desc_.DoneText);
  return {};
}

}  // namespace qlmw
