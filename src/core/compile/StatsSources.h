#pragma once
// The texts of the stats files handed to a reader, found by name in any
// letter case (the game's files differ in case between releases).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class StatsSources {
 public:
  void Add(std::string name, std::string text, std::filesystem::path path = {});
  // The file's text; null when it was not given.
  const std::string* Text(std::string_view name) const;
  // Where the file came from (for Log.Txt); empty when unknown or not given.
  std::filesystem::path Path(std::string_view name) const;

 private:
  struct Entry {
    std::string Name;
    std::string Text;
    std::filesystem::path Path;
  };
  const Entry* Find(std::string_view name) const;
  std::vector<Entry> entries_;
};

}  // namespace qlmw
