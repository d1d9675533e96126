/*
 * Turns a validation message into the words the wizard shows. Each code gets a short title and
 * description for its branch node, a heading for each item node, and a longer detail for the
 * explanation pane. All four come from one row per code in kTexts, found by a linear search on the
 * code. The heading is built by the row's HeadingRule, and the detail by the row's own function,
 * which reads the message's Item, Extra, Extra2, Kind and Repaired fields as that code defines
 * them. Codes without a row get fallback texts instead of failing, and every line break is CRLF.
 */
#include "compile/validation/ValidationTexts.h"

#include <string_view>

#include "compile/validation/ValidationCodes.h"
#include "model/Family.h"
#include "model/FunctionTypes.h"

namespace qlmw {
namespace {

// Every detail uses CRLF line breaks; kTwoBreaks leaves a blank line between paragraphs.
constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kTwoBreaks = "\r\n\r\n";

using Msg = ValidationMessage;

// Wraps the text in double quotes without escaping, so a quote inside the ID appears as it is.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// How a message's tree node text is made.
enum class HeadingForm {
  Fixed,     // the text alone
  Word,      // the text (a kind word such as "Weapon: ") and the item name
  AirGround, // "> 32 aircraft weapons" or "> 32 ground weapons" by the item name
  Overflow,  // by the research limit named in the extra text
  ByFamily,  // a kind word chosen by the message's family code, and the item name
  Function,  // "Function: " or "Upgrade: " by the function type in the kind
};

// A heading form plus its fixed text. Only the Fixed and Word forms read the text; it stays empty
// for the other forms.
struct HeadingRule {
  HeadingForm form;
  std::string_view text;
};

// Helpers that let each kTexts row state its heading in one short expression.
constexpr HeadingRule HeadFixed(std::string_view text) { return {HeadingForm::Fixed, text}; }
constexpr HeadingRule HeadWord(std::string_view word) { return {HeadingForm::Word, word}; }
// Forms that need no text of their own are kept as shared constants.
constexpr HeadingRule HeadAirGround{HeadingForm::AirGround, {}};
constexpr HeadingRule HeadOverflow{HeadingForm::Overflow, {}};
constexpr HeadingRule HeadByFamily{HeadingForm::ByFamily, {}};
constexpr HeadingRule HeadFunction{HeadingForm::Function, {}};

// The kind word for ByFamily headings, chosen by the family code the message carries in Kind.
// Trucks and Chassis share "Component: ", and any other value, including 0, gets "Item: ".
std::string_view FamilyWord(int family) {
  switch (static_cast<Family>(family)) {
    case Family::Weapons: return "Weapon: ";
    case Family::Sensors: return "Sensor: ";
    case Family::ECMs: return "ECM: ";
    case Family::Repairs: return "Repair: ";
    case Family::Commanders: return "Commander: ";
    case Family::Structures: return "Structure: ";
    case Family::Propulsions: return "Propulsion: ";
    case Family::Templates: return "Unit Template: ";
    case Family::Research: return "Research: ";
    case Family::Functions: return "Function: ";
    case Family::Trucks:
    case Family::Chassis: return "Component: ";
    default: return "Item: ";
  }
}

// Matches exactly only, so any other Item, including an empty one, counts as ground.
bool IsAir(const Msg& m) { return m.Item == "AIR"; }

// The research limits of code 12, by the extra text.
struct Overflow {
  std::string_view key;
  std::string_view heading;
  std::string_view detail;
};
// One row per research limit, keyed by the exact, case-sensitive text a code 12 message carries in
// Extra. The heading replaces the item node's text, and the detail opens the explanation.
constexpr Overflow kOverflows[] = {
    {"ALL", "Too many research topics",
     "There are too many research topics (more than 450) in Quarsel's Research Tree."},
    {"PR", "Too many research prerequisites",
     "The research tree contains more total prerequisites than Quarsel can allocate in memory (about 640)."},
    {"SPR", "Too many structure prerequisites",
     "The research tree contains more total prerequisite structures than Quarsel can support (48)."},
    {"NC", "Too many new components",
     "The research tree adds more total components than Quarsel can support (129)."},
    {"NS", "Too many new structures",
     "The research tree adds more total structures than Quarsel is able to support (88)."},
};

// Scans the rows in order and returns nullptr for an unknown key; Heading and DetailOverflow each
// fall back on their own text in that case.
const Overflow* FindOverflow(std::string_view key) {
  for (const Overflow& o : kOverflows) {
    if (o.key == key) return &o;
  }
  return nullptr;
}

// Auto-research levels as the texts of code 10 name them.
constexpr std::string_view kTopicLevelText[] = {
    "", "T3 games only. ", "T2 and T3 games. ", "T1 (Full Base) and higher games. ",
    "T1 (Small Base) and higher games. ", "all games. "};
// Indexed by Kind % 16 in code 10, which is the prerequisite's level; index 0 reads "never
// auto-researched". kTopicLevelText above is indexed by Kind / 16 and has an empty entry 0.
constexpr std::string_view kPrereqLevelText[] = {
    " never auto-researched at all.", " auto-researched only for T3 games",
    " auto-researched only for T2 and T3 games.", " auto-researched only for T1 (Full Base) and higher games.",
    " auto-researched only for T1 (Small Base) and higher games."};
// Indexed directly by Kind in code 8, from 0 to 4; entry 0 covers all games.
constexpr std::string_view kNoPrereqGames[] = {
    "This will affect all games.", "This will affect T1 and T2 games only.", "This will affect T1 games only.",
    "This will affect T1 (No Base, Small Base) games only.", "This will only affect T1 - No Base games."};

// A bounds-checked lookup: a negative or too-large index gives an empty view, so a bad Kind drops
// one phrase instead of reading past the array. For example, Kind 7 on the five-entry
// kNoPrereqGames yields nothing.
template <std::size_t N>
std::string_view Pick(const std::string_view (&texts)[N], long index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? texts[index] : std::string_view();
}

// Splits text at every occurrence of sep.
std::vector<std::string> Split(std::string_view text, std::string_view sep) {
  // Keeps empty parts: "a,,b" gives three parts and empty text gives one empty part. The number of
  // parts is therefore always the number of separators plus one.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t cut = text.find(sep, start);
    // Passing npos as the length takes the rest of the text for the last part.
    parts.emplace_back(text.substr(start, cut == std::string_view::npos ? text.npos : cut - start));
    if (cut == std::string_view::npos) return parts;
    // Resumes after the whole separator, not one char past the cut.
    start = cut + sep.size();
  }
}

// Turret and unit kinds as code 46 names them; its kind holds the turret's
// family plus 16 times the unit type.
constexpr std::string_view kTurretKindWords[] = {"", "weapon", "sensor", "ECM", "repair", "construction", "commander"};
// Code 46 indexes this table by Kind / 16 and kTurretKindWords by Kind % 16. For example, Kind 33
// is 2*16+1, which reads "weapon turrets on cyborg units".
constexpr std::string_view kUnitKindWords[] = {"infantry", "vehicle", "cyborg", "super cyborg", "transport"};

// ---- details, one function per code (or pair of codes) ----

std::string DetailAirGround(const Msg& m) {
  // Used by code 1 only. Item decides between the aircraft and ground wording, matching the node
  // heading.
  return "The research tree enables more " + std::string(IsAir(m) ? "aircraft" : "ground") +
         " weapons than can be shown on Quarsel's Design Window.  It is possible, but not likely, that some of "
         "the weapons might become lost from the Design Window.";
}
// Reads no field of the message; the same holds for the other fixed-text details below.
std::string DetailTooManyStructures(const Msg&) {
  return "There are more structures made available through research than can fit on the Quarsel Build Menu.  If "
         "all are enabled at once, some structures may not appear in the list.";
}
std::string DetailTooManyChassis(const Msg&) {
  return "The research tree enables more tank chassis types than can fit on Quarsel's Design Window.  If they are "
         "enabled all at once, some may become unavailable for design.";
}
std::string DetailTooManyPropulsions(const Msg&) {
  return "The research tree enables more propulsion systems than can fit on Quarsel's Design Window.  If they are "
         "enabled all at once, some may not be available for design.";
}
std::string DetailTooManyCyborgs(const Msg&) {
  return "More cyborg chassis (cyborg types) are made available than can fit on a cyborg factory's Production "
         "list.  If they are enabled all at once, some may not be available for design.";
}
std::string DetailTooManyTurrets(const Msg&) {
  return "There are more commander, sensor, repair, and construction turrets made available through research than "
         "can fit on the Quarsel Design Screen.  If all are enabled at once, some may become lost.";
}
// Code 7: Extra holds the ID of the missing prerequisite.
std::string DetailUnknownPrereq(const Msg& m) {
  return "The prerequisite, " + Quoted(m.Extra) + ", for this research topic has been removed or disabled." +
         std::string(kTwoBreaks) + "This research topic will be compiled without it.";
}
// Code 8: Kind picks the games sentence from kNoPrereqGames, and a Kind out of range leaves the
// last paragraph empty.
std::string DetailNoTopicPrereq(const Msg& m) {
  return ":" + m.Item + std::string(kBreak) + "This topic has no valid research-type prerequisites." +
         std::string(kTwoBreaks) + std::string(Pick(kNoPrereqGames, m.Kind));
}
std::string DetailLoop(const Msg& m) {
  // Kind 1 marks a topic that lists itself as a prerequisite. Any other Kind is a longer loop,
  // whose chain arrives ready-made in Extra.
  if (m.Kind == 1) {
    return "No research topic may have itself as a prerequisite, this is a waste of Quarsel memory.  Rather, the "
           "research topic should be re-declared with zero prerequisites.";
  }
  return "One of this topic's prerequisites requires this topic itself, creating a loop.  None of the topics will "
         "be able to appear on the Research menu." +
         std::string(kTwoBreaks) + "The exact chain is: " + m.Extra;
}
std::string DetailAutoResearch(const Msg& m) {
  // Kind packs both levels. For example, Kind 82 is 5*16+2, giving "all games. " for the topic and
  // " auto-researched only for T2 and T3 games." for the prerequisite.
  return "This topic is auto-researched for " + std::string(Pick(kTopicLevelText, m.Kind / 16)) +
         "One or more of its prerequisites, however, is" + std::string(Pick(kPrereqLevelText, m.Kind % 16)) +
         std::string(kTwoBreaks) + "The prerequisite(s) in question are: " + m.Extra;
}
std::string DetailAiResearch(const Msg& m) {
  // Kind holds the topic's own number, shown after "#".
  std::string text = "Research Topic: " + m.Item + " (#" + std::to_string(m.Kind) + ")" + std::string(kTwoBreaks) +
                     "Prerequisite(s) in question: ";
  // Extra lists the prerequisites' names separated by commas and Extra2 their numbers separated by
  // '|', paired by position. "A,B" with "3|5" gives the lines "A (#3)" and "B (#5)".
  std::vector<std::string> names = Split(m.Extra, ",");
  std::vector<std::string> priorities = Split(m.Extra2, "|");
  // Counts that differ would pair the wrong numbers or index past priorities, so both lists
  // collapse to a single line each.
  if (names.size() != priorities.size()) {
    // A name with a comma of its own: show the two lists as they stand.
    names = {m.Extra};
    priorities = {m.Extra2};
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += std::string(kBreak) + names[i] + " (#" + priorities[i] + ")";
  }
  return text + std::string(kTwoBreaks) + "The AI may be delayed in researching this topic.";
}
std::string DetailOverflow(const Msg& m) {
  // An unknown limit key leaves only the sentence pointing to the Notes branch.
  const Overflow* o = FindOverflow(m.Extra);
  return std::string(o ? o->detail : std::string_view()) + std::string(kTwoBreaks) +
         "See 'Research Tree' under Notes for further information.";
}
std::string DetailUnknownMessage(const Msg& m) {
  // Extra holds the ID of the completion message that was not found.
  return "Could not locate the completion message " + Quoted(m.Extra) +
         " for this research topic, it either does not exist or was disabled.";
}
std::string DetailUnknownNewTech(const Msg& m) {
  // Extra holds the new component's ID; the outdated-component text below reads it the same way.
  return "Could not locate the new component " + Quoted(m.Extra) +
         " yielded by this research topic, it does not exist or was removed.";
}
std::string DetailUnknownOldTech(const Msg& m) {
  return "Could not locate the outdated component " + Quoted(m.Extra) +
         " removed by this research topic, it does not exist or was removed.";
}
std::string DetailInvalidNewTech(const Msg& m) {
  // Kind holds the result's family. For a structure result the text explains the corner-wall case,
  // and every other family gets one generic sentence.
  if (m.Kind == static_cast<int>(Family::Structures)) {
    return "Resultant Structure: " + m.Extra + std::string(kTwoBreaks) +
           "Corner wall -type structures exist solely to accompany a matching wall-type structure.  They do not "
           "appear on the Build List and therefore cannot be yielded from research.";
  }
  return "The resultant component " + Quoted(m.Extra) + " cannot be given through a research topic.";
}
// Code 17: Extra is the new item and Extra2 the one it replaces. Kind picks the reason, with a
// generic suggestion for any family not listed.
std::string DetailReplaceTech(const Msg& m) {
  std::string_view why;
  switch (static_cast<Family>(m.Kind)) {
    case Family::Weapons: why = "one weapon is a ground type and the other is an aircraft type."; break;
    case Family::Sensors:
    case Family::ECMs:
    case Family::Repairs: why = "one is an internal system and the other is a turret."; break;
    case Family::Structures:
      why = "structures do not get replaced automatically, they must be recycled manually by the player.";
      break;
    default: why = "consider doing a manual add/remove operation for this research topic."; break;
  }
  return "This topic replaces the '" + m.Extra2 + "' with the '" + m.Extra + "'.  However, " + std::string(why);
}
std::string DetailNotOnDesignWindow(const Msg& m) {
  // Extra holds the topic's name and Item the component's name. Any family other than the four
  // listed takes the propulsion wording.
  std::string topic = " " + Quoted(m.Extra);
  switch (static_cast<Family>(m.Kind)) {
    case Family::Weapons:
      return m.Item + " is a weapon turret yielded by research topic" + topic + "." + std::string(kTwoBreaks) +
             "Other weapons -- those used for cyborgs and structures -- need no research to enable them.";
    case Family::Sensors:
      return m.Item + " is a sensor turret yielded by research topic" + topic +
             ".  Internal and structure sensors need not (and should not) be enabled via research.";
    case Family::ECMs:
      return m.Item + " is an ECM turret yielded by research topic" + topic +
             ".  Internal and structure ECMs need not (and should not) be enabled via research.";
    case Family::Repairs:
      return m.Item + " is a repair turret yielded by research topic" + topic +
             ".  Internal (auto-repair) systems may be yielded via research only when replacing an existing "
             "auto-repair system.";
    default:
      return m.Item + " is a propulsion type yielded by research topic" + topic + "." + std::string(kTwoBreaks) +
             "Cyborg propulsions may be given through research only when replacing an existing cyborg propulsion "
             "system, otherwise it will have no effect.";
  }
}
std::string DetailMissingIcon(const Msg&) {
  return "This research topic needs a Left Icon for proper classification in the Research Menu.";
}
std::string DetailResearchIcon(const Msg& m) {
  // Extra is shown as the icon's internal ID.
  return "The component icon specified for this research topic could not be found.  Either it does not exist, was "
         "removed, or is currently disabled." +
         std::string(kTwoBreaks) + "Internal ID: " + m.Extra;
}
std::string DetailUnknownFunction(const Msg& m) {
  // Kind tells which item named the function: a structure, or otherwise a research topic yielding
  // it as an upgrade.
  if (m.Kind == static_cast<int>(Family::Structures)) {
    return "The function " + Quoted(m.Extra) + " used for this structure has been removed or disabled.";
  }
  return "The upgrade function " + Quoted(m.Extra) + " yielded by this research topic has been removed or disabled.";
}
std::string DetailInvalidFunction(const Msg& m) {
  if (m.Kind == static_cast<int>(Family::Structures)) {
    return Quoted(m.Extra) + " is an upgrade-type function and cannot be assigned to structures.";
  }
  return Quoted(m.Extra) + " is a structure-type function and cannot be yielded by a research topic.";
}
std::string DetailFunctionNotUsed(const Msg& m) {
  // Here Kind holds the function type itself, not a family, and IsUpgradeFunction separates
  // upgrade types from structure types. The Function heading form uses the same test.
  return IsUpgradeFunction(m.Kind) ? "This upgrade type is not used." : "This structure function type is not used.";
}
std::string DetailFactoryCapacity(const Msg&) {
  return "This function should be classified as Light capacity for compatibility with current versions of Quarsel.";
}
std::string DetailWallFunction(const Msg& m) {
  // Extra holds the corner wall's structure ID.
  return "The following structure ID was either disabled or not found:" + std::string(kTwoBreaks) + m.Extra;
}
std::string DetailBuildTime(const Msg&) {
  return "Producing structures and/or unit templates with zero power and/or build time may cause Quarsel to crash "
         "with a divide-by-zero error." +
         std::string(kTwoBreaks) + "This item will be compiled with minimal cost and build times to prevent this.";
}
std::string DetailSalvo(const Msg& m) {
  // Kind 1 means one shot per salvo; any other Kind means the salvo reload is too low.
  if (m.Kind == 1) {
    // Repaired tells whether the project itself was changed, which decides whether the text says
    // the alert will come back.
    if (m.Repaired) {
      return "This weapon fires one shot per salvo.  It has been converted to a single-fire weapon, and this alert "
             "will not appear again.";
    }
    // Only the compile's copy is converted: the project keeps the value.
    return "This weapon fires one shot per salvo.  It will be compiled as a single-fire weapon; the project keeps "
           "its salvo settings, so this alert will appear again until the weapon is changed.";
  }
  return "This weapon's salvo reload time is too low to exhibit salvo behaviour.  It will be compiled as a "
         "single-fire weapon." +
         std::string(kTwoBreaks) + "(VTOL weapons will be compensated to keep the same total payload)";
}
std::string DetailFlightPath(const Msg& m) {
  // Kind 1 gives "an indirect" and any other Kind gives "a homing-indirect".
  return "This weapon uses a" + std::string(m.Kind == 1 ? "n " : " homing-") + "indirect flight path.";
}
std::string DetailCommanderWeapon(const Msg& m) {
  // Extra holds the weapon that could not be found.
  return "This command system cannot equip the following weapon:" + std::string(kBreak) + "Weapon: " + m.Extra;
}
std::string DetailQuantityLimit(const Msg& m) {
  // Kinds 14, 16 and 17 get the five-factory text; any other Kind gets the general one.
  switch (m.Kind) {
    case 14:
    case 16:
    case 17:
      return "Having more than five factories causes Quarsel to crash.  This factory will be compiled with a "
             "quantity limit of five.";
    default: return "The quantity limit for this structure has been exceeded.";
  }
}
std::string DetailUnknownTurret(const Msg& m) {
  // Shared by codes 31 and 45; Extra holds the turret's ID.
  return "Could not locate turret " + Quoted(m.Extra) + ", the turret has been removed or disabled." +
         std::string(kTwoBreaks) + "If compiled right now, this item will not have any turret placed on it.";
}
std::string DetailInvalidTurret(const Msg& m) {
  switch (static_cast<Family>(m.Kind)) {
    case Family::Weapons:
      // Shared by codes 32 and 47, so for weapons the code separates the structure wording from
      // the unit wording.
      if (m.Code == vcode::kStructureInvalidTurret) {
        return "Aircraft weapon " + Quoted(m.Extra) + " may not be placed on this structure.";
      }
      // Extra2 "AIR" means the unit needs an aircraft weapon; anything else means a ground weapon.
      return "This unit may not equip weapon " + Quoted(m.Extra) + ", it must equip a" +
             std::string(m.Extra2 == "AIR" ? "n aircraft" : " ground") + " weapon.";
    case Family::Sensors: return Quoted(m.Extra) + " is an internal sensor system and may not be assigned as a turret.";
    case Family::ECMs: return Quoted(m.Extra) + " is an internal ECM system and may not be assigned as a turret.";
    // Repairs and any family not matched above share the repair sentence.
    default: return Quoted(m.Extra) + " is an internal repair system and may not be assigned as a turret.";
  }
}
std::string DetailMatGfx(const Msg& m) {
  // Extra holds the mat GFX the structure names.
  return "Walls, corner walls and defenses may not have a mat GFX.  The mat GFX " + Quoted(m.Extra) +
         " of this structure should be set to \"0\".";
}
std::string DetailUnknownSystem(const Msg& m) {
  // Shared by codes 34 and 48. Every family except sensors and ECMs takes the repair wording.
  std::string text;
  switch (static_cast<Family>(m.Kind)) {
    case Family::Sensors:
      text = "The internal sensor " + Quoted(m.Extra) + " for this item has been removed or disabled.";
      break;
    case Family::ECMs:
      text = "Could not locate internal ECM " + Quoted(m.Extra) + ", the ECM type has been removed or disabled.";
      break;
    default:
      text = "Could not locate internal repair system " + Quoted(m.Extra) +
             ", the repair type has been removed or disabled.";
      break;
  }
  return text + std::string(kTwoBreaks) + "The item will be missing its internal system if the WDG is compiled now.";
}
std::string DetailInvalidSystem(const Msg& m) {
  // Same split as the unknown-system text: any family other than sensors and ECMs gets the repair
  // sentence.
  switch (static_cast<Family>(m.Kind)) {
    case Family::Sensors: return Quoted(m.Extra) + " is a sensor turret and may not be assigned as an internal system.";
    case Family::ECMs: return Quoted(m.Extra) + " is an ECM turret and may not be assigned as an internal system.";
    default: return Quoted(m.Extra) + " is a repair turret and may not be assigned as an internal system.";
  }
}
std::string DetailMissingFunction(const Msg&) { return "This structure must equip a valid structure function type."; }
std::string DetailUnknownChassis(const Msg& m) {
  return "Could not locate unit chassis " + Quoted(m.Extra) +
         ", the chassis type either does not exist, was removed, or is disabled.";
}
std::string DetailUnknownPropulsion(const Msg& m) {
  return "Could not locate propulsion " + Quoted(m.Extra) + ", the propulsion either does not exist, or was removed.";
}
std::string DetailMissingPropGfx(const Msg& m) {
  // Starts with a line break, and Extra lists the units affected.
  return std::string(kBreak) + "No GFX have been assigned for this particular chassis-propulsion combination." +
         std::string(kTwoBreaks) + "Units affected: " + m.Extra;
}
std::string DetailMissingWeaponGfx(const Msg&) {
  return "This ground weapon appears on the Design Window but has no weapon GFX.  Units carrying it will be drawn "
         "without their weapon.";
}
std::string DetailRedundantPropGfx(const Msg& m) {
  // Extra holds the chassis ID; the duplicate-entry text below uses it the same way.
  return "A propulsion system specifies propulsion GFX for a chassis that does not exist.  The redundant entry will "
         "be ignored." +
         std::string(kTwoBreaks) + "Chassis ID: " + m.Extra;
}
std::string DetailDuplicatePropGfx(const Msg& m) {
  return "This propulsion system has more than one GFX entry for a chassis type.  The duplicate entry will be "
         "ignored." +
         std::string(kTwoBreaks) + "Chassis ID: " + m.Extra;
}
std::string DetailPieNotFound(const Msg& m) {
  // Item holds the filespec and Extra the directory searched. Kind 1 means a pattern matched
  // nothing; otherwise one named file was missing.
  return std::string(kTwoBreaks) + m.Item + std::string(kTwoBreaks) + "Directory used:" + std::string(kBreak) +
         m.Extra + std::string(kTwoBreaks) +
         (m.Kind == 1 ? "No PIE files matching the above criteria could be found." : "The above PIE file was not found.");
}
std::string DetailInvalidPie(const Msg&) { return "This PIE filespec is invalid, and cannot be added to the WDG."; }
std::string DetailUnsupportedTurret(const Msg& m) {
  // The words come from Kind as described at the word tables above, and a part out of range leaves
  // a gap in the sentence.
  return "Quarsel does not support placing " + std::string(Pick(kTurretKindWords, m.Kind % 16)) + " turrets on " +
         std::string(Pick(kUnitKindWords, m.Kind / 16)) + " units." + std::string(kTwoBreaks) +
         "You may compile the WDG, but this unit's turret may not appear in Quarsel.";
}
std::string DetailSightRange(const Msg& m) {
  // Kind holds the sensor's range in units and is printed as it is.
  return "The secondary sensor " + Quoted(m.Extra) + " can see only " + std::to_string(m.Kind) +
         " units, less than two map-squares.  Units built from this template will be nearly blind.";
}
std::string DetailDefaultComponent(const Msg&) {
  return "This item is a turret and cannot be assigned as an internal component for units created through Quarsel's "
         "Design Screen.";
}
std::string DetailSensorRange(const Msg& m) {
  // Repaired decides between the changed-project wording and the compile-only wording, as in the
  // salvo detail.
  if (m.Repaired) return "This sensor has been capped at 256 map-squares of range; this alert will not appear again.";
  // Only the compile's copy is capped: the project keeps the value.
  return "This sensor's range is above 256 map-squares.  It will be compiled with a range of 256 map-squares; the "
         "project keeps its range, so this alert will appear again until the sensor is changed.";
}
// Serves both code 53 and code -1.
std::string DetailTestCompleted(const Msg&) { return "All error messages have been tested."; }

// One row of kTexts: the code, the branch title and description, how item headings are built, and
// the function that writes the detail.
struct MessageText {
  int code;
  std::string_view title;
  std::string_view description;
  HeadingRule heading;
  std::string (*detail)(const Msg&);
};

// clang-format off
const MessageText kTexts[] = {
    {1, "Too many weapons", "Quarsel's Design Window has space only for 32 air and 32 ground weapons.  If there are more weapons than this on the Design Screen, some will be missing.",
     HeadAirGround, DetailAirGround},
    {2, "> 80 structures", "The Build Menu can hold only about 80 structures.  If there are more structures than this to be displayed, some will be missing.",
     HeadFixed("Too many structures"), DetailTooManyStructures},
    {3, "> 32 chassis", "The research tree enables more tank chassis types than the Design Window can hold.",
     HeadFixed("Too many chassis"), DetailTooManyChassis},
    {4, "> 32 propulsions", "The research tree enables more propulsion types than can fit on the Design Window.",
     HeadFixed("Too many propulsions"), DetailTooManyPropulsions},
    {5, "> 80 cyborgs", "The research tree enables more cyborgs than can fit on a cyborg factory's Production menu.",
     HeadFixed("Too many cyborgs"), DetailTooManyCyborgs},
    {6, "> 32 system turrets", "Quarsel's Design Window can hold only 32 'support' turrets (commanders, sensors, etc.).  If there are more support turrets for the Design Window, some will be lost.",
     HeadFixed("Too many system turrets"), DetailTooManyTurrets},
    {7, "Unknown prerequisite", "A research prerequisite for a certain topic could not be found (this is usually caused by removing the prerequisite from your mod).  Expand this item for a list of all research topics with missing prerequisites.",
     HeadWord("Research: "), DetailUnknownPrereq},
    {8, "No topic prerequisites", "All research topics must have at least one research-type prerequisite.  Expand this item for a list of the other research topics.",
     HeadWord("Research: "), DetailNoTopicPrereq},
    {9, "Invalid prerequisite", "A research topic specifies itself as a prerequisite (either directly or through a loop).  Expand this item for further informatin.",
     HeadWord("Research: "), DetailLoop},
    {10, "Auto-Research Conflict", "There is a logical problem in the auto-complete settings of a research topic.  Expand this item for detailed information.",
     HeadWord("Research: "), DetailAutoResearch},
    {11, "AI Research Conflict", "Quarsel's AI tries to perform its research in order of ascending priority values.  One or more topics have prerequisites which are of a low importance, thus the AI may be delayed in researching this topic.  Expand this item for further information.",
     HeadWord("Research: "), DetailAiResearch},
    {12, "Research Overflow", "One or more aspects of Quarsel's research tree is either near or above its internal limit.  Expand this item for more information.",
     HeadOverflow, DetailOverflow},
    {13, "Unknown completion message", "A research topic specifies a completion message that does not exist (or was removed).  Expand this item for more information.",
     HeadWord("Research: "), DetailUnknownMessage},
    {14, "Unknown New Tech", "A research topic specifies a resulting component that does not exist (or was removed).",
     HeadWord("Research: "), DetailUnknownNewTech},
    {15, "Unknown Old Tech", "A research topic specifies an obsolete component that does not exist (or was removed).",
     HeadWord("Research: "), DetailUnknownOldTech},
    {16, "Invalid New Tech", "Certain types of components and/or structures cannot be yielded via the research tree.  Expand this item for further information.",
     HeadWord("Research: "), DetailInvalidNewTech},
    {17, "Invalid Replace Tech", "Under certain circumstances, a simultaneous add/remove result cannot be performed by a research topic.  Expand this item for further information.",
     HeadWord("Research: "), DetailReplaceTech},
    {18, "Component must show on Design Window", "Certain components, like weapons, must be able to appear on the Design Window if they are to be enabled via research.  Otherwise, the player will not be able to use them after completing that research.",
     HeadByFamily, DetailNotOnDesignWindow},
    {19, "Missing small icon", "Research topics (especially Major research) need to have a Left Icon defined in their Menu Options.  Otherwise, they may not display on the Intelligence Window and/or cause Quarsel to crash.  Expand this item for a list of such research topics.",
     HeadWord("Research: "), DetailMissingIcon},
    {20, "Unknown research icon", "One or more research topics have a component icon that cannot be found.  Expand this item for more information.",
     HeadWord("Research: "), DetailResearchIcon},
    {21, "Unknown function/upgrade type", "A structure or research topic specifies a function or upgrade type that was not found, or is disabled.",
     HeadByFamily, DetailUnknownFunction},
    {22, "Invalid function/upgrade type", "A research topic or structure specifies a function type that it cannot use (for example, assigning an upgrade-type function to a structure).",
     HeadByFamily, DetailInvalidFunction},
    {23, "Function types not used", "Function types are useful only when they are assigned to research topics as an upgrade or to structures.  Expand this item for a list of unused function types.",
     HeadFunction, DetailFunctionNotUsed},
    {24, "Bad factory capacity", "Factory-type functions should be specified as Light capacity.  Otherwise, this will cause Quarsel to crash after loading a saved game.",
     HeadFunction, DetailFactoryCapacity},
    {25, "Invalid wall function", "The Corner Wall named by a wall-type function is invalid.",
     HeadFunction, DetailWallFunction},
    {26, "Bad build time", "Chassis, structures, and research topics cannot have a build time and/or build power of zero.",
     HeadByFamily, DetailBuildTime},
    {27, "Invalid salvo-fire settings", "Salvo-fire weapons must fire at least 2 shots per salvo and their salvo reload time must exceed their shot reload time.  Otherwise, they function no differently from a single-fire weapon.",
     HeadWord("Weapon: "), DetailSalvo},
    {28, "Invalid flight path for weapon", "VTOL's are not permitted to fire indirect-fire type weaponry.  Expand this item for a list of such weapons.",
     HeadWord("Weapon: "), DetailFlightPath},
    {29, "Commander weapon not found", "A weapon assigned for use as a command turret could not be found.",
     HeadWord("Commander: "), DetailCommanderWeapon},
    {30, "Quantity Limit Exceeded", "One or more structures has a higher quantity maximum than Quarsel will allow.  Expand this item for further information.",
     HeadWord("Structure: "), DetailQuantityLimit},
    {31, "Unknown turret", "A structure or unit specifies a turret that does not exist (or was removed from the project).",
     HeadWord("Structure: "), DetailUnknownTurret},
    {32, "Invalid turret", "A structure or unit specifies a turret type that it cannot equip.  Expand this item for further information.",
     HeadWord("Structure: "), DetailInvalidTurret},
    {33, "Cannot assign mat GFX", "Certain types of structures are not permitted to have a mat GFX.  Expand ths item for further information.",
     HeadWord("Structure: "), DetailMatGfx},
    {34, "Unknown secondary system", "A unit or structure specifies a secondary system that does not exist (or was removed).",
     HeadWord("Structure: "), DetailUnknownSystem},
    {35, "Invalid secondary system", "A unit or structure specifies a secondary system that it cannot equip.  Expand this item for more information.",
     HeadWord("Structure: "), DetailInvalidSystem},
    {36, "Missing structure function", "Certain types of structures require a function to be assigned.",
     HeadWord("Structure: "), DetailMissingFunction},
    {37, "Unknown chassis type", "One or more unit templates are based on a chassis type that does not exist (or was removed).  Expand this item for more information.",
     HeadWord("Unit Template: "), DetailUnknownChassis},
    {38, "Unknown propulsion type", "One or more unit templates use a propulsion type that does not exist (or was removed).  Expand this item for more information.",
     HeadWord("Unit Template: "), DetailUnknownPropulsion},
    {39, "Missing Propulsion GFX", "Propulsion systems on the Design Window must have a set of GFX defined for every chassis also appearing on the Design Window.  Expand this item for further information.",
     HeadWord("Propulsion: "), DetailMissingPropGfx},
    {40, "Missing Weapon GFX", "Ground-based weapons must have both a muzzle and mount GFX.  Expand this item for a list of weapons lacking this.",
     HeadWord("Weapon: "), DetailMissingWeaponGfx},
    {41, "Redundant Propulsion GFX", "A propulsion system contains GFX for a chassis that does not exist (or was removed).",
     HeadWord("Propulsion: "), DetailRedundantPropGfx},
    {42, "Duplicate Propulsion GFX", "A propulsion system defines more than one set of GFX for a particular chassis.  Expand this item for more information.",
     HeadWord("Propulsion: "), DetailDuplicatePropGfx},
    {43, "PIE Files Not Found", "A PIE filespec entered on the previous page yielded no PIE files to add to the WDG.",
     HeadWord("Filespec: "), DetailPieNotFound},
    {44, "Invalid PIE filespec", "A PIE filespec entered on the previous page is invalid.",
     HeadWord("Filespec: "), DetailInvalidPie},
    {45, "Unknown turret", "A structure or unit specifies a turret that does not exist (or was removed from the project).",
     HeadWord("Unit: "), DetailUnknownTurret},
    {46, "Unsupported turret type", "Certain units are restricted as to what types of turrets they may equip.  Expand this item for further information.",
     HeadWord("Unit: "), DetailUnsupportedTurret},
    {47, "Invalid turret", "A structure or unit specifies a turret type that it cannot equip.  Expand this item for further information.",
     HeadWord("Unit: "), DetailInvalidTurret},
    {48, "Unknown secondary system", "A unit or structure specifies a secondary system that does not exist (or was removed).",
     HeadWord("Unit: "), DetailUnknownSystem},
    {49, "Invalid secondary system", "A unit or structure specifies a secondary system that it cannot equip.  Expand this item for more information.",
     HeadWord("Unit: "), DetailInvalidSystem},
    {50, "Sight range too short", "One or more unit templates equip a secondary sensor whose sight range is too short to be of any real use.  Expand this item to see the unit templates in question.",
     HeadWord("Unit: "), DetailSightRange},
    {51, "Cannot use default component", "An internal component (sensor, ECM, repair item) could not be set as the default item equipped to Quarsel units created by the player in mid-game.",
     HeadByFamily, DetailDefaultComponent},
    {52, "Invalid sensor range", "Expand this item for more information.",
     HeadWord("Sensor: "), DetailSensorRange},
    {53, "Error Test Completed", "Error Test Completed",
     HeadWord("Item: "), DetailTestCompleted},
    {-1, "- Debug Mode On -", "QLMW completed its test of error messages.  Sorry about that!",
     HeadFixed("- Debug Mode On -"), DetailTestCompleted},
};
// clang-format on

const MessageText* Find(int code) {
  // Scans in table order; the first row with the code wins, and nullptr is returned when there is
  // none.
  for (const MessageText& t : kTexts) {
    if (t.code == code) return &t;
  }
  return nullptr;
}

// A fallback that still shows the code number; for example, code 99 gives "(Undefined) code 99".
std::string UndefinedTitle(int code) { return "(Undefined) code " + std::to_string(code); }

}  // namespace

std::string ValidationTexts::Title(int code) {
  const MessageText* t = Find(code);
  // Used as the branch node's label.
  return t ? std::string(t->title) : UndefinedTitle(code);
}

std::string ValidationTexts::Description(int code) {
  const MessageText* t = Find(code);
  // An unknown code gets the same text as the title rather than an empty description.
  return t ? std::string(t->description) : UndefinedTitle(code);
}

std::string ValidationTexts::Heading(const ValidationMessage& m) {
  const MessageText* t = Find(m.Code);
  // A code without a row gets a fixed placeholder heading rather than the item name.
  if (!t) return "Undefined (consult Merrow)";
  switch (t->heading.form) {
    case HeadingForm::Fixed: return std::string(t->heading.text);
    case HeadingForm::Word: return std::string(t->heading.text) + m.Item;
    // Mirrors DetailAirGround so that the node and its explanation agree.
    case HeadingForm::AirGround: return "> 32" + std::string(IsAir(m) ? " aircraft" : " ground") + " weapons";
    case HeadingForm::Overflow: {
      const Overflow* o = FindOverflow(m.Extra);
      // An unknown limit key falls back to the topic's name.
      return o ? std::string(o->heading) : "Research: " + m.Item;
    }
    // Kind holds the family code for these codes.
    case HeadingForm::ByFamily: return std::string(FamilyWord(m.Kind)) + m.Item;
    case HeadingForm::Function: return (IsUpgradeFunction(m.Kind) ? "Upgrade: " : "Function: ") + m.Item;
  }
  // Reached only if the form holds a value outside the enum.
  return m.Item;
}

std::string ValidationTexts::Detail(const ValidationMessage& m) {
  const MessageText* t = Find(m.Code);
  // Every row names a detail function, so a code that is found never reaches the dump below.
  if (t) return t->detail(m);
  // An unknown code dumps every field, so the message can still be diagnosed from its text.
  return "Code=" + std::to_string(m.Code) + std::string(kBreak) + "Item1=" + m.Item + std::string(kBreak) +
         "Item2=" + m.Extra + std::string(kBreak) + "Flags1=" + std::to_string(m.Kind) + std::string(kBreak) +
         "Flags2=" + Quoted(m.Extra2) + std::string(kBreak) +
         "This message has not been defined; please tell Merrow of this so he can fix it.";
}

// True for each code that has a row, including 53 and -1.
bool ValidationTexts::IsDefined(int code) { return Find(code) != nullptr; }

// Every code in table order: 1 to 53, then -1.
std::vector<int> ValidationTexts::Codes() {
  std::vector<int> codes;
  for (const MessageText& t : kTexts) codes.push_back(t.code);
  return codes;
}

}  // namespace qlmw
