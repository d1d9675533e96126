#pragma once
// Lists of text triples kept inside a record's text arrays: research
// prerequisites (Stris from 7), research results (Refs from 0) and
// propulsion graphics (Stris from 2).  Only complete triples count.

#include <array>
#include <string>
#include <vector>

namespace qlmw {

using TextTriple = std::array<std::string, 3>;

// Complete triples from index `first`.
int TripleCount(const std::vector<std::string>& texts, int first);

// Inserts a triple so that it becomes triple n (1..count+1); an incomplete
// tail is dropped.  False for n outside that range.
bool InsertTriple(std::vector<std::string>& texts, int first, int n, const TextTriple& triple);

// Removes triple n (1..count); false when there is none.  An array left
// empty keeps one empty entry (index 0 of an empty result list).
bool RemoveTriple(std::vector<std::string>& texts, int first, int n);

}  // namespace qlmw
