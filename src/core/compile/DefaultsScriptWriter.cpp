/*
 * Produces the two files of the default-systems script. Systems picks the sensor, ECM and repair
 * IDs, and Write checks that each can sit inside double quotes. Only then does Write add the fixed
 * Defaults.slo text from Script and the defaults.vlo text from Values, which names those IDs. A
 * failing ID ends Write before either file is added, so both files are added or neither.
 */
#include "compile/DefaultsScriptWriter.h"

#include "compile/ScriptText.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Ties a slot of DataSet::DefaultSystems and of the returned array to the family searched, the ID
// written when that family lacks the item, and the system name used in errors.
struct DefaultKind {
  int index;
  Family family;
  std::string_view nullId;
  std::string_view kind;
};

// The index field, not the row's position, picks the array slot, so Systems and Write fill the
// same slots whatever the row order.
constexpr DefaultKind kKinds[] = {
    {kDefaultSensor, Family::Sensors, "ZNULLSENSOR", "Default sensor"},
    {kDefaultECM, Family::ECMs, "ZNULLECM", "Default ECM"},
    {kDefaultRepair, Family::Repairs, "ZNULLREPAIR", "Default repair system"},
};

}  // namespace

std::array<std::string, 3> DefaultsScriptWriter::Systems(const DataSet& data) {
  std::array<std::string, 3> ids;
  for (const DefaultKind& k : kKinds) {
    const std::string& id = data.DefaultSystems[static_cast<std::size_t>(k.index)];
    // Only a result above zero counts as found; otherwise the family's null ID is written, e.g. a
    // default sensor missing from the sensor list becomes ZNULLSENSOR.
    bool found = FindItem(static_cast<int>(k.family), data, id) > 0;
    ids[static_cast<std::size_t>(k.index)] = found ? id : std::string(k.nullId);
  }
  return ids;
}

std::string DefaultsScriptWriter::Script() {
  std::string s;
  for (std::string_view line : {
           "/*",
           " * Defaults.slo/vlo - compiled by QLMW2.0",
           " *",
           " *   Sets the default internal systems put",
           " * on units made in the Design Window.",
           " * (This is the same script as used in v1.12)",
           " */",
           "",
           " private   REPAIR   defRepair;",
           " private   SENSOR   defSensor;",
           " private   ECM      defECM;",
           " private   INT      player;",
           " ",
           " event designWindow(CALL_GAMEINIT)",
           " {",
           "   player =0;",
           "   while (player < 8)",
           "   {",
           "     setDefaultSensor(defSensor, player);",
           "     setDefaultECM(defECM, player);",
           "     setDefaultRepair(defRepair, player);",
           "     player = player +1;",
           "   }",
           " }",
       }) {
    // Script and Values both append through ScriptText::Line, so the two files share one line
    // format.
    ScriptText::Line(s, line);
  }
  return s;
}

std::string DefaultsScriptWriter::Values(const std::array<std::string, 3>& ids) {
  std::string s;
  for (std::string_view line : {" /*", "  * Defaults.slo/vlo", "  *", "  */", " ", " script \"defaults.slo\"", " run", " {"}) {
    ScriptText::Line(s, line);
  }
  // Each ID is put between double quotes as it stands, which is why Write refuses unquotable IDs
  // before calling Values.
  ScriptText::Line(s, "   defSensor   SENSOR   \"" + ids[kDefaultSensor] + "\"");
  ScriptText::Line(s, "   defECM      ECM      \"" + ids[kDefaultECM] + "\"");
  ScriptText::Line(s, "   defRepair   REPAIR   \"" + ids[kDefaultRepair] + "\"");
  ScriptText::Line(s, " }");
  return s;
}

CompileError DefaultsScriptWriter::Write(const CompileInput& input, CompileProgress&, StatsOutput& out) const {
  std::array<std::string, 3> ids = Systems(input.Data());
  for (const DefaultKind& k : kKinds) {
    const std::string& id = ids[static_cast<std::size_t>(k.index)];
    // All three IDs are checked before anything is pushed; the first unquotable one returns an
    // error naming its system kind, the ID and defaults.vlo, and out stays untouched.
    if (!ScriptText::IsQuotable(id)) return ScriptText::Unquotable(k.kind, id, "defaults.vlo");
  }
  out.Files.push_back({"Defaults.slo", Script()});
  out.Files.push_back({"defaults.vlo", Values(ids)});
  // A default-constructed CompileError is what success returns.
  return {};
}

}  // namespace qlmw
