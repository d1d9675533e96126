/*
 * Gives each family's one-line stats form through two lookups. StepOf finds the compile step that
 * writes the family's main file, and SettableFile finds the column table a pasted line is read
 * with. Line replays that step's writing for one slot, so the text and running numbers match a
 * real compile. Read picks a layout with LayoutForLine and reads through StatsLine::Read into a
 * copy, which replaces the item only on success.
 */
#include "compile/StatsLineFormat.h"

#include "compile/BodyStats.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/PropulsionStats.h"
#include "compile/StatsLine.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/WeaponsStats.h"
#include "model/FunctionTypes.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

// The compile step that writes the family's main file.
bool StepOf(Family f, StatsStepDesc& desc) {
  switch (f) {
    case Family::Weapons: desc = WeaponsStats::Step(); return true;
    case Family::Commanders: desc = SystemsStats::CommandersStep(); return true;
    // Sensors and ECMs share one step, as do repairs and trucks, so Line must pick the plan whose
    // file belongs to the family asked for.
    case Family::Sensors:
    case Family::ECMs: desc = SystemsStats::SensorsStep(); return true;
    case Family::Repairs:
    case Family::Trucks: desc = SystemsStats::RepairsStep(); return true;
    case Family::Chassis: desc = BodyStats::Step(); return true;
    case Family::Propulsions: desc = PropulsionStats::Step(); return true;
    case Family::Templates: desc = TemplatesStats::Step(); return true;
    case Family::Structures: desc = StructuresStats::Step(); return true;
    case Family::Features: desc = FeaturesStats::Step(); return true;
    case Family::Functions: desc = FunctionsStats::Step(); return true;
    default: return false;
  }
}

// Templates, structures and functions have no entry here; functions get a layout for each line in
// LayoutForLine instead.
const StatsFile* SettableFile(Family f) {
  switch (f) {
    case Family::Weapons: return &WeaponsStats::WeaponsFile();
    case Family::Commanders: return &SystemsStats::BrainFile();
    case Family::Sensors: return &SystemsStats::SensorFile();
    case Family::ECMs: return &SystemsStats::EcmFile();
    case Family::Repairs: return &SystemsStats::RepairFile();
    case Family::Trucks: return &SystemsStats::ConstructionFile();
    case Family::Chassis: return &BodyStats::BodyFile();
    case Family::Propulsions: return &PropulsionStats::PropulsionFile();
    case Family::Features: return &FeaturesStats::FeaturesFile();
    default: return nullptr;
  }
}

}  // namespace

bool StatsLineFormat::HasLine(int family) {
  StatsStepDesc desc;
  return StepOf(static_cast<Family>(family), desc);
}

bool StatsLineFormat::Settable(int family) {
  Family f = static_cast<Family>(family);
  return f == Family::Functions || SettableFile(f) != nullptr;
}

CompileError StatsLineFormat::Line(const CompileInput& input, int family, int slot, std::string& line) {
  StatsStepDesc desc;
  if (!StepOf(static_cast<Family>(family), desc)) {
    return CompileError::With(kErrInvalidArgument, "the family has no stats file of one line per item");
  }
  for (const StatsFilePlan& plan : desc.Files) {
    // Plans for another family's file within a shared step are skipped, as are plans that the
    // input turns off.
    if (!plan.File || plan.File->Source != static_cast<Family>(family)) continue;
    if (plan.When && !plan.When(input)) continue;
    bool found = false;
    CompileError e = StatsStep::LineOf(plan, input, slot, line, found);
    // The first plan that finds the slot, or fails, gives the answer; a slot found in no plan is
    // reported as not written.
    if (e.Failed() || found) return e;
  }
  return CompileError::With(kErrInvalidArgument, "the item is not written to the mod");
}

const StatsFile* StatsLineFormat::LayoutForLine(int family, std::string_view line) {
  if (static_cast<Family>(family) == Family::Functions) return FunctionsStats::LayoutOfLine(line);
  return SettableFile(static_cast<Family>(family));
}

int StatsLineFormat::Read(int family, ItemRecord& item, std::string_view line, const DataSet& data,
                          Prompter* messages) {
  const StatsFile* layout = LayoutForLine(family, line);
  if (!layout) return kErrInvalidArgument;
  ItemRecord r = item;
  // The family is forced onto the copy so that StatsLine::Read's family check passes even for a
  // fresh record.
  r.Family = static_cast<std::uint8_t>(family);
  if (static_cast<Family>(family) == Family::Functions) {
    // The function type is taken from the text before the first comma, or from the whole line when
    // there is no comma. A different type resets the copy with InitFunction before the columns are
    // applied.
    int type = FunctionTypeOf(line.substr(0, line.find(',')));
    if (r.Parm(function_parm::kType) != type) InitFunction(r, type);
  }
  StatsReadContext context;
  context.Data = &data;
  context.Warheads = &data.Warheads;
  context.Messages = messages;
  // No prompter is passed here, so the first bad column ends the read and there is no
  // confirmation; messages reach the columns only through the context.
  int e = StatsLine::Read(*layout, r, line, context);
  if (e == 0) item = std::move(r);
  return e;
}

}  // namespace qlmw
