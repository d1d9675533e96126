#pragma once
// What item section readers may consult besides their own bytes.

#include <string>
#include <utility>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

struct SectionEnv {
  int fileVersion = 264;      // format version of the whole file
  int creatorRevision = 0;    // revision of the program that wrote it, 0 unknown
  const DataSet* standard = nullptr;  // defaults of the standard being loaded, if any
  const DataSet* project = nullptr;   // the project data read so far
};

// Section versions written by this program.
namespace wew {
inline constexpr int kInfo = 266;
inline constexpr int kWeapon = 270;
inline constexpr int kCommander = 264;
inline constexpr int kSensor = 265;
inline constexpr int kEcm = 265;
inline constexpr int kRepair = 261;
inline constexpr int kTruck = 260;
inline constexpr int kDefaults = 260;
inline constexpr int kChassis = 262;
inline constexpr int kPropulsion = 266;
inline constexpr int kTemplate = 266;
inline constexpr int kStructure = 267;
inline constexpr int kFeature = 261;
inline constexpr int kWarheads = 261;
inline constexpr int kTerrain = 261;
inline constexpr int kMessage = 261;
inline constexpr int kResearch = 264;
inline constexpr int kFunction = 262;
inline constexpr int kFiles = 260;
}  // namespace wew

}  // namespace qlmw
