/*
 * Reads the bytes of a project file into a Project. A Loader reads the header: the version text,
 * the kind, the name coding and, in early files, the standard's name. Files before version 230
 * then hold a fixed layout. Later files hold a run of sections, each a 12-byte frame (a six-byte
 * tag, a 16-bit version and a 32-bit length) followed by its fields. Item sections are merged into
 * the family tables through per-family ID indexes that are built on first use. A standard named in
 * the header or in [Info] replaces the project data with that standard's defaults. Damage either
 * stops reading or, in a salvage load, skips to the next sound frame. Refused and unknown sections
 * are kept raw, and every unusual part is noted for the ReadOutcome.
 */
#include "projectfiles/ProjectReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/SafePath.h"
#include "base/StringUtil.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "projectfiles/IdIndex.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/SectionScan.h"
#include "projectfiles/SectionEnv.h"
#include "projectfiles/TablePayloads.h"
#include "projectfiles/WeaponPayload.h"
#include "projectfiles/WewReader.h"

namespace qlmw {
namespace {

// List positions and slots are 16-bit fields, so a family holds at most 32767 of each.
constexpr int kMaxItems = 32767;
constexpr int kRefused = -5;     // reading refused after a message
// Run hands either code back as the file's result; LoadFileByName then applies nothing.
constexpr int kCancelled = -1;   // the user chose not to go on

// How one section is framed, refused when newer and named in load errors.
struct SectionRules {
  std::string_view tag;
  int family;                  // load error key: an item family, or a table number past them
  std::string_view errorWord;  // family word of the load error question
  // A section whose version is this value or higher is refused: 262 refuses 262 and every later
  // version.
  int refusedFrom;             // 0: never refused
  std::string_view refusal;    // message shown for a newer version
  PromptIcon refusalIcon;
  bool oldMulti;               // early versions held several items in one section
  bool versionInFault;         // load errors name the section version, else "(unknown)"
};

constexpr auto kInfo = PromptIcon::Information;

// [Info] is never refused by version here; ReadInfo refuses the whole file itself from version 267
// on.
constexpr SectionRules kInfoRules{"[Info]", 0, "header", 0, "", kInfo, false, true};
// Weapon sections are refused only when their version is above wew::kWeapon.
constexpr SectionRules kWeaponRules{
    "[Wepn]", 1, "Weapon", wew::kWeapon + 1,
    "Cannot load weapons data from this WEW; it was saved in a newer version of QLMW.", kInfo, true, true};
constexpr SectionRules kWarheadRules{
    "[WarH]", 15, "Warheads", 262,
    "Unable to load this WEW's warhead data: it was saved in a newer version of QLMW.", kInfo, false, true};
constexpr SectionRules kTerrainRules{
    "[TTyp]", 16, "Terrain", 262,
    "Unable to load this WEW's terrain data: it was saved in a newer version of QLMW.", kInfo, false, true};
constexpr SectionRules kDefaultsRules{
    "[Desg]", 17, "Design", 261,
    "Cannot load default systems data from this WEW; it was saved in a newer version of QLMW.", kInfo, false, true};
constexpr SectionRules kModelFileRules{
    "[File]", 18, "PIE file", 261,
    "Cannot load PIE file links from this WEW; it was saved in a newer version of QLMW.", kInfo, false, true};
// [PGFX] is never refused, and its load errors name no version.
constexpr SectionRules kOldGfxRules{"[PGFX]", 19, "Propulsion GFX", 0, "", kInfo, false, false};

using ItemReader = ItemRecord (*)(WewReader&, int, const SectionEnv&);

// How one item section tag is read.
struct ItemSectionKind {
  SectionRules rules;
  // Reads one item's fields at the reader's place, for the section's version.
  ItemReader reader;
  std::string_view sizeWord;  // family word of the size warning
};

// Every item kind names its version in load errors. Only structures (family 7) can be an early
// multi-item section.
constexpr ItemSectionKind Kind(std::string_view tag, int family, ItemReader reader, int refusedFrom,
                               std::string_view refusal, PromptIcon icon, std::string_view errorWord, std::string_view sizeWord) {
  return {{tag, family, errorWord, refusedFrom, refusal, icon, family == 7, true}, reader, sizeWord};
}

constexpr ItemSectionKind kStructureSection =
    Kind("[Strx]", 7, ReadStructurePayload, 268,
         "Unable to load structure data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Critical, "Structure", "structures");

// Searched in order by ItemKindOf. [Wepn] and [Strx] have readers of their own and are not listed
// here.
constexpr ItemSectionKind kItemSections[] = {
    Kind("[Cmdr]", 6, ReadCommanderPayload, 265,
         "Cannot load commanders data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Commanders", "commanders"),
    Kind("[Snsr]", 2, ReadSensorPayload, 0, "", PromptIcon::Information, "Sensors", "sensors"),
    Kind("[ECMs]", 3, ReadEcmPayload, 0, "", PromptIcon::Information, "ECMs", "ECMs"),
    Kind("[Repr]", 4, ReadRepairPayload, 262,
         "Cannot load repairs data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Repairs", "repairs"),
    Kind("[Trck]", 5, ReadTruckPayload, 0, "", PromptIcon::Information, "Trucks", "trucks"),
    Kind("[Body]", 8, ReadChassisPayload, 263,
         "Cannot load chassis data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Chassis", "chassis"),
    Kind("[Prpl]", 9, ReadPropulsionPayload, 267,
         "Cannot load propulsion data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Propulsion", "propulsion"),
    Kind("[Unit]", 11, ReadTemplatePayload, 0, "", PromptIcon::Information, "Unit", "unit"),
    Kind("[Fets]", 14, ReadFeaturePayload, 262,
         "Unable to load feature data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Critical, "Feature", "structures"),
    Kind("[Func]", 10, ReadFunctionPayload, 263,
         "Cannot load function/upgrades data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Functions", "functions"),
    Kind("[Rmsg]", 13, ReadMessagePayload, 262,
         "Cannot load research message data from this WEW; it was saved in a newer version of QLMW.",
         PromptIcon::Information, "Research Messages", "research messages"),
    Kind("[Rsch]", 12, ReadResearchPayload, 0, "", PromptIcon::Information, "Research", "research"),
};

// A section tag as one number, so that telling tags apart costs no string
// comparisons (a file of many items has as many sections).
constexpr std::uint64_t TagCode(std::string_view tag) {
  // Each character becomes one byte of the code, the first character in the highest byte. A
  // six-character tag uses 48 bits, so different tags of up to eight characters always get
  // different codes.
  std::uint64_t code = 0;
  for (char c : tag) code = (code << 8) | static_cast<std::uint8_t>(c);
  return code;
}

// The item section kind of a tag other than "[Wepn]" and "[Strx]"; nullptr
// for none.
const ItemSectionKind* ItemKindOf(std::uint64_t code) {
  // A linear search over the twelve kinds, computing each tag's code again.
  for (const auto& k : kItemSections) {
    if (TagCode(k.rules.tag) == code) return &k;
  }
  return nullptr;
}

// Look-up aids for merging: equivalent to FindListed and FindItem in
// free-slot mode, kept per family so that large files load in linear time.
struct FamilyIndex {
  // Set by Index() on first use. Resetting the index to FamilyIndex{} forces it to be rebuilt from
  // the table.
  bool built = false;
  IdIndex listed;  // ID -> position
  IdIndex slotOf;  // ID -> lowest slot
  // Ordered, so begin() is the lowest empty slot that Merge can reuse.
  std::set<int> emptySlots;
};

// What the numbers of a family's two indexes stand for.
struct IdAtSlot {
  // Handed to every IdIndex call to turn a stored slot or list position back into the ID found
  // there.
  const FamilyTable& t;
  const std::string& operator()(int slot) const { return t.Items[static_cast<std::size_t>(slot)].ID; }
};
struct IdAtPos {
  const FamilyTable& t;
  const std::string& operator()(int pos) const {
    return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].ID;
  }
};

std::string Str(long long v) { return std::to_string(v); }

class Loader {
 public:
  // bytes_ keeps the whole buffer for reads away from r_'s position, such as PeekId and the frame
  // scans. The buffer must outlive the Loader.
  Loader(std::string_view bytes, const std::string& fileName, Project& target, const StandardAccess& standards,
         Prompter& prompter, const ReadOptions& options)
      : bytes_(bytes), r_(bytes), fileName_(fileName), p_(target), standards_(standards), prompter_(prompter), opt_(options) {}

  int Run(ReadOutcome* outcome);

 private:
  int ReadHeader();
  void ReadOldStandardName();
  void SwitchStandard(const std::string& name);
  int ReadSections();
  bool ReadInfo();
  bool ReadItemSection(const ItemSectionKind& kind);
  bool ReadWeaponSection();
  bool ReadOldMultiSection(int family, int version);
  bool ReadWarheads();
  bool ReadTerrain();
  bool ReadDefaults();
  bool ReadModelFiles();
  bool ReadOldGfx();
  bool SkipUnknown(const std::string& tag);
  void ReadPre230();

  // The length that follows a section's version; false after a corrupted
  // length.  Sets declaredEnd_ (which may lie past the end of the file).
  bool ReadLength(std::size_t& end);
  // Frames a section, refuses a newer version and runs body(version, start,
  // end) under the section's limit, turning read faults into the load error
  // question; false when loading must stop.
  template <class Body>
  bool ReadSection(const SectionRules& rules, Body&& body);
  // Refuses a newer section version once per tag; true when refused.
  bool Refuse(const std::string& tag, std::string_view message, PromptIcon icon);
  // Asks the load error question once per family; true to go on.
  bool LoadError(int family, std::string_view word, const std::string& version, const ReadFault& fault,
                 std::size_t end);
  // Warns when the section's fields did not end where its length said; the
  // item line is label + id (nothing when label is empty).
  void SizeCheck(std::string_view word, std::string_view label, std::string_view id, std::size_t start,
                 std::size_t end);
  void Corrupted();
  // A file too short for what its header promises: refused with a message.
  void CutShortHeader(std::string_view where);
  // Damage where a section should start: reading stops there, keeping what
  // was read, or (salvaging) goes on at the next intact section.
  void Damaged(std::size_t at, const std::string& what);
  // The current section runs past the end of the file and could not be
  // read: the file was cut short.
  void CutShortSection(const std::string& tag, int version);
  // After a section's fields were read at `end` or elsewhere: where to go on.
  void Resume(std::size_t end);
  // Keeps the current section's bytes unread (refused or unknown tag); true
  // when they were whole.
  bool KeepRaw(SectionFate fate, const std::string& tag, int version, const std::string& why);
  void Note(SectionFate fate, std::size_t offset, std::size_t size, std::string tag, int number, int version,
            std::string id, std::string detail);
  // The ID an item section starts with, when it can be read; empty otherwise.
  std::string PeekId(std::string_view tag, int version, std::size_t payload) const;
  // "section [Wepn] (5) at offset 1234"
  std::string SectionPlace(const std::string& tag, int number, std::size_t offset) const;
  void CheckItemCount();
  // The current section could not be read and is dropped: noted and logged.
  void Dropped(const std::string& why);
  void Merge(int family, ItemRecord rec);
  void ResetFamily(int family);
  FamilyIndex& Index(int family);
  void Progress();
  void CountSectionsAhead();
  void AddWeaponStructures(const ItemRecord& weapon, const std::vector<std::pair<std::string, std::string>>& s);

  std::string_view bytes_;
  WewReader r_;
  std::string fileName_;
  Project& p_;
  const StandardAccess& standards_;
  Prompter& prompter_;
  const ReadOptions& opt_;
  SectionEnv env_;
  // Result bits, or a negative code once reading was refused or cancelled.
  int result_ = 0;
  // Set when a refusal or a cancel ends reading; Run then returns a negative result.
  bool failed_ = false;
  bool stopped_ = false;        // damage ended reading; what was read stays
  bool damageSeen_ = false;     // some part of the file was damaged or cut
  std::size_t frameAt_ = 0;     // offset of the current section's tag
  std::size_t declaredEnd_ = 0;  // where its length says it ends (may pass the file's end)
  std::string currentTag_;
  int currentVersion_ = 0;
  std::string currentId_;       // ID of the item just read, for notes
  // The item count [Info] announces, from version 266 on; -1 when none was read.
  int announcedItems_ = -1;
  // Item frames met (read, refused or of an unknown tag), compared with announcedItems_.
  int itemSections_ = 0;
  std::vector<SectionNote> notes_;
  // Frames met so far; this is the number shown in notes and messages.
  int sectionCount_ = 0;
  // The tag of the last frame handled, named in the corruption messages.
  std::string previousTag_;
  bool seenInfo_ = false;
  // Weapon data was merged; Run turns this into the weapons load flag.
  bool weaponsRead_ = false;
  // Last percentage shown; -1 before the first.
  int lastPercent_ = -1;
  std::string standardName_;
  // Keys of questions already asked: "refuse" or "unknown" followed by the tag.
  std::set<std::string> askedTags_;
  // Each family's answer to the load error question, reused so that each family asks only once.
  std::map<int, bool> familyGoOn_;
  // One index per family, built on first use; element 0 is not used.
  std::array<FamilyIndex, kFamilyCount + 1> index_{};
  // Item frames still ahead for each family, counted once so that tables are sized only once.
  std::array<int, kFamilyCount + 1> sectionsAhead_{};
};

int Loader::Run(ReadOutcome* outcome) {
  LogLine("{\\cf2 modFiles.Loadv200}[");
  env_.project = &p_.Data;
  int rc = ReadHeader();
  if (rc < 0) {
    LogLine("]");
    return rc;
  }
  // The version read by ReadHeader decides the layout of everything after the header.
  if (env_.fileVersion < 230) {
    ReadPre230();
  } else {
    ReadSections();
  }
  // Notes and counts reach the caller even when reading failed, so a refused file still reports
  // what it held.
  if (outcome) {
    outcome->notes = notes_;
    outcome->announcedItems = announcedItems_;
    outcome->itemSections = itemSections_;
  }
  if (failed_) {
    LogLine("]");
    // A failure whose result_ is not negative still returns kRefused.
    return result_ < 0 ? result_ : kRefused;
  }
  CheckItemCount();
  // With a standard, each table is cut back to the highest of UsedSlots and any listed slot. For
  // example, 50 slots with UsedSlots 40 and an item listed in slot 45 keep 45; Items also keeps
  // its element 0.
  if (result_ & kResultStandardLoaded) {
    for (int f = 1; f <= kFamilyCount; ++f) {
      FamilyTable& t = p_.Data.Table(f);
      int keep = std::max<int>(t.UsedSlots, 0);
      for (int pos = 1; pos <= t.ListCount(); ++pos) keep = std::max<int>(keep, t.IndexList[static_cast<std::size_t>(pos)]);
      if (t.SlotCount() > keep) t.Items.resize(static_cast<std::size_t>(keep) + 1);
    }
  }
  // Weapon sections set weaponsRead_ instead of the flag, so the flag is added here. A weapons
  // load error at which the user stopped has cleared it.
  if (weaponsRead_) p_.LoadFlags |= loadflag::kWeapons;
  // The default systems bit on its own does not make the file count as customised.
  if (p_.LoadFlags & loadflag::kCustomisedMask) result_ |= kResultCustomised;
  if (outcome) {
    outcome->standard = env_.standard;
    outcome->standardName = standardName_;
  }
  LogLine("]");
  return result_;
}

int Loader::ReadHeader() {
  if (r_.Size() < 10) {
    CutShortHeader("inside its version text");
    return kRefused;
  }
  // Ten bytes of version text, with digits at offsets 5, 7 and 9: "QLMW 2.6.4" reads as 264. A
  // non-digit in any of those places refuses the file as corrupted.
  std::string version = r_.Fixed(10);
  auto digit = [&](std::size_t i) { return version[i] >= '0' && version[i] <= '9' ? version[i] - '0' : -1; };
  if (digit(5) < 0 || digit(7) < 0 || digit(9) < 0) {
    Corrupted();
    return kRefused;
  }
  env_.fileVersion = 100 * digit(5) + 10 * digit(7) + digit(9);
  p_.FormatVersion = static_cast<std::int16_t>(env_.fileVersion);
  // Files up to version 240 have no kind text and use name coding 4.
  int coding = 4;
  if (env_.fileVersion > 240) {
    if (r_.Size() < 17) {
      CutShortHeader("inside its kind text");
      return kRefused;
    }
    // Peeked, not read, so a refused kind consumes nothing; the seven bytes are skipped only once
    // the kind is accepted.
    std::string kind = r_.Peek(7);
    if (kind == kWewKindCoded) {
      coding = 5;
    } else if (kind == kWewKindBinary) {
      // Binary files use coding 5 from version 264 on, and 4 before that.
      coding = env_.fileVersion > 263 ? 5 : 4;
    } else {
      prompter_.Ask("Plain-text QLMW data not supported now. Sorry!", "Feature Not Available", PromptButtons::Ok,
                    PromptIcon::Information, PromptAnswer::Ok);
      return kRefused;
    }
    r_.Skip(7);
  }
  // Set on the reader before any text of the file is read.
  p_.NameCoding = static_cast<std::int16_t>(coding);
  r_.SetNameCoding(coding);
  // Before version 260 the standard's name follows the header; later files carry it in [Info].
  if (env_.fileVersion < 260) ReadOldStandardName();
  // A header with no data after it is refused. The test is skipped when reading the name already
  // failed, since Corrupted has told the user.
  if (!failed_ && r_.AtEnd()) {
    CutShortHeader("after its header, before any data");
    return kRefused;
  }
  return failed_ ? result_ : 0;
}

void Loader::ReadOldStandardName() {
  const int v = env_.fileVersion;
  std::string name;
  try {
    // From 223 on the name is a 16-bit length followed by that many bytes. Versions 221 and 222
    // hold a 16-bit field that is read and not used, and there, as below 221, the name depends on
    // the version alone.
    if (v >= 223) {
      int len = r_.I16();
      if (len < 0) throw ReadFault(kErrPastEnd, "Input past end of file");
      name = r_.Fixed(static_cast<std::size_t>(len));
      CheckTextBytes(name);
    } else if (v >= 221) {
      r_.I16();
      name = "version111.sdb";
    } else {
      name = v == 220 ? "version111.sdb" : "version110.sdb";
    }
  } catch (const ReadFault&) {
    // Any fault while reading the name refuses the file as corrupted, and no standard is switched.
    Corrupted();
    return;
  }
  SwitchStandard(name);
}

void Loader::SwitchStandard(const std::string& name) {
  p_.StandardName = name;
  standardName_ = name;
  const DataSet* loaded = nullptr;
  // The current standard matches case-insensitively and is used without loading. Other names go to
  // the load callback only when they are bare file names.
  if (EqualsNoCase(name, standards_.currentName)) {
    loaded = standards_.currentDefaults;
  } else if (IsBareFileName(name) && standards_.load) {
    if (opt_.showProgress && opt_.status) opt_.status("Switching to " + name + " standard...");
    loaded = standards_.load(name);
  }
  // When nothing loaded, the name is only logged, the result gets no standard bit, and the project
  // stays unbased for the caller to rebase.
  if (loaded == nullptr) {
    LogLine("- {\\cf2 " + LogValue(name) + "} standard detected");
    return;
  }
  env_.standard = loaded;
  result_ |= kResultStandardLoaded;
  // The project is replaced by the standard's data, so items merged before the switch are gone.
  // The lists are emptied down to element 0 and every index is reset, because the indexes
  // described the old tables.
  p_.Data = *loaded;
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = p_.Data.Table(f);
    t.IndexList.assign(1, 0);
    t.UsedSlots = static_cast<std::int16_t>(std::min(t.SlotCount(), kMaxItems));
    index_[static_cast<std::size_t>(f)] = FamilyIndex{};
  }
  LogLine("- {\\cf2 " + LogValue(name) + "} standard loaded");
}

void Loader::Corrupted() {
  LogLine("{\\cf12 ERROR: Invalid section header!}");
  std::string text = "QLMW could not load \"" + fileName_ +
                     "\" due to corrupted data and/or an internal fault in QLMW's file loader.  To determine the "
                     "cause of this problem, please e-mail a copy of this file to Merrowfen of ORV for diagnosis!\n";
  // The creator version and the last section met are added only when they are known. Setting
  // failed_ ends the section loop and makes Run return kRefused.
  if (!p_.CreatorVersion.empty()) text += "\nSource QLMW version:  QLMW v" + p_.CreatorVersion;
  if (!previousTag_.empty()) text += "\nSource file block:  " + previousTag_ + "  (" + Str(sectionCount_) + ")";
  prompter_.Ask(text, "QLMW File Error", PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
  failed_ = true;
  result_ = kRefused;
}

std::string Loader::SectionPlace(const std::string& tag, int number, std::size_t offset) const {
  return "section " + tag + " (" + Str(number) + ") at offset " + Str(static_cast<long long>(offset));
}

void Loader::Note(SectionFate fate, std::size_t offset, std::size_t size, std::string tag, int number, int version,
                  std::string id, std::string detail) {
  // Sections read as expected are noted only when the caller asked for every section.
  if (fate == SectionFate::Read && !opt_.noteEverySection) return;
  notes_.push_back({fate, offset, size, std::move(tag), number, version, std::move(id), std::move(detail)});
}

std::string Loader::PeekId(std::string_view tag, int version, std::size_t payload) const {
  const std::uint64_t code = TagCode(tag);
  const bool weapon = code == TagCode("[Wepn]");
  if (!weapon && code != TagCode("[Strx]") && ItemKindOf(code) == nullptr) return {};
  try {
    // A reader of its own over bytes_, so r_ keeps its place.
    WewReader r(bytes_);
    r.Seek(payload);
    // Sections before 260 held several items behind a count.
    if ((weapon || code == TagCode("[Strx]")) && version < 260) return {};
    // From weapon version 270 on, one byte comes before the ID, or two bytes when the first has
    // its high bit set.
    if (weapon && version >= 270 && (r.U8() & 0x80)) r.U8();
    std::string id = r.Plain();
    // An ID with control characters is taken as damage and is not shown.
    for (unsigned char c : id) {
      if (c < 0x20 || c == 0x7F) return {};
    }
    return id;
  } catch (const ReadFault&) {
    return {};
  }
}

void Loader::CutShortHeader(std::string_view where) {
  LogLine("{\\cf12 ERROR: file cut short " + std::string(where) + "}");
  prompter_.Ask("Cannot load \"" + fileName_ + "\"; the file is cut short: it ends " + std::string(where) + " (" +
                    Str(static_cast<long long>(r_.Size())) + " bytes).",
                "QLMW File Error", PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
  failed_ = true;
  result_ = kRefused;
}

void Loader::Damaged(std::size_t at, const std::string& what) {
  LogLine("{\\cf12 ERROR: Invalid section header!}");
  damageSeen_ = true;
  const std::size_t size = r_.Size();
  if (opt_.salvage) {
    // The search starts at at + 1, so the damaged frame itself is never found again. When no sound
    // frame follows, the rest of the file is passed over.
    const std::size_t next = NextSoundFrame(bytes_, at + 1);
    const std::size_t stop = next == std::string_view::npos ? size : next;
    const std::size_t n = stop - at;
    Note(SectionFate::Damaged, at, n, {}, 0, 0, {}, what);
    LogLine("{\\cf12 Warning}:  damaged data at offset " + Str(static_cast<long long>(at)) + " of " +
            LogValue(fileName_) + " (" + what + "): " + Str(static_cast<long long>(n)) + " bytes passed over" +
            (stop < size ? ", reading goes on at offset " + Str(static_cast<long long>(stop)) : std::string()));
    // Fewer bytes than the smallest section are stray bytes, not lost data.
    if (n >= 12) {
      p_.UnreadParts.push_back(Str(static_cast<long long>(n)) + " damaged bytes at offset " +
                               Str(static_cast<long long>(at)) + " (" + what + ")");
    }
    r_.Seek(stop);
    return;
  }
  // Reading stops here; what the rest of the file holds is listed so that
  // the user knows what a salvage load would keep.
  stopped_ = true;
  // Moving the reader to the end makes the section loop stop after this frame.
  r_.Seek(size);
  const SectionScanResult rest = ScanFramesFrom(bytes_, at);
  std::size_t d = 0;
  int number = sectionCount_;
  // Intact sections and damaged ranges are noted in file order: each damaged range before a
  // section's offset is noted first. The section at `at` keeps the current number, and each later
  // section takes the next.
  for (const SectionEntry& e : rest.sections) {
    for (; d < rest.damaged.size() && rest.damaged[d].offset < e.offset; ++d) {
      Note(SectionFate::Damaged, rest.damaged[d].offset, rest.damaged[d].length, {}, 0, 0, {}, rest.damaged[d].what);
    }
    // Twelve bytes of frame plus the section's length.
    const std::size_t n = 12 + static_cast<std::size_t>(e.length);
    Note(SectionFate::NotRead, e.offset, n, e.tag, e.offset == at ? number : ++number, e.version,
         PeekId(e.tag, e.version, e.offset + 12), "after the damage at offset " + Str(static_cast<long long>(at)));
  }
  for (; d < rest.damaged.size(); ++d) {
    Note(SectionFate::Damaged, rest.damaged[d].offset, rest.damaged[d].length, {}, 0, 0, {}, rest.damaged[d].what);
  }
  // Everything from the damage to the end of the file counts as not read.
  const std::size_t n = size - at;
  const std::size_t intact = rest.sections.size();
  const std::string count = intact == 1 ? "1 intact section" : Str(static_cast<long long>(intact)) + " intact sections";
  LogLine("{\\cf12 Warning}:  damaged data at offset " + Str(static_cast<long long>(at)) + " of " + LogValue(fileName_) +
          " (" + what + "): the rest of the file, " + Str(static_cast<long long>(n)) + " bytes, was not read" +
          (intact > 0 ? " (" + count + " in it)" : std::string()));
  if (n >= 12) {
    p_.UnreadParts.push_back(Str(static_cast<long long>(n)) + " bytes from offset " + Str(static_cast<long long>(at)) +
                             " (" + what + ")" + (intact > 0 ? ", holding " + count : std::string()));
  }
  std::string text = "QLMW could not load \"" + fileName_ +
                     "\" due to corrupted data and/or an internal fault in QLMW's file loader.  To determine the "
                     "cause of this problem, please e-mail a copy of this file to Merrowfen of ORV for diagnosis!\n";
  if (!p_.CreatorVersion.empty()) text += "\nSource QLMW version:  QLMW v" + p_.CreatorVersion;
  if (!previousTag_.empty()) text += "\nSource file block:  " + previousTag_ + "  (" + Str(sectionCount_) + ")";
  text += "\n\nEverything before offset " + Str(static_cast<long long>(at)) + " was loaded; the rest of the file (" +
          Str(static_cast<long long>(n)) + " bytes, " + what + ") was not read.";
  // The message points to a salvage load only when intact sections lie after the damage.
  if (intact > 0) {
    text += "  It holds " + count + ", which a salvage load (Recover WEW Data, or qlmwc salvage) keeps.";
  }
  prompter_.Ask(text, "QLMW File Error", PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok);
}

void Loader::CutShortSection(const std::string& tag, int version) {
  damageSeen_ = true;
  const std::size_t at = frameAt_;
  // Everything from the frame's tag to the end of the file is lost.
  const std::size_t n = r_.Size() - at;
  const std::string place = SectionPlace(tag, sectionCount_, at);
  // The payload starts twelve bytes after the frame's tag.
  const std::string id = PeekId(tag, version, at + 12);
  LogLine("{\\cf12 Warning}:  " + LogValue(fileName_) + " is cut short: its " + place +
          (id.empty() ? std::string() : " (" + LogValue(id) + ")") + " runs past the end of the file; its " +
          Str(static_cast<long long>(n)) + " bytes were not read");
  Note(SectionFate::Failed, at, n, tag, sectionCount_, version, id, "cut short: runs past the end of the file");
  p_.UnreadParts.push_back(place + (id.empty() ? std::string() : " (" + id + ")") + ", cut short (" +
                           Str(static_cast<long long>(n)) + " bytes)");
  // Moving the reader to the end of the file means no later section is read. Only a normal load
  // shows the user a message.
  r_.ClearLimit();
  r_.Seek(r_.Size());
  if (!opt_.salvage) {
    prompter_.Ask("\"" + fileName_ + "\" is cut short: its " + place + " runs past the end of the file and was not read." +
                      "  Everything before it was loaded.",
                  "QLMW File Error", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
  }
}

void Loader::Resume(std::size_t end) {
  // Example: a declared end of 100 with fields that ended at 110, where no frame fits, but a frame
  // fits at 100: reading goes on at 100. If the fields ended at 90 where a frame fits, reading
  // goes on at 90. When neither place holds a frame, reading goes on where the fields ended, and
  // the next frame check judges that place.
  const std::size_t pos = r_.Pos();
  if (pos == end) return;
  // The fields ended where another section starts: the length was wrong.
  if (pos >= r_.Size() || FrameFitsAt(bytes_, pos)) return;
  // The length was right and a field was not (a damaged text length):
  // the section's declared end is where the next one starts.
  if (end >= r_.Size() || FrameFitsAt(bytes_, end)) {
    LogLine("Reading goes on at the section's declared end, offset " + Str(static_cast<long long>(end)));
    r_.Seek(end);
  }
}

bool Loader::KeepRaw(SectionFate fate, const std::string& tag, int version, const std::string& why) {
  const std::string id = PeekId(tag, version, frameAt_ + 12);
  // A section that runs past the end of the file is reported as cut short instead of kept. False
  // tells the caller that the reader is already at the end.
  if (declaredEnd_ > r_.Size()) {
    CutShortSection(tag, version);
    return false;
  }
  // The frame and all its declared bytes are kept as they are, to be written back unchanged.
  p_.KeptSections.emplace_back(bytes_.substr(frameAt_, declaredEnd_ - frameAt_));
  Note(fate, frameAt_, declaredEnd_ - frameAt_, tag, sectionCount_, version, id, why);
  LogLine("{\\cf12 Warning}:  " + SectionPlace(tag, sectionCount_, frameAt_) +
          (id.empty() ? std::string() : " (" + LogValue(id) + ")") + " of " + LogValue(fileName_) + " not read (" +
          why + "); it is kept and saved back unchanged");
  return true;
}

void Loader::Dropped(const std::string& why) {
  damageSeen_ = true;
  // The size counts only bytes inside the file. The reader is not moved; the caller seeks to the
  // section's end.
  const std::size_t end = std::min(declaredEnd_, r_.Size());
  const std::size_t n = end > frameAt_ ? end - frameAt_ : 0;
  const std::string id = PeekId(currentTag_, currentVersion_, frameAt_ + 12);
  const std::string place = SectionPlace(currentTag_, sectionCount_, frameAt_) + (id.empty() ? std::string() : " (" + id + ")");
  LogLine("{\\cf12 Warning}:  " + LogValue(place) + " of " + LogValue(fileName_) + " could not be read (" +
          LogValue(why) + "); it was dropped");
  Note(SectionFate::Failed, frameAt_, n, currentTag_, sectionCount_, currentVersion_, id, why);
  p_.UnreadParts.push_back(place + ", unreadable (" + why + ")");
}

void Loader::CheckItemCount() {
  // Damage already told accounts for missing items.
  if (announcedItems_ < 0 || damageSeen_ || itemSections_ >= announcedItems_) return;
  // Example: 12 items announced and 10 item frames met means 2 items are reported missing.
  const int missing = announcedItems_ - itemSections_;
  LogLine("{\\cf12 Warning}:  " + LogValue(fileName_) + " announces " + Str(announcedItems_) + " items but holds " +
          Str(itemSections_) + ": it may be cut short, and " + Str(missing) + (missing == 1 ? " item is" : " items are") +
          " missing");
  if (!opt_.salvage) {
    prompter_.Ask("\"" + fileName_ + "\" announces " + Str(announcedItems_) + " items but holds only " +
                      Str(itemSections_) + ".  The file may have been cut short; " + Str(missing) +
                      (missing == 1 ? " item is" : " items are") + " missing from it.",
                  "QLMW File Error", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
  }
}

void Loader::Progress() {
  if (!opt_.showProgress || !opt_.status || r_.Size() == 0) return;
  int pct = static_cast<int>(r_.Pos() * 100 / r_.Size());
  // Capped at 99 so the text never shows 100% before reading is done. The text is sent only when
  // the percentage changes.
  if (pct >= 100) pct = 99;
  if (pct == lastPercent_) return;
  lastPercent_ = pct;
  opt_.status("Reading " + fileName_ + " (" + Str(pct) + "%)...");
}

// Counts the item sections from the reader's place on, per family, so that
// the tables are sized once. Only a size hint: counting stops at the first
// frame that does not add up, and no family counts past its limit.
void Loader::CountSectionsAhead() {
  std::size_t at = r_.Pos();
  // Counts stop at kMaxItems, the most a family can hold.
  auto count = [this](int family) {
    int& n = sectionsAhead_[static_cast<std::size_t>(family)];
    if (n < kMaxItems) ++n;
  };
  while (at + 12 <= bytes_.size()) {
    // Only the brackets and the length are checked; versions and contents are not read.
    const std::string_view tag = bytes_.substr(at, 6);
    if (tag.front() != '[' || tag.back() != ']') break;
    std::uint32_t length = 0;
    // The four length bytes after the tag and version are little-endian: the byte at at + 11 is
    // the highest.
    for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<std::uint8_t>(bytes_[at + 8 + static_cast<std::size_t>(i)]);
    // A length larger than the whole file ends the count.
    if (length > bytes_.size()) break;
    const std::uint64_t code = TagCode(tag);
    if (code == TagCode("[Wepn]")) {
      count(1);
    } else if (code == TagCode("[Strx]")) {
      count(7);
    } else if (const ItemSectionKind* k = ItemKindOf(code)) {
      // Sensor and repair frames also count one for the family that follows them, since they may
      // hold items of it.
      count(k->rules.family);
      // Sensor sections may hold ECMs, repair sections construction systems.
      if (k->rules.family == 2 || k->rules.family == 4) count(k->rules.family + 1);
    }
    at += 12 + length;
  }
}

int Loader::ReadSections() {
  CountSectionsAhead();
  while (!failed_ && !stopped_ && !r_.AtEnd()) {
    frameAt_ = r_.Pos();
    if (r_.Size() - frameAt_ < 6) {
      // Too few bytes for a tag: stray bytes, nothing that held data.
      const std::size_t n = r_.Size() - frameAt_;
      LogLine("{\\cf12 Warning}:  " + Str(static_cast<long long>(n)) + " stray bytes after the last section of " +
              LogValue(fileName_) + " (offset " + Str(static_cast<long long>(frameAt_)) + ") were not read");
      Note(SectionFate::Damaged, frameAt_, n, {}, 0, 0, {}, "stray bytes after the last section");
      r_.Seek(r_.Size());
      break;
    }
    std::string tag = r_.Fixed(6);
    // Counted before the tag is checked, so messages about a damaged frame give its number.
    ++sectionCount_;
    // The log line is built only when a log sink is set.
    if (GetLogSink()) LogLine("Section " + Str(sectionCount_) + ": {\\cf2 " + LogValue(tag) + "}");
    currentTag_ = tag;
    currentId_.clear();
    // Until ReadLength sets it, the declared end is the end of the file.
    declaredEnd_ = r_.Size();
    if (tag.front() != '[' || tag.back() != ']') {
      Damaged(frameAt_, "no section tag");
      // A salvage load has already moved on to the next sound frame, and the damaged bytes are not
      // counted as a section. A normal load has stopped.
      if (opt_.salvage) --sectionCount_;
      continue;
    }
    bool goOn = true;
    const std::uint64_t code = TagCode(tag);
    if (code == TagCode("[Info]")) {
      // A second [Info] is handled as damage, like a frame without a tag.
      if (seenInfo_) {
        Damaged(frameAt_, "a second [Info] section");
        if (opt_.salvage) --sectionCount_;
        continue;
      }
      seenInfo_ = true;
      goOn = ReadInfo();
    } else if (code == TagCode("[Wepn]")) {
      goOn = ReadWeaponSection();
    } else if (code == TagCode("[WarH]")) {
      goOn = ReadWarheads();
    } else if (code == TagCode("[TTyp]")) {
      goOn = ReadTerrain();
    } else if (code == TagCode("[Desg]")) {
      goOn = ReadDefaults();
    } else if (code == TagCode("[File]")) {
      goOn = ReadModelFiles();
    } else if (code == TagCode("[PGFX]")) {
      goOn = ReadOldGfx();
    } else if (code == TagCode("[Strx]")) {
      goOn = ReadItemSection(kStructureSection);
    } else {
      const ItemSectionKind* kind = ItemKindOf(code);
      // SkipUnknown keeps an unknown tag raw or drops it, after asking once per tag.
      goOn = kind ? ReadItemSection(*kind) : SkipUnknown(tag);
    }
    // A false result from any reader ends the loop; result_ then holds the reason.
    if (!goOn) failed_ = true;
    previousTag_ = tag;
    Progress();
  }
  return result_;
}

bool Loader::ReadLength(std::size_t& end) {
  std::int32_t length = r_.I32();
  if (length < 0) {
    Damaged(frameAt_, "negative section length");
    return false;
  }
  std::size_t start = r_.Pos();
  // Example: a length of 40 with the reader at 1000 gives a declared end of 1040. In a 1020-byte
  // file `end` becomes 1020 while declaredEnd_ stays 1040, and that gap is how cut-short sections
  // are told apart.
  end = start + static_cast<std::size_t>(length);
  declaredEnd_ = end;
  if (end > r_.Size()) end = r_.Size();
  return true;
}

bool Loader::Refuse(const std::string& tag, std::string_view message, PromptIcon icon) {
  // The key prefix keeps a refusal and an unknown-tag question for the same tag apart. The log
  // line is written every time.
  if (askedTags_.insert("refuse" + tag).second) {
    prompter_.Ask(message, "QLMW", PromptButtons::Ok, icon, PromptAnswer::Ok);
  }
  LogLine("{\\cf12 Warning}: " + LogValue(message));
  return true;
}

bool Loader::LoadError(int family, std::string_view word, const std::string& version, const ReadFault& fault,
                       std::size_t end) {
  // The limit is cleared first so that the seeks below can reach past the section.
  r_.ClearLimit();
  LogLine("{\\cf12 Error #" + Str(fault.Number()) + ": " + LogValue(fault.what()) + "}");
  // A salvage load asks nothing: the section is dropped and reading goes on at its declared end.
  if (opt_.salvage) {
    Dropped(fault.what());
    r_.Seek(end);
    return true;
  }
  auto known = familyGoOn_.find(family);
  bool goOn;
  // A family that has answered before reuses its answer. Debug mode stores no answer, so every
  // fault there asks Abort, Retry or Ignore.
  if (known != familyGoOn_.end()) {
    goOn = known->second;
  } else if (opt_.debugMode) {
    PromptAnswer a = prompter_.Ask(
        "Internal QLMW error #" + Str(fault.Number()) +
            ".  What should be done?\n\nNotes:\nSelecting \"Retry\" may result in a program crash.\nPressing "
            "\"Abort\" will discard all loaded WEW data.\nSelect \"Ignore\" to try and continue loading this WEW.",
        fault.what(), PromptButtons::AbortRetryIgnore, PromptIcon::Critical, PromptAnswer::Ignore);
    // Retry reads on from where the fault left off, without skipping.
    if (a == PromptAnswer::Retry) return true;
    // Ignore goes on like Yes; Abort stops loading.
    goOn = a == PromptAnswer::Ignore;
  } else {
    PromptAnswer a = prompter_.Ask(
        "Unable to load this WEW's " + std::string(word) + " data due to internal QLMW error, code #" +
            Str(fault.Number()) + ", filever " + version +
            " (please report this bug to ORV HQ).  Would you like to continue loading this WEW anyway?",
        fault.what(), PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No);
    // Yes goes on. The answer is kept for this family.
    goOn = a == PromptAnswer::Yes;
    familyGoOn_[family] = goOn;
  }
  if (goOn) {
    // The section's declared end, not where the fault left off: a damaged
    // text length reads on into the next section.
    Dropped(fault.what());
    // Seeking to the declared end passes over whatever the fault left unread.
    r_.Seek(end);
    return true;
  }
  // Stopping takes back the items of the family read so far, leaving the standard's defaults when
  // there is a standard. Table numbers past the families change nothing here.
  if (family >= 1 && family <= kFamilyCount) {
    ResetFamily(family);
    p_.LoadFlags &= ~LoadFlagOfFamily(family);
  }
  if (family == 1) weaponsRead_ = false;
  r_.Seek(r_.Size());
  // Run returns this -1, and the caller applies nothing.
  result_ = kCancelled;
  return false;
}

void Loader::SizeCheck(std::string_view word, std::string_view label, std::string_view id, std::size_t start,
                       std::size_t end) {
  // Only logs; a size mismatch never fails a section.
  if (r_.Pos() == end) return;
  LogLine("{\\cf12 Warning}:  Size mismatch in " + std::string(word) + " data");
  if (!label.empty()) LogLine(LogValue(std::string(label) + std::string(id)));
  LogLine(Str(static_cast<long long>(end - start)) + " bytes expected, " +
          Str(static_cast<long long>(r_.Pos() - start)) + " bytes read");
}

FamilyIndex& Loader::Index(int family) {
  FamilyIndex& ix = index_[static_cast<std::size_t>(family)];
  // Built once per family on the first merge, then kept up to date by Merge.
  if (ix.built) return ix;
  ix = FamilyIndex{};
  ix.built = true;
  FamilyTable& t = p_.Data.Table(family);
  // The items the rest of the file holds for this family, from CountSectionsAhead.
  const std::size_t coming = static_cast<std::size_t>(sectionsAhead_[static_cast<std::size_t>(family)]);
  // Room for every item the rest of the file holds, so that neither the
  // table nor the indexes grow item by item.  Items the table already has
  // a slot for (most of them, when the project starts from its standard)
  // take no new slot, so the table is not doubled up front: if they are all
  // new, it grows once.
  t.Items.reserve(std::max(t.Items.size(), coming + 1));
  t.IndexList.reserve(t.IndexList.size() + coming);
  ix.slotOf.Reserve(static_cast<std::size_t>(t.SlotCount()) + coming);
  ix.listed.Reserve(static_cast<std::size_t>(t.ListCount()) + coming);
  const IdAtSlot idAtSlot{t};
  // Slots are inserted in ascending order, so slotOf holds each ID's lowest slot. Empty slots go
  // to emptySlots instead.
  for (int s = 1; s <= t.SlotCount(); ++s) {
    const std::string& id = t.Items[static_cast<std::size_t>(s)].ID;
    if (id.empty()) {
      ix.emptySlots.insert(s);
    } else {
      ix.slotOf.Insert(id, s, idAtSlot);
    }
  }
  const IdAtPos idAtPos{t};
  for (int pos = 1; pos <= t.ListCount(); ++pos) {
    int s = t.IndexList[static_cast<std::size_t>(pos)];
    // Merging never looks up an empty ID.
    if (s >= 1 && s <= t.SlotCount() && !t.Items[static_cast<std::size_t>(s)].ID.empty()) {
      ix.listed.Insert(t.Items[static_cast<std::size_t>(s)].ID, pos, idAtPos);
    }
  }
  return ix;
}

void Loader::ResetFamily(int family) {
  // Back to the standard's items with nothing listed, or empty without a standard. The index is
  // dropped so it is rebuilt from the new table.
  FamilyTable& t = p_.Data.Table(family);
  if (env_.standard) {
    t = env_.standard->Table(family);
    t.IndexList.assign(1, 0);
    t.UsedSlots = static_cast<std::int16_t>(std::min(t.SlotCount(), kMaxItems));
  } else {
    t = FamilyTable{};
  }
  index_[static_cast<std::size_t>(family)] = FamilyIndex{};
}

void Loader::Merge(int family, ItemRecord rec) {
  // An empty ID or "0" marks no item; such a record is skipped without an error.
  if (rec.ID.empty() || rec.ID == "0") {
    LogLine("{\\cf12 Warning}:  item without an ID ignored");
    return;
  }
  rec.Family = static_cast<std::uint8_t>(family);
  FamilyTable& t = p_.Data.Table(family);
  FamilyIndex& ix = Index(family);
  const IdAtSlot idAtSlot{t};
  const IdAtPos idAtPos{t};
  int pos = ix.listed.Find(rec.ID, idAtPos);
  int slot = 0;
  const bool newlyListed = pos == IdIndex::kNone;
  // An ID already listed is overwritten in its slot and keeps its list position.
  if (!newlyListed) {
    slot = t.IndexList[static_cast<std::size_t>(pos)];
  } else {
    // Overflowing the 16-bit list or slot range throws, and that reaches the load error question
    // like any read fault.
    if (t.ListCount() >= kMaxItems) throw ReadFault(kErrOutOfRange, "Subscript out of range");
    // A new ID takes the slot of an unlisted item with the same ID, unless an empty slot lies
    // lower. With neither, it takes the slot after UsedSlots. Example: the ID at slot 10 and slot
    // 4 empty means slot 4 is used.
    slot = ix.slotOf.Find(rec.ID, idAtSlot);
    if (!ix.emptySlots.empty() && (slot == 0 || *ix.emptySlots.begin() < slot)) slot = *ix.emptySlots.begin();
    if (slot == 0) slot = std::max<int>(t.UsedSlots, 0) + 1;
    if (slot > kMaxItems) throw ReadFault(kErrOutOfRange, "Subscript out of range");
    // Slots added on the way to the chosen one, other than that slot itself, are recorded as empty
    // for later items.
    while (t.SlotCount() < slot) {
      t.Items.emplace_back();
      if (t.SlotCount() < slot) ix.emptySlots.insert(t.SlotCount());
    }
    // The new item is listed last, so its position is the list's new length.
    pos = t.ListCount() + 1;
    t.IndexList.push_back(static_cast<std::int16_t>(slot));
  }
  ItemRecord& dest = t.Items[static_cast<std::size_t>(slot)];
  const bool idChanges = dest.ID != rec.ID;
  // The slot's old ID leaves the index before the slot holds the new one.
  if (idChanges && !dest.ID.empty()) ix.slotOf.EraseIf(dest.ID, slot, idAtSlot);
  // The slot is no longer empty, however it was chosen.
  ix.emptySlots.erase(slot);
  rec.ListPos = static_cast<std::int16_t>(pos);
  dest = std::move(rec);
  // slotOf keeps the lowest slot for each ID: this slot replaces the entry only when it is lower
  // or no entry exists.
  if (idChanges) {
    const int lowest = ix.slotOf.Find(dest.ID, idAtSlot);
    if (lowest == IdIndex::kNone || lowest > slot) ix.slotOf.Assign(dest.ID, slot, idAtSlot);
  }
  if (newlyListed) ix.listed.Insert(dest.ID, pos, idAtPos);
  // UsedSlots only grows, so later new items start above every slot already written.
  if (t.UsedSlots < slot) t.UsedSlots = static_cast<std::int16_t>(slot);
}

template <class Body>
bool Loader::ReadSection(const SectionRules& s, Body&& body) {
  int v = 0;
  std::size_t end = 0;
  // Item families count as items; table numbers past them do not.
  const bool item = s.family >= 1 && s.family <= kFamilyCount;
  try {
    // Files before version 240 frame old multi-item sections with no version field, and the file
    // version stands in for it.
    if (s.oldMulti && env_.fileVersion < 240) return ReadOldMultiSection(s.family, env_.fileVersion);
    v = r_.I16();
    currentVersion_ = v;
    // A multi-item section below version 260 has a layout of its own, with no length at this
    // point.
    if (s.oldMulti && v < 260) return ReadOldMultiSection(s.family, v);
    // A negative length is damage where the frame is: it ends reading there.
    if (!ReadLength(end)) return true;
  } catch (const ReadFault&) {
    // Too few bytes left for the frame itself.
    CutShortSection(std::string(s.tag), v);
    // The frame itself could not be read whole, so the section counts as cut short and is not
    // counted as an item.
    return true;
  }
  // Counted once the frame is whole, refused sections included, for CheckItemCount.
  if (item) ++itemSections_;
  const std::size_t start = r_.Pos();
  // A refused section is asked about once per tag, kept raw, and passed over to its end.
  if (s.refusedFrom != 0 && v >= s.refusedFrom) {
    Refuse(std::string(s.tag), s.refusal, s.refusalIcon);
    KeepRaw(SectionFate::Refused, std::string(s.tag), v, "saved in a newer version, " + Str(v));
    r_.Seek(end);
    return true;
  }
  // The fields are read where they are, not cut off at the declared end: a
  // section whose length is wrong still loads (the size check warns), and
  // reads stop only at the end of the file.
  try {
    // A false result from the body ends reading; result_ holds the reason.
    if (!body(v, start, end)) return false;
  } catch (const ReadFault& f) {
    // A fault in a section whose declared end lies past the file means the file was cut short, not
    // a load error.
    if (declaredEnd_ > r_.Size()) {
      r_.ClearLimit();
      CutShortSection(std::string(s.tag), v);
      return true;
    }
    // Otherwise the load error question decides; [PGFX] faults name no version.
    return LoadError(s.family, s.errorWord, s.versionInFault ? Str(v) : "(unknown)", f, end);
  }
  if (opt_.noteEverySection) {
    const std::string detail = r_.Pos() == end ? std::string()
                                               : "size mismatch: " + Str(static_cast<long long>(end - start)) +
                                                     " bytes expected, " + Str(static_cast<long long>(r_.Pos() - start)) +
                                                     " bytes read";
    // The note spans the section from its tag to the end clamped to the file.
    Note(SectionFate::Read, frameAt_, end - frameAt_, std::string(s.tag), sectionCount_, v, currentId_, detail);
  }
  // Resume decides where the next frame starts when the fields did not end at `end`.
  Resume(end);
  return true;
}

bool Loader::ReadInfo() {
  return ReadSection(kInfoRules, [&](int v, std::size_t start, std::size_t end) {
    LogLine("- Rev. " + Str(v) + ", " + Str(static_cast<long long>(end - start)) + " bytes");
    if (v >= 263) {
      p_.CreatorVersion = r_.Plain();
      const std::string& cv = p_.CreatorVersion;
      int rev = 0;
      // The revision is the last three characters when all three are digits: "2.64.270" gives 270.
      // Anything else gives 0, which passes the check below for any non-negative program revision.
      if (cv.size() >= 3 && std::all_of(cv.end() - 3, cv.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        rev = std::stoi(cv.substr(cv.size() - 3));
      }
      p_.CreatorRevision = static_cast<std::int16_t>(rev);
      env_.creatorRevision = rev;
      LogLine("- This file created by {\\cf2 QLMW v" + LogValue(cv) + "}");
    }
    // From version 267 on the whole file is refused, after the creator version has been read for
    // the log.
    if (v >= 267) {
      prompter_.Ask("Cannot load this WEW; it was saved in a newer version of QLMW.", "QLMW", PromptButtons::Ok,
                    PromptIcon::Information, PromptAnswer::Ok);
      // Clearing the limit lets the reader seek to the end of the file, which ends the loop.
      r_.ClearLimit();
      r_.Seek(r_.Size());
      result_ = kRefused;
      return false;
    }
    // A file made by a newer revision asks first; any answer but Yes cancels.
    if (p_.CreatorRevision > opt_.programRevision) {
      PromptAnswer a = prompter_.Ask(
          fileName_ +
              " was created in a newer version of QLMW.  This QLMW may not be able to load all data from the file.  "
              "Would you like to try loading the file anyway?",
          "Please Upgrade QLMW!", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No);
      if (a != PromptAnswer::Yes) {
        r_.ClearLimit();
        r_.Seek(r_.Size());
        result_ = kCancelled;
        return false;
      }
    }
    std::string name = r_.Plain();
    // Before version 265 the field is a version text: "1.10" maps to Version110.sdb, and anything
    // else to Version111.sdb.
    if (v < 265) name = name == "1.10" ? "Version110.sdb" : "Version111.sdb";
    SwitchStandard(name);
    if (v >= 261) {
      std::string file = r_.Coded();
      std::string modName = r_.Coded();
      // The mod number is 16 bits at version 261 and 32 bits after it. The item count is announced
      // from 266 on.
      std::int32_t number = v == 261 ? r_.I16() : r_.I32();
      if (v >= 266) announcedItems_ = r_.I16();
      if (!file.empty()) {
        // Only bare file names are kept, so a name with folders never reaches the project. An
        // empty name leaves the one already there.
        if (IsBareFileName(file)) {
          p_.ModOptions.FileName = file;
        } else {
          LogLine("{\\cf12 Warning}:  unsafe mod file name ignored: " + LogValue(file));
        }
      }
      if (!modName.empty()) p_.ModOptions.ModName = modName;
      p_.ModOptions.Number = number;
      LogLine("- " + LogValue(p_.ModOptions.FileName) + " (" + LogValue(p_.ModOptions.ModName) + " #" + Str(number) + ")");
      // Each required mod starts with the mark {P}. The first three bytes that are not the mark
      // end the list, and they are consumed.
      while (r_.Fixed(3) == "{P}") {
        WdgRef ref;
        ref.FileName = r_.Coded();
        ref.ModName = r_.Coded();
        ref.Number = r_.I32();
        // An unsafe name skips only this entry; the loop goes on to the next mark.
        if (!IsBareFileName(ref.FileName)) {
          LogLine("{\\cf12 Warning}:  unsafe required mod file name ignored: " + LogValue(ref.FileName));
          continue;
        }
        LogLine("- Requires {\\cf2 " + LogValue(ref.FileName) + "} (" + LogValue(ref.ModName) + " #" + Str(ref.Number) + ")");
        p_.ModOptions.Corequisites.push_back(std::move(ref));
      }
    }
    SizeCheck("header", "", "", start, end);
    return true;
  });
}

bool Loader::ReadItemSection(const ItemSectionKind& kind) {
  return ReadSection(kind.rules, [&](int v, std::size_t start, std::size_t end) {
    ItemRecord rec = kind.reader(r_, v, env_);
    // The limit is lifted before the size check and the merge.
    r_.ClearLimit();
    currentId_ = rec.ID;
    if (GetLogSink()) LogLine("  - ID: {\\cf2 " + LogValue(rec.ID) + "}");
    // Feature sections (14) label the ID as an index in the size warning.
    SizeCheck(kind.sizeWord, kind.rules.family == 14 ? "Index: " : "Item: ", rec.ID, start, end);
    // A reader may give the record a family other than the tag's, as sensor sections can hold
    // ECMs; the record is merged into that family.
    int family = rec.Family != 0 ? rec.Family : kind.rules.family;
    Merge(family, std::move(rec));
    auto& sv = p_.SectionVersions[static_cast<std::size_t>(family)];
    // Family 11 keeps the highest section version met; other families keep the last one.
    sv = family == 11 ? std::max<std::int16_t>(sv, static_cast<std::int16_t>(v)) : static_cast<std::int16_t>(v);
    p_.LoadFlags |= LoadFlagOfFamily(family);
    return true;
  });
}

void Loader::AddWeaponStructures(const ItemRecord& weapon,
                                 const std::vector<std::pair<std::string, std::string>>& structures) {
  for (const auto& [id, name] : structures) {
    int pos = -1;
    if (env_.standard) {
      // Without a standard nothing can be added, so every structure gets the message.
      pos = AddToProject(p_, *env_.standard, 7, *env_.standard, id, AddMode::Keep);
    }
    if (pos > 0) {
      FamilyTable& t = p_.Data.Table(7);
      // The name the weapon gave the structure replaces the standard's name.
      t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].Name = name;
      // AddToProject changed family 7 outside Merge, so its index is dropped and rebuilt on next
      // use.
      index_[7] = FamilyIndex{};
      p_.LoadFlags |= loadflag::kStructures;
      continue;
    }
    prompter_.Ask("Unable to add structure \"" + id + "\" for associated weapon \"" + weapon.Name + "\" in " +
                      standardName_ + " standard.  That structure has been removed.",
                  "QLMW", PromptButtons::Ok, PromptIcon::Information, PromptAnswer::Ok);
  }
}

bool Loader::ReadWeaponSection() {
  return ReadSection(kWeaponRules, [&](int v, std::size_t start, std::size_t end) {
    ItemRecord rec = ReadWeaponPayload(r_, v, env_);
    r_.ClearLimit();
    currentId_ = rec.ID;
    if (GetLogSink()) LogLine("  - ID: {\\cf2 " + LogValue(rec.ID) + "}");
    SizeCheck("weapons", "Item: ", rec.ID, start, end);
    Merge(1, std::move(rec));
    // Only weaponsRead_ is set; Run turns it into the weapons load flag.
    p_.SectionVersions[1] = static_cast<std::int16_t>(v);
    weaponsRead_ = true;
    return true;
  });
}

// Sections of early versions held several weapons or structures: a count
// byte, a length from version 250 on, and the items; without a length they
// run to the end of the file.
bool Loader::ReadOldMultiSection(int family, int v) {
  std::string_view word = family == 1 ? "Weapon" : "Structure";
  std::size_t end = r_.Size();
  std::size_t start = 0;
  try {
    int count = r_.U8();
    if (v >= 250) {
      std::int32_t length = r_.I32();
      if (length < 0) {
        Damaged(frameAt_, "negative section length");
        return true;
      }
      // Clamped to the file. Before version 250 the section runs to the end of the file.
      end = std::min(r_.Pos() + static_cast<std::size_t>(length), r_.Size());
    }
    start = r_.Pos();
    // The family is reset before its items are read, so a multi-item section replaces whatever the
    // family held.
    ResetFamily(family);
    for (int i = 0; i < count; ++i) {
      std::vector<std::pair<std::string, std::string>> structures;
      ItemRecord rec = family == 1 ? ReadWeaponPayload(r_, v, env_, &structures)
                                   : ReadStructurePayload(r_, v, env_);
      LogLine("  - ID: {\\cf2 " + LogValue(rec.ID) + "}");
      // Passed by copy, since rec is still needed for the structure names.
      Merge(family, rec);
      if (!structures.empty()) AddWeaponStructures(rec, structures);
    }
    // Sections of this version close with a mark after their last item.
    if (v == 251 && r_.Fixed(2) != "*S") throw ReadFault(kErrBadText, "Missing section end mark");
  } catch (const ReadFault& f) {
    // The load error covers the whole multi-item section, up to its end or the end of the file.
    return LoadError(family, word, Str(v), f, end);
  }
  // Without a length there is no expected size to check.
  if (v >= 250) SizeCheck(family == 1 ? "weapons" : "structures", "", "", start, end);
  p_.SectionVersions[static_cast<std::size_t>(family)] = static_cast<std::int16_t>(v);
  if (family == 1) {
    weaponsRead_ = true;
  } else {
    // Structures set their flag here; weapons get theirs through weaponsRead_ in Run.
    p_.LoadFlags |= loadflag::kStructures;
  }
  return true;
}

bool Loader::ReadWarheads() {
  return ReadSection(kWarheadRules, [&](int v, std::size_t start, std::size_t end) {
    WarheadChart chart = p_.Data.Warheads;
    // Read into a copy whose rows start from the standard's chart when there is one. A fault in
    // the payload leaves the project's chart as it was.
    if (env_.standard) chart.Rows = env_.standard->Warheads.Rows;
    ReadWarheadsPayload(r_, v, chart);
    p_.Data.Warheads = chart;
    SizeCheck("warheads", "", "", start, end);
    p_.LoadFlags |= loadflag::kWarheads;
    p_.SectionVersions[kVersionWarheads] = static_cast<std::int16_t>(v);
    return true;
  });
}

bool Loader::ReadTerrain() {
  return ReadSection(kTerrainRules, [&](int v, std::size_t, std::size_t) {
    // Read into a copy, which is written back only when the payload read without a fault.
    TerrainTable table = p_.Data.Terrain;
    ReadTerrainPayload(r_, v, table);
    p_.Data.Terrain = table;
    p_.LoadFlags |= loadflag::kTerrain;
    p_.SectionVersions[kVersionTerrain] = static_cast<std::int16_t>(v);
    return true;
  });
}

bool Loader::ReadDefaults() {
  return ReadSection(kDefaultsRules, [&](int v, std::size_t start, std::size_t end) {
    ReadDefaultSystemsPayload(r_, v, p_.Data);
    SizeCheck("design", "", "", start, end);
    // The default systems bit does not count as customised data (kCustomisedMask).
    p_.LoadFlags |= loadflag::kDefaultSystems;
    return true;
  });
}

bool Loader::ReadModelFiles() {
  return ReadSection(kModelFileRules, [&](int v, std::size_t, std::size_t) {
    std::vector<std::string> dropped;
    p_.ModOptions.ModelFiles = ReadModelFilesPayload(r_, v, &dropped);
    for (const std::string& d : dropped) LogLine("{\\cf12 Warning}:  unsafe model file name ignored: " + LogValue(d));
    p_.LoadFlags |= loadflag::kModelFiles;
    return true;
  });
}

bool Loader::ReadOldGfx() {
  return ReadSection(kOldGfxRules, [&](int v, std::size_t start, std::size_t end) {
    p_.SectionVersions[kVersionPropGfx] = static_cast<std::int16_t>(v);
    std::string lastId;
    for (const OldGfxEntry& e : ReadOldGfxPayload(r_, v)) {
      lastId = e.propulsion;
      // Only listed propulsions: graphics on an untouched default would
      // never be saved again.
      int pos = FindListed(9, p_.Data, e.propulsion);
      if (pos <= 0) continue;
      FamilyTable& props = p_.Data.Table(9);
      ItemRecord& prop = props.Items[static_cast<std::size_t>(props.IndexList[static_cast<std::size_t>(pos)])];
      // AddGfxTriple returns the triple's index, or 0 when none was added. Left and right go into
      // the two entries after that index.
      std::size_t at = static_cast<std::size_t>(AddGfxTriple(prop, e.chassis));
      if (at == 0) continue;
      prop.Stris[at + 1] = e.left;
      prop.Stris[at + 2] = e.right;
    }
    // The size warning names the last propulsion in the payload.
    SizeCheck("propulsion GFX", "Item: ", lastId, start, end);
    return true;
  });
}

bool Loader::SkipUnknown(const std::string& tag) {
  LogLine("{\\cf4 Warning: Section header not supported}");
  // A salvage load keeps what it does not know without asking.
  if (!opt_.salvage && askedTags_.insert("unknown" + tag).second) {
    // Shows the four characters inside the brackets.
    PromptAnswer a = prompter_.Ask("Unrecognized section tag: \"" + tag.substr(1, 4) +
                                       "\" .  Would you like to continue loading this WEW anyway?",
                                   "QLMW", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No);
    if (a != PromptAnswer::Yes) {
      LogLine("User selected cancel");
      result_ = kCancelled;
      return false;
    }
  }
  LogLine("Skipping over section, continuing load...");
  int v = 0;
  std::size_t end = 0;
  try {
    v = r_.I16();
    currentVersion_ = v;
    if (!ReadLength(end)) return true;
  } catch (const ReadFault&) {
    CutShortSection(tag, v);
    return true;
  }
  // Sections of a later version may hold items: counted as such, so that a
  // file holding them is not taken for one cut short.
  ++itemSections_;
  // No version writes a tag of anything but four letters: such a tag is
  // damage, and keeping it would write the damage into every later save.
  const bool letters = std::all_of(tag.begin() + 1, tag.end() - 1, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  if (!letters) {
    if (declaredEnd_ > r_.Size()) {
      CutShortSection(tag, v);
      return true;
    }
    Dropped("damaged section tag");
    r_.Seek(end);
    return true;
  }
  // When KeepRaw finds the section cut short, the reader is already at the end of the file, so it
  // does not seek.
  if (KeepRaw(SectionFate::Skipped, tag, v, "unknown section tag")) r_.Seek(end);
  return true;
}

// Files before sections existed: warheads, then the weapons to the end.
void Loader::ReadPre230() {
  const int v = env_.fileVersion;
  try {
    WarheadChart chart = p_.Data.Warheads;
    if (env_.standard) chart.Rows = env_.standard->Warheads.Rows;
    bool present = true;
    // From 201 on a count byte comes first; from 222 on a count of 0 means the file holds no
    // chart.
    if (v >= 201) {
      int count = r_.U8();
      if (v >= 222 && count == 0) present = false;
    }
    if (present) {
      for (int row = 1; row <= kWarheadRows; ++row) {
        WarheadRow& wr = chart.Rows[static_cast<std::size_t>(row)];
        wr.Customised = true;
        // Up to 221 each row has a flag byte, and only rows flagged non-zero carry values. Every
        // row is marked customised either way.
        bool stored = v <= 221 ? r_.U8() != 0 : true;
        if (stored) ReadWarheadRowValues(r_, v, wr);
      }
      p_.Data.Warheads = chart;
      p_.LoadFlags |= loadflag::kWarheads;
    }
  } catch (const ReadFault& f) {
    // A fault asks with the whole rest of the file as the section, and the weapons are then not
    // read.
    LoadError(15, "Warheads", Str(v), f, r_.Size());
    return;
  }
  // Whatever follows the chart is one multi-item weapon section.
  if (!r_.AtEnd()) ReadOldMultiSection(1, v);
}

}  // namespace

std::string_view SectionFateText(SectionFate fate) {
  switch (fate) {
    case SectionFate::Read: return "read";
    case SectionFate::Refused: return "kept unread (newer version)";
    case SectionFate::Skipped: return "kept unread (unknown tag)";
    case SectionFate::Failed: return "dropped";
    case SectionFate::Damaged: return "damaged";
    case SectionFate::NotRead: return "not read";
  }
  return "";
}

int ReadProjectBytes(std::string_view bytes, const std::string& fileName, Project& target,
                     const StandardAccess& standards, Prompter& prompter, const ReadOptions& options,
                     ReadOutcome* outcome) {
  Loader loader(bytes, fileName, target, standards, prompter, options);
  return loader.Run(outcome);
}

int ReadProjectFile(const std::filesystem::path& path, Project& target, const StandardAccess& standards,
                    Prompter& prompter, const ReadOptions& options, ReadOutcome* outcome) {
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(path, bytes, &error)) {
    LogLine("{\\cf12 " + LogValue(error) + "}");
    // A file that cannot be read is only logged; nothing is asked here.
    return -52;
  }
  // Messages name the file by its display name, not by its full path.
  return ReadProjectBytes(bytes, DisplayFileName(path), target, standards, prompter, options, outcome);
}

}  // namespace qlmw
