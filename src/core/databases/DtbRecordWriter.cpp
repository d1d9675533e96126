/*
 * Builds database text in one buffer. Separate puts a comma before every value but the first on a
 * line, and Print and EndLine close lines with CRLF. Text keeps only the first refusal as the
 * error and still writes the value.
 */
#include "databases/DtbRecordWriter.h"

namespace qlmw {

bool FitsDtbText(std::string_view value) { return value.find_first_of("\"\r\n") == std::string_view::npos; }

void DtbRecordWriter::Print(std::string_view line) {
  // A line of values still open is ended first, so the printed line stands on its own line.
  if (lineHasValues_) EndLine();
  out_.append(line);
  out_.append("\r\n");
}

void DtbRecordWriter::Separate() {
  if (lineHasValues_) out_.push_back(',');
  lineHasValues_ = true;
}

void DtbRecordWriter::Text(std::string_view value, std::string_view field) {
  if (!FitsDtbText(value) && error_.empty()) {
    error_ = item_ + ", " + std::string(field) +
             ": a database value cannot hold a double quote, a carriage return or a line feed";
  }
  Separate();
  out_.push_back('"');
  out_.append(value);
  out_.push_back('"');
}

void DtbRecordWriter::Number(std::int64_t value) {
  Separate();
  out_.append(std::to_string(value));
}

void DtbRecordWriter::Word(std::string_view word) {
  Separate();
  out_.append(word);
}

void DtbRecordWriter::EndLine() {
  out_.append("\r\n");
  lineHasValues_ = false;
}

}  // namespace qlmw
