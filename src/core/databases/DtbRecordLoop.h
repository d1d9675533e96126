#pragma once
// Reads the records of a database section one at a time, so that damage to
// one record costs that record alone.
//
// Records may run over several lines and several may share a line, but a
// record read right ends where its line ends, or where another record that
// reads right begins.  A record that does not (it ends in the middle of a
// later line: it ran into the next record, a value is missing; or it leaves
// values over on its line: a value too many; or a number of it is no number;
// or the section ends inside it) is dropped, with a warning that names the
// file, the line, the section and the ID, says how many values were expected
// and found, and what was dropped.  Reading resumes at the first line after
// the record's first line from which a record reads right: nothing is read
// out of the pieces of a damaged record.
//
// A comma at the very end of a line is followed by an empty value; a record
// that does not read right that way is read again with such commas closing
// their lines (as some hand-written and older files end lines that go on).
//
// A section reader gives the loop a type with
//   using Record = ...;                                 what one record reads as
//   Record Parse(RecordReading& r, const std::string& id);  reads the rest of the
//       record whose first value is id through r.Fields(); it only reads (it is
//       also used to try whether a record starts at a line)
//   void Accept(RecordReading& r, Record&& record, const std::string& id);  keeps it
//   bool MayStart(std::string_view id) const;          whether a record may begin
//       with this value (a line whose first value it is not never starts one)

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "databases/DtbFieldReader.h"
#include "databases/DtbSection.h"
#include "databases/DtbValueReader.h"

namespace qlmw {

class RecordReading {
 public:
  explicit RecordReading(DtbSection& s) : section_(s) {}
  virtual ~RecordReading() = default;
  RecordReading(const RecordReading&) = delete;
  RecordReading& operator=(const RecordReading&) = delete;

  DtbSection& Section() { return section_; }
  DtbFieldReader& Fields() { return *fields_; }
  DtbValueReader& Values() { return section_.Values; }

  // True while the loop only tries whether a record starts somewhere.
  bool InTrial() const { return trial_ > 0; }

  // The first line of the record being kept (in Accept).
  std::size_t RecordLine() const { return recordLine_; }

  // Whether a record of the section reads right from a place (the start of
  // a line, DtbValueReader::LineStart); always false while trying, as tries
  // do not nest.  The read position is left as it was.
  virtual bool StartsRecordAt(const DtbValueReader::Mark& at) = 0;

  // Reports a warning about the section at a line.
  void Warn(std::size_t line, const std::string& id, const std::string& message) const;

 protected:
  DtbSection& section_;
  DtbFieldReader* fields_ = nullptr;
  int trial_ = 0;
  std::size_t recordLine_ = 0;
};

// Records read so far by ID, to tell an ID given twice in one section.
class SeenIds {
 public:
  // True when id was read before in the section; *firstLine then says where.
  bool Repeat(const std::string& id, std::size_t line, std::size_t* firstLine);

 private:
  std::unordered_map<std::string, std::size_t> lines_;
};

// The non-template part of the loop.
class RecordLoopBase : public RecordReading {
 public:
  explicit RecordLoopBase(DtbSection& s) : RecordReading(s), main_(s.Values) { fields_ = &main_; }

 protected:
  // What the first reading of a record that does not read right found.
  struct Failure {
    int asked = 0;
    bool truncated = false;
    bool sharedLine = false;  // values left over on its last line
    std::string problem;
  };
  // Reports a dropped record and moves to the line to resume at (or to the
  // section end).  tryAt tells whether a record reads right from a place.
  template <class TryAt>
  void Drop(const DtbValueReader::Mark& start, std::size_t firstLine, const std::string& id, const Failure& failure,
            TryAt&& tryAt);
  void ReportDropped(std::size_t firstLine, std::size_t lastLine, bool sectionEnded, int found,
                     const std::string& id, const Failure& failure) const;
  void EmitNotes(const std::string& id) const;

  DtbFieldReader main_;
};

template <class TryAt>
void RecordLoopBase::Drop(const DtbValueReader::Mark& start, std::size_t firstLine, const std::string& id,
                          const Failure& failure, TryAt&& tryAt) {
  DtbValueReader& v = Values();
  v.SetTrailingCommaEndsLine(false);
  v.Seek(start);
  int found = 0;
  std::size_t lastLine = firstLine;
  std::string_view value;
  while (v.NextView(value)) {
    if (v.AtLineStart() && v.LineNumber() > firstLine) {
      const DtbValueReader::Mark lineStart = v.LineStart();
      if (tryAt(lineStart)) {
        ReportDropped(firstLine, lastLine, false, found, id, failure);
        v.Seek(lineStart);
        return;
      }
    }
    lastLine = v.LineNumber();
    ++found;
  }
  ReportDropped(firstLine, lastLine, true, found, id, failure);
}

template <class Reader>
class RecordLoop : public RecordLoopBase {
 public:
  RecordLoop(DtbSection& s, Reader& reader) : RecordLoopBase(s), reader_(reader) {}

  void Run() {
    DtbValueReader& v = Values();
    for (;;) {
      v.SetTrailingCommaEndsLine(false);
      const DtbValueReader::Mark start = v.Here();
      main_.BeginRecord();
      std::string id = main_.Text();
      if (main_.Truncated()) return;
      if (id.empty()) continue;  // empty values between records
      const std::size_t firstLine = v.LineNumber();
      Failure failure;
      typename Reader::Record record{};
      bool right = false;
      for (const bool commaEndsLine : {false, true}) {
        if (commaEndsLine) {
          v.Seek(start);
          v.SetTrailingCommaEndsLine(true);
          main_.BeginRecord();
          main_.Text();
        }
        record = reader_.Parse(*this, id);
        right = ReadsRight(firstLine);
        if (right) break;
        if (!commaEndsLine) {
          failure.asked = main_.Asked();
          failure.truncated = main_.Truncated();
          failure.sharedLine = !main_.Truncated() && v.MoreOnLine() && v.LineNumber() == firstLine;
          failure.problem = main_.Problem();
        }
        if (!main_.SawTrailingEmpty()) break;
      }
      v.SetTrailingCommaEndsLine(false);
      if (right) {
        recordLine_ = firstLine;
        reader_.Accept(*this, std::move(record), id);
        EmitNotes(id);
        continue;
      }
      Drop(start, firstLine, id, failure, [this](const DtbValueReader::Mark& m) { return TryAt(m); });
    }
  }

  bool StartsRecordAt(const DtbValueReader::Mark& at) override {
    if (InTrial()) return false;
    return TryAt(at);
  }

 private:
  // A record just read reads right when nothing went wrong and it ends
  // with its line, or shares the line with a record that reads right.
  bool ReadsRight(std::size_t firstLine) {
    if (main_.Truncated() || main_.Bad()) return false;
    DtbValueReader& v = Values();
    if (!v.MoreOnLine() || OnlyEmptyValuesLeftOnLine()) return true;
    if (v.LineNumber() != firstLine) return false;
    return TryAt(v.Here());
  }

  // Empty values after a record on its line are skipped, as between
  // records.
  bool OnlyEmptyValuesLeftOnLine() {
    DtbValueReader& v = Values();
    const DtbValueReader::Mark back = v.Here();
    const std::size_t line = v.LineNumber();
    std::string_view value;
    bool onlyEmpty = true;
    while (v.NextView(value) && v.LineNumber() == line && !v.AtLineStart()) {
      if (!value.empty()) {
        onlyEmpty = false;
        break;
      }
    }
    v.Seek(back);
    return onlyEmpty;
  }

  // Whether a record reads right from a place; the read position and the
  // comma rule are left as they were.
  bool TryAt(const DtbValueReader::Mark& at) {
    DtbValueReader& v = Values();
    const DtbValueReader::Mark back = v.Here();
    const bool commaRule = v.TrailingCommaEndsLine();
    DtbFieldReader tryFields(v);
    tryFields.SetStopAtProblem(true);
    DtbFieldReader* const saved = fields_;
    fields_ = &tryFields;
    ++trial_;
    bool right = false;
    for (const bool commaEndsLine : {false, true}) {
      v.Seek(at);
      v.SetTrailingCommaEndsLine(commaEndsLine);
      tryFields.BeginRecord();
      const std::string id = tryFields.Text();
      if (tryFields.Truncated() || id.empty() || !reader_.MayStart(id)) break;
      tryFields.SetLineLimit(v.LineNumber() + kTryLines);
      reader_.Parse(*this, id);
      right = !tryFields.Truncated() && !tryFields.Bad() && !v.MoreOnLine();
      if (right || !tryFields.SawTrailingEmpty()) break;
    }
    --trial_;
    fields_ = saved;
    v.SetTrailingCommaEndsLine(commaRule);
    v.Seek(back);
    return right;
  }

  // A record tried is given up after this many lines past its first.
  static constexpr std::size_t kTryLines = 200;

  Reader& reader_;
};

// Reads every record of the section with the reader.
template <class Reader>
void ReadRecords(DtbSection& s, Reader& reader) {
  RecordLoop<Reader> loop(s, reader);
  loop.Run();
}

}  // namespace qlmw
