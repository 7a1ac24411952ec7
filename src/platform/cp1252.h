#pragma once
// Windows-1252, the code page of the data files. The table and its inverse are
// exact: the five unassigned bytes map to the code points of the same value, so
// every byte survives a load and a save. Qt-free.

#include <cstdint>
#include <optional>

namespace stw {

char16_t Cp1252ToUnicode(unsigned char byte);
// The byte for a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToCp1252(char16_t ch);

}  // namespace stw
