/*
 * Rebuilds a data set's research messages from message files and one strings text. Each
 * message-file line becomes a message record holding its movie and line keys. After all files are
 * read, each record's line texts are looked up by key in the strings text. ReadFolder gathers the
 * files of a folder and hands them to Read. The text look-up runs only after every message file is
 * in, so a later line with the same ID has already replaced the earlier record.
 */
#include "compile/ResearchMessagesReader.h"

#include <algorithm>

#include "base/NativePath.h"
#include "base/Numeric.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "compile/FilePattern.h"
#include "databases/ItemPlacement.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

constexpr int kMessages = static_cast<int>(Family::Messages);
constexpr std::string_view kNullPrefix = "RES_MSG_NULL";

// Always returns at least one field: an empty line gives one empty field, and "a,,b" gives "a", ""
// and "b".
std::vector<std::string> SplitCommas(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    fields.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// The prefix with nothing after it also counts as a null line, since all_of holds on an empty
// rest.
bool IsNullLine(std::string_view id) {
  if (id.substr(0, kNullPrefix.size()) != kNullPrefix) return false;
  std::string_view rest = id.substr(kNullPrefix.size());
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The line is read in the layout MessageLine writes: ID, line count, keys, then five more fields
// with the movie third from the end. With 12 fields the movie is field 9 (from 0).
void ReadMessageLine(DataSet& data, const std::string& line) {
  if (Trim(line).empty()) return;
  std::vector<std::string> f = SplitCommas(line);
  if (f[0].empty() || IsNullLine(f[0])) return;
  ItemRecord m = NewRecord(kMessages);
  m.ID = f[0];
  std::int32_t n = 0;
  // A missing, non-numeric or non-positive count leaves the movie and keys empty. The keys taken
  // are capped by the count, by kLines and by the fields present.
  if (f.size() > 1 && ParseInt32(f[1], n) && n > 0) {
    if (f.size() >= 3) m.SetStri(message_stri::kMovie, f[f.size() - 3]);
    for (int k = 0; k < std::min(n, message_stri::kLines) && static_cast<std::size_t>(k) + 2 < f.size(); ++k) {
      m.SetStri(message_stri::kFirstKey + k, f[static_cast<std::size_t>(k) + 2]);
    }
  }
  FamilyTable& t = data.Table(kMessages);
  // A message whose ID is already there replaces that record; otherwise it is appended.
  int slot = FindSlot(kMessages, data, m.ID);
  m.Family = static_cast<std::uint8_t>(kMessages);
  if (slot > 0) {
    t.Items[static_cast<std::size_t>(slot)] = std::move(m);
  } else {
    t.Items.push_back(std::move(m));
  }
}

}  // namespace

bool ResearchMessagesReader::FindText(std::string_view strings, std::string_view key, std::string& text) {
  // A key on the very first line is found too.
  std::string whole = "\n" + std::string(strings);
  std::size_t at = std::string::npos;
  // The separator keeps a key from matching a longer key that starts with it, for example "AB"
  // inside "ABC". A tab is searched across the whole text before a space is tried.
  for (char after : {'\t', ' '}) {
    at = whole.find("\n" + std::string(key) + after);
    if (at != std::string::npos) break;
  }
  if (at == std::string::npos) return false;
  std::size_t end = whole.find('\n', at + 1);
  std::string_view line = std::string_view(whole).substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  // The text is what lies between the first two double quotes. A key line without both quotes
  // still returns true, with empty text.
  std::size_t open = line.find('"');
  std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  text = close == std::string_view::npos ? std::string() : std::string(line.substr(open + 1, close - open - 1));
  return true;
}

int ResearchMessagesReader::Read(DataSet& data, std::vector<Source> messageFiles, std::string_view strings,
                                 Prompter* prompter) {
  // Lower-case comparison with exact names breaking ties makes the order independent of how the
  // caller lists the files.
  std::stable_sort(messageFiles.begin(), messageFiles.end(), [](const Source& a, const Source& b) {
    std::string la = ToLowerAscii(a.name), lb = ToLowerAscii(b.name);
    return la != lb ? la < lb : a.name < b.name;
  });
  // Every message is dropped first, so only messages from these files remain.
  EmptyFamily(data, kMessages, false);
  for (const Source& s : messageFiles) {
    for (const std::string& line : SplitLines(s.text)) ReadMessageLine(data, line);
  }
  FamilyTable& t = data.Table(kMessages);
  for (int slot = 1; slot <= t.SlotCount(); ++slot) {
    ItemRecord& m = t.Items[static_cast<std::size_t>(slot)];
    for (int n = 1; n <= message_stri::kLines; ++n) {
      std::string key = m.Stri(message_stri::kFirstKey + n - 1);
      // A message whose line gave no key uses the key derived from its ID.
      if (key.empty()) key = MessageLineKey(m.ID, n);
      std::string text;
      if (FindText(strings, key, text)) {
        m.SetStri(message_stri::kFirstText + n - 1, std::move(text));
      } else if (prompter) {
        prompter->Ask("Internal error: unable to locate research message line #" + std::to_string(n) + " for " + m.ID,
                      "Research messages", PromptButtons::Ok, PromptIcon::None, PromptAnswer::Ok);
      }
    }
  }
  // UsedSlots is 16 bits wide, so the count is capped at 32767.
  t.UsedSlots = static_cast<std::int16_t>(std::min(t.SlotCount(), 32767));
  return t.SlotCount();
}

bool ResearchMessagesReader::ReadFolder(DataSet& data, CompileFileSystem& files, const std::filesystem::path& folder,
                                        Prompter* prompter, std::string* error) {
  std::vector<Source> sources;
  std::string strings;
  bool haveStrings = false;
  // Only ResStrings.txt and the ResMessages*.txt files are read; the folder's other files are
  // ignored.
  for (const std::string& name : files.ListFiles(folder)) {
    const bool isStrings = EqualsNoCase(name, "ResStrings.txt");
    if (!isStrings && !MatchesFilePattern(name, "ResMessages*.txt")) continue;
    std::string text;
    if (!files.ReadFile(folder / name, text, error)) return false;
    if (isStrings) {
      strings = std::move(text);
      haveStrings = true;
    } else {
      sources.push_back({name, std::move(text)});
    }
  }
  // Checked only after the whole listing, so a ResStrings.txt listed after the message files is
  // still found.
  if (!haveStrings) {
    if (error) *error = "No ResStrings.txt in " + Utf8Path(folder);
    return false;
  }
  Read(data, std::move(sources), strings, prompter);
  return true;
}

}  // namespace qlmw
