#pragma once
// The record layout of each database section, value by value, as one table
// that both the section readers and the database writers walk, so a field
// can never be read in one order and written in another.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "databases/DtbFieldReader.h"
#include "model/ItemRecord.h"

namespace qlmw {

class DtbRecordWriter;

enum class LayoutFieldKind : std::uint8_t {
  Tech,          // tech-level number 0..7, replacing Flags bits 1, 2 and 4
  Parm,          // number into Parms(Index)
  ParmIfFlag,    // Parms(Index), written as 0 unless Flags has Bit
  Text,          // Stris(Index) as it stands
  TextOrZero,    // Stris(Index); an empty value reads as "0"
  Model,         // Stris(Index), a model file name completed on reading
  Flag,          // boolean setting or clearing Bit of Flags
  OddFlag,       // number whose bit 0 sets or clears Bit
  AngleFlag,     // boolean setting or clearing Bit; written as 180 when set
  StructureTag,  // Parms(Index) as a structure's turret tag ("{Wp}" ...)
  TurretKind,    // Parms(Index) as a template's turret kind ("{Wp}" or digit)
  ResultKind,    // Parms(Index) as a research result kind, structures included
  Ignored,       // a value read and dropped; written empty
  Break,         // no value: the writer starts a new line here
};

struct LayoutField {
  LayoutFieldKind Kind;
  int Index = 0;
  std::uint32_t Bit = 0;
  int MinVersion = 0;     // read only from sections of at least this version
  int MaxVersion = 9999;  // ... and at most this one
};

// Where an Edit record carries its two neighbour IDs.
enum class NeighbourPlace : std::uint8_t {
  AfterId,         // right after the ID
  AfterIdNotNull,  // right after the ID, except for the family's null ID
  AtEnd,           // after the last value, except for the null ID
  None,            // never
};

struct RecordLayout {
  std::string_view Section;  // "Weps" ...
  int Family;                // family the section fills
  NeighbourPlace Neighbours;
  bool HasName;              // Name follows the ID (and neighbours)
  std::span<const LayoutField> Fields;  // after the name
};

// The layout of a section by name (any case); nullptr when the section has
// none (tables, graphics, sounds).  Funcs has ID and neighbours only; its
// values depend on the function type.
const RecordLayout* FindRecordLayout(std::string_view section);

// The five components of a template that a "Units" section may leave empty
// for the section's current default: the key that sets the default, the
// Stris index and the default a section starts with.
struct TemplateComponent {
  std::string_view Key;     // "Body" ...; compared in any case
  int Stri;
  std::string_view NullId;
};
inline constexpr std::array<TemplateComponent, 5> kTemplateComponents{{{"Body", 1, "ZNULLBODY"},
                                                                         {"Prop", 2, "ZNULLPROP"},
                                                                         {"Sensor", 4, "ZNULLSENSOR"},
                                                                         {"ECM", 6, "ZNULLECM"},
                                                                         {"Repair", 5, "ZNULLREPAIR"}}};

// The layout of a section that is known to have one (throws otherwise).
const RecordLayout& LayoutOf(std::string_view section);

// Reads the layout's fields into r (version picks the optional ones).
void ReadLayoutFields(DtbFieldReader& f, ItemRecord& r, std::span<const LayoutField> fields, int version);

// Writes the layout's fields of r as list values, those a section of the
// given version holds.
void WriteLayoutFields(DtbRecordWriter& w, const ItemRecord& r, std::span<const LayoutField> fields, int version);

// A readable name of a field for messages: "Parms 3", "Stris 2", "Flags".
std::string LayoutFieldName(const LayoutField& field);

// Tag written for a family code in a structure's or template's turret
// field, and in a research result: "{Wp}" ..., "{NA}" for anything else.
std::string_view FamilyKindTag(int family, bool withStructures);

}  // namespace qlmw
