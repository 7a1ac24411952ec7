#pragma once
// The manual's text as the program's own manual window shows it, read from the
// RTF of STW.WRI: its headings, paragraphs, bullet lines and table rows, in
// UTF-8. It reads the RTF the manual is written in (groups, control words,
// Windows-1252 escapes, simple tables), not every RTF a word processor may
// write: pictures, fields and other destinations are left out, and any input
// gives some text, never a failure other than input that is not RTF at all.
// Qt-free.

#include <string>
#include <string_view>
#include <vector>

namespace stw {

struct ManualBlock {
  enum class Kind { Heading, Paragraph, Bullet, TableRow };
  Kind kind = Kind::Paragraph;
  int level = 0;             // a heading's: 1 for the title and sections, 2 below
  std::string text;          // all but a table row's
  std::vector<std::string> cells;  // a table row's
  bool header = false;       // a table row all in bold
};

struct ManualText {
  std::vector<ManualBlock> blocks;
  std::string error;  // empty when the bytes were RTF
};

ManualText ReadManualRtf(std::string_view rtf);

}  // namespace stw
