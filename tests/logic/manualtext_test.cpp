// The manual's RTF read into the blocks the program's own manual window shows.

#include "main/manualtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

using Kind = ManualBlock::Kind;

// Each block as one line: "h1 Title", "p text", "* bullet", "| a | b |" (a
// header row "|! a | b |").
std::vector<std::string> Lines(const ManualText& manual) {
  std::vector<std::string> lines;
  for (const ManualBlock& block : manual.blocks) {
    switch (block.kind) {
      case Kind::Heading: lines.push_back("h" + std::to_string(block.level) + " " + block.text); break;
      case Kind::Paragraph: lines.push_back("p " + block.text); break;
      case Kind::Bullet: lines.push_back("* " + block.text); break;
      case Kind::TableRow: {
        // Each cell brings its own closing bar, so only the opening one, with or without the
        // header mark, is written here.
        std::string row = block.header ? "|!" : "|";
        for (const std::string& cell : block.cells) row += " " + cell + " |";
        lines.push_back(row);
        break;
      }
    }
  }
  return lines;
}

// Font sizes are in half-points: bold \fs36 gives a level 1 heading, bold \fs28 level 2, and bold
// at body size stays a paragraph. Formatting ends with its group, so the brace closed after a
// heading brings back body text. A blank right after a control word only ends that word and is not
// part of the text.
TEST(ManualTextTest, ReadsTheRtfTheManualIsWrittenIn) {
  struct Case {
    const char* name;
    const char* rtf;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"headings by their size and bold, body text by neither",
       R"({\rtf1\ansi{\fonttbl{\f0 Times New Roman;}}{\info{\title Not shown}}\f0\fs24)"
       R"(\pard{\f1\fs36\b Manual}\par\pard{\fs28\b Contents}\par\pard Some {\b bold} words.\par})",
       {"h1 Manual", "h2 Contents", "p Some bold words."}},
      {"a bold line of body size is not a heading", R"({\rtf1 {\b Note:}\par})", {"p Note:"}},
      {"bullets, with the tab after the bullet",
       R"({\rtf1\pard\fi-360\li720 \bullet\tab 1. Getting started\par\pard \bullet\tab 2. The main window\par})",
       {"* 1. Getting started", "* 2. The main window"}},
      {"a table with its header row",
       R"({\rtf1\trowd\cellx2600\cellx4900\pard\intbl {\b Window}\cell\pard\intbl {\b Key}\cell\row)"
       R"(\trowd\cellx2600\cellx4900\pard\intbl Main window\cell\pard\intbl Alt+A\cell\row\pard After.\par})",
       {"|! Window | Key |", "| Main window | Alt+A |", "p After."}},
      {"Windows-1252 escapes, Unicode with its stand-in, escaped braces and symbols",
       R"({\rtf1 caf\'e9 \'93quoted\'94 \u8364?5 \{x\}\\ a\~b \emdash\par})",
       {"p caf\u00e9 \u201cquoted\u201d \u20ac5 {x}\\ a\u00a0b \u2014"}},
      {"ignorable destinations and pictures left out",
       R"({\rtf1 {\*\generator Word;}{\pict\pngblip 89504e47}Text{\*\bkmkstart x}\par})", {"p Text"}},
      {"empty paragraphs left out, an unclosed group read to the end", R"({\rtf1\par\par Last words)",
       {"p Last words"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ManualText manual = ReadManualRtf(c.rtf);
    EXPECT_EQ(manual.error, "");
    EXPECT_EQ(Lines(manual), c.lines);
  }
}

// Empty text, plain text and a near miss on the \rtf opening are refused alike, with an error
// sentence and no blocks, so a caller gets no half-read manual.
TEST(ManualTextTest, TextThatIsNotRtfIsRefused) {
  for (const char* text : {"", "Plain words.\n", "{\\rtx1 near}"}) {
    SCOPED_TRACE(text);
    const ManualText manual = ReadManualRtf(text);
    EXPECT_EQ(manual.error, "It is not an RTF document.");
    EXPECT_TRUE(manual.blocks.empty());
  }
}

}  // namespace
}  // namespace stw
