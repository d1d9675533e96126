/*
 * Turns query text into terms for SearchIndex and holds the case folding and family-word matching
 * both sides share. ParseQuery splits the text into tokens with Tokenise, then ParseTerm finds
 * each token's operator with FindOperator and makes it a family, ID, name, listed, uses, field or
 * bare-word term. Field keys resolve through one static table built on first use from every
 * family's field lists. Errors stop parsing at the first bad token, and an unknown field name gets
 * suggestions from CloseNames.
 */
#include "search/SearchQuery.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "model/Family.h"
#include "model/FieldInfo.h"

namespace qlmw {
namespace {

// Field names as queries write them: lower case, no blanks or hyphens.
std::string QueryKey(std::string_view text) {
  // Drops spaces, hyphens and tabs after folding: "Long Range" becomes "longrange".
  std::string key;
  for (char c : FoldCase(text)) {
    if (c != ' ' && c != '-' && c != '\t') key += c;
  }
  return key;
}

// Every field of every family by its query key. Fields the program carries
// but never uses are left out: no one looks for them.
const std::map<std::string, std::vector<FieldTarget>>& FieldTable() {
  // Built once, on the first call; one key may collect targets from several families. Record and
  // flag fields are numeric targets, text fields are not, and flags are never skipped as unused.
  static const std::map<std::string, std::vector<FieldTarget>> table = [] {
    std::map<std::string, std::vector<FieldTarget>> t;
    for (int f = 1; f <= kFamilyCount; ++f) {
      for (const FieldInfo& p : ParmFields(f)) {
        if (p.kind == FieldKind::Unused) continue;
        t[QueryKey(p.name)].push_back({f, {FieldPart::Parm, p.index, 0}, p.name, true});
      }
      for (const FieldInfo& s : StriFields(f)) {
        if (s.kind == FieldKind::Unused) continue;
        t[QueryKey(s.name)].push_back({f, {FieldPart::Stri, s.index, 0}, s.name, false});
      }
      for (const FlagInfo& g : FlagFields(f)) {
        t[QueryKey(g.name)].push_back({f, {FieldPart::Flag, 0, g.bit}, g.name, true});
      }
    }
    return t;
  }();
  return table;
}

// Same rules as the index's number check: optional leading '+', and the whole text must be a
// number.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}

// yes/no words of listed: and of flags.
bool ParseYesNo(std::string_view folded, bool& out) {
  if (folded == "yes" || folded == "true" || folded == "1" || folded == "y") {
    out = true;
    return true;
  }
  if (folded == "no" || folded == "false" || folded == "0" || folded == "n") {
    out = false;
    return true;
  }
  return false;
}

// Levenshtein distance kept in one row; "rang" against "range" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known field names closest to an unknown one: within a few edits, or
// holding it / held by it; at most five, closest first.
std::vector<std::string> CloseNames(const std::string& key) {
  std::vector<std::pair<std::size_t, std::string>> scored;
  // The allowed distance grows with the key: 2 up to 8 characters, 3 for a 9-character key.
  std::size_t limit = std::max<std::size_t>(2, key.size() / 3);
  for (const std::string& name : QueryFieldNames()) {
    std::size_t d = EditDistance(key, name);
    // A containment match counts only for keys of three or more characters, and is scored no worse
    // than the limit.
    bool part = key.size() >= 3 && (name.find(key) != std::string::npos || key.find(name) != std::string::npos);
    if (d <= limit || part) scored.emplace_back(part ? std::min(d, limit) : d, name);
  }
  // The names arrive in the map's sorted order and the sort is stable, so equal scores stay
  // alphabetical.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scored.size() && i < 5; ++i) names.push_back(scored[i].second);
  return names;
}

std::string FamilyWords() {
  std::string words;
  for (int f = 1; f <= kFamilyCount; ++f) {
    if (!words.empty()) words += ", ";
    // Uses the part of each list title before the first '/', as a query key, for the error text.
    words += QueryKey(GetFamilyInfo(f)->listTitle.substr(0, GetFamilyInfo(f)->listTitle.find('/')));
  }
  return words;
}

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits at whitespace outside double quotes; the quotes go.
bool Tokenise(std::string_view text, std::vector<Token>& tokens, std::string& error) {
  // A token can be mixed quoted and bare: name:"big gun" gives one token, name:big gun. A lone ""
  // gives an empty token, which ParseQuery skips.
  Token current;
  bool inToken = false;
  bool inQuotes = false;
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
      inToken = true;
      current.quoted = true;
    } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inToken) tokens.push_back(std::move(current));
      current = {};
      inToken = false;
    } else {
      current.text += c;
      inToken = true;
    }
  }
  if (inQuotes) {
    error = "a double quote is not closed";
    return false;
  }
  if (inToken) tokens.push_back(std::move(current));
  return true;
}

// Finds the operator of a term: its position and length; npos when none.
std::size_t FindOperator(std::string_view t, QueryOp& op, std::size_t& length, bool& colon) {
  // The first operator character decides, so in uses:weapon:x the split falls at the first colon.
  std::size_t p = t.find_first_of(":=!<>~");
  if (p == std::string_view::npos) return p;
  char c = t[p];
  char next = p + 1 < t.size() ? t[p + 1] : '\0';
  colon = c == ':';
  length = 1;
  switch (c) {
    case ':':
    case '=':
      op = QueryOp::Equal;
      if (c == '=' && next == '=') length = 2;
      break;
    case '!':
      op = QueryOp::NotEqual;
      // Returns npos-1 as a separate signal that ParseTerm turns into an error text.
      if (next != '=') return std::string_view::npos - 1;  // a lone "!"
      length = 2;
      break;
    case '<':
      op = next == '=' ? QueryOp::LessEqual : QueryOp::Less;
      if (next == '=') length = 2;
      // "<>" is another spelling of !=.
      if (next == '>') {
        op = QueryOp::NotEqual;
        length = 2;
      }
      break;
    case '>':
      op = next == '=' ? QueryOp::GreaterEqual : QueryOp::Greater;
      if (next == '=') length = 2;
      break;
    case '~':
      op = QueryOp::Contains;
      break;
  }
  return p;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool ParseTerm(const Token& token, QueryTerm& term, std::string& error) {
  const std::string& t = token.text;
  QueryOp op = QueryOp::Equal;
  std::size_t length = 0;
  bool colon = false;
  std::size_t p = FindOperator(t, op, length, colon);
  if (p == std::string_view::npos - 1) {
    error = "in " + Quote(t) + ": \"!\" must be followed by \"=\"";
    return false;
  }
  // A word with no operator searches for its folded text within IDs and names.
  if (p == std::string_view::npos) {
    term.Kind = TermKind::IdOrName;
    term.Op = QueryOp::Contains;
    term.Raw = t;
    term.Value = FoldCase(t);
    return true;
  }
  std::string key = QueryKey(std::string_view(t).substr(0, p));
  // For range>=1500 the operator starts at 5 with length 2, so the key is "range" and the value
  // "1500".
  std::string value = t.substr(p + length);
  if (key.empty()) {
    error = Quote(t) + " has no field name before " + Quote(std::string_view(t).substr(p, length));
    return false;
  }
  if (value.empty()) {
    error = Quote(t) + " has no value after " + Quote(std::string_view(t).substr(p, length));
    return false;
  }
  term.Op = op;
  term.Raw = value;
  term.Value = FoldCase(value);
  // The number is kept alongside the folded text so each term can compare either way at match
  // time.
  term.IsNumber = ParseNumber(value, term.Number);
  bool equality = op == QueryOp::Equal || op == QueryOp::NotEqual;

  if (key == "family") {
    if (!equality) {
      error = Quote(t) + ": a family is chosen with \"family:\" or \"family!=\"";
      return false;
    }
    int family = FamilyFromQueryWord(value);
    if (family == 0) {
      error = "unknown family " + Quote(value) + "; the families are " + FamilyWords();
      return false;
    }
    term.Kind = TermKind::Family;
    for (int f = 1; f <= kFamilyCount; ++f) {
      // family:X keeps only X; family!=X keeps every other family.
      if ((f == family) == (op == QueryOp::Equal)) term.Families.push_back(f);
    }
    return true;
  }
  // ID and name terms accept every operator and decide between number and text comparison per
  // item.
  if (key == "id" || key == "name") {
    term.Kind = key == "id" ? TermKind::Id : TermKind::Name;
    return true;
  }
  if (key == "listed") {
    if (!equality || !ParseYesNo(term.Value, term.Flag)) {
      error = Quote(t) + ": write listed:yes or listed:no";
      return false;
    }
    // listed!=yes is stored as listed:no.
    if (op == QueryOp::NotEqual) term.Flag = !term.Flag;
    term.Kind = TermKind::Listed;
    return true;
  }
  if (key == "uses") {
    if (op != QueryOp::Equal) {
      error = Quote(t) + ": write uses:ID or uses:FAMILY:ID";
      return false;
    }
    term.Kind = TermKind::Uses;
    std::size_t c = value.find(':');
    // When the part before the colon is a family word, the search is limited to that family;
    // otherwise the whole value, colon included, is the ID.
    if (c != std::string::npos && c > 0 && c + 1 < value.size()) {
      if (int family = FamilyFromQueryWord(std::string_view(value).substr(0, c)); family != 0) {
        term.Families.push_back(family);
        term.Raw = value.substr(c + 1);
        term.Value = FoldCase(term.Raw);
      }
    }
    return true;
  }

  auto found = FieldTable().find(key);
  if (found == FieldTable().end()) {
    error = "unknown field " + Quote(std::string_view(t).substr(0, p));
    std::vector<std::string> close = CloseNames(key);
    if (close.empty()) {
      error += "; a term is family:, id:, name:, listed:, uses: or a field name without blanks such as longrange>1500";
    } else {
      error += "; did you mean ";
      for (std::size_t i = 0; i < close.size(); ++i) error += (i ? ", " : "") + close[i];
      error += "?";
    }
    return false;
  }
  term.Kind = TermKind::Field;
  term.Fields = found->second;
  // Keys that include a text field in any family accept any value and compare per item.
  bool numeric = std::all_of(term.Fields.begin(), term.Fields.end(), [](const FieldTarget& f) { return f.Numeric; });
  if (numeric && op != QueryOp::Contains && !term.IsNumber) {
    bool flag = false;
    bool allFlags = std::all_of(term.Fields.begin(), term.Fields.end(),
                                [](const FieldTarget& f) { return f.Ref.Part == FieldPart::Flag; });
    // Flag-only keys also take yes/no, stored as 1 or 0.
    if (allFlags && ParseYesNo(term.Value, flag)) {
      term.IsNumber = true;
      term.Number = flag ? 1 : 0;
    } else {
      error = Quote(t) + ": " + Quote(std::string_view(t).substr(0, p)) + " takes a number";
      return false;
    }
  }
  return true;
}

}  // namespace

// Works byte by byte in a single-byte encoding: ASCII A..Z and the listed upper-half capitals move
// to their lower-case bytes, and every other byte is left as it is.
std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c + 32);
    } else if (c == 0x8A || c == 0x8C || c == 0x8E) {  // Š Œ Ž
      c = static_cast<unsigned char>(c + 0x10);
    } else if (c == 0x9F) {  // Ÿ
      c = 0xFF;
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {  // À..Þ but ×
      c = static_cast<unsigned char>(c + 32);
    }
    ch = static_cast<char>(c);
  }
  return out;
}

// Accepts the family key code, the whole list title, its first word, the delete-all word, or any
// of these without a final 's'; 0 means no family.
int FamilyFromQueryWord(std::string_view word) {
  std::string key = QueryKey(word);
  if (key.empty()) return 0;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyInfo* info = GetFamilyInfo(f);
    std::string_view title = info->listTitle;
    std::string full = QueryKey(title);
    std::string first = QueryKey(title.substr(0, title.find_first_of(" /")));
    std::string shortWord = QueryKey(info->deleteAllName);
    if (key == FoldCase(info->keyCode) || key == full || key == first || key == shortWord) return f;
    // The singular of a plural word: "weapon", "template".
    for (const std::string& w : {first, shortWord, full}) {
      if (w.size() > 1 && w.back() == 's' && key == w.substr(0, w.size() - 1)) return f;
    }
  }
  // "template", "topic", "message" and "upgrade" name the second word.
  for (int f = 1; f <= kFamilyCount; ++f) {
    std::string_view title = GetFamilyInfo(f)->listTitle;
    std::size_t gap = title.find_first_of(" /");
    if (gap == std::string_view::npos) continue;
    std::string second = QueryKey(title.substr(gap + 1));
    if (key == second || (second.back() == 's' && key == second.substr(0, second.size() - 1))) return f;
  }
  return 0;
}

// Keys come out in sorted order because the table is a std::map.
std::vector<std::string> QueryFieldNames() {
  std::vector<std::string> names;
  for (const auto& [key, targets] : FieldTable()) names.push_back(key);
  return names;
}

QueryParse ParseQuery(std::string_view text) {
  QueryParse result;
  std::vector<Token> tokens;
  // An unclosed quote returns the error with Ok still false.
  if (!Tokenise(text, tokens, result.Error)) return result;
  if (tokens.empty()) {
    result.Error = "the query is empty";
    return result;
  }
  for (const Token& token : tokens) {
    // A query of only "" tokens ends with no terms and so matches every item.
    if (token.text.empty()) continue;  // "" matches anything
    QueryTerm term;
    // The first bad term ends parsing; result.Ok stays false and Error holds its text.
    if (!ParseTerm(token, term, result.Error)) return result;
    result.Query.Terms.push_back(std::move(term));
  }
  result.Ok = true;
  return result;
}

}  // namespace qlmw
