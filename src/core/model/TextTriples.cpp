#include "model/TextTriples.h"

namespace qlmw {

int TripleCount(const std::vector<std::string>& texts, int first) {
  if (first < 0 || static_cast<int>(texts.size()) <= first) return 0;
  return (static_cast<int>(texts.size()) - first) / 3;
}

bool InsertTriple(std::vector<std::string>& texts, int first, int n, const TextTriple& triple) {
  const int count = TripleCount(texts, first);
  if (first < 0 || n < 1 || n > count + 1) return false;
  // An incomplete tail is dropped (it is never read), a short array padded
  // up to the first triple.
  texts.resize(static_cast<std::size_t>(first + 3 * count));
  const auto at = texts.begin() + first + 3 * (n - 1);
  texts.insert(at, triple.begin(), triple.end());
  return true;
}

bool RemoveTriple(std::vector<std::string>& texts, int first, int n) {
  if (n < 1 || n > TripleCount(texts, first)) return false;
  const auto at = texts.begin() + first + 3 * (n - 1);
  texts.erase(at, at + 3);
  // A list from index 0 (research results) keeps its one unused entry.
  if (texts.empty()) texts.emplace_back();
  return true;
}

}  // namespace qlmw
