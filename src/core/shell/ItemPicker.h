#pragma once
// Entries of the editors' item pickers and references lists, computed from
// the project data set as plain lists; the windows only copy them into
// their controls.

#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

// Option bits of FillItemPicker.
inline constexpr int kPickTurrets = 1;     // systems with a turret (type above 0)
inline constexpr int kPickInternal = 2;    // internal systems (type 0)
inline constexpr int kPickNullByName = 4;  // the null item under its name
inline constexpr int kPickNullById = 8;    // the first entry reads "(" + null ID + ")"

// One picker entry.  Key: family key code + ID; the "none" entry's key is
// the key code alone.
struct PickerEntry {
  std::string Text;
  std::string Key;
  int Slot = 0;         // slot in the family table; 0 for "- None -"
  bool Listed = false;  // the item is listed in the project ("(WEW) ")
  bool operator==(const PickerEntry&) const = default;
};

// The picker entries of a family: the "none"/null entries first, then the
// project's listed items, then the other items, each of the two groups in
// ascending byte order of the text.  Families 11 and 14 give no entries,
// family 0 only "- None -", systems (2..4) nothing without option 1 or 2.
// Families without a null item get only "- None -" as first entry.
std::vector<PickerEntry> FillItemPicker(const DataSet& data, int family, int options);

// Index of the entry keyed family key code + id; the first entry when none
// matches; -1 for an empty list.
int SelectItemByID(const std::vector<PickerEntry>& entries, int family, std::string_view id);

// For drop-down texts of the form "(" + code + ") " + text: index of the
// first entry whose text after ") " equals id ignoring ASCII case; -1 when
// none does.
int SelectCodedTextByID(const std::vector<std::string>& texts, std::string_view id);

// Relation bits of a references entry.
inline constexpr int kRefTurret = 1;        // templates: used as turret
inline constexpr int kRefComponent = 2;     // templates: used as component
inline constexpr int kRefEnables = 1;       // research: a result enables the item
inline constexpr int kRefReplaces = 2;      // research: a result makes it obsolete
inline constexpr int kRefMainResult = 4;    // research: the topic's shown item
inline constexpr int kRefPrerequisite = 8;  // research: needed before the topic
inline constexpr int kRefMessage = 16;      // research: the topic's message

// One entry of the references list: an item that uses the given item.
struct ReferenceEntry {
  std::string Key;   // key code of the referring family + its ID
  std::string Text;  // the referring item's Name
  int Family = 0;    // the referring item's family
  int Slot = 0;
  bool Grey = false; // a template not listed in the project
  int Tag = 0;       // for templates: relations checked; research: relations found
  bool operator==(const ReferenceEntry&) const = default;
};

// The items of the data set that use item (commanders, structures,
// templates, research topics), in that order and each group in slot order.
// Nothing for a null item, a function of type 0 and families 0 and 14.
std::vector<ReferenceEntry> FindReferences(const DataSet& data, const ItemRecord& item);

// True when slot is listed in the family's IndexList.
bool IsListedSlot(const FamilyTable& table, int slot);

}  // namespace qlmw
