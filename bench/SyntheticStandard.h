/*
 * Writes six text databases and a description file naming them into a folder, with n items per
 * family that reference each other by ID. Each database is built in its own block by a Writer that
 * gathers lines in memory. The Writer writes its file when it goes out of scope and adds the path
 * and size to the SyntheticStandard. The description file is written last and directly, and the
 * returned struct lists every file and their total bytes.
 */
#pragma once
// Writes a synthetic standard (a description file and one database per group
// of families) of any size into a folder, for benchmarks.  Every section of
// the database format is present; items reference each other the way a real
// standard does (templates name chassis and propulsions, topics name
// prerequisites and results, propulsions carry graphics per chassis).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qlmw::bench {

struct SyntheticStandard {
  std::filesystem::path Folder;
  std::string DescriptionFile;               // name of the ".sdb" in Folder
  std::vector<std::filesystem::path> Files;  // every file written
  std::uintmax_t TotalBytes = 0;
};

namespace synthetic_detail {

// Puts quotes around s without escaping, so s must hold no quote.
inline std::string Q(const std::string& s) { return "\"" + s + "\""; }

inline std::string Id(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

// Zeros(3) is ",0,0,0": n zero fields, each with its leading comma.
inline std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += ",0";
  return s;
}

class Writer {
 public:
  // Every file starts with the same header line, and each later line ends in CRLF.
  Writer(SyntheticStandard& out, const std::string& name) : out_(out), path_(out.Folder / name) {
    text_ = "QLMW 2.1.Text\r\n";
  }
  // The file is written only here, so each Writer's block must close before its file is needed. A
  // failed write is not reported, and its size is still counted.
  ~Writer() {
    std::ofstream(path_, std::ios::binary) << text_;
    out_.Files.push_back(path_);
    out_.TotalBytes += text_.size();
  }
  Writer& operator<<(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
    return *this;
  }

 private:
  SyntheticStandard& out_;
  std::filesystem::path path_;
  std::string text_;
};

}  // namespace synthetic_detail

// Writes "Synthetic.sdb" and its databases with n items per family (n >= 2)
// into folder, which is created when missing.
inline SyntheticStandard WriteSyntheticStandard(const std::filesystem::path& folder, int n) {
  using namespace synthetic_detail;
  SyntheticStandard out;
  out.Folder = folder;
  out.DescriptionFile = "Synthetic.sdb";
  std::filesystem::create_directories(folder);

  {
    Writer w(out, "SynWeapons.dtb");
    w << "New.Weps";
    // 7 numbers, 8 texts, 37 numbers and 2 texts, as every weapon has.
    w << Q("ZNULLWEAPON") + "," + Q("No weapon") + Zeros(7) + ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" + Zeros(37) +
             ",\"\",\"\"";
    // Items 2 to n follow the null item, giving n weapons with the rest named Wpn2 onward.
    for (int i = 2; i <= n; ++i) {
      w << Q(Id("Wpn", i)) + "," + Q("Weapon " + std::to_string(i)) + ",7,100,200,300,400,500,600," +
               Q("GNMOUNT") + "," + Q("gnbarrel") + ",\"\",\"\",\"\",\"\",\"\",\"\"" +
               ",10,20,30,40,50,60,70,80,90,0,0,0,0,0,0,1,2,3,4,1,0,5,2,1,0,7,8,0,1,9,10,0,11,0,0,12,1," +
               Q("snd1") + "," + Q("snd2");
    }
    w << "End.Weps";
  }
  {
    Writer w(out, "SynSystems.dtb");
    w << "New.Brains";
    w << Q("ZNULLBRAIN") + "," + Q("None") + ",0,0,0,0,\"\"";
    // Commander i names Wpn i, which the weapons database holds for every i from 2.
    for (int i = 2; i <= n; ++i) w << Q(Id("Cmd", i)) + "," + Q("Commander") + ",1,1,2,3," + Q(Id("Wpn", i));
    w << "End.Brains";
    w << "New.Sensors.210";
    // Both null items share the sensors section, as sensors and ECMs do below.
    w << Q("ZNULLSENSOR") + ",\"\",0" + Zeros(12) + ",\"\",\"\",0";
    w << Q("ZNULLECM") + ",\"\",1" + Zeros(12) + ",\"\",\"\",0";
    for (int i = 2; i <= n; ++i) {
      w << Q(Id("Sns", i)) + "," + Q("Sensor") + ",0,1,1,1,1,2,3,4,5,6,7,8,9," + Q("snmount") + "," + Q("SNBODY") +
               ",1";
      w << Q(Id("Ecm", i)) + "," + Q("ECM") + ",1,1,0,0,1,2,3,4,5,6,7,8,9," + Q("ecm") + "," + Q("ECM") + ",1";
    }
    w << "End.Sensors";
    w << "New.Repair.210";
    w << Q("ZNULLREPAIR") + ",\"\",1" + Zeros(11) + ",\"\",\"\",0,0";
    w << Q("ZNULLCONSTRUCT") + ",\"\",0" + Zeros(11) + ",\"\",\"\",0,0";
    for (int i = 2; i <= n; ++i) {
      w << Q(Id("Rep", i)) + "," + Q("Repair") + ",1,1,1,0,1,2,3,4,5,6,7,8," + Q("rp") + "," + Q("RP") + ",9,1";
      w << Q(Id("Trk", i)) + "," + Q("Truck") + ",0,0,1,0,1,2,3,4,5,6,7,8," + Q("tk") + "," + Q("TK") + ",9,1";
    }
    w << "End.Repair";
  }
  {
    Writer w(out, "SynDesign.dtb");
    w << "New.Bodys";
    w << Q("ZNULLBODY") + ",\"\"" + Zeros(13) + ",\"\",\"\",0";
    for (int i = 2; i <= n; ++i) {
      w << Q(Id("Body", i)) + "," + Q("Chassis") + ",1,1,0,1,2,3,4,5,6,7,8,9,10," + Q("body") + ",\"\",1";
    }
    w << "End.Bodys";
    w << "New.Props";
    w << Q("ZNULLPROP") + ",\"\"" + Zeros(11) + ",\"\",0,\"\"";
    for (int i = 2; i <= n; ++i) {
      // b is the next chassis, wrapping from n back to 2: for n 4, props 2, 3 and 4 get bodies 3,
      // 4 and 2 besides their own.
      const int b = i < n ? i + 1 : 2;
      w << Q(Id("Prop", i)) + "," + Q("Propulsion") + ",1,0,0,3,100,100,0,0,300,100,100," + Q("prop") + ",1";
      w << Q(Id("Body", i)) + "," + Q("LEFT") + "," + Q("right");
      w << Q(Id("Body", b)) + "," + Q("Left2") + "," + Q("Right2");
      // An empty quoted line follows each propulsion's chassis lines.
      w << "\"\"";
    }
    w << "End.Props";
    w << "New.Units.201";
    w << Q("ZNULLDESIGN") + ",\"\",0,0,\"\",\"\",\"\",\"\",\"\",\"{NA}\",\"\"";
    for (int i = 2; i <= n; ++i) {
      // Templates 2, 6, 10, … are preceded by a Body= line naming their chassis.
      if (i % 4 == 2) w << "Body=" + Id("Body", i);
      w << Q(Id("Unit", i)) + "," + Q("Template") + ",1,5,\"\"," + Q(Id("Prop", i)) + ",\"\",\"\",\"\",\"{Wp}\"," +
               Q(Id("Wpn", i));
    }
    w << "End.Units";
  }
  {
    Writer w(out, "SynStrux.dtb");
    w << "New.Strux";
    // One tile wide and deep: a project file keeps no side below one.
    w << Q("A0ADemolishStructure") + ",\"Demolish\"" + Zeros(6) + ",1,1" + Zeros(10) +
             ",\"\",\"\",\"{NA}\",\"\",\"\",\"\",\"\"";
    for (int i = 2; i <= n; ++i) {
      // Each structure names the null ECM and sensor, weapon i and function i.
      w << Q(Id("Strux", i)) + "," + Q("Structure") + ",3,1,1,0,2,1,1,1,100,50,10,500,0,75,0,30,1,64," +
               Q("ZNULLECM") + "," + Q("ZNULLSENSOR") + ",\"{Wp}\"," + Q(Id("Wpn", i)) + "," + Q("blstrux") + "," +
               Q("mat") + "," + Q(Id("Func", i));
    }
    w << "End.Strux";
    w << "New.Features";
    // Features, functions, topics and messages start at 1, with no null item.
    for (int i = 1; i <= n; ++i) w << Q(Id("Feat", i)) + "," + Q("Feature") + ",3,1,1,10,100," + Q("tree") + ",1,1,0";
    w << "End.Features";
    w << "New.Funcs";
    for (int i = 1; i <= n; ++i) w << Id("Func", i) + ",20,1,2,3,4,5,6,7,8";
    w << "End.Funcs";
  }
  {
    Writer w(out, "SynResearch.dtb");
    w << "New.Topics.210";
    // Topics form a chain: each from Res2 on lists the previous topic as prerequisite. Each topic
    // gives weapon i as its result and names function i.
    for (int i = 1; i <= n; ++i) {
      w << Q(Id("Res", i)) + "," + Q("Topic") + ",1,0,0,0,1,3,600,\"i1\",\"i2\",\"\",\"\",\"6\"," + Q(Id("Wpn", i)) +
               "," + Q(Id("Msg", i));
      if (i > 1) w << "P,0," + Q(Id("Res", i - 1));
      w << "R{Wp}," + Q(Id("Wpn", i)) + ",\"0\"";
      w << "F," + Q(Id("Func", i));
      w << "\"\"";
    }
    w << "End.Topics";
    w << "New.Msgs";
    for (int i = 1; i <= n; ++i) {
      w << Q(Id("Msg", i)) + "," + Q("res.rpl") + ",\"k1\",\"Line one, of text\",\"k2\",\"Line two\",\"k3\",\"\",\"k4\",\"\"";
    }
    w << "End.Msgs";
  }
  {
    Writer w(out, "SynTables.dtb");
    w << "New.Terrain";
    // Nine terrain rows of the same numbers, each ending with a comma.
    for (int r = 0; r < 9; ++r) w << "100,90,80,70,60,50,40,30,20,10,100,90,80,";
    w << "End.Terrain";
    w << "New.Modify";
    // The header's 6 and 13 match what follows: six row names, thirteen column names, and six
    // value lines of thirteen numbers.
    w << "6,13";
    for (int r = 1; r <= 6; ++r) w << Q("Warhead " + std::to_string(r)) + "," + Q("CODE " + std::to_string(r));
    // Columns 10 to 13 get a "*T" prefix, the rest "T".
    for (int c = 1; c <= 13; ++c) w << Q("C" + std::to_string(c)) + "," + Q((c > 9 ? "*T" : "T") + std::to_string(c));
    for (int r = 1; r <= 6; ++r) w << "100,90,80,70,60,50,40,30,20,110,120,130,140";
    w << "End.Modify";
    w << "New.Graphix.201";
    w << ".MOUNT";
    for (int i = 1; i <= n; ++i) w << Q(Id("Gfx", i)) + "," + Q(Id("gfx", i) + ".pie");
    w << "End.Graphix";
    w << "New.SoundFX";
    for (int i = 1; i <= n; ++i) w << Q(Id("Snd", i)) + "," + Q(Id("snd", i) + ".wav");
    w << "End.SoundFX";
  }
  {
    // Written directly rather than through Writer, so it carries no header line. Its sref lines
    // list each database, and one WRF block follows.
    std::string sdb = "id=SYN\r\nname=Synthetic standard\r\nnote=generated\r\n";
    for (const char* f : {"SynWeapons.dtb", "SynSystems.dtb", "SynDesign.dtb", "SynStrux.dtb", "SynResearch.dtb",
                          "SynTables.dtb"}) {
      sdb += std::string("sref=") + f + "\r\n";
    }
    sdb += "wrf=stats.wrf\r\nID=STATS\r\nfile: stats\\weapons.txt\r\nEnd.WRF\r\n";
    std::ofstream(folder / out.DescriptionFile, std::ios::binary) << sdb;
    out.Files.push_back(folder / out.DescriptionFile);
    out.TotalBytes += sdb.size();
  }
  return out;
}

}  // namespace qlmw::bench
