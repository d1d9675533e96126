/*
 * Runs the pre-compile validation on a loaded project and reports it as an indented tree or as
 * JSON. Validator::Run may repair the project in memory. The scope passed in decides whether
 * repairs cover listed items only or all items, and the project file is never saved here.
 * ValidationGate runs the full check before a compile and returns the repaired project, or no
 * project when errors remain and --force was not given. The exit status comes from errors, and
 * from shown alerts when --fail-on-alerts is given.
 */
#include "ValidateCommand.h"

#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "CommandProject.h"
#include "base/Cp1252.h"
#include "compile/DiskFileSystem.h"
#include "compile/validation/ValidationTexts.h"
#include "compile/validation/Validator.h"
#include "model/Family.h"

namespace qlmw {
namespace fs = std::filesystem;

const char* const kValidateHelp =
    "Usage: qlmwc validate PROJECT.wew [--json] [--all] [--fail-on-alerts]\n"
    "Runs the pre-compile analysis and prints its notes, alerts and errors, one alert or error\n"
    "per line with its code, item and title. --all also shows alerts about items the project\n"
    "does not customise; --json prints the same for tools, naming each message's item by its\n"
    "family and ID. The project file is not changed.\n";

namespace {

// The staging folder is the absolute, normalised program folder plus "MakeWDG". If absolute fails,
// the folder is used as given.
ValidationSettings SettingsFor(const fs::path& programFolder, CompileFileSystem& files, RepairScope scope) {
  ValidationSettings s;
  s.Files = &files;
  std::error_code ec;
  fs::path full = fs::absolute(programFolder, ec);
  s.StagingFolder = (ec ? programFolder : full.lexically_normal()) / "MakeWDG";
  s.Repairs = scope;
  return s;
}

nlohmann::json MessageJson(const ValidationMessage& m) {
  // The family and ID name the item uniquely; "item" is its display name.
  const FamilyInfo* info = GetFamilyInfo(m.ItemFamily);
  // An unknown family, or an empty ID below, becomes JSON null instead of an empty string.
  nlohmann::json family = info ? nlohmann::json(std::string(info->listTitle)) : nlohmann::json(nullptr);
  nlohmann::json id = m.ItemID.empty() ? nlohmann::json(nullptr) : nlohmann::json(Cp1252ToUtf8(m.ItemID));
  return {{"code", m.Code},
          {"title", Cp1252ToUtf8(ValidationTexts::Title(m.Code))},
          {"heading", Cp1252ToUtf8(ValidationTexts::Heading(m))},
          {"family", family},
          {"id", id},
          {"item", Cp1252ToUtf8(m.Item)},
          {"extra", Cp1252ToUtf8(m.Extra)},
          {"extra2", Cp1252ToUtf8(m.Extra2)},
          {"kind", m.Kind},
          {"relevance", m.Relevance},
          {"detail", Cp1252ToUtf8(ValidationTexts::Detail(m))}};
}

}  // namespace

// Children are grouped by their parent's key, and nodes with an empty Parent are roots; both keep
// the order of Nodes(). A message node prints one line with a fixed two-space indent and stops, so
// its own children are never printed. A node whose key starts with "WC" or "EC" is not printed,
// and its children stay at its depth. Any other node is indented two spaces per level, with
// "[limit]" added to red nodes below the root.
void PrintValidationTree(const ValidationResult& result, const MessageTree& tree, std::ostream& out) {
  const std::vector<TreeNode>& nodes = tree.Nodes();
  std::map<std::string, std::vector<std::size_t>> children;
  std::vector<std::size_t> roots;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    (nodes[i].Parent.empty() ? roots : children[nodes[i].Parent]).push_back(i);
  }
  auto print = [&](auto&& self, std::size_t i, int depth) -> void {
    const TreeNode& n = nodes[i];
    if (const ValidationMessage* m = MessageTree::MessageOf(n.Key, result)) {
      out << "  " << m->Code << '\t' << Cp1252ToUtf8(n.Text) << '\t' << Cp1252ToUtf8(ValidationTexts::Title(m->Code))
          << '\n';
      return;
    }
    bool group = n.Key.rfind("WC", 0) == 0 || n.Key.rfind("EC", 0) == 0;
    if (!group) {
      out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << Cp1252ToUtf8(n.Text)
          << (n.Colour == TreeColour::Red && depth > 0 ? "  [limit]" : "") << '\n';
    }
    // For example, a root prints at depth 0. A group under it is passed depth 1 and prints
    // nothing, so the group's children print at two spaces, just like ordinary children of the
    // root.
    for (std::size_t c : children[n.Key]) self(self, c, group ? depth : depth + 1);
  };
  for (std::size_t r : roots) print(print, r, 0);
}

std::string ValidationJson(const ValidationResult& result, MessageFilter filter, const ValidationResult& compileRepairs,
                           const std::string& projectPath, const std::string& standardName) {
  nlohmann::json notes = nlohmann::json::array();
  for (const ValidationNote& n : result.Notes) {
    notes.push_back({{"key", n.Key}, {"text", Cp1252ToUtf8(n.Text)}, {"red", n.Red}});
  }
  nlohmann::json alerts = nlohmann::json::array();
  for (const ValidationMessage& m : result.Alerts) {
    // In ProjectOnly mode, alerts with no relevance to the project are dropped; errors are never
    // filtered.
    if (filter == MessageFilter::ProjectOnly && m.Relevance == kRelevanceNone) continue;
    alerts.push_back(MessageJson(m));
  }
  nlohmann::json errors = nlohmann::json::array();
  for (const ValidationMessage& m : result.Errors) errors.push_back(MessageJson(m));
  nlohmann::json repairs = nlohmann::json::array();
  for (const ValidationRepair& r : compileRepairs.Repairs) {
    const FamilyInfo* info = GetFamilyInfo(r.Family);
    // An unknown family is written as its number instead of a title.
    repairs.push_back({{"family", info ? std::string(info->listTitle) : std::to_string(r.Family)},
                       {"id", Cp1252ToUtf8(r.After.ID)},
                       {"listed", r.After.ListPos > 0}});
  }
  nlohmann::json doc = {{"project", projectPath},
                        {"standard", Cp1252ToUtf8(standardName)},
                        {"filter", filter == MessageFilter::All ? "all" : "project"},
                        {"ok", result.Errors.empty()},
                        {"notes", notes},
                        {"alerts", alerts},
                        {"errors", errors},
                        {"repairs", repairs}};
  return doc.dump(2) + "\n";
}

int ValidateCommand(const CommandContext& c, const std::vector<std::string>& args) {
  // The three switches take no value, and the command has no value options.
  const Parsed parsed = ParseArgs(args, {}, {"--json", "--all", "--fail-on-alerts"});
  if (!parsed.error.empty()) return c.Fail(parsed.error);
  const std::vector<std::string>& positional = parsed.positional;
  const bool json = parsed.Has("--json");
  const bool strict = parsed.Has("--fail-on-alerts");
  const MessageFilter filter = parsed.Has("--all") ? MessageFilter::All : MessageFilter::ProjectOnly;
  if (positional.size() != 1) return c.Fail("validate needs PROJECT.wew");
  // Questions while loading go to the error stream, so JSON stays clean.
  std::string error;
  auto loaded = LoadProject(c, positional[0], &error);
  if (!loaded) return c.Fail(error);
  Project& project = loaded->project;

  DiskFileSystem files;
  // The project file is not written: repairs stay in memory.
  ValidationResult result = Validator::Run(project, SettingsFor(c.programFolder, files, RepairScope::ListedItems));
  if (json) {
    // The copy already holds the listed-item repairs, so the full run finds only the rest, and the
    // earlier ones are prepended to give the compile's whole list.
    Project copy = project;
    ValidationResult compiled = Validator::Run(copy, SettingsFor(c.programFolder, files, RepairScope::AllItems));
    // The compile's repairs include those just made to listed items.
    compiled.Repairs.insert(compiled.Repairs.begin(), result.Repairs.begin(), result.Repairs.end());
    c.out << ValidationJson(result, filter, compiled, positional[0], loaded->standard->Name);
  } else {
    PrintValidationTree(result, MessageTree::Build(result, filter, false), c.out);
  }
  // Errors give status 1 whatever the flags say.
  if (result.HasErrors()) return 1;
  // Strict checks count the alerts the filter shows, as the tree lists them.
  return strict && MessageTree::Build(result, filter, false).ShownAlerts() > 0 ? 1 : 0;
}

// The project is taken by value, and the copy returned carries the all-items repairs for the
// compile. The tree is always printed to out, before any decision is made.
std::optional<Project> ValidationGate(Project project, const fs::path& programFolder, bool force, std::ostream& out,
                                      std::ostream& err) {
  DiskFileSystem files;
  ValidationResult result = Validator::Run(project, SettingsFor(programFolder, files, RepairScope::AllItems));
  PrintValidationTree(result, MessageTree::Build(result, MessageFilter::ProjectOnly, false), out);
  if (!result.HasErrors()) return project;
  if (!force) {
    err << "qlmwc: " << result.Errors.size()
        << " error(s) found in the mod data; fix them, or give --force to compile anyway.\n";
    return std::nullopt;
  }
  err << "qlmwc: compiling despite " << result.Errors.size() << " error(s) (--force).\n";
  return project;
}

}  // namespace qlmw
