/*
 * Helpers that check or clean data text before it goes into generated scripts, message files and
 * stats lines, and that build the error for text that cannot be written.
 */
#include "compile/ScriptText.h"

namespace qlmw {

void ScriptText::Line(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

bool ScriptText::IsQuotable(std::string_view text) {
  return text.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string ScriptText::Blanked(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // Tab, CR and LF all become blanks, so a multi-line name ends up on one line.
    if (b < 32 || b == 127) c = ' ';
  }
  return out;
}

std::string ScriptText::Visible(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // CR and LF get names, other control bytes their decimal code; e.g. a tab shows as "<9>".
    if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>";
    } else if (b < 32 || b == 127) {
      out += "<" + std::to_string(b) + ">";
    } else {
      out += c;
    }
  }
  return out;
}

bool ScriptText::IsField(std::string_view text) { return text.find_first_of(",\r\n") == std::string_view::npos; }

CompileError ScriptText::Unquotable(std::string_view kind, std::string_view id, std::string_view file) {
  // Fixes the field name to "ID" and the problem text to what IsQuotable rejects.
  return Unwritable(kind, id, file, "ID", "a double quote, CR or LF");
}

CompileError ScriptText::Unwritable(std::string_view kind, std::string_view id, std::string_view file,
                                    std::string_view what, std::string_view problem) {
  return CompileError::With(kErrInvalidArgument, std::string(kind) + " " + Visible(id) + " cannot be written to " +
                                                     std::string(file) + ": its " + std::string(what) + " holds " +
                                                     std::string(problem));
}

}  // namespace qlmw
