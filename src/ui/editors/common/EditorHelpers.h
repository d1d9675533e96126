#pragma once
// List helpers every editor shares: item pickers, selecting by ID and the
// two-mode column layout.  The entries come from the core
// (shell/ItemPicker.h); these only fill the widgets.  The references list
// is the ReferencesPanel.
//
// Keys are kept in Qt::UserRole of the entry (column 0 for list views):
// the family key code followed by the item's ID.

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

#include <vector>

#include "model/DataSet.h"
#include "shell/ItemPicker.h"

class QComboBox;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qlmw {

// Refills picker with the family's entries for the option bits of
// shell/ItemPicker.h (turret systems, internal systems, null by name, null
// by ID).
void FillItemPicker(QComboBox* picker, const DataSet& data, int family, int options);
// Refills picker with entries the core made for the family.
void FillItemPicker(QComboBox* picker, const std::vector<PickerEntry>& entries, int family);
// FillItemPicker, left out when picker was last filled by this function for
// the same family and options at the same data generation (the editor's
// count of project changes, EditorWindowBase::DataGeneration): drop-downs
// of thousands of entries shown at every item are filled again only when
// what they list may have changed.  The choice is left to the caller.
void FillItemPickerAt(QComboBox* picker, const DataSet& data, int family, int options, std::uint64_t generation);
// The same for the entries make() makes, called only when the picker is
// filled; kind tells apart the kinds of entries one picker may hold.
void FillItemPickerAt(QComboBox* picker, const std::function<std::vector<PickerEntry>()>& make, int family, int kind,
                      std::uint64_t generation);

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
void SetInfoView(QTreeView* list, bool on);

// The entry with that key, added empty at the end when there is none.
QTreeWidgetItem* GetOrAddListItem(QTreeWidget* list, const QString& key);

}  // namespace qlmw
