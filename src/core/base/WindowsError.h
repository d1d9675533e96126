#pragma once
// Win32 error numbers as std::error_code, worded by the system.
#ifdef _WIN32

#include <system_error>

namespace qlmw {

std::error_code WindowsError(unsigned long code);
// GetLastError() as an error code.
std::error_code LastWindowsError();

}  // namespace qlmw

#endif  // _WIN32
