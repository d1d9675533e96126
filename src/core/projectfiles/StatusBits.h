#pragma once
// Status bytes: each section packs some of an item's flags into one byte.
// The assignment of bits differs per section and is kept here as data.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "model/ItemRecord.h"

namespace qlmw {

// What one bit of a status byte stands for.
struct StatusBit {
  enum class Kind : std::uint8_t { Flag, Excluded, AutoEnable };
  std::uint8_t bit;
  Kind kind;
  std::uint32_t flag;  // for Kind::Flag
};

using StatusTable = std::span<const StatusBit>;

// Packs the record's flags and bytes into a status byte by the table.
std::uint8_t EncodeStatus(const ItemRecord& item, StatusTable table);
// Sets the record's flags and bytes from a status byte by the table.
void DecodeStatus(std::uint8_t status, ItemRecord& item, StatusTable table);

namespace status {
using K = StatusBit::Kind;
// Weapons (salvo and VTOL bits are derived from parameters, not flags).
inline constexpr StatusBit kWeapon[] = {
    {0x01, K::Flag, 0x8}, {0x02, K::Flag, 0x1}, {0x04, K::Flag, 0x2}, {0x08, K::Flag, 0x4},
    {0x10, K::AutoEnable, 0}, {0x20, K::Excluded, 0}};
inline constexpr StatusBit kCommander[] = {
    {0x80, K::Flag, 0x100}, {0x20, K::Excluded, 0}, {0x10, K::AutoEnable, 0},
    {0x02, K::Flag, 0x1}, {0x04, K::Flag, 0x2}, {0x08, K::Flag, 0x4}};
inline constexpr StatusBit kSensor[] = {
    {0x20, K::Excluded, 0}, {0x10, K::AutoEnable, 0}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x8}};
// ECMs and repairs: the turret bit 0x20 is a parameter, handled by the section.
inline constexpr StatusBit kEcmRepair[] = {
    {0x40, K::Excluded, 0}, {0x10, K::AutoEnable, 0}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x8}};
inline constexpr StatusBit kTruck[] = {
    {0x20, K::Excluded, 0}, {0x10, K::AutoEnable, 0}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x8}};
// Chassis: bits 5..6 carry the size, handled by the section.
inline constexpr StatusBit kChassis[] = {
    {0x80, K::Excluded, 0}, {0x10, K::AutoEnable, 0}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x8}};
inline constexpr StatusBit kPropulsion[] = {
    {0x20, K::Excluded, 0}, {0x10, K::AutoEnable, 0}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x8}};
inline constexpr StatusBit kTemplate[] = {{0x02, K::Excluded, 0}, {0x01, K::AutoEnable, 0}};
// Structures: bits 6..7 carry the armour type, handled by the section.
inline constexpr StatusBit kStructure[] = {
    {0x20, K::Excluded, 0}, {0x08, K::Flag, 0x1}, {0x04, K::Flag, 0x2},
    {0x02, K::Flag, 0x4}, {0x01, K::AutoEnable, 0}};
// Features: the low nibble carries the type, handled by the section.
inline constexpr StatusBit kFeature[] = {
    {0x10, K::Flag, 0x400}, {0x20, K::Flag, 0x200}, {0x40, K::Flag, 0x100}, {0x80, K::Excluded, 0}};
// 0x40 keeps "Allow No Preqs" (AutoEnable), which older writers dropped.
inline constexpr StatusBit kResearch[] = {
    {0x40, K::AutoEnable, 0}, {0x20, K::Excluded, 0}, {0x10, K::Flag, 0x200}, {0x08, K::Flag, 0x1},
    {0x04, K::Flag, 0x2}, {0x02, K::Flag, 0x4}, {0x01, K::Flag, 0x100}};
// Weapon targeting and effect bytes.
inline constexpr StatusBit kWeaponTargeting[] = {
    {0x80, K::Flag, 0x4000}, {0x40, K::Flag, 0x2000}, {0x20, K::Flag, 0x100},
    {0x10, K::Flag, 0x1000}, {0x08, K::Flag, 0x800}};
inline constexpr StatusBit kWeaponWarhead[] = {
    {0x02, K::Flag, 0x400}, {0x40, K::Flag, 0x40000}, {0x80, K::Flag, 0x80000}};
inline constexpr StatusBit kWeaponEffects[] = {{0x80, K::Flag, 0x200}, {0x40, K::Flag, 0x8000}};
}  // namespace status

}  // namespace qlmw
