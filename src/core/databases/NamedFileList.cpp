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
  if (lastIndex_ > 0 && name == lastName_) return lastIndex_;
  for (int i = 1; i <= Count(); ++i) {
    if (EqualsNoCase(entries_[static_cast<std::size_t>(i)].Name, name)) {
      lastName_ = std::string(name);
      lastIndex_ = i;
      return i;
    }
  }
  return 0;
}

void NamedFileList::Clear() {
  entries_.resize(1);
  entries_[0] = NamedFile{};
  lastName_.clear();
  lastIndex_ = 0;
}

int NamedFileList::Append(NamedFile entry) {
  entries_.push_back(std::move(entry));
  lastIndex_ = 0;
  return Count();
}

int NamedFileList::Insert(int index, NamedFile entry) {
  if (index < 1 || index > Count()) return Append(std::move(entry));
  entries_.insert(entries_.begin() + index, std::move(entry));
  lastIndex_ = 0;
  return index;
}

bool NamedFileList::Replace(int index, NamedFile entry) {
  if (index < 1 || index > Count()) return false;
  entries_[static_cast<std::size_t>(index)] = std::move(entry);
  lastIndex_ = 0;
  return true;
}

std::int32_t GraphicKindFromWord(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kWords{
      "MOUNT", "MUZZL", "FLASH", "BULLT", "EXPLO", "BODY",
      "TRAIL", "PROPL", "STRUX", "MAT",   "FEATUR", "ICON"};
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (EqualsNoCase(word, kWords[i])) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

}  // namespace qlmw
