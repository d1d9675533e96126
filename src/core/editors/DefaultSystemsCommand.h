#pragma once
// Replaces the project's default sensor, ECM and repair system together.

#include <array>
#include <string>

#include "editors/EditCommand.h"

namespace qlmw {

class DefaultSystemsCommand : public EditCommand {
 public:
  DefaultSystemsCommand(std::string text, std::array<std::string, 3> systems);

  void Redo(EditContext& ctx) override { Swap(ctx); }
  void Undo(EditContext& ctx) override { Swap(ctx); }

 private:
  void Swap(EditContext& ctx);

  std::array<std::string, 3> systems_;
};

}  // namespace qlmw
