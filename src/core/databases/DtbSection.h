#pragma once
// What a section reader gets: the standard being loaded, the values of the
// section and how the section line asked for them to be applied.

#include <string>

#include "databases/DtbFieldReader.h"
#include "databases/DtbValueReader.h"
#include "databases/Standard.h"

namespace qlmw {

enum class SectionMode {
  New,     // "New." / "Begin.": the list is emptied first, records appended
  Edit,    // "Edit.": records replace or are placed by their neighbours
  Remove,  // "Remove.": read like Edit; nothing is removed
};

struct DtbSection {
  Standard& Target;
  DtbValueReader& Values;
  SectionMode Mode = SectionMode::New;
  int Version = 0;    // section version, or the file version when not given
  std::string Line;   // the section line as it stands
  std::size_t Lines = 0;  // lines up to the section end, to reserve room by
  std::string File;   // the file as the user knows it (UTF-8), for warnings
  std::string Name;   // the section name as written ("Weps")
  std::size_t LineNumber = 0;  // 1-based line of the section line

  bool IsNew() const { return Mode == SectionMode::New; }
};

}  // namespace qlmw
