/*
 * Holds the research editor's binding rows as static arrays built with the binding_row helpers.
 * kTopics covers the topic controls and kMessages the message controls; each list also has its
 * sort choices and family outline. The public functions only hand these tables out. Find scans the
 * topic rows before the message rows, so a control name present in both resolves to the topic row.
 */
#include "editors/ResearchFieldTable.h"

#include <array>

#include "base/NumberFormat.h"
#include "editors/BindingRows.h"
#include "model/ResearchFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Family codes the rows bind to: kRs for topic rows and kMs for message rows.
constexpr int kRs = 12;
constexpr int kMs = 13;

// Indexed by line − 1 in Line, so a line must be 1..4.
constexpr std::string_view kLineLabels[] = {"Message Line 1", "Message Line 2", "Message Line 3",
                                            "Message Line 4"};

// Tag of the Length box: the default value with thousands separators.
std::string PointsTag(const FieldValue& def) { return FormatNumber(def.Number, "###,##0"); }

// Entries of the "Menu Icon" drop-down, in list order.
WordList MenuIconWords() {
  static constexpr std::string_view kWords[] = {"Custom PIE Files", "Weapon",    "Sensor",    "ECM",  "Repair",
                                                "Truck",            "Commander", "Structure", "Body", "Propulsion"};
  return kWords;
}

using namespace binding_row;
namespace rp = research_parm;
namespace rs = research_stri;

// A line of a message: kept as typed, case and all.
constexpr FieldBinding Line(std::string_view control, int line) {
  return Labelled(CaseSensitive(Text(control, kMs, Stri(message_stri::kFirstText + line - 1),
                                     message_stri::kMaxTextLength, 117)),
                  kLineLabels[line - 1]);
}

// Topic rows in tab order, as the inline captions mark. Find returns the first row with a matching
// control name.
const std::array kTopics{
    // "&Edit ->"
    Captioned(Labelled(NameBox("txtTopicName", kRs, 102), "Topic Name"), "Topic Name:"),
    Captioned(Labelled(CustomTagged(Num("txtLength", kRs, rp::kPoints, 0, 103), &PointsTag), "Length"), "Length:"),
    Labelled(Num("txtAiQueue", kRs, rp::kAiOrder, 4, 104), "AI Queue"),
    Labelled(Choice("cboAutoResearch", kRs, rp::kAutoResearch, &ResearchAutoEditor, 105), "Auto-Research"),
    Captioned(Labelled(Check("chkNoPreqs", kRs, kAutoEnable, DefFormat::YesNo, 106), "Allow No Preqs"),
              "Allow No Preqs"),
    AddToWdg("chkAddToWdg", kRs, 107),
    // "&Menu Options"
    Labelled(Choice("cboMenuIcon", kRs, rp::kShownFamily, &MenuIconWords, 110), "Menu Icon"),
    Labelled(Trimmed(Text("txtModel1", kRs, Stri(rs::kIcon3), 31, 110)), "First Model"),
    Labelled(Trimmed(Text("txtModel2", kRs, Stri(rs::kIcon4), 31, 110)), "Second Model"),
    Labelled(Check("chkMajor", kRs, Flag(research_flag::kMajor), DefFormat::YesNo, 111), "Major Research"),
    // "- None -" stores "0", the value every reader of the topic takes for none.
    Labelled(Pick("cboMessage", kRs, rs::kMessage, {kMs, 0, "0"}, 112), "Completion Message"),
    // "&Advanced"
    Tech("chkTech1", kRs, kFlagTechOne),
    Tech("chkTech2", kRs, kFlagTechTwo),
    Tech("chkTech3", kRs, kFlagTechThree),
    Labelled(Check("chkNoShare", kRs, Flag(research_flag::kNoShare), DefFormat::YesNo, 114), "No Share"),
};

// Message rows: inclusion, movie and the four text lines built by Line.
const std::array kMessages{
    AddToWdg("chkMsgAddToWdg", kMs),
    Labelled(CaseSensitive(Text("txtMovie", kMs, Stri(message_stri::kMovie), 0, 116)), "Movie"),
    Line("txtLine1", 1),
    Line("txtLine2", 2),
    Line("txtLine3", 3),
    Line("txtLine4", 4),
};

// "AI Order" sorts on the Type column, which the topic outline turns on with TypeColumn and heads
// "AI".
constexpr SortChoice kTopicSorts[] = {
    {"(No Sort)", "optSortNone", SortColumn::Index, false, false},
    {"Name", "optSortAlpha", SortColumn::Name, true, false},
    {"AI Order", "optSortAi", SortColumn::Type, false, false},
    // It has no column of its own in the custom list: choosing it keeps the
    // sort as it is.
    {"Research Type", "optSortGroup", SortColumn::Name, false, true},
};
// Messages only offer no sort or a name sort; their outline has no type column.
constexpr SortChoice kMessageSorts[] = {
    {"(No Sort)", "optSortNone", SortColumn::Index, false, false},
    {"Name", "optSortAlpha", SortColumn::Name, true, false},
};

// Outline of the topic lists. Default names are not taken as stored, and both a type column and a
// default group column are shown.
constexpr FamilyOutline kTopicsFamily{
    .Family = kRs,
    .Plural = "Topics",
    .Singular = "Topic",
    .DefaultCaption = "Default Research Topics:",
    .CustomCaption = "Custom Topics:",
    .AddCaption = "<- Add Topic",
    .RemoveCaption = "Remove Topic ->",
    .TypeColumn = true,
    .DefaultNamesAsStored = false,
    .DeleteAllQuestion = "Delete all customized research topics?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all customized topics",
    .DuplicateDefaultAsMessage = true,
    .AddExistingQuestion = "This item already exists in your mod.  Do you want to re-set it to its default values?",
    .ItemWord = "research topic",
    .AddHelpTopic = 0,
    .RemoveHelpTopic = 0,
    .TypeHeader = "AI",
    .Sorts = kTopicSorts,
    .DefaultGroupColumn = true,
};

// The message outline differs from the topic one: no type column, default names as stored, and
// DefaultGroupColumn left at its default.
constexpr FamilyOutline kMessagesFamily{
    .Family = kMs,
    .Plural = "Messages",
    .Singular = "Message",
    .DefaultCaption = "Default Messages:",
    .CustomCaption = "Custom Messages:",
    .AddCaption = "<- Add",
    .RemoveCaption = "Remove ->",
    .TypeColumn = false,
    .DefaultNamesAsStored = true,
    .DeleteAllQuestion = "Delete all customized message data?  (Other data in this project will remain intact)",
    .DeleteAllDone = "1|Deleted all custom research messages",
    .DuplicateDefaultAsMessage = true,
    .AddExistingQuestion = "This item already exists in your mod.  Do you want to re-set it to its default values?",
    .ItemWord = "research message",
    .AddHelpTopic = 0,
    .RemoveHelpTopic = 0,
    .TypeHeader = "Type",
    .Sorts = kMessageSorts,
};

}  // namespace

// Both spans view static arrays, so they stay valid for the life of the program.
std::span<const FieldBinding> ResearchFieldTable::Topics() { return kTopics; }
std::span<const FieldBinding> ResearchFieldTable::Messages() { return kMessages; }

// A linear search by object name, topics first; nullptr when neither table has the control.
const FieldBinding* ResearchFieldTable::Find(std::string_view control) {
  for (const auto& s : kTopics)
    if (s.Control == control) return &s;
  for (const auto& s : kMessages)
    if (s.Control == control) return &s;
  return nullptr;
}

// References to the constant outlines, which live as long as the program.
const FamilyOutline& ResearchFieldTable::TopicsFamily() { return kTopicsFamily; }
const FamilyOutline& ResearchFieldTable::MessagesFamily() { return kMessagesFamily; }

}  // namespace qlmw
