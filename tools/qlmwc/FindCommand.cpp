/*
 * Runs qlmwc find and used-by over the editor's search index. Each command checks its arguments
 * and query before loading the project, then builds a SearchIndex over the loaded data. Its hits
 * go to Print, which writes them as tab-separated lines or as a JSON array and turns an empty
 * result into the nothing-found status. Texts are converted between UTF-8 on the command line and
 * CP1252 in the data, in both directions.
 */
#include "FindCommand.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "CommandProject.h"
#include "base/Cp1252.h"
#include "model/Family.h"
#include "search/SearchIndex.h"

namespace qlmw {

const char* const kFindHelp =
    "Usage: qlmwc find PROJECT.wew QUERY... [--json]\n"
    "Prints the items of every family, default and listed alike, that match every term of the\n"
    "query, one a line: family, ID, name, the matched field and whether the project lists the\n"
    "item (yes/no), separated by tabs; --json prints them as a JSON array. Several QUERY\n"
    "arguments are joined by blanks. Terms:\n"
    "  family:weapons  family:Wp       the family, by list title or key code\n"
    "  id:QW-Mortar    id~mort         the ID, whole or a part\n"
    "  name:\"Arc Mortar\"  name~mortar  the name, whole or a part\n"
    "  longrange>1500                  a field by its name without blanks or hyphens, with\n"
    "                                  = != < <= > >= or ~ (a part); stored values, so ranges\n"
    "                                  in distance units\n"
    "  listed:yes      listed:no       whether the project lists the item\n"
    "  uses:Wp:QW-Mortar  uses:QW-Mortar  the items that name that item\n"
    "  mortar                          a part of the ID or of the name\n"
    "Texts compare without regard to letter case; numbers compare as numbers.\n";

const char* const kUsedByHelp =
    "Usage: qlmwc used-by PROJECT.wew FAMILY ID [--json]\n"
    "Prints every item of any family that names the item (templates using a chassis, topics\n"
    "granting a weapon, structures carrying a weapon or function ...), one a line: family, ID,\n"
    "name, the field that names it and whether the project lists the item; --json prints them\n"
    "as a JSON array. The ID must match exactly.\n";

namespace {

// Exit statuses of both commands: 0 with at least one hit, 1 with none.
constexpr int kFound = 0;
constexpr int kNothing = 1;

// A family with no FamilyInfo falls back to its number, for example "12".
std::string FamilyTitle(int family) {
  const FamilyInfo* info = GetFamilyInfo(family);
  return info ? std::string(info->listTitle) : std::to_string(family);
}

int Print(const CommandContext& c, const std::vector<SearchHit>& hits, bool json) {
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const SearchHit& h : hits) {
      // Each object carries the family title, key code, ID, name, matched field and listed flag;
      // the texts are converted from CP1252, so the JSON holds UTF-8.
      list.push_back({{"family", FamilyTitle(h.Family)},
                      {"keyCode", std::string(GetFamilyInfo(h.Family)->keyCode)},
                      {"id", Cp1252ToUtf8(h.ID)},
                      {"name", Cp1252ToUtf8(h.Name)},
                      {"field", Cp1252ToUtf8(h.Field)},
                      {"listed", h.Listed}});
    }
    // dump(2) indents by two spaces; an empty result prints "[]" and still returns kNothing.
    c.out << list.dump(2) << '\n';
  } else {
    for (const SearchHit& h : hits) {
      c.out << FamilyTitle(h.Family) << '\t' << Cp1252ToUtf8(h.ID) << '\t' << Cp1252ToUtf8(h.Name) << '\t'
            << (h.Field.empty() ? "-" : h.Field) << '\t' << (h.Listed ? "yes" : "no") << '\n';
    }
  }
  return hits.empty() ? kNothing : kFound;
}

}  // namespace

int FindCommand(const CommandContext& c, const std::vector<std::string>& args) {
  const Parsed parsed = ParseArgs(args, {}, {"--json"});
  if (!parsed.error.empty()) return c.Fail(parsed.error);
  const std::vector<std::string>& positional = parsed.positional;
  const bool json = parsed.Has("--json");
  std::string error;
  if (positional.size() < 2) return c.Fail("find needs PROJECT.wew and a QUERY");
  std::string query;
  // Every argument after the project is joined with single blanks: find p.wew id~mort name~arc
  // gives the query "id~mort name~arc".
  for (std::size_t i = 1; i < positional.size(); ++i) query += (i > 1 ? " " : "") + positional[i];
  // Check the query before the load, which may take a while.
  QueryParse parse = ParseQuery(Utf8ToCp1252(query));
  // The query is parsed as CP1252 text, and its error message is converted back to UTF-8 for the
  // terminal.
  if (!parse.Ok) return c.Fail("bad query: " + Cp1252ToUtf8(parse.Error));
  // Questions while loading go to the error stream, so JSON stays clean.
  auto loaded = LoadProject(c, positional[0], &error);
  if (!loaded) return c.Fail(error);
  SearchIndex index(loaded->project.Data);
  return Print(c, index.Find(parse.Query).Hits, json);
}

int UsedByCommand(const CommandContext& c, const std::vector<std::string>& args) {
  const Parsed parsed = ParseArgs(args, {}, {"--json"});
  if (!parsed.error.empty()) return c.Fail(parsed.error);
  const std::vector<std::string>& positional = parsed.positional;
  const bool json = parsed.Has("--json");
  std::string error;
  if (positional.size() != 3) return c.Fail("used-by needs PROJECT.wew, FAMILY and ID");
  // FamilyFromQueryWord gives 0 for an unknown word, so the family is checked before the load.
  int family = FamilyFromQueryWord(positional[1]);
  if (family == 0) return c.Fail("unknown family \"" + positional[1] + "\"");
  auto loaded = LoadProject(c, positional[0], &error);
  if (!loaded) return c.Fail(error);
  SearchIndex index(loaded->project.Data);
  // The ID is converted to CP1252 and must match exactly, unlike the ~ terms of find.
  return Print(c, index.UsedBy(family, Utf8ToCp1252(positional[2])), json);
}

}  // namespace qlmw
