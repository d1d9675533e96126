// Project file (.wew) payloads of functions, research messages, research topics and the
// project's model file list.

#include "base/SafePath.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

namespace fp = function_parm;
namespace ms = message_stri;
namespace rp = research_parm;
namespace rs = research_stri;

// Result family bytes exchange 4 and 5 (construction and repair systems).
int SwapRepairTruck(int family) {
  if (family == 4) return 5;
  if (family == 5) return 4;
  return family;
}

// Reads one entry after its 'P' byte: a flag byte, where non-zero means a structure, then the
// coded ID.
void ReadPrerequisite(WewReader& r, ItemRecord& p) {
  bool structure = r.U8() != 0;
  std::string id = r.Coded();
  AddPrereq(p, structure ? PrereqKind::Structure : PrereqKind::Topic, id);
}

void ReadFunctionResult(WewReader& r, ItemRecord& p) {
  std::string id = r.Coded();
  // An empty or "0" ID adds nothing; a function result has family 10 and "0" as its replaced item.
  if (!id.empty() && id != "0") AddResult(p, {10, std::move(id), "0"});
}

void ReadItemResult(WewReader& r, ItemRecord& p) {
  // The swap is applied on both read and write, so a stored 4 becomes 5 in memory and goes back to
  // 4.
  int family = SwapRepairTruck(r.U8());
  std::string id = r.Coded();
  std::string replaced = r.Coded();
  AddResult(p, {family, std::move(id), std::move(replaced)});
}

}  // namespace

void WriteFunctionPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  // The type keeps its low 5 bits and excluded goes to bit 7, so type 33 is written as 1 (33 &
  // 0x1F).
  w.U8((p.Parm(fp::kType) & 0x1F) | (p.Excluded ? 0x80 : 0));
  int n = p.Parm(fp::kValueCount);
  // The count takes one byte, and that many value texts follow, from Stri index 1.
  w.U8(n);
  for (int i = 1; i <= n; ++i) w.Coded(p.Stri(i));
}

ItemRecord ReadFunctionPayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(10);
  p.ID = r.Plain();
  // From 262 on, one packed byte holds both values. Version 261 has an excluded byte and then a
  // 16-bit type, and earlier files store neither, so both keep NewRecord's values.
  if (v >= 262) {
    std::uint8_t b = r.U8();
    p.SetParm(fp::kType, b & 0x1F);
    p.Excluded = (b & 0x80) ? kByteTrue : 0;
  } else if (v == 261) {
    p.Excluded = (r.U8() & 0x01) ? kByteTrue : 0;
    p.SetParm(fp::kType, r.I16());
  }
  int n = 0;
  if (v >= 262) {
    n = r.U8();
  } else {
    // Before 262 the count is the position of the first '-' in an 8-byte field, or 8 when it has
    // none; a dash at offset 3 gives 3.
    std::string field = r.Fixed(8);
    std::size_t dash = field.find('-');
    n = static_cast<int>(dash == std::string::npos ? field.size() : dash);
  }
  p.SetParm(fp::kValueCount, n);
  // Resets the strings so index 0 is empty and the values start at index 1.
  p.Stris.assign(1, std::string());
  for (int i = 1; i <= n; ++i) p.SetStri(i, r.Coded());
  // The value kinds are not stored; they follow from the type.
  if (n > 0 && n == FunctionValueCount(p.Parm(fp::kType))) {
    p.SetParm(fp::kValueKinds, static_cast<std::int32_t>(FunctionValueKinds(p.Parm(fp::kType))));
  }
  return p;
}

void WriteMessagePayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.U8(p.Excluded ? 1 : 0);
  w.Coded(p.Stri(ms::kMovie));
  for (int line = 1; line <= 4; ++line) {
    const std::string& key = p.Stri(line + 1);
    // Line n keeps its key in Stri n+1 and its text in Stri n+5. A key that contains the message
    // ID is written empty.
    w.Coded(key.find(p.ID) != std::string::npos ? std::string() : key);
    w.Coded(p.Stri(line + 5));
  }
}

ItemRecord ReadMessagePayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(13);
  p.ID = r.Plain();
  // Files before 261 have no excluded byte.
  if (v >= 261) p.Excluded = r.U8() != 0 ? kByteTrue : 0;
  p.SetStri(ms::kMovie, r.Coded());
  for (int line = 1; line <= 4; ++line) {
    p.SetStri(line + 1, r.Coded());
    p.SetStri(line + 5, r.Coded());
  }
  return p;
}

void WriteResearchPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.I16(p.Parm(rp::kAiOrder));
  w.U8(EncodeStatus(p, status::kResearch));
  // Automatic research takes its own byte and keeps only 3 bits, so 9 is stored as 1.
  w.U8(p.Parm(rp::kAutoResearch) & 7);
  w.I32(p.Parm(rp::kPoints));
  // The five strings go in this order rather than index order, and the reader uses the same order.
  for (int s : {2, 1, 4, 5, 3}) w.Coded(p.Stri(s));
  w.I16(p.Parm(rp::kShownFamily));
  w.Coded(p.Stri(rs::kShownItem));
  // Each prerequisite is a 'P' entry. A function result is an 'F' and every other result an 'R'.
  // The closing 0 byte ends the reader's loop because it is none of those letters.
  for (int n = 1; n <= PrereqCount(p); ++n) {
    ResearchPrereq pre;
    GetPrereq(p, n, pre);
    w.Fixed("P");
    w.U8(pre.kind == PrereqKind::Structure ? 1 : 0);
    w.Coded(pre.id);
  }
  for (int n = 1; n <= ResultCount(p); ++n) {
    ResearchResult res;
    GetResult(p, n, res);
    if (res.family == 10) {
      w.Fixed("F");
      w.Coded(res.id);
    } else {
      w.Fixed("R");
      // Swapped again, so a 5 in memory is stored as 4.
      w.U8(SwapRepairTruck(res.family));
      w.Coded(res.id);
      w.Coded(res.replaced);
    }
  }
  w.U8(0);
}

ItemRecord ReadResearchPayload(WewReader& r, int v, const SectionEnv& env) {
  ItemRecord p = NewRecord(12);
  p.ID = r.Plain();
  p.Name = r.Coded();
  // Files before 264 have no AI order. When a standard is loaded, it is copied from the standard's
  // item with the same ID.
  if (v >= 264) {
    p.SetParm(rp::kAiOrder, r.I16());
  } else if (env.standard) {
    p.SetParm(rp::kAiOrder, GetItem(12, *env.standard, p.ID).Parm(rp::kAiOrder));
  }
  std::uint8_t status = r.U8();
  // Before version 262 bits 6..7 held the automatic research value.
  DecodeStatus(v >= 262 ? status : status & 0x3F, p, status::kResearch);
  if (v >= 262) {
    p.SetParm(rp::kAutoResearch, r.U8() & 7);
  } else {
    // An old status byte of 0xC5 gives automatic research 3 and decodes only 0x05 as status bits.
    p.SetParm(rp::kAutoResearch, status >> 6);
  }
  p.SetParm(rp::kPoints, r.I32());
  for (int s : {2, 1, 4, 5, 3}) p.SetStri(s, r.Coded());
  p.SetParm(rp::kShownFamily, r.I16());
  p.SetStri(rs::kShownItem, r.Coded());
  // Every entry consumes bytes of the bounded section, so the loops end.
  std::uint8_t b = r.U8();
  // From 263 on, P, F and R entries may come in any mix; the first other byte ends the list.
  if (v >= 263) {
    while (b == 'P' || b == 'F' || b == 'R') {
      if (b == 'P')
        ReadPrerequisite(r, p);
      else if (b == 'F')
        ReadFunctionResult(r, p);
      else
        ReadItemResult(r, p);
      b = r.U8();
    }
    return p;
  }
  // Older files keep a fixed order: all P, then all F, then R. The byte that ended the F loop is
  // not tested for 'R', because the R loop starts from the byte after it.
  for (; b == 'P'; b = r.U8()) ReadPrerequisite(r, p);
  for (; b == 'F'; b = r.U8()) ReadFunctionResult(r, p);
  for (b = r.U8(); b == 'R'; b = r.U8()) ReadItemResult(r, p);
  return p;
}

void WriteModelFilesPayload(WewWriter& w, const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    // Each file is a 'P' entry and a 0 byte ends the list; the reader stops at any byte other than
    // 'P'.
    w.Fixed("P");
    w.Coded(f);
  }
  w.U8(0);
}

namespace {

// A model-file entry is a path below the staging folder ("models\Gun.pie",
// "sub/*.pie"): every part a plain name, so no "..", no root and no drive.
bool IsStagingRelative(std::string_view entry) {
  // Empty entries and entries that contain a double quote are refused.
  if (entry.empty() || entry.find('"') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    // Splits at both backslash and slash. Every part, including an empty one from a doubled or
    // trailing separator, must pass IsBareFileName.
    std::size_t cut = entry.find_first_of("\\/", start);
    if (!IsBareFileName(entry.substr(start, cut == std::string_view::npos ? entry.npos : cut - start))) return false;
    if (cut == std::string_view::npos) return true;
    start = cut + 1;
  }
}

}  // namespace

std::vector<std::string> ReadModelFilesPayload(WewReader& r, int, std::vector<std::string>* dropped) {
  std::vector<std::string> files;
  while (r.U8() == 'P') {
    std::string name = r.Coded();
    // Refused entries are not loaded. They go to `dropped` when the caller passes one, and are
    // discarded otherwise.
    if (IsStagingRelative(name)) {
      files.push_back(std::move(name));
    } else if (dropped) {
      dropped->push_back(std::move(name));
    }
  }
  return files;
}

}  // namespace qlmw
