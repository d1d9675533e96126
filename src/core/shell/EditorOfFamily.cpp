#include "shell/EditorOfFamily.h"

#include "shell/EditorRegister.h"

namespace qlmw {

int EditorOfFamily(int family) {
  switch (family) {
    case 1:   // weapons
    case 6: return kEditorWeapons;  // commanders
    case 2:   // sensors
    case 3:   // ECMs
    case 4:   // repair systems
    case 5: return kEditorSystems;  // construction systems
    case 7:   // structures
    case 14: return kEditorStructures;  // features
    case 8:   // chassis
    case 9: return kEditorDesign;  // propulsions
    case 10: return kEditorFunctions;
    case 11: return kEditorUnits;
    case 12:  // research topics
    case 13: return kEditorResearch;  // research messages
    default: return kEditorNone;
  }
}

}  // namespace qlmw
