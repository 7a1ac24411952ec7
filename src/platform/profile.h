#pragma once
// The text of a private-profile (INI) file, bytes in and bytes out, as the
// profile functions of the old desktop treat it: section and key names match
// without regard to case, a value is taken as written (trimmed, and without one
// pair of enclosing quotes), a line that is not a section or a key is kept as
// it stands, and lines end in CR LF (a UTF-8 byte-order mark is passed over
// and kept). The bytes are otherwise Windows-1252. Links Qt Core only, so
// that the fuzz target can link it.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace stw {

// The value of key in the first section of that name; nothing when it has none.
std::optional<QString> ProfileValue(std::string_view bytes, const QString& section, const QString& key);

// The bytes with key = value in section: the key's line changed where the
// section has it, else added after the section's last entry, else a new section
// at the end. Nothing when that would not read back as written: a line break in
// any of them, a character the code page cannot hold, a section or key that its
// line would read as another ("a=b", "[x]"). A value that would lose its blanks
// or quotes when read is written inside double quotes.
std::optional<std::string> WithProfileValue(std::string_view bytes, const QString& section, const QString& key,
                                            const QString& value);

}  // namespace stw
