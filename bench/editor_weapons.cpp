// The toolkit-free work of the weapons editor on a standard of 5,000
// weapons: the rows of both lists, and everything shown for one weapon.

#include <benchmark/benchmark.h>

#include "EditorSynthetic.h"
#include "editors/EditorModel.h"
#include "editors/FieldCodec.h"
#include "editors/ListPairModel.h"
#include "editors/WeaponFieldTable.h"
#include "editors/WeaponFigures.h"
#include "editors/WeaponUpgrades.h"

namespace qlmw::bench {
namespace {

// The project is filled by ListEveryTenth from a standard of range(0) weapons before timing. Each
// pass builds the default rows and the custom rows of family 1 and sorts both by name.
void BM_FillBothListRows(benchmark::State& state) {
  const DataSet standard = ManyWeapons(static_cast<int>(state.range(0)));
  QuietClock clock;
  Project project;
  ListEveryTenth(project, standard, clock);
  for (auto _ : state) {
    auto defaults = ListPairModel::DefaultRows(1, standard, project.Data, true);
    auto custom = ListPairModel::CustomRows(1, project.Data, true);
    ListPairModel::Sort(defaults, SortColumn::Name);
    ListPairModel::Sort(custom, SortColumn::Name);
    // Passing the rows' data pointers keeps both row vectors from being discarded.
    benchmark::DoNotOptimize(defaults.data());
    benchmark::DoNotOptimize(custom.data());
  }
}
BENCHMARK(BM_FillBothListRows)->Arg(5000)->Unit(benchmark::kMillisecond);

// The weapon shown is the middle one of the project's list; with 500 listed items, ListCount() / 2
// picks position 250.
void BM_ShowOneWeapon(benchmark::State& state) {
  const DataSet standard = ManyWeapons(static_cast<int>(state.range(0)));
  QuietClock clock;
  Project project;
  ListEveryTenth(project, standard, clock);
  EditorModel model(project, standard, clock);
  const int pos = project.Data.Table(1).ListCount() / 2;
  for (auto _ : state) {
    // rec refers to the project's record, while def is a copy of the default record at the same
    // position.
    const ItemRecord& rec = *model.ItemAt(1, pos);
    const ItemRecord def = model.DefaultAt(1, pos);
    std::size_t chars = 0;
    // Each field binding adds the length of its display text and default tag, plus its state cast
    // to an integer, so every result feeds chars and none can be dropped.
    for (const auto& binding : WeaponFieldTable::Weapons()) {
      chars += FieldCodec::Display(binding, rec).size();
      chars += FieldCodec::DefaultTag(binding, def).size();
      chars += static_cast<std::size_t>(FieldCodec::State(binding, rec, def));
    }
    // The derived figures are summed the same way; BuildTime is asked with 10.
    chars += WeaponFigures::BuildTime(rec, 10).size() + WeaponFigures::RateOfFire(rec).size() +
             WeaponFigures::SensorCoverage(rec).size() + WeaponFigures::ShotEta(rec).size() +
             WeaponFigures::VtolTime(rec).size() + WeaponFigures::VtolShots(rec).size();
    // Upgrade maxima are looked up in the project data by the weapon's first parameter.
    chars += static_cast<std::size_t>(WeaponUpgrades::Maxima(project.Data, rec.Parm(1)).RateOfFire);
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_ShowOneWeapon)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qlmw::bench
