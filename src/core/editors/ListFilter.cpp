/*
 * Decides which list rows the filter box keeps by looking for a folded, trimmed needle in the
 * row's ID, with the family key code removed, and in its name.
 */
#include "editors/ListFilter.h"

#include "base/StringUtil.h"
#include "model/Family.h"

namespace qlmw {
namespace {

unsigned char FoldByte(unsigned char c) {
  // ASCII capitals become small letters by adding 0x20.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // Windows-1252: À..Þ map to à..þ (but × is no letter); Š, Œ, Ž and Ÿ
  // have their small forms elsewhere.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// Folding keeps the length, so a needle longer than the text cannot occur in it and the text is
// not folded at all.
bool ContainsFolded(std::string_view text, const std::string& needle) {
  if (needle.size() > text.size()) return false;
  return ListFilter::Fold(text).find(needle) != std::string::npos;
}

}  // namespace

ListFilter::ListFilter(std::string_view text) : needle_(Fold(Trim(text))) {}

std::string ListFilter::Fold(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
  return out;
}

bool ListFilter::Keeps(int family, const ListRow& row) const {
  if (needle_.empty()) return true;
  std::string_view id = row.Key;
  // The key code is removed first, so the needle is matched against the bare ID and not against
  // the code that every row of the family shares.
  if (const FamilyInfo* info = GetFamilyInfo(family); info && id.substr(0, info->keyCode.size()) == info->keyCode)
    id.remove_prefix(info->keyCode.size());
  return ContainsFolded(id, needle_) || ContainsFolded(row.Text, needle_);
}

}  // namespace qlmw
