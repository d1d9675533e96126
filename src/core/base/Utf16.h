#pragma once
// UTF-8 <-> UTF-16 for the Windows wide calls. Invalid input becomes U+FFFD.
#ifdef _WIN32

#include <string>
#include <string_view>

namespace qlmw {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

}  // namespace qlmw

#endif  // _WIN32
