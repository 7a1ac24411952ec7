#pragma once
// How failing tests show text: in quotes, with every byte or character that
// would not show (a trailing blank is inside the quotes, a CR, a tab, a byte of
// the log's code page) written as an escape, so two texts that print alike are
// alike. Qt-free: the logic tests print run records with it.

#include <cstdio>
#include <ostream>
#include <string_view>

namespace stw::test {

// One byte: printable ASCII as it is, everything else escaped.
inline void PrintEscapedByte(unsigned char c, std::ostream& os) {
  switch (c) {
    case '"': os << "\\\""; return;
    case '\\': os << "\\\\"; return;
    case '\n': os << "\\n"; return;
    case '\r': os << "\\r"; return;
    case '\t': os << "\\t"; return;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) {
    os << static_cast<char>(c);
    return;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  os << escape;
}

// Bytes of no known encoding (a data file, the log's Windows-1252 texts).
inline void PrintQuotedBytes(std::string_view bytes, std::ostream& os) {
  os << '"';
  for (char c : bytes) PrintEscapedByte(static_cast<unsigned char>(c), os);
  os << '"';
}

}  // namespace stw::test
