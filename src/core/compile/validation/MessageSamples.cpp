/*
 * Builds a made-up validation result for previewing every message text: 56 alerts from the sample
 * rows, with names in angle brackets, and one closing error.
 */
#include "compile/validation/MessageSamples.h"

#include "compile/validation/ValidationCodes.h"

namespace qlmw {
namespace {

// One alert's fields, in the order the message takes them, except the relevance, which is filled
// in when the result is built.
struct Sample {
  std::int16_t code;
  const char* item;
  const char* extra;
  std::int32_t kind;
  const char* extra2;
};

// clang-format off
constexpr Sample kSamples[] = {
    {1, "GND", "", 33, ""},                      {1, "AIR", "", 33, ""},
    {2, "", "", 81, ""},                         {3, "", "", 33, ""},
    {4, "", "", 33, ""},                         {5, "", "", 81, ""},
    {6, "", "", 33, ""},                         {7, "<Topic>", "<Prereq>", 12, ""},
    {8, "<Topic>", "", 0, ""},                   {9, "<Topic>", "<Topic> -> <Prereq> -> <Topic>", 0, ""},
    {10, "<Topic>", "<Prereq>", 16 * 5, ""},     {11, "<Topic>", "<Prereq>", 10, "20"},
    {12, "", "ALL", 0, ""},                      {12, "", "PR", 0, ""},
    {12, "", "SPR", 0, ""},                      {13, "<Topic>", "<Object>", 13, ""},
    {14, "<Topic>", "<Item>", 1, ""},            {15, "<Topic>", "<Item>", 1, ""},
    {16, "<Topic>", "<Item>", 1, ""},            {17, "<Topic>", "<AirWep>", 1, "<GndWep>"},
    {18, "<Weapon>", "<Topic>", 1, ""},          {19, "<Topic>", "", 12, ""},
    {20, "<Topic>", "<Item>", 1, ""},            {21, "<Topic>", "<ResFunc>", 12, ""},
    {22, "<Strux>", "<StruxFunc>", 7, ""},       {23, "<ResFunc>", "", 8, ""},
    {24, "<StruxFunc>", "", 4, ""},              {25, "<StruxFunc>", "<Strux>", 7, ""},
    {26, "<Strux>", "", 7, ""},                  {27, "<Weapon>", "", 1, ""},
    {28, "<Weapon>", "", 1, ""},                 {29, "<Object>", "<Weapon>", 6, ""},
    {30, "<Strux>", "", 14, ""},                 {31, "<Strux>", "<Turret>", 1, ""},
    {32, "<Strux>", "<Weapon>", 1, ""},          {33, "<Strux>", "<Object>", 1, ""},
    {34, "<Strux>", "<Sensor>", 2, ""},          {35, "<Strux>", "<Sensor>", 2, ""},
    {36, "<Strux>", "<StruxFunc>", 7, ""},       {37, "<Unit>", "<Body>", 8, ""},
    {38, "<Unit>", "<Prop>", 9, ""},             {39, "<Prop> on <Body>", "<Unit>", 9, "<Body>"},
    {40, "<Weapon>", "", 1, ""},                 {41, "<Prop>", "<Body>", 9, ""},
    {42, "<Prop>", "<Body>", 9, ""},             {43, "<Object>", "<Object>", 0, ""},
    {44, "<Object>", "", 0, ""},                 {45, "<Unit>", "<Turret>", 1, ""},
    {46, "<Unit>", "", 2 + 16 * 2, ""},          {47, "<Unit>", "<Weapon>", 1, "AIR"},
    {47, "<Unit>", "<Weapon>", 1, "GND"},        {48, "<Unit>", "<System>", 2, ""},
    {49, "<Unit>", "<System>", 2, ""},           {50, "<Unit>", "<Sensor>", 128, ""},
    {51, "<Sensor>", "", 2, ""},                 {52, "<Sensor>", "", 2, ""},
};
// clang-format on

}  // namespace

ValidationResult SampleOfEveryMessage() {
  ValidationResult r;
  // Every alert gets kRelevanceOwn, so even MessageTree's project-only filter, which hides only
  // kRelevanceNone, shows it. Each sample string becomes a message text.
  for (const Sample& s : kSamples) r.Alerts.push_back({s.code, s.item, s.extra, kRelevanceOwn, s.kind, s.extra2});
  // The single error makes MessageTree report the next step disabled unless debug mode is on.
  r.Errors.push_back({vcode::kTestCompleted, "<Item>", "", kRelevanceOwn, 0, ""});
  return r;
}

}  // namespace qlmw
