#pragma once
// Between the data files' Windows-1252 bytes and the windows' QStrings.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace stw {

QString FromCp1252(std::string_view bytes);
// The bytes of a text, or nothing when a character cannot be held by the code page.
std::optional<std::string> ToCp1252(const QString& text);

}  // namespace stw
