#pragma once
// The query language of the item search, parsed into terms that must all
// match. Whitespace separates terms; a value in double quotes may hold
// blanks (name~"heavy gun").
//
//   family:weapons  family:Wp        the family, by list title or key code
//   id:QW-Mortar    id~mort          the ID, whole or a part
//   name:"Mortar"   name~mortar      the name, whole or a part
//   longrange>1500                   a field by its table name without blanks
//                                    or hyphens; ops = != < <= > >= ~ (and :
//                                    for =); numbers compare as numbers
//   listed:yes      listed:no        whether the project lists the item
//   uses:Wp:QW-Mortar  uses:QW-Mortar  items that name that item
//   mortar                           a part of the ID or of the name
//
// Texts compare without regard to letter case (Windows-1252 letters).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editors/ItemEdit.h"

namespace qlmw {

enum class QueryOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

enum class TermKind {
  Family,    // Families holds the families asked for
  Id,        // Op + Value against the ID
  Name,      // Op + Value against the name
  IdOrName,  // a bare word: a part of the ID or of the name
  Listed,    // Flag: listed (true) or not
  Uses,      // the items naming Value (of Families, or of any family)
  Field,     // Op + Value against one of Fields
};

// One field a field term may test: the family's field, where it lives in a
// record and its name in the field table.
struct FieldTarget {
  int Family = 0;
  FieldRef Ref;
  std::string_view Name;  // "long range"
  bool Numeric = false;   // a Parms value or a flag (compared as 0/1)
};

struct QueryTerm {
  TermKind Kind = TermKind::IdOrName;
  QueryOp Op = QueryOp::Equal;
  std::string Value;  // folded to lower case
  std::string Raw;    // Value as typed (uses: compares IDs exactly)
  double Number = 0;  // Value as a number when IsNumber
  bool IsNumber = false;
  bool Flag = false;                // Listed
  std::vector<int> Families;        // Family, Uses
  std::vector<FieldTarget> Fields;  // Field: the matching field of every family that has one
};

struct SearchQuery {
  std::vector<QueryTerm> Terms;
};

struct QueryParse {
  bool Ok = false;
  std::string Error;  // what is wrong, for the user
  SearchQuery Query;
};

// Parses a query; an empty or malformed one gives Ok false and an error
// text that names the offending term (an unknown field also the known
// names closest to it).
QueryParse ParseQuery(std::string_view text);

// Every name a field term takes (lower case, no blanks or hyphens), sorted
// and without repeats.
std::vector<std::string> QueryFieldNames();

// The family named by a list title ("weapons", "Unit templates",
// "unittemplates"), the short word of the family ("units", "research") or a
// key code ("Wp"), in any letter case; 0 when none.
int FamilyFromQueryWord(std::string_view word);

// Lower case of Windows-1252 text (ASCII and the accented letters).
std::string FoldCase(std::string_view text);

}  // namespace qlmw
