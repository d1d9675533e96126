#pragma once
// Replaces the project's default sensor, ECM and repair system together.
// The step is marked as a value change of the family whose default it
// changes (2 sensors, 3 ECMs, 4 repair systems), so that the project counts
// as changed and asks to be saved.

#include <array>
#include <string>

#include "editors/EditCommand.h"

namespace qlmw {

class DefaultSystemsCommand : public EditCommand {
 public:
  // area: the change-stamp area of the step (the family of the entry).
  DefaultSystemsCommand(std::string text, int area, std::array<std::string, 3> systems);

  void Redo(EditContext& ctx) override { Swap(ctx); }
  void Undo(EditContext& ctx) override { Swap(ctx); }

 private:
  void Swap(EditContext& ctx);

  std::array<std::string, 3> systems_;
};

}  // namespace qlmw
