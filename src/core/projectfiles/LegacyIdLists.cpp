/*
 * Holds the fixed ID tables that the legacy readers index by position, so an entry's place in its
 * array is its meaning. For the 1.x weapon and chassis text files the position is the item's order
 * in the file, and for weapon sections of version 200 it is the stored index byte. Reordering,
 * inserting or removing an entry therefore changes which item an older file loads. Each array's
 * size is repeated in the extern declarations of LegacyIdLists.h, and the two must agree.
 */
#include "projectfiles/LegacyIdLists.h"

namespace qlmw {

// Indexed 0..78 by an item's position in a weapon text file of format 100 or 110.
// ReadLegacyWeaponsText reads at most these 79 items for those formats, so items a file holds
// beyond the table are never read.
const std::array<std::string_view, 79> kLegacyWeaponIds{
    "RocketSuper", "Rocket-VTOL-Pod", "Rocket-VTOL-LtA-T", "Rocket-VTOL-HvyA-T", "Rocket-VTOL-BB",
    "Rocket-Pod", "Rocket-MRL", "Rocket-LtA-T", "Rocket-IDF", "Rocket-HvyA-T", "Rocket-BB",
    "RailGun3Mk1", "RailGun2Mk1", "RailGun2-VTOL", "RailGun1Mk1", "RailGun1-VTOL", "QuadRotAAGun",
    "QuadMg1AAGun", "PlasmiteFlamer", "SpyTurret01", "MortarEMP", "Mortar3ROTARYMk1", "Mortar2Mk1",
    "Mortar1Mk1", "Mortar-Incenediary", "MissileSuper", "Missile-VTOL-AT", "Missile-MdArt",
    "Missile-LtSAM", "Missile-HvySAM", "Missile-HvyArt", "Missile-A-T", "MG5TWINROTARY",
    "MG4ROTARYMk1", "MG4ROTARY-VTOL", "MG4ROTARY-Pillbox", "MG3Mk1", "MG3-VTOL", "MG3-Pillbox",
    "MG2Mk1", "MG2-VTOL", "MG2-Pillbox", "MG1Mk1", "MG1-VTOL", "MG1-Pillbox", "MassDriver",
    "LasSat", "Laser4-PlasmaCannon", "Laser3BEAMMk1", "Laser3BEAM-VTOL", "Laser2PULSEMk1",
    "Laser2PULSE-VTOL", "Howitzer150Mk1", "Howitzer105Mk1", "Howitzer03-Rot",
    "Howitzer-Incenediary", "HeavyLaser-VTOL", "HeavyLaser", "Flame2", "Flame1Mk1", "EMP-Cannon",
    "CannonSuper", "Cannon6TwinAslt", "Cannon5VulcanMk1", "Cannon5Vulcan-VTOL", "Cannon4AUTOMk1",
    "Cannon4AUTO-VTOL", "Cannon375mmMk1", "Cannon2A-TMk1", "Cannon1Mk1", "Cannon1-VTOL",
    "Bomb6-VTOL-EMP", "Bomb5-VTOL-Plasmite", "Bomb4-VTOL-HvyINC", "Bomb3-VTOL-LtINC",
    "Bomb2-VTOL-HvHE", "Bomb1-VTOL-LtHE", "AAGunLaser", "AAGun2Mk1",
};

// A weapon section of version 200 stores one byte per weapon that indexes this table, so valid
// bytes run 0..120. The two weapon tables order their IDs differently: byte 5 here names
// "RocketSuper", which is index 0 of kLegacyWeaponIds.
const std::array<std::string_view, 121> kWeaponIdByteList{
    "ZNULLWEAPON", "TUTMG", "Superweapon2", "Superweapon", "SpyTurret01", "RocketSuper",
    "Rocket-VTOL-Pod", "Rocket-VTOL-LtA-T", "Rocket-VTOL-HvyA-T", "Rocket-VTOL-BB", "Rocket-Pod",
    "Rocket-MRL", "Rocket-LtA-T", "Rocket-IDF", "Rocket-HvyA-T", "Rocket-BB", "RailGun3Mk1",
    "RailGun2Mk1", "RailGun2-VTOL", "RailGun1Mk1", "RailGun1-VTOL", "QuadRotAAGun", "QuadMg1AAGun",
    "PlasmiteFlamer", "PlasmaHeavy", "NX-CyborgPulseLas", "NX-CyborgMiss", "NX-CyborgChaingun",
    "NX-Cyb-Rail1", "NEXUSlink", "MortarEMP", "Mortar3ROTARYMk1", "Mortar2Mk1", "Mortar1Mk1",
    "Mortar-Incenediary", "MissileSuper", "Missile-VTOL-AT", "Missile-MdArt", "Missile-LtSAM",
    "Missile-HvySAM", "Missile-HvyArt", "Missile-A-T", "MG5TWINROTARY", "MG4ROTARYMk1",
    "MG4ROTARY-VTOL", "MG4ROTARY-Pillbox", "MG3Mk1", "MG3-VTOL", "MG3-Pillbox", "MG2Mk1",
    "MG2-VTOL", "MG2-Pillbox", "MG1Mk1", "MG1-VTOL", "MG1-Pillbox", "MassDriver", "LasSat",
    "Laser4-PlasmaCannon", "Laser3BEAMMk1", "Laser3BEAM-VTOL", "Laser2PULSEMk1", "Laser2PULSE-VTOL",
    "Howitzer150Mk1", "Howitzer105Mk1", "Howitzer03-Rot", "Howitzer-Incenediary", "HeavyLaser-VTOL",
    "HeavyLaser", "Flame2", "Flame1Mk1", "EMP-Cannon", "CyborgRotMG", "CyborgRocket",
    "CyborgFlamer01", "CyborgChaingun", "CyborgCannon", "Cyb-Wpn-Thermite", "Cyb-Wpn-Rail1",
    "Cyb-Wpn-Laser", "Cyb-Wpn-Grenade", "Cyb-Wpn-Atmiss", "Cyb-Hvywpn-TK", "Cyb-Hvywpn-RailGunner",
    "Cyb-Hvywpn-PulseLsr", "Cyb-Hvywpn-Mcannon", "Cyb-Hvywpn-HPV", "Cyb-Hvywpn-Acannon",
    "Cyb-Hvywpn-A-T", "CommandTurret4", "CommandTurret3", "CommandTurret2", "CommandTurret1",
    "CannonSuper", "Cannon6TwinAslt", "Cannon5VulcanMk1", "Cannon5Vulcan-VTOL", "Cannon4AUTOMk1",
    "Cannon4AUTO-VTOL", "Cannon375mmMk1", "Cannon2A-TMk1", "Cannon1Mk1", "Cannon1-VTOL",
    "BusCannon", "BuggyMG", "bTrikeMG", "BTowerMG", "Bomb6-VTOL-EMP", "Bomb5-VTOL-Plasmite",
    "Bomb4-VTOL-HvyINC", "Bomb3-VTOL-LtINC", "Bomb2-VTOL-HvHE", "Bomb1-VTOL-LtHE", "BJeepMG",
    "BabaRocket", "BabaPitRocketAT", "BabaPitRocket", "BaBaMG", "BabaFlame", "BaBaCannon",
    "AAGunLaser", "AAGun2Mk1",
};

// ReadLegacyChassisText walks this table in order, reading seven lines per chassis (a size word,
// then six numbers). It stops as soon as the text runs out, so a short file reaches only the first
// chassis here.
const std::array<std::string_view, 15> kLegacyChassisIds{
    "TransporterBody", "Body9REC", "Body8MBT", "Body7ABT", "Body6SUPP", "Body5REC", "Body4ABT",
    "Body3MBT", "Body2SUP", "Body1REC", "Body14SUP", "Body13SUP", "Body12SUP", "Body11ABT",
    "Body10MBT",
};

}  // namespace qlmw
