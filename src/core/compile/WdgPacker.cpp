/*
 * Implements the packer command line. Run answers help and version, sends --list and --extract to
 * List and Extract, and otherwise parses a packing command into PackArgs. For packing it marks the
 * report as "packing" and calls Pack. Pack expands the WRF patterns, reads each list, resolves
 * every entry inside the working folder in any letter case and hands the files to
 * WdgArchiveWriter. Pack only collects warnings and errors in a vector; Run echoes them to err,
 * counts the skipped missing files and rewrites the report with a final result line.
 */
#include "compile/WdgPacker.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <system_error>

#include "base/NativePath.h"
#include "base/AtomicFile.h"
#include "base/Numeric.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"
#include "base/FindInsideAnyCase.h"
#include "compile/FilePattern.h"
#include "compile/WdgArchive.h"
#include "compile/WdgArchiveWriter.h"
#include "compile/WrfListReader.h"
#include "projectfiles/ProjectFormat.h"

namespace qlmw {
namespace fs = std::filesystem;

namespace {

// A printable mod name as the archive header can hold it.
bool IsModName(std::string_view name) {
  // Refuses bytes up to and including the blank, both quote marks and DEL; bytes from 0x80 up
  // pass, and the length limit counts bytes.
  if (name.empty() || name.size() > kWdgNameBytes) return false;
  for (unsigned char c : name) {
    if (c <= ' ' || c == '"' || c == '\'' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

struct WdgPacker::PackArgs {
  bool reg = false;
  std::string output;
  std::string name;
  std::int32_t priority = 0;
  // Tells a missing -x apart from one that gave priority 0.
  bool haveX = false;
  // One entry per -s, in command-line order.
  std::vector<WdgModRef> required;
  std::vector<std::string> patterns;
};

WdgPacker::WdgPacker(std::string programName, bool acceptsRegister)
    : program_(std::move(programName)), acceptsRegister_(acceptsRegister) {}

std::string WdgPacker::Usage() const {
  std::string u = "Usage:\n  " + program_;
  if (acceptsRegister_) u += " [-reg]";
  u += " -o OUTPUT -x PRIORITY NAME [-s PRIORITY NAME]... -w PATTERN [-w PATTERN]...\n";
  u += "  " + program_ + " --list [--] ARCHIVE\n";
  u += "  " + program_ + " --extract [--] ARCHIVE FOLDER\n\n";
  u += "Packs the files named by the WRF lists matching PATTERN (for example \"*.wrf\")\n"
       "in the current folder into the mod archive OUTPUT. -x gives the mod's priority\n"
       "and internal name, each -s a mod it requires. Listed files that do not exist are\n"
       "skipped with a warning; listed paths must stay inside the current folder. Names\n"
       "are matched in any letter case when the exact one does not exist.\n";
  if (acceptsRegister_) u += "-reg is accepted for compatibility; nothing needs registering here.\n";
  u += "--list prints one packed path per line; --extract writes the packed files under FOLDER.\n"
       "--version prints the version.\n";
  return u;
}

int WdgPacker::Run(const std::vector<std::string>& args, const fs::path& workDir, std::ostream& out,
                   std::ostream& err) const {
  // No arguments at all is a usage error printed to err; an explicit help request prints to out
  // and succeeds.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "/?") {
    (args.empty() ? err : out) << Usage();
    return args.empty() ? kPackerUsage : kPackerOk;
  }
  if (args[0] == "--version") {
    out << program_ << " (Quarsel Modwright) " << kCreatorVersion << '\n';
    return kPackerOk;
  }
  if (args[0] == "--list" || args[0] == "--extract") {
    // "--" before the names lets a name start with "-".
    std::vector<std::string> names(args.begin() + 1, args.end());
    // Only one leading "--" is removed; a second one is kept as a name.
    if (!names.empty() && names.front() == "--") names.erase(names.begin());
    if (args[0] == "--list") {
      if (names.size() != 1) {
        err << program_ << ": --list needs exactly one archive\n";
        return kPackerUsage;
      }
      // Names are joined to workDir, so an absolute name replaces it, as std::filesystem::path's
      // operator/ does.
      return List(workDir / PathFromUtf8(names[0]), out, err);
    }
    if (names.size() != 2) {
      err << program_ << ": --extract needs an archive and a folder\n";
      return kPackerUsage;
    }
    return Extract(workDir / PathFromUtf8(names[0]), workDir / PathFromUtf8(names[1]), out, err);
  }

  std::vector<std::string> report;
  PackArgs a;
  std::string usage = ParsePackArgs(args, a);
  if (!usage.empty()) {
    // A mistyped command line leaves the folder as it was: no report.
    err << program_ << ": error: " << usage << " (see " << program_ << " --help)\n";
    return kPackerUsage;
  }
  // The report is written whole again at the end, which replaces this single line.
  WriteTextFile(workDir / std::string(kPackerReportName), {std::string(kPackerResultPacking)});
  int rc = Pack(a, workDir, out, report);
  // Listed files that are not staged are normal (a standard lists the files
  // of every family), so the terminal gets a count and the report the names.
  std::size_t missing = 0;
  for (const auto& line : report) {
    // The count depends on this text matching Pack's skip warning; changing either wording alone
    // sends those lines back to the terminal.
    if (line.find("listed file not found") != std::string::npos) {
      ++missing;
    } else {
      err << line << '\n';
    }
  }
  if (missing > 0) {
    err << program_ << ": " << missing << " listed files not found, skipped (see " << kPackerReportName << ")\n";
  }
  report.emplace_back(rc == kPackerOk ? kPackerResultOk : kPackerResultFailed);
  std::string reportError;
  // A report that cannot be written only gives a warning; the exit code stays that of Pack.
  if (!WriteTextFile(workDir / std::string(kPackerReportName), report, &reportError)) {
    err << program_ << ": warning: could not write " << kPackerReportName << ": " << reportError << '\n';
  }
  return rc;
}

std::string WdgPacker::ParsePackArgs(const std::vector<std::string>& args, PackArgs& a) const {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // need(n) is true when n more arguments follow position i; an option without its values falls
    // through to "unexpected argument". Example: a final "-o" alone is reported as unexpected.
    auto need = [&](std::size_t n) { return i + n < args.size(); };
    // Without acceptsRegister_, "-reg" also ends up as an unexpected argument.
    if (opt == "-reg" && acceptsRegister_) {
      a.reg = true;
    } else if (opt == "-o" && need(1)) {
      a.output = args[++i];
    } else if ((opt == "-x" || opt == "-s") && need(2)) {
      std::int32_t prio = 0;
      // The priority is checked before the name; a repeated -x or -o keeps the last value.
      if (!ParseInt32(args[i + 1], prio)) return "priority is not a whole number: " + args[i + 1];
      const std::string& name = args[i + 2];
      if (!IsModName(name)) return "mod name must be 1 to 16 printable characters without blanks or quotes: " + name;
      if (opt == "-x") {
        a.priority = prio;
        a.name = name;
        a.haveX = true;
      } else {
        a.required.push_back({name, prio});
      }
      // Skips the priority and the name; the loop's own increment then steps past the option.
      i += 2;
    } else if (opt == "-w" && need(1)) {
      a.patterns.push_back(args[++i]);
    } else {
      return "unexpected argument \"" + opt + "\"";
    }
  }
  // Required options are checked after the loop, in this order, and only the first missing one is
  // reported.
  if (a.output.empty()) return "no output archive (-o)";
  if (!a.haveX) return "no priority and internal name (-x)";
  if (a.patterns.empty()) return "no WRF list pattern (-w)";
  return {};
}

int WdgPacker::Pack(const PackArgs& a, const fs::path& workDir, std::ostream& out,
                    std::vector<std::string>& report) const {
  // Errors go only into report; Run prints them, so Pack itself writes nothing to err.
  auto fail = [&](std::string text) {
    report.push_back(program_ + ": error: " + text);
    return kPackerFailed;
  };
  if (a.reg) out << program_ << ": nothing needs registering on this system; packing as usual\n";

  // Expand the WRF patterns in the working folder, sorted by name.
  std::vector<std::string> folderFiles;
  std::error_code ec;
  // An error from listing or from is_regular_file sets ec, which ends the loop and fails the pack.
  for (fs::directory_iterator it(workDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) folderFiles.push_back(Utf8Path(it->path().filename()));
  }
  if (ec) return fail("cannot list the working folder: " + ec.message());
  // Sorting the UTF-8 names bytewise fixes the order of the WRF lists, and with it the order in
  // which files are packed.
  std::sort(folderFiles.begin(), folderFiles.end());
  std::vector<std::string> wrfs;
  for (const auto& pattern : a.patterns) {
    if (!IsBareFileName(pattern)) return fail("WRF pattern must name files in the working folder: " + pattern);
    std::size_t before = wrfs.size();
    for (const auto& f : folderFiles) {
      // A list matched by several patterns is taken once, at its first place. Each pattern must
      // add a list not taken before, so "-w *.wrf -w A.wrf" fails at the second pattern when A.wrf
      // was already matched.
      if (MatchesFilePattern(f, pattern) && std::find(wrfs.begin(), wrfs.end(), f) == wrfs.end()) {
        wrfs.push_back(f);
      }
    }
    if (wrfs.size() == before) return fail("no WRF list matches " + pattern);
  }

  // Only names are gathered here; the data is read while it is written.
  std::vector<WdgSourceFile> files;
  std::map<std::string, std::string> packedAs;  // lower-case path -> first packed path
  for (const auto& wrf : wrfs) {
    std::vector<std::string> lines;
    std::string readError;
    // An unreadable list, or one with an error, fails the whole pack; warnings are only recorded.
    if (!ReadTextFile(workDir / PathFromUtf8(wrf), lines, &readError)) return fail("cannot read " + wrf + ": " + readError);
    WrfListReading list = WrfListReader::Read(lines);
    for (const auto& w : list.Warnings) report.push_back(program_ + ": warning: " + wrf + " " + w);
    if (!list.Error.empty()) return fail(wrf + " line " + std::to_string(list.ErrorLine) + ": " + list.Error);
    for (const WrfListEntry& e : list.Entries) {
      std::string where = wrf + " line " + std::to_string(e.Line);
      // The game reads names in any case, so a list may name a staged file
      // in another case than the file system holds it.
      auto resolved = FindInsideAnyCase(workDir, e.Relative);
      // An empty result is treated as a path outside workDir and fails the pack, rather than
      // skipping the entry.
      if (!resolved) return fail(where + ": refused path outside the working folder: " + e.Relative);
      // The packed path is relative to workDir with '/' separators, in the letter case
      // FindInsideAnyCase resolved.
      const std::u8string generic = resolved->lexically_relative(workDir).generic_u8string();
      std::string packedPath(generic.begin(), generic.end());
      // An entry that is missing or is not a regular file only gets a warning and is skipped.
      if (!fs::is_regular_file(*resolved, ec)) {
        report.push_back(program_ + ": warning: " + where + ": listed file not found, skipped: " + packedPath);
        continue;
      }
      // Paths are deduplicated ignoring ASCII case. The first one wins, an exact repeat is dropped
      // silently and a case variant is dropped with a warning. Example: "a/B.pie" after "a/b.pie"
      // gives a warning.
      auto [it, added] = packedAs.emplace(ToLowerAscii(packedPath), packedPath);
      if (!added) {
        if (it->second != packedPath) {
          report.push_back(program_ + ": warning: " + where + ": " + packedPath + " differs from " + it->second +
                           " only in letter case; only the first is packed");
        }
        continue;
      }
      files.push_back({packedPath, e.Type, *resolved});
    }
  }

  WdgArchiveWriter writer;
  // The -x name and priority and the -s list go into the archive header.
  writer.InternalName = a.name;
  writer.Priority = a.priority;
  writer.Requires = a.required;
  fs::path output = workDir / PathFromUtf8(a.output);
  // A write failure is recorded like any other error, so Run reports a failed result.
  if (const Status written = writer.Write(files, output); !written) return fail(written.Error());
  out << program_ << ": packed " << files.size() << " files from " << wrfs.size() << " WRF lists into "
      << Utf8Path(output) << '\n';
  return kPackerOk;
}

int WdgPacker::List(const fs::path& path, std::ostream& out, std::ostream& err) const {
  std::string bytes, error;
  WdgArchive archive;
  if (!ReadFileBytes(path, bytes, &error)) {
    err << program_ << ": " << Utf8Path(path) << ": " << error << '\n';
    return kPackerFailed;
  }
  // The whole file is read and parsed before anything is printed, so a damaged archive prints no
  // paths.
  if (const Status parsed = archive.Parse(bytes); !parsed) {
    err << program_ << ": " << Utf8Path(path) << ": " << parsed.Error() << '\n';
    return kPackerFailed;
  }
  for (const auto& e : archive.Entries) out << e.Path << '\n';
  return kPackerOk;
}

int WdgPacker::Extract(const fs::path& path, const fs::path& dir, std::ostream& out, std::ostream& err) const {
  std::string bytes, error;
  WdgArchive archive;
  if (!ReadFileBytes(path, bytes, &error)) {
    err << program_ << ": " << Utf8Path(path) << ": " << error << '\n';
    return kPackerFailed;
  }
  if (const Status parsed = archive.Parse(bytes); !parsed) {
    err << program_ << ": " << Utf8Path(path) << ": " << parsed.Error() << '\n';
    return kPackerFailed;
  }
  // Every name is checked before the first file is written, so a damaged or
  // hostile archive leaves nothing behind.
  std::vector<fs::path> targets;
  for (const auto& e : archive.Entries) {
    // ResolveInside gives nothing for an entry path that would land outside dir.
    auto target = ResolveInside(dir, e.Path);
    if (!target) {
      err << program_ << ": refused to extract outside " << Utf8Path(dir) << ": " << e.Path << '\n';
      return kPackerFailed;
    }
    targets.push_back(*target);
  }
  std::error_code ec;
  for (std::size_t i = 0; i < archive.Entries.size(); ++i) {
    const WdgEntry& e = archive.Entries[i];
    // The error from create_directories is not checked; the result of WriteFileAtomic decides.
    fs::create_directories(targets[i].parent_path(), ec);
    // A write failure stops at once; files already written stay in place.
    if (!WriteFileAtomic(targets[i], e.Data, &error)) {
      err << program_ << ": cannot write " << Utf8Path(targets[i]) << ": " << error << '\n';
      return kPackerFailed;
    }
    out << e.Path << '\n';
  }
  return kPackerOk;
}

}  // namespace qlmw
