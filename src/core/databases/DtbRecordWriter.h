#pragma once
// Writes database text: Print lines as they stand and records as lines of
// list values (texts quoted, numbers in decimal, CRLF line ends).  A text
// the format cannot carry (a double quote, CR or LF) is refused with a
// message that names the item and the field; the caller then writes nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace qlmw {

class DtbRecordWriter {
 public:
  // Names the item the following values belong to, for refusals.
  void SetItem(std::string item) { item_ = std::move(item); }

  // A line written as it stands.
  void Print(std::string_view line);
  // One value of the current line.
  void Text(std::string_view value, std::string_view field);
  void Number(std::int64_t value);
  // A bare word such as the "P" or "F" that opens a research entry.
  void Word(std::string_view word);
  // Ends the current line (a line without values stays empty).
  void EndLine();

  bool Ok() const { return error_.empty(); }
  // The first refusal.
  const std::string& Error() const { return error_; }
  const std::string& Bytes() const { return out_; }

 private:
  void Separate();

  std::string out_;
  std::string item_;
  std::string error_;
  bool lineHasValues_ = false;
};

// True when a text can stand in a quoted value of a database file.
bool FitsDtbText(std::string_view value);

}  // namespace qlmw
