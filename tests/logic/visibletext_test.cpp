// Names from outside as the preview shows them: what would break a line or
// reorder the text is shown as an escape, everything else as it is.

#include "exchange/visibletext.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(VisibleTextTest, WhatWouldMoveTheTextIsShownAsAnEscape) {
  struct Case {
    const char* name;
    // A std::string because one name holds a zero byte; its length, 12, is given by hand, as a
    // plain literal would end at that zero. The expected text never holds one, so a C string does.
    std::string text;
    const char* shown;
  } cases[] = {
      {"plain", "activities/1234.fit", "activities/1234.fit"},
      {"letters of any script", "caf\xC3\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE6\x9D\xB1\xE4\xBA\xAC.gpx",
       "caf\xC3\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE6\x9D\xB1\xE4\xBA\xAC.gpx"},
      {"a backslash stays", "C:\\runs\\a.fit", "C:\\runs\\a.fit"},
      {"line breaks and a tab", "two\nlines\r\nand\ta tab.gpx", "two\\nlines\\r\\nand\\ta tab.gpx"},
      {"other control characters", std::string("nul\0esc\x1B" "del\x7F", 12) + ".fit",
       "nul\\x00esc\\x1Bdel\\x7F.fit"},
      {"a C1 control", "next\xC2\x85line", "next\\u{0085}line"},
      {"a right-to-left override", "rtl-\xE2\x80\xAE" "exe.gpx", "rtl-\\u{202E}exe.gpx"},
      {"embeddings and their end", "\xE2\x80\xAA" "a\xE2\x80\xAB" "b\xE2\x80\xAC", "\\u{202A}a\\u{202B}b\\u{202C}"},
      {"a left-to-right override", "\xE2\x80\xAD" "x", "\\u{202D}x"},
      {"isolates", "\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9",
       "\\u{2066}a\\u{2067}b\\u{2068}c\\u{2069}"},
      {"marks", "\xE2\x80\x8E" "a\xE2\x80\x8F" "b\xD8\x9C", "\\u{200E}a\\u{200F}b\\u{061C}"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u{2028}b\\u{2029}"},
      {"bytes that are not UTF-8", "bad\xFF\xC3(\xE2\x80", "bad\\xFF\\xC3(\\xE2\\x80"},
      {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"an emoji stays", "\xF0\x9F\x8F\x83.fit", "\xF0\x9F\x8F\x83.fit"},
  };
  // The label tells which row failed, as the strings alone may be hard to read.
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace stw
