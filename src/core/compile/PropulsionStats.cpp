/*
 * Describes the column layouts of Propulsion.txt and BodyPropulsionIMD.txt and wires them into a
 * compile step and a reader. Compiling writes each propulsion through its columns, then
 * WriteModels flattens each propulsion's chassis model triples into numbered entry lines. Reading
 * loads Propulsion.txt, appends each model line as a triple to the propulsion it names, then
 * applies Names.txt.
 */
#include "compile/PropulsionStats.h"

#include <unordered_map>

#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/ItemIndex.h"
#include "compile/StatsColumns.h"
#include "compile/StatsFileReader.h"
#include "compile/StatsLine.h"
#include "model/BodyFields.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

namespace pp = propulsion_parm;
namespace ps = propulsion_stri;
using namespace stats_col;

// An unknown type reads as wheeled, with a notice.
int TakeType(ItemRecord& item, const StatsCell& cell) {
  // A negative index means the text is not in the propulsion type vocabulary. It is replaced by 1,
  // which the notice calls Wheeled, and the take still returns 0, so the line reads on.
  int t = VocabIndex(PropulsionTypeEditor(), cell.Text, true);
  if (t < 0) {
    stats_read::Notice(cell.Context, "Invalid propulsion type for " + item.ID + ".  \"Wheeled\" has been assumed.");
    t = 1;
  }
  item.SetParm(pp::kType, t);
  return 0;
}
StatsColumn Type() {
  StatsColumn c = Word("type", pp::kType, PropulsionTypeEditor());
  c.Take = TakeType;
  return c;
}

const StatsColumn kPropulsionColumns[] = {
    /*  1 */ Id(),
    /*  2 */ Tech(),
    /*  3 */ Parm("cost", pp::kCost),
    /*  4 */ Parm("build points", pp::kBuildPoints),
    /*  5 */ Parm("weight", pp::kWeight),
    /*  6 */ Parm("hit points", pp::kHitPoints),
    /*  7 */ Parm("system points", pp::kSystemPoints),
    /*  8 */ Parm("durability", pp::kDurability),
    /*  9 */ Stri("propulsion GFX", ps::kModel),
    /* 10 */ Type(),
    /* 11 */ Parm("maximum speed", pp::kSpeedLimit),
    /* 12 */ TextFlag("designable", kFlagDesignable),
};

// ---- BodyPropulsionIMD.txt: entry records ----------------------------------

constexpr int kEntryChassis = 1;
constexpr int kEntryPropulsion = 2;
constexpr int kEntryLeft = 3;
constexpr int kEntryRight = 4;

// The entry number is the row's zero-based Line plus one, so the first entry line writes 1.
bool PutEntryNumber(const StatsRow& row, const StatsColumn&, std::string& out) {
  stats_put::Number(row.Line + 1, out);
  return true;
}

const StatsColumn kModelColumns[] = {
    /* 1 */ Stri("chassis", kEntryChassis),
    /* 2 */ Stri("propulsion", kEntryPropulsion),
    /* 3 */ Stri("left segment GFX", kEntryLeft),
    /* 4 */ Stri("right segment GFX", kEntryRight),
    /* 5 */ Special("entry number", PutEntryNumber),
};

CompileError WriteModels(const CompileInput& input, CompileProgress&, StatsOutput& out) {
  const FamilyTable& props = input.Data().Table(Family::Propulsions);
  ItemIndex index(input.Data());
  std::string bytes;
  // line counts written entries across all propulsions, so numbering continues from one propulsion
  // to the next rather than restarting.
  int line = 0;
  // One scratch record is reused for every entry. Its ID and all four Stris are overwritten before
  // each write, so no values carry over between entries.
  ItemRecord entry = NewRecord(static_cast<int>(Family::Propulsions));
  for (int slot = 1; slot <= props.SlotCount(); ++slot) {
    const ItemRecord& p = props.Items[static_cast<std::size_t>(slot)];
    if (p.IsExcluded()) continue;
    std::vector<std::string> seen;
    for (int n = 1; n <= GfxTripleCount(p); ++n) {
      const int at = GfxTripleIndex(n);
      const std::string& chassis = p.Stri(at);
      // Triples whose chassis is absent or excluded are left out, since Find returns 0 for both.
      if (index.Find(Family::Chassis, chassis) <= 0) continue;
      // A triple without files carries nothing; the project file drops it too.
      if (p.Stri(at + 1) == "0" && p.Stri(at + 2) == "0") continue;
      // Chassis are compared case-insensitively within one propulsion, so a triple for "Body1"
      // after one for "BODY1" is dropped and the first one wins.
      std::string key = ToLowerAscii(chassis);
      bool twice = false;
      for (const std::string& s : seen) twice = twice || s == key;
      if (twice) continue;
      seen.push_back(std::move(key));
      entry.ID = p.ID;
      entry.SetStri(kEntryChassis, chassis);
      entry.SetStri(kEntryPropulsion, p.ID);
      entry.SetStri(kEntryLeft, p.Stri(at + 1));
      entry.SetStri(kEntryRight, p.Stri(at + 2));
      StatsRow row{entry, &input.Data(), nullptr, line, line, line};
      row.Index = &index;
      CompileError e = StatsLine::Write(PropulsionStats::ModelsFile(), row, bytes);
      if (e.Failed()) return e;
      // Every entry line ends in CRLF, including the last.
      bytes += "\r\n";
      ++line;
    }
  }
  out.Files.push_back({"BodyPropulsionIMD.txt", std::move(bytes)});
  return {};
}

// ---- Reader ----------------------------------------------------------------

StatsReadResult ReadPropulsions(DataSet& data, const StatsSources& files, StatsReadEnv& env) {
  // A missing required file stops the read before any file is read.
  StatsReadResult r = StatsFileReader::CheckRequired(PropulsionStats::Reader(), files);
  if (!r.Ok()) return r;
  r = StatsFileReader::ReadItems(PropulsionStats::PropulsionFile(), data, *files.Text("Propulsion.txt"), "ZNULLPROP",
                                 env);
  // Model entries are applied only when Propulsion.txt read without error and the optional file
  // was supplied.
  const std::string* models = files.Text("BodyPropulsionIMD.txt");
  if (r.Ok() && models) {
    FamilyTable& props = data.Table(Family::Propulsions);
    std::unordered_map<std::string, int> slotOf;
    // try_emplace keeps the first slot of a repeated ID, so entries naming that ID go to the first
    // propulsion with it.
    for (int slot = 1; slot <= props.SlotCount(); ++slot) {
      slotOf.try_emplace(props.Items[static_cast<std::size_t>(slot)].ID, slot);
    }
    StatsReadContext context;
    std::vector<std::string> lines = SplitLines(*models);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      if (lines[n].empty()) continue;
      ItemRecord entry = NewRecord(static_cast<int>(Family::Propulsions));
      int column = 0;
      // The first line that fails to parse stops the loop and records its 1-based line number and
      // failing column. Entries already applied stay in place.
      if (int e = StatsLine::Read(PropulsionStats::ModelsFile(), entry, lines[n], context, nullptr, &column)) {
        r = StatsFileReader::LineError(PropulsionStats::ModelsFile(), static_cast<int>(n + 1), e, column);
        break;
      }
      auto it = slotOf.find(entry.Stri(kEntryPropulsion));
      // Entries naming a propulsion not in the list are dropped without a notice.
      if (it == slotOf.end()) continue;
      ItemRecord& p = props.Items[static_cast<std::size_t>(it->second)];
      // The entry becomes the propulsion's next triple. Stris is resized to three past the
      // triple's start so the three SetStri calls have room.
      int at = GfxTripleIndex(GfxTripleCount(p) + 1);
      p.Stris.resize(static_cast<std::size_t>(at + 3));
      p.SetStri(at, entry.Stri(kEntryChassis));
      p.SetStri(at + 1, entry.Stri(kEntryLeft));
      p.SetStri(at + 2, entry.Stri(kEntryRight));
    }
  }
  // Names are applied even after a failed models read, and that read's result is still what is
  // returned.
  StatsFileReader::ApplyNames(data, {Family::Propulsions}, files, env);
  return r;
}

}  // namespace

const StatsFile& PropulsionStats::PropulsionFile() {
  static const StatsFile f{"Propulsion.txt", Family::Propulsions, "propulsion", kPropulsionColumns};
  return f;
}

const StatsFile& PropulsionStats::ModelsFile() {
  static const StatsFile f{"BodyPropulsionIMD.txt", Family::Propulsions, "propulsion", kModelColumns};
  return f;
}

StatsStepDesc PropulsionStats::Step() {
  StatsStepDesc s;
  s.StepText = "CompileWDG: Propulsion Data";
  s.Label = "Propulsion data";
  s.Title = "Compiling propulsion data";
  s.DoneText = "...done!";
  s.Deciders = {Family::Propulsions};
  s.Files = {{.Name = "Propulsion.txt", .File = &PropulsionFile(), .ItemStep = "CompileWDG: Propulsion ("}};
  s.ExtraFiles = {"BodyPropulsionIMD.txt"};
  s.Extra = WriteModels;
  return s;
}

const StatsReaderDesc& PropulsionStats::Reader() {
  static const StatsReaderDesc r{"Propulsions",
                                 {{"Propulsion.txt"}, {"BodyPropulsionIMD.txt", false}, {"Names.txt", false}},
                                 ReadPropulsions};
  return r;
}

}  // namespace qlmw
