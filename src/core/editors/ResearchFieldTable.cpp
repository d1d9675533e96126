#include "editors/ResearchFieldTable.h"

#include <array>

#include "base/NumberFormat.h"
#include "model/ResearchFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

constexpr int kRs = 12;
constexpr int kMs = 13;

constexpr FieldRef P(int i) { return {FieldPart::Parm, i, 0}; }
constexpr FieldRef S(int i) { return {FieldPart::Stri, i, 0}; }
constexpr FieldRef F(std::uint32_t m) { return {FieldPart::Flag, 0, m}; }

std::string PointsTag(const FieldValue& def) { return FormatNumber(def.Number, "###,##0"); }

WordList MenuIconWords() {
  static constexpr std::string_view kWords[] = {"Custom PIE Files", "Weapon",    "Sensor",    "ECM",  "Repair",
                                                "Truck",            "Commander", "Structure", "Body", "Propulsion"};
  return kWords;
}

constexpr FieldBinding Row(std::string_view c, int family, FieldRef f, Codec kind, DefFormat tag, int topic) {
  FieldBinding s{};
  s.Control = c;
  s.Family = family;
  s.Field = f;
  s.Kind = kind;
  s.Tag = tag;
  s.HelpTopic = topic;
  return s;
}
constexpr FieldBinding Text(std::string_view c, int family, FieldRef f, int maxLength, int topic) {
  FieldBinding s = Row(c, family, f, Codec::Text, DefFormat::Text, topic);
  s.MaxLength = maxLength;
  s.CaseInsensitive = true;
  return s;
}
constexpr FieldBinding Inverted(FieldBinding s) {
  s.Inverted = true;
  return s;
}
constexpr FieldBinding Trimmed(FieldBinding s) {
  s.Trim = true;
  return s;
}
constexpr FieldBinding CaseSensitive(FieldBinding s) {
  s.CaseInsensitive = false;
  return s;
}
constexpr FieldBinding Labelled(FieldBinding s, std::string_view label) {
  s.Label = label;
  return s;
}
constexpr FieldBinding Choice(std::string_view c, int parm, WordList (*words)(), int topic) {
  FieldBinding s = Row(c, kRs, P(parm), Codec::Choice, DefFormat::Choice, topic);
  s.Vocabulary = words;
  return s;
}

const std::array kTopics{
    // "&Edit ->"
    Labelled(Text("txtTopicName", kRs, {FieldPart::Name, 0, 0}, 63, 102), "Topic Name"),
    [] {
      FieldBinding s = Row("txtLength", kRs, P(research_parm::kPoints), Codec::Number, DefFormat::Custom, 103);
      s.CustomTag = &PointsTag;
      s.Label = "Length";
      return s;
    }(),
    [] {
      FieldBinding s = Row("txtAiQueue", kRs, P(research_parm::kAiOrder), Codec::Number, DefFormat::Plain, 104);
      s.MaxLength = 4;
      s.Label = "AI Queue";
      return s;
    }(),
    Labelled(Choice("cboAutoResearch", research_parm::kAutoResearch, &ResearchAutoEditor, 105), "Auto-Research"),
    Labelled(Row("chkNoPreqs", kRs, {FieldPart::AutoEnable, 0, 0}, Codec::Check, DefFormat::YesNo, 106),
             "Allow No Preqs"),
    Inverted(Row("chkAddToWdg", kRs, {FieldPart::Excluded, 0, 0}, Codec::Check, DefFormat::None, 107)),
    // "&Menu Options"
    Labelled(Choice("cboMenuIcon", research_parm::kShownFamily, &MenuIconWords, 110), "Menu Icon"),
    Labelled(Trimmed(Text("txtModel1", kRs, S(research_stri::kIcon3), 31, 110)), "First Model"),
    Labelled(Trimmed(Text("txtModel2", kRs, S(research_stri::kIcon4), 31, 110)), "Second Model"),
    Labelled(Row("chkMajor", kRs, F(research_flag::kMajor), Codec::Check, DefFormat::YesNo, 111), "Major Research"),
    // "&Advanced"
    Row("chkTech1", kRs, F(kFlagTechOne), Codec::Check, DefFormat::TechLevel, 0),
    Row("chkTech2", kRs, F(kFlagTechTwo), Codec::Check, DefFormat::TechLevel, 0),
    Row("chkTech3", kRs, F(kFlagTechThree), Codec::Check, DefFormat::TechLevel, 0),
    Labelled(Row("chkNoShare", kRs, F(research_flag::kNoShare), Codec::Check, DefFormat::YesNo, 114), "No Share"),
};

const std::array kMessages{
    Inverted(Row("chkMsgAddToWdg", kMs, {FieldPart::Excluded, 0, 0}, Codec::Check, DefFormat::None, 0)),
    Labelled(CaseSensitive(Text("txtMovie", kMs, S(message_stri::kMovie), 0, 116)), "Movie"),
    Labelled(CaseSensitive(Text("txtLine1", kMs, S(message_stri::kFirstText), message_stri::kMaxTextLength, 117)),
             "Message Line 1"),
    Labelled(CaseSensitive(Text("txtLine2", kMs, S(message_stri::kFirstText + 1), message_stri::kMaxTextLength, 117)),
             "Message Line 2"),
    Labelled(CaseSensitive(Text("txtLine3", kMs, S(message_stri::kFirstText + 2), message_stri::kMaxTextLength, 117)),
             "Message Line 3"),
    Labelled(CaseSensitive(Text("txtLine4", kMs, S(message_stri::kFirstText + 3), message_stri::kMaxTextLength, 117)),
             "Message Line 4"),
};

constexpr SortChoice kTopicSorts[] = {
    {"(No Sort)", "optSortNone", SortColumn::Index, false, false},
    {"Name", "optSortAlpha", SortColumn::Name, true, false},
    {"AI Order", "optSortAi", SortColumn::Type, false, false},
    // It has no column of its own in the custom list: choosing it keeps the
    // sort as it is.
    {"Research Type", "optSortGroup", SortColumn::Name, false, true},
};
constexpr SortChoice kMessageSorts[] = {
    {"(No Sort)", "optSortNone", SortColumn::Index, false, false},
    {"Name", "optSortAlpha", SortColumn::Name, true, false},
};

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

std::span<const FieldBinding> ResearchFieldTable::Topics() { return kTopics; }
std::span<const FieldBinding> ResearchFieldTable::Messages() { return kMessages; }

const FieldBinding* ResearchFieldTable::Find(std::string_view control) {
  for (const auto& s : kTopics)
    if (s.Control == control) return &s;
  for (const auto& s : kMessages)
    if (s.Control == control) return &s;
  return nullptr;
}

const FamilyOutline& ResearchFieldTable::TopicsFamily() { return kTopicsFamily; }
const FamilyOutline& ResearchFieldTable::MessagesFamily() { return kMessagesFamily; }

}  // namespace qlmw
