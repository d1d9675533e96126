/*
 * Wraps Win32 error numbers in std::error_code using a category whose messages come from the
 * system's FormatMessage text, trimmed to read well inside a sentence.
 */
#ifdef _WIN32

#include "base/WindowsError.h"

#include <windows.h>

#include <string>

namespace qlmw {
namespace {

class Win32Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "win32"; }
  std::string message(int code) const override {
    char* text = nullptr;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                               reinterpret_cast<char*>(&text), 0, nullptr);
    // When the system has no text for the code, the message is "error " followed by the number.
    std::string out = n && text ? std::string(text, n) : "error " + std::to_string(code);
    if (text) ::LocalFree(text);
    // Trailing line ends, blanks and periods are dropped, so a system message ending in ".\r\n"
    // reads as a bare phrase.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.')) {
      out.pop_back();
    }
    return out;
  }
};

}  // namespace

std::error_code WindowsError(unsigned long code) {
  // One function-local instance serves every code. error_code compares categories by identity, so
  // all codes made here must share it.
  static const Win32Category category;
  return {static_cast<int>(code), category};
}

std::error_code LastWindowsError() { return WindowsError(::GetLastError()); }

}  // namespace qlmw

#endif  // _WIN32
