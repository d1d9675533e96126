/*
 * Keeps a list of named files, numbered from 1, that can be looked up by name in any case, and
 * maps graphics kind words to kind numbers. Find builds a lower-case name index only when it is
 * first needed, and remembers its last hit. Append extends that index. Insert, a Replace that
 * changes the name, and Clear drop the index, so the next Find rebuilds it. The index and the
 * remembered hit are mutable, so a const Find can fill them.
 */
#include "databases/NamedFileList.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "base/StringUtil.h"

namespace qlmw {

const NamedFile& NamedFileList::At(int index) const {
  if (index < 1 || index > Count()) throw std::out_of_range("NamedFileList index");
  return entries_[static_cast<std::size_t>(index)];
}

int NamedFileList::Find(std::string_view name) const {
  if (name.empty()) return 0;
  // This compares exactly, so the same name in another case goes through the index again.
  if (lastIndex_ > 0 && name == lastName_) return lastIndex_;
  if (!indexed_) {
    byName_.clear();
    // emplace keeps a key that is already there, so when names repeat the lowest index wins.
    for (int i = 1; i <= Count(); ++i) byName_.emplace(ToLowerAscii(entries_[static_cast<std::size_t>(i)].Name), i);
    indexed_ = true;
  }
  const auto it = byName_.find(ToLowerAscii(name));
  if (it == byName_.end()) return 0;
  lastName_ = std::string(name);
  lastIndex_ = it->second;
  return lastIndex_;
}

void NamedFileList::Forget() {
  lastName_.clear();
  lastIndex_ = 0;
  indexed_ = false;
  byName_.clear();
}

void NamedFileList::Clear() {
  entries_.resize(1);
  entries_[0] = NamedFile{};
  Forget();
}

int NamedFileList::Append(NamedFile entry) {
  entries_.push_back(std::move(entry));
  lastIndex_ = 0;
  // Appending moves no existing index, so the name index is extended instead of dropped, and an
  // earlier entry with the same name still wins.
  if (indexed_) byName_.emplace(ToLowerAscii(entries_.back().Name), Count());
  return Count();
}

int NamedFileList::Insert(int index, NamedFile entry) {
  if (index < 1 || index > Count()) return Append(std::move(entry));
  entries_.insert(entries_.begin() + index, std::move(entry));
  Forget();
  return index;
}

bool NamedFileList::Replace(int index, NamedFile entry) {
  if (index < 1 || index > Count()) return false;
  NamedFile& slot = entries_[static_cast<std::size_t>(index)];
  // A name that is unchanged in any case leaves the name index valid, so only the remembered hit
  // is dropped.
  const bool sameName = EqualsNoCase(slot.Name, entry.Name);
  slot = std::move(entry);
  if (sameName) {
    lastIndex_ = 0;
  } else {
    Forget();
  }
  return true;
}

std::int32_t GraphicKindFromWord(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kWords{
      "MOUNT", "MUZZL", "FLASH", "BULLT", "EXPLO", "BODY",
      "TRAIL", "PROPL", "STRUX", "MAT",   "FEATUR", "ICON"};
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    // The position plus one follows GraphicKind: "muzzl" is element 1 and gives kind 2 (Muzzle).
    if (EqualsNoCase(word, kWords[i])) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

}  // namespace qlmw
