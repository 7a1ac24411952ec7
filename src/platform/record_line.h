#pragma once
// Reading and writing the comma-separated lines of the data files.
// A text field is taken verbatim between its double quotes (there is no escape,
// so it cannot hold a quote); a number field is read with blanks around it
// ignored. Lines end in CR LF; a lone LF, as Unix editors write, and a lone CR,
// as old Mac editors write, end a line too. Qt-free.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

enum class FieldKind { Text, Number };

// Splits one line (without its line end) into fields of the given kinds.
// Returns false when the line does not have exactly that shape.
// The fields are views into the line.
bool SplitRecordLine(std::string_view line, const std::vector<FieldKind>& kinds, std::vector<std::string_view>& fields);

// Reads a number field's text: optional sign, digits, optional fraction and exponent.
// Returns false for anything else.
bool ParseNumberField(std::string_view text, double& value);

// A number field as a 16-bit whole number (halves to even), or false when it is
// not a number or does not fit.
bool ReadInt16Field(std::string_view text, std::int16_t& out);
// A number field as a single-precision value, read straight to single precision.
bool ReadSingleField(std::string_view text, float& out);

// The file's bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Splits a file into lines: each line's text, and the raw bytes it came from
// (line end included) so that an unreadable line can be kept exactly.
struct RawLine {
  std::string_view text;
  std::string_view raw;
};
std::vector<RawLine> SplitLines(std::string_view bytes);
// The same one line at a time, for a reader that needs no list of them: the
// line that starts at `start`, which then moves past its end; false at the end.
bool NextLine(std::string_view bytes, std::size_t& start, RawLine& line);

bool IsBlankLine(std::string_view text);

// What a .bad file still lacks of the lines a load set aside, given the bytes it
// holds: each line it does not hold yet, in order and as it stood (a line held
// once covers one of two alike), the data file's unterminated last line given a
// CR LF. A .bad file whose last line has no line end was cut short mid-append
// when that line is the start of one still to add: what follows is its rest.
// Otherwise a CR LF comes first, so nothing runs on into that line.
std::string LinesNotYetHeld(std::string_view held, const std::vector<std::string>& setAside);

// Whether a file's bytes are UTF-16 text: a UTF-16 byte-order mark, or NULs in
// every other byte as UTF-16 gives Latin letters and digits.
bool LooksLikeUtf16(std::string_view bytes);

// A text the file format can carry: no double quote, no line break, no NUL.
bool IsStorableText(std::string_view text);

}  // namespace stw
