/*
 * Describes Features.txt column by column, so one table drives both writing features at compile
 * time and reading them back into a data set. Step gives the compile step that writes features
 * through kFeatureColumns. Reader checks the required file, fills the feature family from
 * Features.txt, and then applies Names.txt.
 */
#include "compile/FeaturesStats.h"

#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "model/StructureFields.h"

namespace qlmw {
namespace {

namespace fp = feature_parm;
namespace ff = feature_flag;
using namespace stats_col;

// The game's column says whether a feature can be destroyed.
bool PutDestructible(const StatsRow& row, const StatsColumn&, std::string& out) {
  // The stored flag is the inverse of the column, so an indestructible feature writes 0.
  out += (row.Item.Flags & ff::kIndestructible) ? '0' : '1';
  return true;
}
int TakeDestructible(ItemRecord& item, const StatsCell& cell) {
  // Only exactly "0" sets the flag; any other text, e.g. "1", clears it.
  stats_take::SetBit(item.Flags, ff::kIndestructible, cell.Text == "0");
  return 0;
}

// Types the table does not name are written as buildings.
bool PutType(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::string_view w = VocabText(c.Words, row.Item.Parm(fp::kType));
  // An empty word from VocabText means the type value has no entry in the table.
  out += w.empty() ? VocabText(c.Words, 7) : w;
  return true;
}

// Older files lack the last two columns; their flags are then set.
StatsColumn FlagOrSet(std::string_view title, std::uint32_t bit) {
  StatsColumn c = TextFlag(title, bit);
  // IfMissing is the text taken when a line ends before this column.
  c.IfMissing = "1";
  return c;
}

// The entries follow the file's column order, and the numbers give each column's position in a
// line.
const StatsColumn kFeatureColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Parm("width", fp::kWidth),
    /*  3 */ Parm("breadth", fp::kBreadth),
    /*  4 */ Special("destructible", PutDestructible, TakeDestructible),
    /*  5 */ Parm("armour", fp::kArmour),
    /*  6 */ Parm("durability", fp::kDurability),
    /*  7 */ Stri("GFX", feature_stri::kModel),
    /*  8 */ [] {
      // Reading keeps Word's own mapping of type words; only writing is replaced, so unnamed types
      // still write a word.
      StatsColumn c = Word("type", fp::kType, FeatureTypeGame());
      c.Put = PutType;
      return c;
    }(),
    /*  9 */ Fixed("unused", "1"),
    /* 10 */ FlagOrSet("misc", ff::kMisc),
    /* 11 */ FlagOrSet("obstacle", ff::kObstacle),
};

StatsReadResult ReadFeatures(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  StatsReadResult r = StatsFileReader::CheckRequired(FeaturesStats::Reader(), files);
  if (!r.Ok()) return r;
  r = StatsFileReader::ReadItems(FeaturesStats::FeaturesFile(), data, *files.Text("Features.txt"), "", env);
  // Names.txt is applied even when reading Features.txt failed, and r, the Features.txt result, is
  // returned either way.
  StatsFileReader::ApplyNames(data, {Family::Features}, files, env);
  return r;
}

}  // namespace

const StatsFile& FeaturesStats::FeaturesFile() {
  static const StatsFile f{"Features.txt", Family::Features, "feature", kFeatureColumns};
  return f;
}

StatsStepDesc FeaturesStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Features Data";
  s.Label = "Feature data";
  s.Title = "Compiling feature data";
  s.DoneText = "...done!";
  s.Deciders = {Family::Features};
  s.Files = {{.Name = "Features.txt", .File = &FeaturesFile(), .ItemStep = "CompileWDG: Feature ("}};
  return s;
}

const StatsReaderDesc& FeaturesStats::Reader() {
  // The false flag marks Names.txt as optional, so its absence doesn't stop the read.
  static const StatsReaderDesc r{"Features", {{"Features.txt"}, {"Names.txt", false}}, ReadFeatures};
  return r;
}

}  // namespace qlmw
