#pragma once
// Pictures of the master window, drawn at run time: the status icons, the
// read-only mark and the family icons of the tool bar.

#include <QIcon>
#include <QPixmap>
#include <string>

namespace qlmw {

// 16 x 16 status icon for codes 1 (done) to 5 (error); a null pixmap for
// any other code.
QPixmap StatusIcon(int code);

// 16 x 16 padlock shown beside a read-only project file.
QPixmap ReadOnlyIcon();

// Tool-bar icon of a family (1..14), the warheads chart (15) or the
// terrain table (16).
QIcon FamilyIcon(int family);

// The family's icon with the label of an item's kind ("Cy", "CW") in place
// of the family's key code.
QIcon KindIcon(int family, const std::string& label);

// The icon of an item left out of the mod ("Add to WDG" unticked): a grey
// disc struck through in red.
QIcon ExcludedItemIcon();

}  // namespace qlmw
