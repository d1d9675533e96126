#pragma once
// List helpers every editor shares: item pickers, selecting by ID, the
// two-mode column layout and the references list.  The entries come from
// the core (shell/ItemPicker.h); these only fill the widgets.
//
// Keys are kept in Qt::UserRole of the entry (column 0 for list views):
// the family key code followed by the item's ID.

#include <QString>
#include <string_view>

#include "model/DataSet.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qlmw {

// Role of the references entry's relation tag.
inline constexpr int kReferenceTagRole = Qt::UserRole + 1;

// Refills picker with the family's entries for the option bits of
// shell/ItemPicker.h (turret systems, internal systems, null by name, null
// by ID).
void FillItemPicker(QComboBox* picker, const DataSet& data, int family, int options);

// Selects the picker entry keyed family key code + id, else the first entry.
void SelectItemByID(QComboBox* picker, int family, std::string_view id);
// Selects the list-view entry keyed family key code + id (nothing when none).
void SelectItemByID(QTreeWidget* list, int family, std::string_view id);
// For a plain drop-down whose entries read "(code) text": selects the first
// entry whose text equals id ignoring case; leaves the choice otherwise.
void SelectCodedItemByID(QComboBox* list, std::string_view id);

// On: every column as wide as its header text plus 16 pixels.  Off (the
// normal state): the first column fills the width less 20 pixels and the
// others are hidden.
void SetInfoView(QTreeWidget* list, bool on);

// The entry with that key, added empty at the end when there is none.
QTreeWidgetItem* GetOrAddListItem(QTreeWidget* list, const QString& key);

// Refills the references list for item (see FindReferences); the selected
// entry stays selected when it is still there.  Closes the log block the
// calling editor opened.
void FillReferences(QTreeWidget* list, const DataSet& data, const ItemRecord& item);

}  // namespace qlmw
