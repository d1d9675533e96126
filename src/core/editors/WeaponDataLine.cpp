/*
 * WeaponDataLine writes one weapon through WeaponsWriter and rewrites two columns for display;
 * ApplyWeaponDataLine takes a weapon parsed back from such a line and stores it at a listed
 * position through the editor model as one undo group.
 */
#include "editors/WeaponDataLine.h"

#include <vector>

#include "base/StringUtil.h"
#include "compile/WeaponsWriter.h"
#include "editors/FieldAccess.h"
#include "editors/FieldCodec.h"
#include "editors/WeaponFieldTable.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"

namespace qlmw {

std::string WeaponDataLine(const ItemRecord& weapon, const WarheadChart& chart) {
  ItemRecord shown = weapon;
  // Blast and incendiary are forced on in a copy only, so their stored values are written while
  // the weapon keeps its own flags.
  shown.Flags |= weapon_flag::kBlast | weapon_flag::kIncendiary;
  std::string line;
  if (WeaponsWriter::Line(shown, false, chart, line).Failed()) return {};
  std::vector<std::string> cols;
  std::size_t start = 0;
  // Splits on every comma with no quoting; a line of any column count but 52 comes back as
  // written.
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    cols.push_back(line.substr(start, comma - start));
  cols.push_back(line.substr(start));
  if (cols.size() != 52) return line;
  cols[39] = ToUpperAscii(cols[39]);
  const bool air = (weapon.Flags & weapon_flag::kAerial) != 0;
  const bool ground = (weapon.Flags & weapon_flag::kGround) != 0;
  // e.g. both flags give "100", aerial alone "50", ground alone or neither "0".
  cols[49] = air && ground ? "100" : air ? "50" : "0";
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + cols[i];
  return out;
}

FlowResult ApplyWeaponDataLine(EditorModel& model, int position, const ItemRecord& read) {
  constexpr int kWeapons = 1;
  FlowResult out;
  const ItemRecord* current = model.ItemAt(kWeapons, position);
  if (!current) return out;
  // Only a changed ID is checked; it is refused when another listed position already holds it.
  if (read.ID != current->ID) {
    const int other = FindListed(kWeapons, model.project().Data, read.ID);
    if (other > 0 && other != position) {
      out.Statuses.push_back("4|The data line was not applied: \"" + read.ID +
                             "\" is the ID of another weapon of this project");
      return out;
    }
  }
  // What the boxes would refuse, the line does not bring in either.
  ItemRecord taken = read;
  std::string kept;
  for (const FieldBinding& row : WeaponFieldTable::Weapons()) {
    const FieldValue value = ReadField(row.Field, taken);
    const FieldValue own = ReadField(row.Field, *current);
    const bool same = value.Number == own.Number && value.Text == own.Text;
    // A differing value the boxes would refuse reverts to the current weapon's value, and its
    // reason goes into the status.
    if (same || FieldCodec::RefusalReason(row, value, taken).empty()) continue;
    WriteField(row.Field, own, taken);
    kept += (kept.empty() ? "" : "; ") + std::string(FieldCodec::RefusalReason(row, value, read));
  }
  // Rename and edit form one undo group; every return after BeginGroup closes it, and a refused
  // rename returns its statuses with nothing edited.
  model.BeginGroup("Data Line");
  if (taken.ID != current->ID) {
    FlowResult renamed = model.Rename(kWeapons, position, taken.ID, kRefuseIdStatus);
    if (!renamed.Changed) {
      model.EndGroup();
      out.Statuses = renamed.Statuses;
      return out;
    }
    out.Changed = true;
  }
  out.Changed |= model.EditItem(kWeapons, position, "Data Line", [&](ItemRecord& w) {
    const std::string id = w.ID;  // as the rename stored it (commas become points)
    w = taken;
    w.ID = id;
  });
  model.EndGroup();
  out.Position = position;
  if (!kept.empty()) out.Statuses.push_back("4|Data line applied; " + kept);
  return out;
}

}  // namespace qlmw
