#pragma once
// One change to a family's list of project items: the single operation
// through which editors add, remove, rename, reset or replace items, so
// that undo and redo can wrap it.

#include <string>

#include "model/ItemOps.h"

namespace qlmw {

enum class ListChangeKind {
  Add,            // AddToProject of Id from the standard (or Source) with Mode
  Remove,         // RemoveFromProject at Position
  Rename,         // ChangeID at Position to Id
  ResetItem,      // the default record copied over the item at Position
  ReplaceFamily,  // the family table becomes a copy of the standard's
};

struct ListChange {
  ListChangeKind Kind = ListChangeKind::Add;
  int Family = 0;
  int Position = 0;
  std::string Id;
  AddMode Mode = AddMode::Replace;
  const DataSet* Source = nullptr;  // Add: nullptr means the standard
  std::string Text;                 // undo text; empty: made from the change
};

}  // namespace qlmw
