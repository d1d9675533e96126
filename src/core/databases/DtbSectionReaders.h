#pragma once
// The readers of the database text (.dtb) sections, one per section name.
// Each reads the values of its section up to the section end and fills the
// standard.

#include <string_view>

#include "databases/DtbSection.h"

namespace qlmw {

using DtbSectionReader = void (*)(DtbSection&);

// Each reader reads its records through ReadRecords (DtbRecordLoop.h): one
// damaged record is dropped alone, with a warning.

// Reader of a section name (any case), nullptr for names without one
// ("WRF" sections are line-based and handled by the loader itself).
// opensBlock tells whether the reader logs its own block end, so that the
// section line is logged as the opening of a block.
DtbSectionReader FindDtbSectionReader(std::string_view name, bool* opensBlock = nullptr);

// Record layouts, value by value (the tables in RecordLayout.cpp hold them
// for the readers and the writers alike).  nbr = the two neighbour IDs of Edit and
// Remove records (the item to precede, the item to follow); P n = Parms n,
// S n = Stris n, "ext" = model name completed by WithModelExtension,
// f b = boolean setting bit b of Flags.  The null ID of a family always goes
// to slot 1; "emptied to 1" keeps slot 1 reserved for it in New sections.

// "Weps" (weapons, emptied to 1): ID; nbr unless ZNULLWEAPON; Name; tech bits
// (0..7); P 2,3,6,4,5,7; S 2,1,3,4,5,6,7 ext; S 10; P 10,11,12,13,17,16,18,
// 20,21,23,24,25; P 27,28,29; P 32,26,30,31; f 0x800; number whose bit 0 sets
// 0x400; P 1,33,22; f 0x1000; P 14,15; f 0x200; f 0x100; P 8,9; f 0x8000;
// P 34; f 0x2000; f 0x4000; P 19; f 8; S 8,9.  0x40000 follows P 23 != 0,
// 0x80000 follows P 27 != 0.
void ReadDtbWeps(DtbSection& s);
// "Brains" (commanders, emptied to 0): ID; nbr unless ZNULLBRAIN; Name; tech
// bits; P 1,2,3; S 1.  Flag 0x100 always set.
void ReadDtbBrains(DtbSection& s);
// "Sensors" (emptied to 1): ID; Name; version 210 only: ECM record flag;
// f 1; f 2; f 4; P 1,2,3,6,4,5,7,8,9; S 2,1 ext; f 8; nbr unless null.
// ECM records go to the ECM list, which a New section does not empty: there
// they replace or append, in Edit sections they are placed by neighbours.
void ReadDtbSensors(DtbSection& s);
// "ECMs" (never emptied; replace by ID or append): ID; Name; f 1; f 2; f 4;
// P 1,2,3,6,4,5,7,9; S 2,1 ext; f 8.
void ReadDtbEcms(DtbSection& s);
// "Repair" (emptied to 1; version 210 also empties the trucks): ID; nbr;
// Name; version 210 only: repair flag (0 = construction turret); f 1; f 2;
// f 4; P 1,2,3,6,4,5,7,8; S 2,1 ext; P 9; f 8.
void ReadDtbRepair(DtbSection& s);
// "Trucks" (emptied to 1): ID; nbr; Name; f 1; f 2; f 4; P 2,3,6,4,5,7,8;
// S 2,1 ext; f 8.
void ReadDtbTrucks(DtbSection& s);
// "Bodys" (chassis, emptied to 1): ID; nbr unless ZNULLBODY; Name; f 1; f 2;
// f 4; P 1,2,3,4,5,8,6,9,10,7; S 1,2 ext; f 8.
void ReadDtbBodys(DtbSection& s);
// "Props" (emptied to 0): ID; nbr; Name; f 1; f 2; f 4; P 1,2,3,4,5,8,6,7;
// S 1 ext; f 8; then triples (chassis ID, left model, right model) up to an
// empty chassis value.  Triples naming a chassis not loaded yet wait for the
// end of the load (DtbLoadScope); those whose chassis never comes are
// dropped with a warning.  Model names are completed by WithSegmentExtension.
void ReadDtbProps(DtbSection& s);
// "Units" (templates, emptied to 0): a value "Body=", "Prop=", "Sensor=",
// "ECM=" or "Repair=" + ID sets the default for empty component values.
// Record: ID; nbr; Name; P 1,2; S 1 (chassis), 2 (propulsion), 4 (sensor),
// 6 (ECM); below version 201 one ignored value; S 5 (repair); turret kind
// (TurretKindFamily) into P 3; S 3 (turret).
void ReadDtbUnits(DtbSection& s);
// "Strux" (emptied to 0): ID; nbr; Name; P 1; f 1; f 2; f 4; P 9,13,5,6,4,7,
// 10,11,12,3,14,15,2,8; S 3,2; turret tag (StructureTurretFamily) into P 16;
// S 1; S 6,5 ext; S 4.
void ReadDtbStrux(DtbSection& s);
// "Features" (emptied to 0): ID; nbr; Name; P 1..5; S 1 ext; f 0x100;
// f 0x200; f 0x400.
void ReadDtbFeatures(DtbSection& s);
// "Funcs" (emptied to 0): ID; nbr; function type; then as many values as the
// type has (InitFunction) into S 1..n.
void ReadDtbFuncs(DtbSection& s);
// "Topics" (emptied to 0): ID; nbr; Name; f 1; f 2; f 4; f 0x200; f 0x100;
// above version 200: P 2; P 3; S 2,1,4,5; shown item kind (TurretKindFamily
// with structures) into P 4; its ID into S 6 ("0" when empty); message ID
// into S 3.  Then entries: "P", n, ID (n = -1: auto-enable, no ID) appends a
// prerequisite triple to Stris; "F", ID appends ("10", ID, "0") to Refs;
// "R", kind, ID, text (or "R{Wp}", ID, text) appends a result triple; any
// other value ends the record.  Afterwards P 1 = slot x 10 for every topic.
void ReadDtbTopics(DtbSection& s);
// "Msgs" (emptied to 0): ID; nbr; S 1; four times an ignored value and the
// next of S 6..9.
void ReadDtbMsgs(DtbSection& s);
// "Terrain": 117 numbers row by row into the 9 x 13 terrain table; extra
// values are dropped with a log line.
void ReadDtbTerrain(DtbSection& s);
// "Modify" (warheads chart): rows R, columns C; R pairs (display name, game
// code); C pairs (label, game name; a leading "*" marks a structure column);
// R x C values row by row.  Whatever falls outside 6 x 13 is dropped with a
// log line.
void ReadDtbModify(DtbSection& s);
// "Graphix" (New empties it): below version 201 records are kind word,
// name, nbr, file; from 201 a value ".KIND" sets the kind of the records
// that follow, which are name, nbr, file.  Empty values between records are
// skipped; a known name (any case) is replaced.
void ReadDtbGraphix(DtbSection& s);
// "SoundFX" (New empties it): name, nbr, file; kind 0.
void ReadDtbSoundFx(DtbSection& s);

// Family code of a turret kind of a template ("{Wp}" or "6" ...); with
// withStructures also "{Sx}"/"7", "{By}"/"8" and "{Pr}"/"9" (research
// results).  Anything else is 0.
int TurretKindFamily(std::string_view value, bool withStructures);

// Family code of a structure's turret tag ("{Wp}" or "{Wepn}" ...), else 0.
int StructureTurretFamily(std::string_view tag);

}  // namespace qlmw
