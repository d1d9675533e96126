/*
 * Describes the fifteen columns of Body.txt, the chassis stats file, and builds both its compile
 * step and its reader from that one table. kBodyColumns gives the column order, and BodyFile ties
 * it to the chassis family. Step wraps BodyFile into a step description that always writes
 * "ZNULLBODY". Reader first checks that the files it needs are there, then reads the chassis
 * items, then applies Names.txt.
 */
#include "compile/BodyStats.h"

#include "base/StringUtil.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "model/BodyFields.h"

namespace qlmw {
namespace {

namespace bp = chassis_parm;
namespace bs = chassis_stri;
using namespace stats_col;

// Any text but the three bigger sizes reads as light.
int TakeSize(ItemRecord& item, const StatsCell& cell) {
  // Matching is case-insensitive, so "Super Heavy" gives 3 and "medium" gives 1, while any other
  // text, such as "huge", gives 0.
  std::string s = ToLowerAscii(cell.Text);
  item.SetParm(bp::kSize, s == "super heavy" ? 3 : s == "heavy" ? 2 : s == "medium" ? 1 : 0);
  return 0;
}
StatsColumn Size() {
  // Only Take is replaced, so writing keeps the Word column's own output and only reading is
  // changed.
  StatsColumn c = Word("size", bp::kSize, ChassisSizeGame());
  c.Take = TakeSize;
  return c;
}

// The game refuses a chassis that costs nothing or takes no time to build.
bool PutAtLeastOne(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::int32_t v = row.Item.Parm(c.Index);
  // Only the written value is raised: a cost of 0 or -5 goes out as 1, and the item keeps its
  // stored value.
  stats_put::Number(v <= 0 ? 1 : v, out);
  return true;
}
StatsColumn AtLeastOne(std::string_view title, int parm) {
  StatsColumn c = Parm(title, parm);
  c.Put = PutAtLeastOne;
  return c;
}

// The order of entries is the column order in the file, and the numbers give 1-based positions.
// Inserting or moving an entry shifts every column after it.
const StatsColumn kBodyColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Size(),
    /*  4 */ AtLeastOne("cost", bp::kCost),
    /*  5 */ AtLeastOne("build points", bp::kBuildPoints),
    /*  6 */ Parm("weight", bp::kWeight),
    /*  7 */ Parm("durability", bp::kDurability),
    /*  8 */ Stri("chassis GFX", bs::kModel),
    /*  9 */ Parm("system points", bp::kSystemPoints),
    /* 10 */ Fixed("unused", "1"),
    /* 11 */ Parm("engine output", bp::kEngineOutput),
    /* 12 */ Parm("kinetic armour", bp::kKineticArmour),
    /* 13 */ Parm("thermal armour", bp::kThermalArmour),
    /* 14 */ Stri("jet trail GFX", bs::kJetTrail),
    /* 15 */ NumberFlag("designable", kFlagDesignable),
};

StatsReadResult ReadBodies(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // When a required file is missing, reading stops before anything is read.
  StatsReadResult r = StatsFileReader::CheckRequired(BodyStats::Reader(), files);
  if (!r.Ok()) return r;
  // The text of Body.txt is dereferenced here without a check, because CheckRequired has just
  // passed.
  r = StatsFileReader::ReadItems(BodyStats::BodyFile(), data, *files.Text("Body.txt"), "ZNULLBODY", env);
  // Names are applied after the items exist so that they can attach to the chassis just read. The
  // outcome of this call is not merged into r.
  StatsFileReader::ApplyNames(data, {Family::Chassis}, files, env);
  return r;
}

}  // namespace

const StatsFile& BodyStats::BodyFile() {
  // A function-local static is built once, on first use, and shared by Step and ReadBodies.
  static const StatsFile f{"Body.txt", Family::Chassis, "chassis", kBodyColumns};
  return f;
}

StatsStepDesc BodyStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Chassis Data";
  s.Label = "Chassis data";
  s.Title = "Compiling chassis data";
  s.Deciders = {Family::Chassis};
  s.Files = {{.Name = "Body.txt", .File = &BodyFile(), .AlwaysWritten = "ZNULLBODY",
              .ItemStep = "CompileWDG: Chassis (", .Dots = StatsDots::BySlot}};
  return s;
}

const StatsReaderDesc& BodyStats::Reader() {
  static const StatsReaderDesc r{"Chassis", {{"Body.txt"}, {"Names.txt", false}}, ReadBodies};
  return r;
}

}  // namespace qlmw
