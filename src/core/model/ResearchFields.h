#pragma once
// Meaning of the parameters of research topics (12) and messages (13).

#include <cstdint>

namespace qlmw {

namespace research_parm {
inline constexpr int kAiOrder = 1;
inline constexpr int kAutoResearch = 2;  // 0..5, ResearchAuto list
inline constexpr int kPoints = 3;
inline constexpr int kShownFamily = 4;   // 0 none, 1..9 family code
inline constexpr int kCount = 4;
}  // namespace research_parm

namespace research_stri {
inline constexpr int kIcon1 = 1;
inline constexpr int kIcon2 = 2;
inline constexpr int kMessage = 3;     // message ID, "0" for none
inline constexpr int kIcon3 = 4;
inline constexpr int kIcon4 = 5;
inline constexpr int kShownItem = 6;   // item of the family in kShownFamily
inline constexpr int kCount = 6;
inline constexpr int kFirstPrereq = 7; // prerequisite triples (kind, ID, "")
}  // namespace research_stri

namespace research_flag {
inline constexpr std::uint32_t kMajor = 0x100;
inline constexpr std::uint32_t kNoShare = 0x200;
}  // namespace research_flag

namespace message_stri {
inline constexpr int kMovie = 1;
inline constexpr int kFirstKey = 2;   // keys of lines 1..4 at 2..5
inline constexpr int kFirstText = 6;  // texts of lines 1..4 at 6..9
inline constexpr int kLines = 4;
inline constexpr int kCount = 9;
inline constexpr int kMaxTextLength = 127;
}  // namespace message_stri

}  // namespace qlmw
