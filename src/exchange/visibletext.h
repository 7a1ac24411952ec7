#pragma once
// Names from outside (a file's, a file's inside an archive, a track's) as the
// preview shows them: every character that would change how the text around
// it is laid out is shown as an escape, so that a name is one line and reads
// in the order it is stored. Line breaks and the other control characters
// become "\n", "\t", "\r" and "\x1B"; the bidirectional embeddings, overrides,
// isolates and marks (U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F,
// U+061C) and the line and paragraph separators become "\u{202E}" and the
// like. Escapes are plain ASCII, so they show in every font at the size of
// the text around them, where pictures of control characters (U+2400 on) are
// missing from many fonts and look like stray letters when drawn small.
// Bytes that are not UTF-8 show as "\xFF". Qt-free.

#include <string>
#include <string_view>

namespace stw {

std::string VisibleText(std::string_view utf8);

}  // namespace stw
