#pragma once
// What the family pane of an editor needs to know about one family: its
// code, the captions of its two lists and buttons, the object names of the
// widgets it makes, and the texts its commands end with.  One outline per
// family an editor lists; the pane does the rest.

#include <span>
#include <string_view>

#include "editors/ListPairModel.h"

namespace qlmw {

// One sort option under a default list.
struct SortChoice {
  std::string_view Caption;     // "Name"
  std::string_view ObjectStem;  // "optSortAlpha": + Plural makes the object name
  SortColumn Column = SortColumn::Name;
  bool Chosen = false;  // chosen when the window opens
  bool Keeps = false;   // choosing it leaves the sort as it is
};

struct FamilyOutline {
  int Family = 0;
  // Object names: "lstDefault" + Plural, "lstCustom" + Plural, "chkInfo..."
  // and "cmdAdd" + Singular, "cmdRemove" + Singular, "optSort...".
  std::string_view Plural{};    // "Weapons"
  std::string_view Singular{};  // "Weapon"
  std::string_view DefaultCaption{};  // "Default Quarsel Weapons:"
  std::string_view CustomCaption{};   // "Custom Weapons:"
  std::string_view AddCaption{};      // "<- Add Weapon"
  std::string_view RemoveCaption{};   // "Remove Weapon ->"
  bool TypeColumn = false;            // a "Type" column and its sort option
  std::string_view TypeSortCaption = "Sort by Type";
  bool DefaultNamesAsStored = false;  // default rows show the name without the leading blank
  std::string_view DeleteAllQuestion{};  // "Delete all customized weapons?  (...)"
  std::string_view DeleteAllDone{};      // "1|Deleted all customized weapons"
  std::string_view RefuseId = "4| Cannot assign this ID to the item";
  // A default row whose key another row has: shown in a message box (true)
  // or as a status text and a log line (false).
  bool DuplicateDefaultAsMessage = true;
  // The question of "<- Add" on an item the project lists; empty: the
  // shared one.
  std::string_view AddExistingQuestion{};
  std::string_view ItemWord{};  // "weapon": the log's "Now editing weapon #"
  int AddHelpTopic = 0;       // help topics of the add and remove buttons
  int RemoveHelpTopic = 0;
  // "Duplicate" copies the project's item with its customised values, what
  // the user sees (true), or the standard's item of the same ID (false).
  bool DuplicateFromProject = true;
  // "Reset" acts at once and reports on the status bar (true), or asks
  // first and explains a missing default in a message box (false).
  bool QuietReset = false;
  // Header of the third column ("Type"; research topics show their AI key).
  std::string_view TypeHeader = "Type";
  // The sort options in order; empty: "Sort Alphabetically", "No Sort" and,
  // with a type column, "Sort by Type".
  std::span<const SortChoice> Sorts{};
  std::string_view DefaultNameHeader = "Name";        // name column headers of the "Info" view
  std::string_view CustomNameHeader = "Name";
  bool GroupColumn = false;  // a "Group" column (Parms 2) and "Sort by Group"
  // A "Group" column in the default list only (research topics: their
  // left icon name).
  bool DefaultGroupColumn = false;
};

}  // namespace qlmw
