#pragma once
// What one pre-compile analysis found: notes for information, alerts the
// compile can live with and errors that block it, plus the repairs it made.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ItemRecord.h"

namespace qlmw {

// Relevance of an alert or error to the customised part of the project.
inline constexpr std::int16_t kRelevanceNone = -1;     // not related to what the project customises
inline constexpr std::int16_t kRelevanceUses = 1;      // related through an item it uses or is used by
inline constexpr std::int16_t kRelevanceOwn = 2;       // about a customised item

struct ValidationNote {
  // Empty for a plain note; "PIE", "Rs:", "AC1".."AC5", "Cyb0".."Cyb7" or
  // "SCy0".."SCy7" place it under its own branch of the tree.
  std::string Key;
  std::string Text;
  bool Red = false;  // at or over a limit
  bool operator==(const ValidationNote&) const = default;
};

struct ValidationMessage {
  ValidationMessage() = default;
  ValidationMessage(std::int16_t code, std::string item, std::string extra, std::int16_t relevance,
                    std::int32_t kind = 0, std::string extra2 = {}, int itemFamily = 0, std::string itemId = {},
                    bool repaired = false)
      : Code(code),
        Item(std::move(item)),
        Extra(std::move(extra)),
        Relevance(relevance),
        Kind(kind),
        Extra2(std::move(extra2)),
        ItemFamily(itemFamily),
        ItemID(std::move(itemId)),
        Repaired(repaired) {}

  std::int16_t Code = 0;     // the message code (ValidationCodes.h)
  std::string Item;          // the item's name (or a marker such as "AIR")
  std::string Extra;         // an ID or list the texts quote
  std::int16_t Relevance = kRelevanceNone;
  std::int32_t Kind = 0;     // a family code or another number the texts use
  std::string Extra2;        // second extra text
  // The item the message is about, so that a window can open it and a tool
  // can name it uniquely: its family code and ID (0 and empty for messages
  // about a limit or a file entry).
  int ItemFamily = 0;
  std::string ItemID;
  // The analysis changed the item in the project (the message says so);
  // false when the compile only changes its own copy.
  bool Repaired = false;
  bool operator==(const ValidationMessage&) const = default;
};

// A value the analysis changed in place, kept whole so that it can be
// undone as one step.
struct ValidationRepair {
  int Family = 0;
  int Slot = 0;
  ItemRecord Before;
  ItemRecord After;
};

struct ValidationResult {
  std::vector<ValidationNote> Notes;
  std::vector<ValidationMessage> Alerts;
  std::vector<ValidationMessage> Errors;
  std::vector<ValidationRepair> Repairs;  // in the order made

  bool HasErrors() const { return !Errors.empty(); }
  void Clear() { *this = ValidationResult{}; }
};

}  // namespace qlmw
