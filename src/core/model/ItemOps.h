#pragma once
// The shared operations on items, data sets and the project.
//
// Every operation takes the data sets it works on explicitly: `defaults` is
// the current standard's default data set (read-only), the project is the one
// open project.  Slots index a family's Items, positions its IndexList; both
// count from 1.  Family codes outside 1..14 are answered with -1 or an empty
// record, never with an exception.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/AutosaveArm.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "model/Project.h"
#include "model/ValueGate.h"

namespace qlmw {

struct Clock;
struct Prompter;
enum class PromptAnswer;

// A fresh record of the family: empty texts, zero values, arrays dimensioned
// to the family's sizes; codes outside 1..14 give empty arrays.
ItemRecord NewRecord(int family);

// Slot of the item with that ID (circular search starting after `hint`).
// 0 if absent or excluded, -1 if the ID is empty or "0" or the family is
// invalid.  The hint receives the found slot (also for an excluded item) or 0.
// A negative hint selects free-slot mode: the first slot with an empty ID is
// returned.  A hint beyond the last slot counts as no hint.
int FindItem(int family, const DataSet& data, std::string_view id, int& hint);
// FindItem without a hint.
int FindItem(int family, const DataSet& data, std::string_view id);

// Slot of the item with that ID regardless of its Excluded byte; 0 when absent
// or when the ID is empty or "0" or the family is invalid.
int FindSlot(int family, const DataSet& data, std::string_view id);

// Position in IndexList of the listed item with that ID; 0 if none, -1 for an
// invalid family.
int FindListed(int family, const DataSet& data, std::string_view id);

// A copy of the item FindItem finds; a fresh record of the family when the ID
// is empty, "0", absent or excluded.  `slot` (optional) receives the result of
// FindItem (0 when nothing was returned).
ItemRecord GetItem(int family, const DataSet& data, std::string_view id, int* slot = nullptr);

// Number of default items of the family (D): slots 1..D of the project
// correspond to the default items.  0 for an invalid family.
int DefaultCount(const DataSet& defaults, int family);

// The default record behind the listed item at `position`: the standard's
// record for a slot <= D, the project's own record for a slot > D.  A fresh
// record for an invalid family or position.
ItemRecord DefaultOfPosition(const Project& project, const DataSet& defaults, int family, int position);

// The same by slot.
ItemRecord DefaultOfSlot(const Project& project, const DataSet& defaults, int family, int slot);

enum class AddMode { Keep, Duplicate, Replace };

// Copies the item `id` of `source` (the default data set, the project's own
// data set or an imported one) into the project and lists it.  Returns its
// position in IndexList, or -1 when the source lacks the item (or has it
// excluded) or the family is invalid.  Keep: an already listed item keeps its
// position and nothing is copied.  Duplicate: an already listed ID gets a
// "-2", "-3" ... suffix and the copy a new slot.  Replace: the listed item is
// overwritten.
// The copy passes the value gate (ValueGate.h) first: values past what a
// project file holds are clamped and listed in `findings`; an item that
// cannot be clamped (an ID too long, a line break in a text) is not taken,
// and the result is kAddRefused with the reason in `findings`.  Without
// `findings` every finding is logged as a warning.
inline constexpr int kAddRefused = -2;
int AddToProject(Project& project, const DataSet& defaults, int family, const DataSet& source,
                 std::string_view id, AddMode mode, std::vector<GateFinding>* findings = nullptr);

// Unlists the item at `position`: an added item (slot > D) is deleted, a
// customised default is restored from the standard.  0 on success, -1 for an
// invalid family or position.
int RemoveFromProject(Project& project, const DataSet& defaults, int family, int position);

// Renames the listed item at `position` and returns its resulting slot (its
// current slot when the new ID is already its own).  0 when another listed
// item has the new ID or the new ID is empty or "0"; -1 for an invalid family
// or position.  Renaming a customised default moves the customisation to a
// separate slot and leaves the default untouched.
int ChangeID(Project& project, const DataSet& defaults, int family, int position, std::string_view newID);

// The question the editors ask (Yes, No; warning icon; No the default;
// title "Confirmation") before ReplaceFamily: "Delete all customized " +
// the family's "Delete all" name + " items?  (Other data in this project
// will remain intact)"; empty for an invalid family.
std::string ResetFamilyQuestion(int family);

// The project's family table becomes a copy of the standard's: every
// customised and added item of the family goes.  Asks nothing; the window
// asks first.  False (nothing changed) for an invalid family.
bool ReplaceFamily(Project& project, const DataSet& defaults, int family);

// Receives "Reviewing the data (NN%)..." texts while rebasing.
using ProgressFn = std::function<void(const std::string&)>;

// Moves every listed item onto `newDefaults`: items whose ID the new standard
// has replace that default slot, the rest follow after the standard's items.
// Warheads and terrain rows not marked customised (and the chart's column
// labels, which the standard owns) are taken from the new standard; the
// project's default systems are kept.  The project's StandardName is left to
// the caller.
void RebaseProject(Project& project, const DataSet& newDefaults, const ProgressFn& progress = {});

// A value for Project::ChangeCounter never handed out before in this
// process, so that a counter read from one project never matches a later
// state of another that replaced it.
std::uint64_t NextChangeCount();

// Records a change: area 0..16 (0 project, 1..14 families, 15 warheads,
// 16 terrain), kind 1 minor, 2 major, or area 0 with kind -1 for a reset after
// loading or saving.  Edits (kinds 1 and 2) arm the auto-save when `autosave`
// is given: a stopped countdown starts with the configured delay, a running
// one with less than 10 seconds left is raised to 10 seconds.  Every call
// with a valid area and kind raises the project's change counter.
void MarkChanged(Project& project, int area, int kind, Clock& clock, AutosaveArm* autosave = nullptr);

// Name of the project item with that ID (excluded or not); the ID itself for
// functions and research messages; empty for an empty or "0" ID, an unknown
// item or an invalid family.
std::string ItemName(const DataSet& data, int family, std::string_view id);

enum class TechForm { Long, Short };

// "Level One-Three" (long) or "13" (short) for the tech bits of `flags`.
std::string TechLevelText(std::uint32_t flags, TechForm form);

// Tech bits of a text: "All" anywhere gives 7, else One=1, Two=2, Three=4
// (case-sensitive substrings).
std::uint32_t ParseTechLevel(std::string_view text);

// Estimated seconds to produce the item at the given production or research
// rate: weapons cost / 50 + build points / rate; research topics power / 50 +
// research points / rate with power = research points / 32 rounded, at most
// 450.  -1 for functions, research messages, features, an invalid family, a
// negative cost or points value, or a rate <= 0; 0 for other families.
double ProductionTime(const ItemRecord& item, double rate);

// Resets the project to an empty project on the standard: change stamps reset,
// no file, default mod options, all versions 0, Data a copy of `defaults`.
void NewProject(Project& project, const DataSet& defaults, std::string_view standardName, Clock& clock);

}  // namespace qlmw
