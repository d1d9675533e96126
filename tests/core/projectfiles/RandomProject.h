/*
 * Random projects from a seeded std::mt19937, so the same seed gives the same project. Make starts
 * from EmptyProject on a standard, lists up to perFamily items per family through Item, and then
 * fills warhead and terrain rows, default systems and mod options. Item keeps each field inside
 * the range and shape the file format stores, so a save followed by a load gives equal data back.
 * Roughen is meant to be applied to a Make result afterwards, to push listed items past those
 * ranges. Every draw comes from the single generator g_, so adding, removing or reordering a call
 * changes every value drawn after it for a given seed.
 */
#pragma once
// Random projects whose every value lies in what the file format keeps, so
// that loading a saved project gives the project back.

#include <random>
#include <set>
#include <string>

#include "PfTestData.h"
#include "model/FunctionTypes.h"

namespace qlmw::pftest {

class RandomProjectMaker {
 public:
  // The same seed gives the same sequence of draws.
  explicit RandomProjectMaker(unsigned seed) : g_(seed) {}

  // Both ends are included, so Int(0, 1) gives 0 or 1.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g_); }
  bool Coin() { return Int(0, 1) == 1; }
  // The full signed 16-bit range, returned widened to 32 bits.
  std::int32_t I16() { return Int(-32768, 32767); }
  // A default-constructed distribution covers the whole int32_t range.
  std::int32_t I32() { return std::uniform_int_distribution<std::int32_t>()(g_); }
  std::uint8_t Bool255() { return Coin() ? 255 : 0; }

  // A text of up to `max` characters, possibly with a model or sound suffix
  // whose case matches what reading gives back.
  std::string Text(int max = 63) {
    static const std::string chars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_- \xE9\xC9\xFC";
    int len = Int(0, max);
    int suffix = Int(0, 5);  // 0: .pie, 1: .wav, else none
    // Shortens the text so the 4-character suffix still fits. For example, with max 63 a drawn
    // length of 62 becomes 59, and 59 + 4 = 63.
    if (suffix <= 1 && len > max - 4) len = max - 4;
    std::string s;
    for (int i = 0; i < len; ++i) s += chars[static_cast<std::size_t>(Int(0, static_cast<int>(chars.size()) - 1))];
    if (suffix <= 1) {
      bool lower = false;
      // Any ASCII lower-case letter, or byte 0xE9 or 0xFC, makes the suffix lower case. Otherwise
      // the suffix is upper case.
      for (char c : s) lower |= (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) == 0xE9 || static_cast<unsigned char>(c) == 0xFC;
      std::string suf = suffix == 0 ? ".pie" : ".wav";
      if (!lower) suf = suffix == 0 ? ".PIE" : ".WAV";
      s += suf;
    }
    return s;
  }

  // Each listed bit is set independently with even odds. Bits not listed stay clear.
  std::uint32_t Flags(std::initializer_list<std::uint32_t> bits) {
    std::uint32_t f = 0;
    for (auto b : bits) {
      if (Coin()) f |= b;
    }
    return f;
  }

  ItemRecord Item(int family, std::string id);
  Project Make(const DataSet& standard, int perFamily);
  // Pushes listed items outside what the file keeps (but inside what it can
  // store): every flag bit, packed values out of their range, long texts.
  void Roughen(Project& p);

 private:
  std::mt19937 g_;
};

inline ItemRecord RandomProjectMaker::Item(int f, std::string id) {
  ItemRecord p = NewRecord(f);
  p.ID = std::move(id);
  // Families 10 and 13 get no name.
  if (f != 10 && f != 13) p.Name = Text();
  // Stores one fresh value from gen for each index. The draws happen in the order the indexes are
  // listed.
  auto set = [&](std::initializer_list<int> idx, auto gen) {
    for (int i : idx) p.SetParm(i, gen());
  };
  auto i16 = [&] { return I16(); };
  auto i32 = [&] { return I32(); };
  switch (f) {
    case 1: {
      p.Flags = Flags({0x1, 0x2, 0x4, 0x8, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x40000, 0x80000});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetParm(1, Int(0, 16));
      set({2, 3, 7, 30, 31, 32, 8, 21, 26, 17, 4, 16}, i16);
      set({6, 11, 9, 10}, i32);
      // Half the time parameter 10 copies 11, so equal values also appear.
      if (Coin()) p.SetParm(10, p.Parm(11));
      if (Coin()) p.SetParm(9, 0);
      if (Coin()) p.SetParm(19, Int(1, 32767));
      // Parameters 18 and 20 are set together or not at all.
      if (Coin()) {
        p.SetParm(18, Int(2, 255));
        p.SetParm(20, I16());
      }
      // Either any value from 0 to 90, or a multiple of 10 from 0 to 90.
      p.SetParm(14, Coin() ? Int(0, 90) : 10 * Int(0, 9));
      p.SetParm(15, Coin() ? Int(0, 90) : 45);
      for (int i : {12, 13}) p.SetParm(i, Coin() ? Int(0, 32767) : 10 * Int(0, 10));
      p.SetParm(33, Int(0, 7));
      p.SetParm(22, Int(0, 7));
      // Parameters 23 to 25 are filled only when flag 0x40000 is set, and 27 to 29 only with
      // 0x80000. Otherwise they keep their NewRecord values.
      if (p.Flags & 0x40000) {
        p.SetParm(23, I16());
        p.SetParm(24, Int(0, 255));
        p.SetParm(25, I16());
      }
      if (p.Flags & 0x80000) set({27, 28, 29}, i16);
      // Stays within 0 to 255, the range the saver error text gives for this value.
      p.SetParm(34, Coin() ? Int(0, 255) : 25 * Int(0, 4));
      for (int s = 1; s <= 10; ++s) p.SetStri(s, Text());
      break;
    }
    case 2: case 3: case 4: case 5: {
      p.Flags = Flags({0x1, 0x2, 0x4, 0x8});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      set({2, 3, 7, 4, 5}, i16);
      p.SetParm(6, I32());
      if (f == 2) {
        p.SetParm(1, Int(0, 255));
        p.SetParm(8, I32());
      }
      if (f == 3 || f == 4) p.SetParm(1, Int(0, 1));
      if (f == 4 || f == 5) p.SetParm(8, I16());
      if (f != 5) p.SetParm(9, I16());
      p.SetStri(1, Text());
      p.SetStri(2, Text());
      break;
    }
    case 6:
      p.Flags = Flags({0x1, 0x2, 0x4, 0x100});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetStri(1, Text());
      if (!(p.Flags & 0x100)) {
        set({1, 2}, i16);
        p.SetParm(3, I32());
      }
      break;
    case 7:
      p.Flags = Flags({0x1, 0x2, 0x4});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetParm(9, Int(0, 3));
      set({1, 13, 7, 8, 3, 4, 2, 10, 12, 14, 15}, i16);
      p.SetParm(5, Int(1, 16));
      p.SetParm(6, Int(1, 16));
      p.SetParm(11, I32());
      p.SetParm(16, Int(0, 6));
      for (int s = 1; s <= 6; ++s) p.SetStri(s, Text());
      break;
    case 8:
      p.Flags = Flags({0x1, 0x2, 0x4, 0x8});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetParm(1, Int(0, 3));
      set({2, 3, 9, 10, 4, 5}, i16);
      set({7, 8, 6}, i32);
      p.SetStri(1, Text());
      p.SetStri(2, Text());
      break;
    case 9: {
      p.Flags = Flags({0x1, 0x2, 0x4, 0x8});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetParm(1, Int(0, 255));
      set({2, 3, 4, 5}, i16);
      set({7, 8, 6}, i32);
      p.SetStri(1, Text());
      // Each of up to three groups adds three strings: an ID from family 8, "0" or a text, and "L"
      // plus up to 62 characters, so at most 63 in all. Make later removes groups whose ID is not
      // listed in family 8.
      for (int c = 1; c <= 3; ++c) {
        if (!Coin()) continue;
        p.Stris.push_back("Std8_" + std::to_string(c));
        p.Stris.push_back(Coin() ? "0" : Text());
        p.Stris.push_back("L" + Text(62));
      }
      break;
    }
    case 10: {
      p.Excluded = Bool255();
      p.SetParm(1, Int(0, 31));
      // Half the time the value count matches FunctionValueCount for the drawn type, and otherwise
      // it is any number from 0 to 8.
      int n = Coin() ? FunctionValueCount(p.Parm(1)) : Int(0, 8);
      p.SetParm(2, n);
      for (int i = 1; i <= n; ++i) p.SetStri(i, Text());
      // Parameter 3 is filled only when the count is non-zero and matches the type's own count.
      if (n > 0 && n == FunctionValueCount(p.Parm(1))) p.SetParm(3, static_cast<std::int32_t>(FunctionValueKinds(p.Parm(1))));
      break;
    }
    case 11:
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      set({1, 2}, i16);
      p.SetParm(3, Int(0, 6));
      for (int s = 1; s <= 6; ++s) p.SetStri(s, Text());
      break;
    case 12: {
      p.Flags = Flags({0x1, 0x2, 0x4, 0x100, 0x200});
      p.Excluded = Bool255();
      p.AutoEnable = Bool255();
      p.SetParm(1, I16());
      p.SetParm(2, Int(0, 7));
      p.SetParm(3, I32());
      p.SetParm(4, I16());
      for (int s = 1; s <= 6; ++s) p.SetStri(s, Text());
      int pre = Int(0, 3);
      for (int i = 0; i < pre; ++i) {
        p.Stris.push_back(Coin() ? "1" : "0");
        p.Stris.push_back(Text());
        p.Stris.push_back("");
      }
      int res = Int(0, 3);
      // Refs from NewRecord are kept unless at least one group is drawn.
      if (res > 0) p.Refs.clear();
      for (int i = 0; i < res; ++i) {
        if (Coin()) {
          // A group starting "10" holds "F" plus up to 62 characters and "0". Other groups start
          // with 1 to 9 and hold two texts.
          p.Refs.push_back("10");
          p.Refs.push_back("F" + Text(62));
          p.Refs.push_back("0");
        } else {
          p.Refs.push_back(std::to_string(Int(1, 9)));
          p.Refs.push_back(Text());
          p.Refs.push_back(Text());
        }
      }
      break;
    }
    case 13:
      p.Excluded = Bool255();
      p.SetStri(1, Text());
      for (int line = 1; line <= 4; ++line) {
        p.SetStri(line + 1, Coin() ? std::string() : "K" + std::to_string(line) + "#" + Text(20));
        p.SetStri(line + 5, Text());
      }
      break;
    case 14:
      p.Flags = Flags({0x100, 0x200, 0x400});
      p.Excluded = Bool255();
      p.SetParm(1, Int(0, 15));
      p.SetParm(2, Int(1, 16));
      p.SetParm(3, Int(1, 16));
      p.SetParm(4, I16());
      p.SetParm(5, I32());
      p.SetStri(1, Text());
      break;
  }
  return p;
}

inline Project RandomProjectMaker::Make(const DataSet& standard, int perFamily) {
  Project p = EmptyProject(standard);
  for (int f = 1; f <= kFamilyCount; ++f) {
    std::set<std::string> used;
    // The draw may hit the same ID twice, so fewer than n items can be listed.
    int n = Int(0, perFamily);
    for (int i = 0; i < n; ++i) {
      // IDs either reuse Std<f>_1 to Std<f>_3 or are new, numbered by loop index.
      std::string id = Coin() ? "Std" + std::to_string(f) + "_" + std::to_string(Int(1, 3))
                              : "New" + std::to_string(f) + "x" + std::to_string(i) + "\xE4";
      if (!used.insert(id).second) continue;
      List(p, Item(f, id));
    }
  }
  // Graphics for an excluded chassis are not saved.
  FamilyTable& props = p.Data.Table(9);
  for (int pos = 1; pos <= props.ListCount(); ++pos) {
    ItemRecord& prop = props.Items[static_cast<std::size_t>(props.IndexList[static_cast<std::size_t>(pos)])];
    // The first two strings are always kept. Then only full three-string groups whose first entry
    // is found in family 8 are copied.
    std::vector<std::string> kept(prop.Stris.begin(), prop.Stris.begin() + 2);
    for (std::size_t i = 2; i + 2 < prop.Stris.size(); i += 3) {
      if (FindItem(8, p.Data, prop.Stris[i]) <= 0) continue;
      kept.insert(kept.end(), prop.Stris.begin() + static_cast<long>(i), prop.Stris.begin() + static_cast<long>(i) + 3);
    }
    prop.Stris = kept;
  }
  // Warhead rows and columns are 1-based. Each row is customised with even odds and then gets
  // fresh 16-bit values.
  for (int r = 1; r <= kWarheadRows; ++r) {
    if (!Coin()) continue;
    auto& row = p.Data.Warheads.Rows[static_cast<std::size_t>(r)];
    row.Customised = true;
    for (int c = 1; c <= kWarheadColumns; ++c) row.Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(I16());
  }
  for (auto& row : p.Data.Terrain.Rows) {
    if (!Coin()) continue;
    row.Customised = true;
    for (auto& v : row.Values) v = static_cast<std::int16_t>(I16());
  }
  for (auto& id : p.Data.DefaultSystems) id = Coin() ? std::string() : "DEF" + Text(20);
  p.ModOptions.FileName = "Mod" + std::to_string(Int(0, 999)) + ".wdg";
  p.ModOptions.ModName = "M" + Text(40);
  p.ModOptions.Number = I32();
  // Counting down names the corequisites Req2 before Req1.
  for (int i = Int(0, 2); i > 0; --i) p.ModOptions.Corequisites.push_back({"Req" + std::to_string(i) + ".wdg", Text(), I32()});
  for (int i = Int(0, 3); i > 0; --i) p.ModOptions.ModelFiles.push_back("model" + std::to_string(i) + ".pie");
  return p;
}

inline void RandomProjectMaker::Roughen(Project& p) {
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = p.Data.Table(f);
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      ItemRecord& r = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
      // Any 32-bit flag value, including bits Item never sets.
      r.Flags = static_cast<std::uint32_t>(I32());
      // Up to 103 characters, so names can go past the 63 the saver keeps.
      if (f != 10 && f != 13) r.Name = Text(63) + Text(40);
      switch (f) {
        case 1:
          for (int i : {14, 15}) r.SetParm(i, Int(-1000, 1000));
          for (int i : {12, 13}) r.SetParm(i, Int(-1000, 32767));
          for (int i : {5, 22, 33, 23, 25, 27, 28, 29}) r.SetParm(i, I16());
          // Only parameters that are at or below 1 are moved, to a value from -5 to 1. Larger
          // values stay as Item drew them.
          if (r.Parm(18) <= 1) r.SetParm(18, Int(-5, 1));
          r.SetParm(20, I16());
          if (r.Parm(19) <= 0) r.SetParm(19, Int(-100, 0));
          break;
        case 3: case 4: case 5:
          r.SetParm(1, I32());
          r.SetParm(8, I16());
          r.SetParm(9, I16());
          break;
        case 6:
          for (int i = 1; i <= 3; ++i) r.SetParm(i, I16());
          break;
        case 7:
          for (int i : {5, 6}) r.SetParm(i, Int(-5, 40));
          r.SetParm(9, I32());
          r.SetParm(16, I32());
          break;
        case 8:
          r.SetParm(1, I32());
          break;
        case 10:
          r.SetParm(1, I32());
          r.SetParm(3, I32());
          break;
        case 11:
          r.SetParm(3, I32());
          break;
        case 12:
          r.SetParm(2, I32());
          break;
        case 13:
          // Sets string 2 to the item's own ID plus "_MSG1". The item is reached again through the
          // same table t.
          r.SetStri(2, p.Data.Table(f).Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].ID + "_MSG1");
          break;
        case 14:
          r.SetParm(1, I32());
          for (int i : {2, 3}) r.SetParm(i, Int(-5, 40));
          break;
      }
    }
  }
}

}  // namespace qlmw::pftest
