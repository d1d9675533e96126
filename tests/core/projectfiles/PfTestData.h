#pragma once
// Standards, projects, fakes and byte helpers shared by the project file tests.

#include <random>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/DataSet.h"
#include "model/ItemOps.h"
#include "support/FakePrompter.h"
#include "model/Project.h"
#include "projectfiles/ProjectReader.h"

namespace qlmw::pftest {

// The shared prompter answering Yes once its script is used up, with no
// limit on the questions.
struct ScriptedPrompter : test::FakePrompter {
  ScriptedPrompter() {
    otherwise = PromptAnswer::Yes;
    maxQuestions = 1 << 30;
  }
};

inline ItemRecord Rec(int family, std::string id, std::int32_t p1 = 0) {
  ItemRecord r = NewRecord(family);
  r.Name = "Name of " + id;
  r.ID = std::move(id);
  r.SetParm(1, p1);
  return r;
}

// A small standard: three items per family, a warheads chart and a terrain
// table with distinct values, and default systems.
inline DataSet SmallStandard() {
  DataSet d;
  for (int f = 1; f <= kFamilyCount; ++f) {
    for (int i = 1; i <= 3; ++i) d.Table(f).Items.push_back(Rec(f, "Std" + std::to_string(f) + "_" + std::to_string(i), i));
  }
  for (int r = 1; r <= kWarheadRows; ++r) {
    auto& row = d.Warheads.Rows[static_cast<std::size_t>(r)];
    row.DisplayName = "Row" + std::to_string(r);
    row.GameCode = "CODE" + std::to_string(r);
    for (int c = 1; c <= kWarheadColumns; ++c) row.Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(100 + r * 10 + c);
  }
  for (int r = 0; r < kTerrainRows; ++r) {
    for (int c = 0; c < kTerrainColumns; ++c) d.Terrain.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(r * 20 + c);
  }
  d.DefaultSystems = {"Std2_1", "Std3_1", "Std4_1"};
  return d;
}

inline constexpr const char* kStdName = "Test.sdb";

// A project on `standard` with nothing listed.
inline Project EmptyProject(const DataSet& standard) {
  Project p;
  p.StandardName = kStdName;
  p.Data = standard;
  return p;
}

// Lists `item` in the project: replacing the default of the same ID or
// appended after the last slot.
inline void List(Project& p, ItemRecord item) {
  FamilyTable& t = p.Data.Table(item.Family);
  int slot = 0;
  for (int s = 1; s <= t.SlotCount(); ++s) {
    if (t.Items[static_cast<std::size_t>(s)].ID == item.ID) slot = s;
  }
  if (slot == 0) {
    t.Items.emplace_back();
    slot = t.SlotCount();
  }
  t.IndexList.push_back(static_cast<std::int16_t>(slot));
  item.ListPos = static_cast<std::int16_t>(t.ListCount());
  t.Items[static_cast<std::size_t>(slot)] = std::move(item);
  if (t.UsedSlots < slot) t.UsedSlots = static_cast<std::int16_t>(slot);
}

// Standards access over one current standard.
inline StandardAccess AccessTo(const DataSet& standard) {
  StandardAccess a;
  a.currentName = kStdName;
  a.currentDefaults = &standard;
  return a;
}

// "41 42 0a" -> bytes; '#' starts a comment to the end of the line.
inline std::string Hex(std::string_view text) {
  std::string out;
  int nibbles = 0;
  int cur = 0;
  bool comment = false;
  for (char c : text) {
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '#') {
      comment = true;
      continue;
    }
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    cur = cur * 16 + v;
    if (++nibbles == 2) {
      out.push_back(static_cast<char>(cur));
      nibbles = 0;
      cur = 0;
    }
  }
  return out;
}

inline std::string ToHex(std::string_view bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// Scrambled bytes of a coded string's characters (the involution XOR 0x6B).
inline std::string Scr(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x6B);
  return out;
}

}  // namespace qlmw::pftest
