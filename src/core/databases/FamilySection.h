#pragma once
// What the database sections that hold item records share: reading a record
// by its layout (ID, then neighbours, name and values) and keeping the
// records read into a family list.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "databases/DtbFieldReader.h"
#include "databases/DtbRecordLoop.h"
#include "databases/DtbSection.h"
#include "databases/FamilyPlacer.h"
#include "databases/ItemPlacement.h"
#include "databases/RecordLayout.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/ItemRecord.h"

namespace qlmw {

// Reads the rest of a record whose ID has been read, by its layout: the
// neighbours, the name, then the layout's values.  chooseFamily(f) is called
// after the name and returns the family of the record (sections that hold
// two families say there which one a record belongs to).
template <class Choose>
ItemRecord ReadLayoutRecord(const DtbSection& s, DtbFieldReader& f, const RecordLayout& layout, const std::string& id,
                            std::string& before, std::string& after, Choose&& chooseFamily) {
  before.clear();
  after.clear();
  f.SetField("neighbour");
  if (layout.Neighbours == NeighbourPlace::AfterId) ReadNeighbours(s, f, before, after);
  if (layout.Neighbours == NeighbourPlace::AfterIdNotNull) ReadNeighbours(s, f, before, after, layout.Family, id);
  std::string name;
  f.SetField("Name");
  if (layout.HasName) name = f.Text();
  const int family = chooseFamily(f);
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.Name = std::move(name);
  ReadLayoutFields(f, r, layout.Fields, s.Version);
  f.SetField("neighbour");
  if (layout.Neighbours == NeighbourPlace::AtEnd) ReadNeighbours(s, f, before, after, family, id);
  return r;
}

inline ItemRecord ReadLayoutRecord(const DtbSection& s, DtbFieldReader& f, const RecordLayout& layout,
                                   const std::string& id, std::string& before, std::string& after) {
  return ReadLayoutRecord(s, f, layout, id, before, after, [&](DtbFieldReader&) { return layout.Family; });
}

// A record read by a layout, with its neighbour fields.
struct ParsedItem {
  ItemRecord record;
  std::string before;
  std::string after;
};

// Keeps the records of one section in one family list (by FamilyPlacer) and
// tells what it could not keep as read:
// - an ID given twice in the section: the later record replaces the earlier
//   one where that one stands (as in an Edit section), so the list never
//   holds an ID twice;
// - records past the size of a full list: one summary line at the end.
class FamilyKeeper {
 public:
  FamilyKeeper(DtbSection& s, int family, SectionMode mode, std::size_t expected = 0)
      : section_(s), placer_(s.Target.Data, family, mode, expected) {}
  ~FamilyKeeper() { Finish(); }
  FamilyKeeper(const FamilyKeeper&) = delete;
  FamilyKeeper& operator=(const FamilyKeeper&) = delete;

  // Keeps a record read right; line is its first line.
  void Keep(const RecordReading& r, ItemRecord record, const std::string& before, const std::string& after,
            std::size_t line);

  // Writes the list (see FamilyPlacer::Finish) and reports the records a
  // full list dropped.  Done by the destructor too.
  void Finish();

 private:
  DtbSection& section_;
  FamilyPlacer placer_;
  SeenIds seen_;
  int dropped_ = 0;
  std::string firstDropped_;
  std::size_t firstDroppedLine_ = 0;
  bool finished_ = false;
};

// Reads the records of a section by its layout into the layout's family.
// finish(r, record) runs after the layout's values of each record (for
// values the layout does not describe and for derived bits); it may only
// read.
template <class After>
class LayoutRecords {
 public:
  using Record = ParsedItem;

  LayoutRecords(DtbSection& s, const RecordLayout& layout, After after)
      : section_(s), layout_(layout), finish_(std::move(after)), keeper_(s, layout.Family, s.Mode, s.Lines) {}

  Record Parse(RecordReading& r, const std::string& id) {
    Record p;
    p.record = ReadLayoutRecord(section_, r.Fields(), layout_, id, p.before, p.after);
    finish_(r, p.record);
    return p;
  }
  void Accept(RecordReading& r, Record&& p, const std::string&) {
    keeper_.Keep(r, std::move(p.record), p.before, p.after, r.RecordLine());
  }
  bool MayStart(std::string_view id) const;

  void Finish() { keeper_.Finish(); }

 private:
  DtbSection& section_;
  const RecordLayout& layout_;
  After finish_;
  FamilyKeeper keeper_;
};

// A research message's line keys ("QMSG-Refining_MSG2") begin the lines of
// a message record, never a record of their own.
bool IsMessageLineKey(std::string_view value);

template <class After>
bool LayoutRecords<After>::MayStart(std::string_view id) const {
  return layout_.Family != static_cast<int>(Family::Messages) || !IsMessageLineKey(id);
}

// Reads every record of the section by its layout into its family.
template <class Finish>
void ReadFamilyRecords(DtbSection& s, const RecordLayout& layout, Finish&& finish) {
  LayoutRecords<std::decay_t<Finish>> reader(s, layout, std::forward<Finish>(finish));
  ReadRecords(s, reader);
  reader.Finish();
}

inline void ReadFamilyRecords(DtbSection& s, const RecordLayout& layout) {
  ReadFamilyRecords(s, layout, [](RecordReading&, ItemRecord&) {});
}

}  // namespace qlmw
