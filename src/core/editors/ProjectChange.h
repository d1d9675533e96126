#pragma once
// What changed in the project, as windows learn it after every edit, undo
// and redo: they repaint whatever shows the changed part.

#include "editors/ItemEdit.h"
#include "base/Signal.h"

namespace qlmw {

enum class ChangeScope {
  Field,           // one field of one item (Family, Slot, Field)
  Item,            // several fields of one item (Family, Slot)
  List,            // a family's items or list (Family)
  Table,           // a warheads chart or terrain table row (Area, Row)
  DefaultSystems,  // the project's default sensor, ECM and repair system
  Whole,           // anything: a load, an import, a new project
};

struct ProjectChange {
  ChangeScope Scope = ChangeScope::Whole;
  int Family = 0;  // 1..14 for Field, Item and List
  int Slot = 0;    // Field and Item: the item's slot in the project
  FieldRef Field;  // Field
  int Area = 0;    // Table: kAreaWarheads or kAreaTerrain
  int Row = 0;     // Table: chart row 1..6 or terrain row 0..8

  // True when a window showing the item (family, slot) must repaint it.
  bool Touches(int family, int slot) const {
    switch (Scope) {
      case ChangeScope::Field:
      case ChangeScope::Item: return Family == family && Slot == slot;
      case ChangeScope::List: return Family == family;
      case ChangeScope::Whole: return true;
      case ChangeScope::Table:
      case ChangeScope::DefaultSystems: return false;
    }
    return true;
  }
};

// The project's change notifications.
using ProjectEvents = Signal<const ProjectChange&>;

}  // namespace qlmw
