#pragma once
// Putting records read from database sections into the family lists of the
// standard being loaded.

#include <string>

#include "databases/DtbFieldReader.h"
#include "databases/DtbSection.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Families hold at most this many slots (slot numbers are 16-bit).
inline constexpr int kMaxSlots = 32767;

// Empties a family list for a New section.  keepNullSlot leaves slot 1 as a
// fresh record reserved for the family's null item.
void EmptyFamily(DataSet& data, int family, bool keepNullSlot);

// Stores a record read from a section and returns its slot (0 when dropped
// because the list is full).  This is the placement rule record by record;
// section readers place through FamilyPlacer, which gives the same lists
// without a search and an insertion per record.
// - The family's null ID goes to slot 1: it replaces slot 1 when that slot is
//   empty or already the null item, else it is inserted there so no item is
//   lost.
// - A record replaces the item with its ID (in a New section: the one an
//   earlier record of the section placed, as the list was emptied), so a
//   list never holds an ID twice.
// - In a New section every other record is appended.
// - In an Edit or Remove section a new ID is inserted at the slot of the item named by `after`, else just
//   behind the item named by `before`, else appended.  Nothing is ever put in
//   front of the null item.
// Items are looked up with FindItem, so an excluded item counts as absent.
int PlaceRecord(DataSet& data, int family, ItemRecord record, SectionMode mode,
                const std::string& before, const std::string& after);

// True when id is the null ID of the family.
bool IsNullId(int family, const std::string& id);

// Reads the two neighbour IDs of an Edit or Remove record (nothing in a New
// section).  Layouts that give the null item no neighbours pass the family
// as noneFor.
void ReadNeighbours(const DtbSection& s, DtbFieldReader& f, std::string& before, std::string& after,
                    int noneFor = 0, const std::string& id = std::string());

// Highest slot of a family list, for the closing log lines.
int FamilyCount(const DataSet& data, int family);

// Logs the closing line of a section: "]{\cf3 " + count + "} " + what.
void LogFamilyCount(const DataSet& data, int family, const std::string& what);

}  // namespace qlmw
