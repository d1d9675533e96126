// A standard damaged by hand must never lose data without telling the user:
// every load that drops or misfiles records logs a red line.  The sample
// standard is damaged in known ways (a table of cases) and then line by line
// (a sweep over every line of its files).

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/CaptureLogSink.h"
#include "base/StringUtil.h"
#include "base/TempDir.h"
#include "base/WarningCollector.h"
#include "StandardDump.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir{QLMW_DATA_DIR};

// A copy of the sample's files that a test may damage.
class SampleCopy {
 public:
  SampleCopy() {
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
      const std::string ext = ToLowerAscii(entry.path().extension().string());
      if (entry.is_regular_file() && (ext == ".dtb" || ext == ".sdb")) {
        fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
      }
    }
  }

  std::string Read(const std::string& file) const {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(dir_.path() / file, bytes)) << file;
    return bytes;
  }
  void Write(const std::string& file, const std::string& bytes) const {
    std::ofstream(dir_.path() / file, std::ios::binary | std::ios::trunc) << bytes;
  }

  const fs::path& Folder() const { return dir_.path(); }

 private:
  TempDir dir_;
};

struct Loaded {
  int result = -99;
  Standard standard;
  std::vector<std::string> warnings;
};

Loaded LoadSample(const fs::path& folder) {
  CaptureLogSink quiet;  // keeps the loader's lines out of the test output
  WarningCollector warnings;
  Loaded l;
  l.result = LoadStandard(folder, "Sample.sdb", false, l.standard);
  l.warnings = warnings.Warnings();
  return l;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

struct DamageCase {
  const char* name;
  const char* file;
  const char* from;  // first occurrence replaced by `to`
  const char* to;
  const char* warning;  // part of an expected red line
  // Counts that still hold after the damage (what the reader kept in step).
  int graphics;
  int sounds;
  int family;   // 0: none checked
  int count;    // slots of that family
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedStandardTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStandardTest, TellsTheUserAndKeepsWhatItCan) {
  const DamageCase& c = GetParam();
  SampleCopy copy;
  std::string bytes = copy.Read(c.file);
  const std::size_t at = bytes.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  bytes.replace(at, std::string(c.from).size(), c.to);
  copy.Write(c.file, bytes);

  const Loaded l = LoadSample(copy.Folder());
  ASSERT_EQ(l.result, kLoadOk);
  EXPECT_NE(Joined(l.warnings).find(c.warning), std::string::npos) << "warnings:\n" << Joined(l.warnings);
  if (c.graphics >= 0) {
    EXPECT_EQ(l.standard.Graphics.Count(), c.graphics);
  }
  if (c.sounds >= 0) {
    EXPECT_EQ(l.standard.Sounds.Count(), c.sounds);
  }
  if (c.family > 0) {
    EXPECT_EQ(l.standard.Data.Table(c.family).SlotCount(), c.count);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStandardTest,
    ::testing::Values(
        // The sounds stay sounds when the graphics section lost its End line.
        DamageCase{"MissingEndBeforeAnotherSection", "SampleGraphics.dtb", "End.Graphix\r\n", "",
                   "New.SoundFX at line 121 begins inside New.Graphix.201, which has no End line", 117, 15, 0, 0},
        DamageCase{"MissingEndBeforeEndFile", "SampleGraphics.dtb", "End.SoundFX\r\n", "",
                   "New.SoundFX has no End line before End.File", 117, 15, 0, 0},
        // Only the expansion's edited relic is left of the features.
        DamageCase{"MissingOpeningLine", "SampleStrux.dtb", "New.Features\r\n", "",
                   "End.Features at line 40 closes no open section", -1, -1, 14, 1},
        DamageCase{"GraphicCutShort", "SampleGraphics.dtb", "\"Research Gear\",\"QICGEAR.PIE\"\r\n",
                   "\"Research Gear\"\r\n", "line 119 [Graphix] Research Gear: the section ends inside the record: expected 2 values, found 1", 116, 15, 0, 0},
        DamageCase{"SoundCutShort", "SampleGraphics.dtb", "\"Silence\",\"silence.wav\"\r\n", "\"Silence\"\r\n",
                   "line 137 [SoundFX] Silence: the section ends inside the record: expected 2 values, found 1", 117, 14, 0, 0},
        DamageCase{"EmptyFamilyWithANullItem", "SampleWeapons.dtb",
                   "\"ZNULLBRAIN\",\"*Null Commander*\",0,0,0,0,\"ZNULLWEAPON\"\r\n"
                   "\"QC-Overseer\",\"Overseer Command Turret\",2,250,900,1000,\"QW-Command\"\r\n"
                   "\"QC-Warden\",\"Warden Tactical Relay\",4,400,1300,1400,\"QW-Command\"\r\n",
                   "", "the Commanders list is empty; it needs at least its null item ZNULLBRAIN", -1, -1, 6, 0},
        // The next propulsion is read as a propulsion, not as graphics of the one before.
        DamageCase{"PropulsionListNotClosed", "SampleDesign.dtb", "\"QB-Leviathan\",\"QPLWLML\",\"QPLWLMR\"\r\n\"\"\r\n",
                   "\"QB-Leviathan\",\"QPLWLML\",\"QPLWLMR\"\r\n",
                   "SampleDesign.dtb line 22 [Props] QP-Wheels: its chassis graphics have no closing \"\"; "
                   "line 22 (QP-HalfTrack) is read as the next propulsion",
                   -1, -1, 9, 10},
        DamageCase{"LastPropulsionListNotClosed", "SampleDesign.dtb", "\"QB-Bastion\",\"0\",\"QJTHEAT\"\r\n\"\"\r\n",
                   "\"QB-Bastion\",\"0\",\"QJTHEAT\"\r\n",
                   "[Props] QP-Lift: its chassis graphics have no closing \"\" before the end of the section; kept", -1,
                   -1, 9, 10},
        DamageCase{"DatabaseMissing", "Sample.sdb", "sref=SampleStrux.dtb", "sref=SampleStrux2.dtb",
                   "Standard Sample.sdb loaded without SampleStrux2.dtb", 117, 15, 1, 19},
        DamageCase{"TerrainRowMissing", "SampleTables.dtb", "100,80,80,100,60,70,90,120,0,0,70,50,60\r\n", "",
                   "Terrain table holds 9 x 13 values; only 104 given", -1, -1, 0, 0},
        DamageCase{"WarheadRowMissing", "SampleTables.dtb", "\"Flamer\",\"FLAMER\"\r\n", "",
                   "Warheads chart: the section ends after 76 of its 6 x 13 values", -1, -1, 0, 0},
        DamageCase{"WrfBlockNotClosed", "SampleWrf.dtb", "SCRIPTVAL(AE):AutoEnable.vlo\r\nEnd.WRF\r\n",
                   "SCRIPTVAL(AE):AutoEnable.vlo\r\nNew.SoundFX\r\n\"Extra\",\"extra.wav\"\r\nEnd.SoundFX\r\n",
                   "New.SoundFX at line 16 begins inside the WRF block of scripts.wrf", -1, 1, 0, 0},
        // A WRF block of the description that lost its first line spills its keys.
        DamageCase{"WrfOpeningLost", "Sample.sdb", "wrf=research.wrf\r\n", "",
                   "Sample.sdb line 52: id= is given again (MultiRes after Sample)", -1, -1, 0, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Every entry of every list of a standard, by a key naming its list and ID
// (graphics and sounds by name in lower case), with what it holds.
std::map<std::string, std::string> Entries(const Standard& s) {
  std::map<std::string, std::string> entries;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = s.Data.Table(f);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      const ItemRecord& r = t.Items[static_cast<std::size_t>(slot)];
      entries[std::string(GetFamilyInfo(f)->keyCode) + " " + r.ID] = test::DumpRecord(r);
    }
  }
  auto named = [&](const char* list, const NamedFileList& l) {
    for (int i = 1; i <= l.Count(); ++i) {
      entries[std::string(list) + " " + ToLowerAscii(l.At(i).Name)] = std::to_string(l.At(i).Kind) + " " + l.At(i).File;
    }
  };
  named("Gfx", s.Graphics);
  named("Snd", s.Sounds);
  for (int i = 1; i <= s.WrfCount(); ++i) entries["Wrf " + s.Wrfs[static_cast<std::size_t>(i)].WrfFile] = "";
  return entries;
}

// One damage to one record of the sample: the file, the text replaced and
// what replaces it (or a whole new file text by a function).
struct RecordDamage {
  const char* name;
  const char* file;
  std::string (*damage)(std::string bytes);
  std::vector<std::string> told;   // parts of one warning each, in order; empty: no warning at all
  std::vector<std::string> lost;   // entries gone ("Wp QW-Mortar", "Gfx light pintle mount")
  std::vector<std::string> changed;  // entries kept with other values (the damage is read as written)
  friend void PrintTo(const RecordDamage& c, std::ostream* os) { *os << c.name; }
};

std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "not in the sample: " << from;
    return bytes;
  }
  return bytes.replace(at, from.size(), to);
}

class RecordDamageTest : public ::testing::TestWithParam<RecordDamage> {};

// The damaged record (and nothing else) is lost or read as written, and the
// load tells exactly what it did, naming file, line, section and ID.
TEST_P(RecordDamageTest, CostsTheDamagedRecordAloneAndTellsIt) {
  const RecordDamage& c = GetParam();
  SampleCopy copy;
  const Loaded intact = LoadSample(copy.Folder());
  ASSERT_EQ(intact.result, kLoadOk);
  ASSERT_TRUE(intact.warnings.empty()) << Joined(intact.warnings);
  copy.Write(c.file, c.damage(copy.Read(c.file)));

  const Loaded l = LoadSample(copy.Folder());
  ASSERT_EQ(l.result, kLoadOk);
  ASSERT_EQ(l.warnings.size(), c.told.size()) << Joined(l.warnings);
  for (std::size_t i = 0; i < c.told.size(); ++i) {
    EXPECT_NE(l.warnings[i].find(c.told[i]), std::string::npos) << "warning " << i << ":\n" << l.warnings[i];
  }
  const auto before = Entries(intact.standard);
  const auto after = Entries(l.standard);
  const std::set<std::string> lost(c.lost.begin(), c.lost.end());
  const std::set<std::string> changed(c.changed.begin(), c.changed.end());
  for (const auto& [key, value] : before) {
    const auto it = after.find(key);
    if (lost.count(key)) {
      EXPECT_EQ(it, after.end()) << key << " should be dropped";
      continue;
    }
    ASSERT_NE(it, after.end()) << key << " is lost";
    if (changed.count(key)) {
      EXPECT_NE(it->second, value) << key;
    } else {
      EXPECT_EQ(it->second, value) << key;
    }
  }
  // Nothing invented.
  for (const auto& [key, value] : after) EXPECT_TRUE(before.count(key)) << key << " was invented";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDamageTest,
    ::testing::Values(
        // The cost of a weapon deleted: its two lines are one value short.
        RecordDamage{"ValueMissing", "SampleWeapons.dtb",
                     [](std::string b) { return Replaced(b, "\"Arc Mortar\",1,110,", "\"Arc Mortar\",1,"); },
                     {"SampleWeapons.dtb line 13 [Weps] QW-Mortar: expected 56 values, found 55: a value is missing "
                      "(Parms 7: expected a number, found \"QTWMORTR\"); record dropped (lines 13 to 14)"},
                     {"Wp QW-Mortar"},
                     {}},
        // One value too many in a function record.
        RecordDamage{"ValueExtra", "SampleStrux.dtb",
                     [](std::string b) {
                       return Replaced(b, "\"QF-Generator\",2,\"0\",\"4\",\"0\",\"0\",\"0\",\"0\"",
                                       "\"QF-Generator\",2,\"0\",\"4\",\"0\",\"0\",\"0\",\"0\",\"5\"");
                     },
                     {"SampleStrux.dtb line 45 [Funcs] QF-Generator: expected 8 values, found 9: a value too many; "
                      "record dropped"},
                     {"Fc QF-Generator"},
                     {}},
        // A missing value in one function record is the same to it.
        RecordDamage{"FunctionValueMissing", "SampleStrux.dtb",
                     [](std::string b) {
                       return Replaced(b, "\"QF-Generator\",2,\"0\",\"4\",\"0\",\"0\",\"0\",\"0\"",
                                       "\"QF-Generator\",2,\"0\",\"4\",\"0\",\"0\",\"0\"");
                     },
                     {"[Funcs] QF-Generator: expected 8 values, found 7: a value is missing"},
                     {"Fc QF-Generator"},
                     {}},
        // The closing "" of a topic lost: the next topic is read as one.
        RecordDamage{"MissingClosingQuotes", "SampleResearch.dtb",
                     [](std::string b) {
                       return Replaced(b, "R,\"{Sx}\",\"QX-Extractor\",\"0\"\r\n\"\"\r\n", "R,\"{Sx}\",\"QX-Extractor\",\"0\"\r\n");
                     },
                     {"SampleResearch.dtb line 10 [Topics] QRS-Refining: its entries have no closing \"\"; line 10 "
                      "(QRS-Engineering) is read as the next topic"},
                     {},
                     {}},
        // A graphics record lost its file: the pairs after it stay pairs.
        RecordDamage{"GraphicValueMissing", "SampleGraphics.dtb",
                     [](std::string b) {
                       return Replaced(b, "\"Light Pintle Mount\",\"QTMPINTL.PIE\"", "\"Light Pintle Mount\"");
                     },
                     {"SampleGraphics.dtb line 6 [Graphix] Light Pintle Mount: expected 2 values, found 1: a value is "
                      "missing; record dropped"},
                     {"Gfx light pintle mount"},
                     {}},
        // A structure whose empty last value is written as a comma that
        // ends the line.
        RecordDamage{"TrailingEmptyValue", "SampleStrux.dtb",
                     [](std::string b) {
                       return Replaced(b, "\"QSTFACMD\",\"0\",\"\"\r\n", "\"QSTFACMD\",\"0\",\r\n");
                     },
                     {},
                     {},
                     {}},
        // A weapon given twice in the New section: the later record takes
        // the earlier one's place.
        RecordDamage{"DuplicateId", "SampleWeapons.dtb",
                     [](std::string b) {
                       const std::size_t start = b.find("\"QW-Gatling\"");
                       const std::size_t end = b.find("\"QW-CybRifle\"");
                       std::string twice = b.substr(start, end - start);
                       twice = Replaced(twice, "Rotary Slug Gun", "Rotary Slug Gun Mk II");
                       return b.insert(b.find("\"QW-Mortar\""), twice);
                     },
                     {"SampleWeapons.dtb line 13 [Weps] QW-Gatling: the ID is given again in this section (first at "
                      "line 9); this record replaces the earlier one"},
                     {},
                     {"Wp QW-Gatling"}},
        // The propulsions before the chassis they name.
        RecordDamage{"PropsBeforeBodys", "SampleDesign.dtb",
                     [](std::string b) {
                       const std::size_t start = b.find("New.Bodys");
                       const std::size_t end = b.find("New.Props");
                       const std::string bodys = b.substr(start, end - start);
                       b.erase(start, end - start);
                       const std::size_t after = b.find("End.Props\r\n") + 11;
                       return b.insert(after, bodys);
                     },
                     {},
                     {},
                     {}},
        RecordDamage{"ByteOrderMark", "SampleWeapons.dtb", [](std::string b) { return "\xEF\xBB\xBF" + b; },
                     {"SampleWeapons.dtb line 1: it starts with a UTF-8 byte-order mark; the mark is skipped"},
                     {},
                     {}},
        RecordDamage{"CarriageReturnsOnly", "SampleStrux.dtb",
                     [](std::string b) {
                       std::string cr;
                       for (char ch : b) {
                         if (ch != '\n') cr += ch;
                       }
                       return cr;
                     },
                     {"SampleStrux.dtb: its lines end in a carriage return alone"},
                     {},
                     {}},
        RecordDamage{"MissingEndOfTheLastSection", "SampleStrux.dtb",
                     [](std::string b) { return Replaced(b, "End.Funcs\r\n\r\nEnd.File", ""); },
                     {"[Funcs]: New.Funcs has no End line: the file ends inside it"},
                     {},
                     {}},
        RecordDamage{"UnknownSection", "SampleStrux.dtb",
                     [](std::string b) { return Replaced(b, "New.Funcs", "New.Functions\r\n1,2\r\nEnd.Functions\r\nNew.Funcs"); },
                     {"SampleStrux.dtb line 43 [Functions]: Section tag not recognized.  Ignoring... (New.Functions: no "
                      "section of that name; lines 43 to 45 skipped)"},
                     {},
                     {}},
        RecordDamage{"UnknownResultKind", "SampleResearch.dtb",
                     [](std::string b) { return Replaced(b, "R,\"{Sx}\",\"QX-Extractor\"", "R,\"{Sz}\",\"QX-Extractor\""); },
                     {"[Topics] QRS-Refining: result QX-Extractor has the unknown kind \"{Sz}\"; result dropped"},
                     {},
                     {"Rs QRS-Refining"}},
        RecordDamage{"UnknownPrerequisiteKind", "SampleResearch.dtb",
                     [](std::string b) { return Replaced(b, "P,0,\"QRS-Engineering\"", "P,4,\"QRS-Engineering\""); },
                     {"[Topics] QRS-Alloys: prerequisite QRS-Engineering has the unknown kind 4"},
                     {},
                     {"Rs QRS-Alloys"}},
        RecordDamage{"AddWrfNamingNoList", "Sample.sdb",
                     [](std::string b) { return Replaced(b, "add.wrf=Scripts", "add.wrf=Scripts\r\nadd.wrf=Scirpts"); },
                     {"Sample.sdb line 51 Scirpts: add.wrf= names a resource list that no WRF section or wrf= key "
                      "defines; ignored"},
                     {},
                     {}},
        RecordDamage{"RemoveSection", "SampleExpansion.dtb",
                     [](std::string b) { return Replaced(b, "Edit.Bodys", "Remove.Bodys"); },
                     {"SampleExpansion.dtb line 52 [Bodys]: a Remove section removes nothing"},
                     {},
                     {}}),
    [](const ::testing::TestParamInfo<RecordDamage>& info) { return std::string(info.param.name); });

// Keys of the entries of every list of a standard, by list.
std::map<std::string, std::set<std::string>> ListKeys(const Standard& s) {
  std::map<std::string, std::set<std::string>> keys;
  for (int f = 1; f <= kFamilyCount; ++f) {
    auto& set = keys["family " + std::to_string(f)];
    const FamilyTable& t = s.Data.Table(f);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) set.insert(t.Items[static_cast<std::size_t>(slot)].ID);
  }
  for (int i = 1; i <= s.Graphics.Count(); ++i) keys["graphics"].insert(ToLowerAscii(s.Graphics.At(i).Name));
  for (int i = 1; i <= s.Sounds.Count(); ++i) keys["sounds"].insert(ToLowerAscii(s.Sounds.At(i).Name));
  for (int i = 1; i <= s.WrfCount(); ++i) keys["wrfs"].insert(s.Wrfs[static_cast<std::size_t>(i)].WrfFile);
  return keys;
}

std::vector<std::string> SplitCrlf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Deleting any one line of the sample either leaves every list entry that
// the line does not name in place, or logs a red line.  (Lines that name a
// whole database, "sref=", are left alone: a standard without one of its
// databases is a standard of its own.)
TEST(DamagedStandardSweep, NoLineDeletionLosesEntriesSilently) {
  SampleCopy copy;
  const Loaded intact = LoadSample(copy.Folder());
  ASSERT_EQ(intact.result, kLoadOk);
  ASSERT_TRUE(intact.warnings.empty()) << Joined(intact.warnings);
  const auto before = ListKeys(intact.standard);

  int deletions = 0;
  int warned = 0;
  for (const char* file : {"Sample.sdb", "SampleGraphics.dtb", "SampleTables.dtb", "SampleWeapons.dtb",
                           "SampleSystems.dtb", "SampleDesign.dtb", "SampleStrux.dtb", "SampleResearch.dtb",
                           "SampleExpansion.dtb", "SampleWrf.dtb"}) {
    const std::string original = copy.Read(file);
    const std::vector<std::string> lines = SplitCrlf(original);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string trimmed = Trim(lines[i]);
      if (trimmed.empty() || trimmed.rfind("//", 0) == 0 || StartsWithNoCase(trimmed, "sref=")) continue;
      std::string damaged;
      for (std::size_t j = 0; j < lines.size(); ++j) {
        if (j != i) damaged += lines[j] + "\r\n";
      }
      copy.Write(file, damaged);
      const Loaded l = LoadSample(copy.Folder());
      ++deletions;
      ASSERT_EQ(l.result, kLoadOk) << file << " line " << i + 1;
      if (!l.warnings.empty()) {
        ++warned;
        continue;
      }
      // Silent: every entry the line does not name must still be there.
      const auto after = ListKeys(l.standard);
      const std::string lower = ToLowerAscii(lines[i]);
      for (const auto& [list, keys] : before) {
        const auto& kept = after.at(list);
        for (const std::string& key : keys) {
          if (kept.count(key)) continue;
          const bool named = lines[i].find(key) != std::string::npos || lower.find(ToLowerAscii(key)) != std::string::npos;
          EXPECT_TRUE(named) << file << " line " << i + 1 << " (" << lines[i] << ") silently loses " << list << " entry "
                             << key;
        }
      }
    }
    copy.Write(file, original);
  }
  // The sweep ran over the files, and damage did make the loader speak.
  EXPECT_GT(deletions, 750);
  EXPECT_GT(warned, 100);
}

}  // namespace
}  // namespace qlmw
