/*
 * Fixes the numeric codes the pre-compile analysis attaches to its alerts and errors. The text
 * table in ValidationTexts.cpp has one row per code, keyed by these same numbers. A code without a
 * row there is shown with the undefined fallback texts. The meaning of each message's Kind, Extra
 * and Extra2 fields for a code is set by that code's detail text.
 */
#pragma once
// The message codes of the pre-compile analysis. The numbers are shown to the
// user and used as tree keys, so they never change.

#include <cstdint>

namespace qlmw::vcode {

// Codes 1 to 6 compare how many items research makes available against display limits. For code 1,
// the message's Item chooses between the aircraft and ground wording.
inline constexpr std::int16_t kTooManyWeapons = 1;
inline constexpr std::int16_t kTooManyStructures = 2;
inline constexpr std::int16_t kTooManyChassis = 3;
inline constexpr std::int16_t kTooManyPropulsions = 4;
inline constexpr std::int16_t kTooManyCyborgs = 5;
inline constexpr std::int16_t kTooManySystemTurrets = 6;
// Codes 7 to 20 concern research topics: prerequisites, auto-research and AI priorities, the
// tree's limits, completion messages, results and icons.
inline constexpr std::int16_t kUnknownPrereq = 7;
inline constexpr std::int16_t kNoTopicPrereq = 8;
inline constexpr std::int16_t kPrereqLoop = 9;  // raised by no check; shown in the debug test
inline constexpr std::int16_t kAutoResearchConflict = 10;
inline constexpr std::int16_t kAiResearchConflict = 11;
// Extra names the limit that was hit and is matched exactly against the limit keys in the text
// table.
inline constexpr std::int16_t kResearchOverflow = 12;
inline constexpr std::int16_t kUnknownMessage = 13;
inline constexpr std::int16_t kUnknownNewTech = 14;
inline constexpr std::int16_t kUnknownOldTech = 15;
inline constexpr std::int16_t kInvalidNewTech = 16;
inline constexpr std::int16_t kInvalidReplaceTech = 17;
inline constexpr std::int16_t kNotOnDesignWindow = 18;
inline constexpr std::int16_t kMissingIcon = 19;
inline constexpr std::int16_t kUnknownResearchIcon = 20;
// Codes 21 to 25 concern function types. Their headings and texts depend on the function type or
// family held in Kind.
inline constexpr std::int16_t kUnknownFunction = 21;  // raised by no check; shown in the debug test
inline constexpr std::int16_t kInvalidFunction = 22;
inline constexpr std::int16_t kFunctionNotUsed = 23;
inline constexpr std::int16_t kBadFactoryCapacity = 24;
inline constexpr std::int16_t kInvalidWallFunction = 25;
inline constexpr std::int16_t kBadBuildTime = 26;
inline constexpr std::int16_t kInvalidSalvo = 27;
inline constexpr std::int16_t kInvalidFlightPath = 28;
inline constexpr std::int16_t kCommanderWeapon = 29;
inline constexpr std::int16_t kQuantityLimit = 30;
inline constexpr std::int16_t kStructureUnknownTurret = 31;
inline constexpr std::int16_t kStructureInvalidTurret = 32;
inline constexpr std::int16_t kMatGfx = 33;
inline constexpr std::int16_t kStructureUnknownSystem = 34;
inline constexpr std::int16_t kStructureInvalidSystem = 35;
inline constexpr std::int16_t kMissingFunction = 36;
inline constexpr std::int16_t kUnknownChassis = 37;
inline constexpr std::int16_t kUnknownPropulsion = 38;
inline constexpr std::int16_t kMissingPropulsionGfx = 39;
inline constexpr std::int16_t kMissingWeaponGfx = 40;
inline constexpr std::int16_t kRedundantPropulsionGfx = 41;
inline constexpr std::int16_t kDuplicatePropulsionGfx = 42;
inline constexpr std::int16_t kPieNotFound = 43;
inline constexpr std::int16_t kInvalidPieEntry = 44;
inline constexpr std::int16_t kUnitUnknownTurret = 45;
// Kind packs the turret family plus 16 times the unit type. For example, 33 is family 1 on unit
// type 2.
inline constexpr std::int16_t kUnsupportedTurret = 46;
inline constexpr std::int16_t kUnitInvalidTurret = 47;
inline constexpr std::int16_t kUnitUnknownSystem = 48;
inline constexpr std::int16_t kUnitInvalidSystem = 49;
inline constexpr std::int16_t kSightTooShort = 50;
inline constexpr std::int16_t kDefaultComponent = 51;
inline constexpr std::int16_t kSensorRange = 52;
// Codes 53 and -1 lie outside 1..kLastCheckCode, and their texts close the debug test of the
// messages.
inline constexpr std::int16_t kTestCompleted = 53;
inline constexpr std::int16_t kDebugModeOn = -1;

// Upper bound of the codes the checks raise; kTestCompleted sits just above it.
inline constexpr std::int16_t kLastCheckCode = 52;  // codes 1..52 are alerts or errors of the checks

}  // namespace qlmw::vcode
