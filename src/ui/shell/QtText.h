#pragma once
// The one crossing between the core's text and Qt's: Windows-1252 texts of
// the core and native paths each convert here, and nowhere else in a window.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw::ui {

// A Windows-1252 text of the core for a widget.
QString FromCp1252(std::string_view text);
// A widget's text as Windows-1252 ("?" for what that code page cannot hold).
std::string ToCp1252(const QString& text);
// A text the core made for a reader in UTF-8 (UserTextForm::Utf8).
QString FromUtf8Text(std::string_view text);

// A native path for a widget or a file dialog.
QString FromPath(const std::filesystem::path& path);
// A path from a file dialog or a widget, as the file system names it.
std::filesystem::path ToPath(const QString& text);

}  // namespace qlmw::ui
