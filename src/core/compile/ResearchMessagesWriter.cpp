/*
 * Writes the research message files from the data set's messages. Each of the six message files
 * starts with its own null line, only ResMessagesAll.txt gets a line per message, and
 * ResStrings.txt gets each message's block of texts. Both files build the line keys with
 * MessageLineKey, which is how ResearchMessagesReader pairs the texts back with their messages.
 */
#include "compile/ResearchMessagesWriter.h"

#include "base/StringUtil.h"
#include "compile/ScriptText.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

// Numbered from 1, so this file's text is files[5].
constexpr int kAllFile = 6;  // ResMessagesAll.txt, packed at every tech level

}  // namespace

const std::vector<std::string>& ResearchMessagesWriter::MessageFiles() {
  static const std::vector<std::string> kFiles = {"ResMessages1.txt",  "ResMessages12.txt", "ResMessages2.txt",
                                                  "ResMessages23.txt", "ResMessages3.txt",  "ResMessagesAll.txt"};
  return kFiles;
}

std::string ResearchMessagesWriter::NullLine(int n) {
  return "RES_MSG_NULL" + std::to_string(n) + ",0,0,MICAPSUL.PIE,0,res_weapons.rpl,0,0000";
}

std::string ResearchMessagesWriter::MessageLine(const ItemRecord& m) {
  std::string line = m.ID + ",4";
  // The count field is always 4 and the keys are always derived from the ID, so any keys stored in
  // the record are not written.
  for (int n = 1; n <= message_stri::kLines; ++n) line += "," + MessageLineKey(m.ID, n);
  line += ",0,MICAPSUL.PIE,0," + m.Stri(message_stri::kMovie) + ",0,0000";
  return line;
}

std::string ResearchMessagesWriter::StringsBlock(const ItemRecord& m) {
  std::string s;
  ScriptText::Line(s, "// " + m.ID + "\t");
  for (int n = 1; n <= message_stri::kLines; ++n) {
    // Turning double quotes into two apostrophes keeps the text whole for FindText, which reads
    // between the first two quotes.
    std::string text = ScriptText::Blanked(ReplaceAll(m.Stri(message_stri::kFirstText + n - 1), "\"", "''"));
    ScriptText::Line(s, MessageLineKey(m.ID, n) + "\t\"" + text + "\"");
  }
  ScriptText::Line(s, "");
  return s;
}

CompileError ResearchMessagesWriter::Write(const CompileInput& input, CompileProgress& progress,
                                           StatsOutput& out) const {
  if (!input.Customises(static_cast<int>(Family::Messages))) return {};
  progress.Title("Compiling messages data");
  std::vector<std::string> files;
  // Every file gets its null line, even when no message is written.
  for (int n = 1; n <= static_cast<int>(MessageFiles().size()); ++n) files.push_back(NullLine(n) + "\r\n");
  std::string strings;
  const FamilyTable& messages = input.Data().Table(Family::Messages);
  for (int slot = 1; slot <= messages.SlotCount(); ++slot) {
    const ItemRecord& m = messages.Items[static_cast<std::size_t>(slot)];
    if (m.IsExcluded() || m.ID.empty() || m.ID == "0") continue;
    progress.SetStep("CompileWDG: Research Message (" + m.ID + ")");
    // The ID goes unquoted into a comma-separated line and quoted into ResStrings.txt, so both
    // checks apply. The texts need no check because StringsBlock rewrites them.
    if (!ScriptText::IsQuotable(m.ID) || !ScriptText::IsField(m.ID)) {
      return ScriptText::Unwritable("Research message", m.ID, "ResMessagesAll.txt", "ID",
                                    "a comma, double quote, CR or LF");
    }
    if (!ScriptText::IsField(m.Stri(message_stri::kMovie))) {
      return ScriptText::Unwritable("Research message", m.ID, "ResMessagesAll.txt", "movie name",
                                    "a comma, CR or LF");
    }
    ScriptText::Line(files[kAllFile - 1], MessageLine(m));
    strings += StringsBlock(m);
  }
  for (std::size_t i = 0; i < files.size(); ++i) out.Files.push_back({MessageFiles()[i], std::move(files[i])});
  out.Files.push_back({"ResStrings.txt", std::move(strings)});
  progress.Done();
  return {};
}

}  // namespace qlmw
