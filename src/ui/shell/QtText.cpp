#include "ui/shell/QtText.h"

#include "base/Cp1252.h"
#include "base/NativePath.h"

namespace qlmw::ui {

QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString FromUtf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Through UTF-8, which is also what Qt's file-name encoding is on Linux: on
// Windows the narrow std::filesystem conversions would lose letters.
QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(Utf8Path(path)); }

std::filesystem::path ToPath(const QString& text) { return PathFromUtf8(text.toStdString()); }

}  // namespace qlmw::ui
