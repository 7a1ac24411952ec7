/*
 * Turns UTF-8 text into a one-line form by walking it one sequence at a time: each is decoded and
 * checked, then copied unchanged or replaced by an ASCII escape. Bytes that fail to decode are
 * escaped singly.
 */
#include "exchange/visibletext.h"

#include <cstdint>
#include <cstdio>

namespace stw {

namespace {

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

bool ShownAsCodePoint(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
         c == 0x061C || c == 0x2028 || c == 0x2029 || (c >= 0x80 && c <= 0x9F);
}

// The code point of the UTF-8 sequence at text[at], and its length; a length
// of 0 for bytes that are not one (cut short, overlong, a surrogate, past U+10FFFF).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Tested before any later byte is read, so a sequence cut short by the end of the text never
  // reads past it.
  if (length == 0 || at + length > text.size()) return {0, 0};
  if (length == 1) return {lead, 1};
  // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop makes
  // 3 << 6 | 0x29 = 0xE9.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (byte(at + i) & 0x3F);
  }
  // Indexed by length; C0 AF decodes to 0x2F, below 0x80, so it is refused as overlong.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

}  // namespace

std::string VisibleText(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [c, length] = Decode(utf8, at);
    if (length == 0) {
      shown += "\\x" + Hex(static_cast<unsigned char>(utf8[at]), 2);
      // Moves on one byte only, so a valid character right after a broken sequence still shows: E2
      // 82 41 gives "\xE2\x82A".
      ++at;
      continue;
    }
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else if (c == '\t') shown += "\\t";
    else if (c < 0x20 || c == 0x7F) shown += "\\x" + Hex(c, 2);
    else if (ShownAsCodePoint(c)) shown += "\\u{" + Hex(c, 4) + "}";
    else shown.append(utf8.substr(at, length));
    at += length;
  }
  return shown;
}

}  // namespace stw
