#pragma once
// A list of named files (the graphics or the sounds of a standard).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qlmw {

// Graphics kinds of the graphics list; sounds always have kind 0.
enum class GraphicKind : std::int32_t {
  Other = 0,
  Mount = 1,
  Muzzle = 2,
  Flash = 3,
  Bullet = 4,
  Explosion = 5,
  Body = 6,
  Trail = 7,
  Propulsion = 8,
  Structure = 9,
  Mat = 10,
  Feature = 11,
  Icon = 12,
};

struct NamedFile {
  std::int32_t Kind = 0;
  std::string Name;
  std::string File;
  bool operator==(const NamedFile&) const = default;
};

// Entries are numbered from 1; entry 0 exists and is never data.  Names are
// compared without regard to ASCII case.  The list remembers its last
// successful look-up so that asking for the same name again needs no search;
// every change to the list forgets it, since indexes may have moved.  A
// name index kept beside the entries makes look-ups in long lists cheap; it
// is extended by appends and rebuilt after any other change.
class NamedFileList {
 public:
  // Number of entries (the highest index).
  int Count() const { return static_cast<int>(entries_.size()) - 1; }

  // Entry at index 1..Count(); throws std::out_of_range for other indexes.
  const NamedFile& At(int index) const;

  // Index of the entry with that name (any case), 0 when absent or empty.
  int Find(std::string_view name) const;

  // Removes every entry, leaving only index 0.
  void Clear();

  // Appends an entry and returns its index.
  int Append(NamedFile entry);

  // Inserts an entry at index 1..Count()+1, moving later entries up one
  // place; an index outside that range appends.  Returns the entry's index.
  int Insert(int index, NamedFile entry);

  // Replaces the entry at index 1..Count(); returns false for other indexes.
  bool Replace(int index, NamedFile entry);

  bool operator==(const NamedFileList& other) const { return entries_ == other.entries_; }

 private:
  void Forget();

  std::vector<NamedFile> entries_{1};
  mutable std::string lastName_;
  mutable int lastIndex_ = 0;
  // Lower-case name -> first index with that name; valid when indexed_.
  mutable std::unordered_map<std::string, int> byName_;
  mutable bool indexed_ = false;
};

// Kind number of a graphics kind word ("MOUNT", "muzzl" ...), 0 when unknown.
std::int32_t GraphicKindFromWord(std::string_view word);

}  // namespace qlmw
