/*
 * Keeps the given files as a list of name, text and path, looked up by a linear scan that ignores
 * letter case.
 */
#include "compile/StatsSources.h"

#include "base/StringUtil.h"

namespace qlmw {

void StatsSources::Add(std::string name, std::string text, std::filesystem::path path) {
  for (Entry& e : entries_) {
    // A second Add of a name, in any letter case, replaces the first entry in place instead of
    // adding another.
    if (EqualsNoCase(e.Name, name)) {
      e = Entry{std::move(name), std::move(text), std::move(path)};
      return;
    }
  }
  entries_.push_back(Entry{std::move(name), std::move(text), std::move(path)});
}

const StatsSources::Entry* StatsSources::Find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (EqualsNoCase(e.Name, name)) return &e;
  }
  return nullptr;
}

const std::string* StatsSources::Text(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? &e->Text : nullptr;
}

std::filesystem::path StatsSources::Path(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->Path : std::filesystem::path();
}

}  // namespace qlmw
