#pragma once
// The binding table of the Research editor: the value controls of a topic
// (identity, points, order, automatic research, inclusion, tech levels,
// menu options) and of a research message, the fields they write and their
// rules, and the outlines of the two families it lists.

#include <span>
#include <string_view>

#include "editors/FamilyOutline.h"
#include "editors/FieldBinding.h"

namespace qlmw {

class ResearchFieldTable {
 public:
  // Every bound topic control (tabs 3, 4 and 6).
  static std::span<const FieldBinding> Topics();
  // Every bound message control (tab 8).
  static std::span<const FieldBinding> Messages();
  // The row of a control by object name in either table; nullptr if none.
  static const FieldBinding* Find(std::string_view control);

  static const FamilyOutline& TopicsFamily();
  static const FamilyOutline& MessagesFamily();
};

}  // namespace qlmw
