#pragma once
// Building the text of generated game scripts and message files safely: text
// that comes from the data must never become script. IDs that stand between
// double quotes are checked, names in comments lose their control characters.

#include <string>
#include <string_view>

#include "compile/CompileError.h"

namespace qlmw {

class ScriptText {
 public:
  // Appends line and CRLF to out.
  static void Line(std::string& out, std::string_view line);

  // True when text can stand between double quotes, or after "// ", without
  // ending them: it holds no double quote, CR or LF.
  static bool IsQuotable(std::string_view text);

  // text with every control character (below 32, and 127) as a blank, so a
  // comment or a message text stays on its line.
  static std::string Blanked(std::string_view text);

  // text with CR, LF, tab and other control characters shown as <CR>, <LF>,
  // <9> ..., for messages that quote a bad ID.
  static std::string Visible(std::string_view text);

  // True when text can stand as one field of a comma-separated stats file:
  // it holds no comma, CR or LF.
  static bool IsField(std::string_view text);

  // The error for an item whose ID cannot go into a script or message file:
  // "<kind> <ID> cannot be written to <file>: its ID holds a double quote, CR or LF".
  static CompileError Unquotable(std::string_view kind, std::string_view id, std::string_view file);

  // The error for a text of an item that cannot go into a stats file:
  // "<kind> <ID> cannot be written to <file>: its <what> holds <problem>".
  static CompileError Unwritable(std::string_view kind, std::string_view id, std::string_view file,
                                 std::string_view what, std::string_view problem);
};

}  // namespace qlmw
