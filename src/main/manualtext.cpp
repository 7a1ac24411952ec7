/*
 * Turns RTF into a flat list of headings, bullets, paragraphs and table rows in one pass from left
 * to right. Each opening brace pushes a copy of the current Style and each closing brace pops it,
 * so formatting ends with its group. Letters gather in one Run until a paragraph, cell or row
 * ends, and the helpers then make a block of it. Input that does not begin as RTF is refused with
 * an error; unknown control words are passed over.
 */
#include "main/manualtext.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <cstdlib>

namespace stw {

namespace {

// The lead byte tells the length and each later byte carries six bits: U+2022 becomes E2 80 A2.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Trimmed(const std::string& text) {
  // Works on bytes and strips just space, tab and newline, so a no-break space at either end
  // stays.
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

struct Style {
  bool bold = false;
  int size = 24;  // half-points
  // Copied into nested groups, so everything inside a skipped group is dropped too.
  bool skip = false;
};

// One paragraph or cell being read: its text, and whether every letter of it
// was bold and how large its letters were, which make a heading.
struct Run {
  std::string text;
  // Both start at values that any letter can only lower. Spaces and tabs are added to the text but
  // not judged, so a plain space between bold words does not spoil a heading.
  bool allBold = true;
  int smallest = 1000;
  void add(char32_t c, const Style& style) {
    AppendUtf8(text, c);
    if (c == ' ' || c == '\t') return;
    allBold = allBold && style.bold;
    smallest = std::min(smallest, style.size);
  }
  bool empty() const { return Trimmed(text).empty(); }
};

// Groups whose content is not body text. Whole words are compared, so each header and footer
// variant needs its own entry. Of a field, fldinst drops the instruction while the shown result is
// kept.
const std::string_view kSkipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                     "headerl", "headerr", "footerl", "footerr", "footnote", "object", "listtable",
                                     "listoverridetable", "rsidtbl", "generator", "themedata", "fldinst"};

}  // namespace

ManualText ReadManualRtf(std::string_view rtf) {
  ManualText manual;
  if (rtf.substr(0, 5) != "{\\rtf") {
    manual.error = "It is not an RTF document.";
    return manual;
  }
  std::vector<Style> styles{Style{}};
  Run paragraph;
  std::vector<std::string> cells;
  bool cellsBold = true;
  bool inTable = false;
  int unicodeSkip = 1;

  auto endParagraph = [&] {
    if (!paragraph.empty()) {
      ManualBlock block;
      std::string text = Trimmed(paragraph.text);
      // Sizes are in half-points: bold text of 14 points (28) makes a level 2 heading, and from 16
      // points (32) level 1. A single smaller or lighter letter makes it an ordinary paragraph or
      // bullet.
      if (paragraph.allBold && paragraph.smallest >= 28) {
        block.kind = ManualBlock::Kind::Heading;
        block.level = paragraph.smallest >= 32 ? 1 : 2;
      } else if (text.rfind("\u2022", 0) == 0) {
        block.kind = ManualBlock::Kind::Bullet;
        text = Trimmed(text.substr(std::string("\u2022").size()));
      }
      block.text = text;
      manual.blocks.push_back(std::move(block));
    }
    paragraph = Run{};
  };
  auto endCell = [&] {
    // A row is a header only if each cell has text and all of it is bold; one empty cell is enough
    // to undo that.
    cellsBold = cellsBold && paragraph.allBold && !paragraph.empty();
    cells.push_back(Trimmed(paragraph.text));
    paragraph = Run{};
  };
  auto endRow = [&] {
    // Text not yet closed by a cell mark still becomes the row's last cell.
    if (!paragraph.empty()) endCell();
    if (!cells.empty()) {
      ManualBlock block;
      block.kind = ManualBlock::Kind::TableRow;
      block.cells = std::move(cells);
      block.header = cellsBold;
      manual.blocks.push_back(std::move(block));
    }
    cells.clear();
    cellsBold = true;
    paragraph = Run{};
  };

  std::size_t i = 0;
  int pendingSkip = 0;  // characters after \uN that stand in for it
  while (i < rtf.size()) {
    const char c = rtf[i];
    Style& style = styles.back();
    if (c == '{') {
      styles.push_back(style);
      ++i;
      // Pushing may move the styles in memory, so the new one is reached through back() and not
      // through the reference above. The mark \* begins a group that readers may ignore if they do
      // not know it.
      if (rtf.substr(i, 2) == "\\*") styles.back().skip = true;
      continue;
    }
    if (c == '}') {
      // The first style is never popped, so a surplus closing brace cannot leave the stack empty.
      if (styles.size() > 1) styles.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (pendingSkip > 0) {
        --pendingSkip;
      } else if (!style.skip) {
        paragraph.add(Cp1252ToUnicode(static_cast<unsigned char>(c)), style);
      }
      ++i;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= rtf.size()) break;
    const char next = rtf[i];
    if (next == '\'') {
      // Here i is below the size, so i + 1 is a valid start for substr. A code cut short by the
      // end of the text is dropped.
      const std::string hex(rtf.substr(i + 1, 2));
      i += 3;
      if (pendingSkip > 0) {
        --pendingSkip;
      } else if (!style.skip && hex.size() == 2) {
        paragraph.add(Cp1252ToUnicode(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16))), style);
      }
      continue;
    }
    if (!(next >= 'a' && next <= 'z')) {
      ++i;
      if (style.skip) continue;
      if (next == '\\' || next == '{' || next == '}') paragraph.add(static_cast<unsigned char>(next), style);
      else if (next == '~') paragraph.add(0xA0, style);
      else if (next == '_') paragraph.add(0x2011, style);
      else if (next == '\n' || next == '\r') endParagraph();
      continue;
    }
    std::size_t end = i;
    while (end < rtf.size() && rtf[end] >= 'a' && rtf[end] <= 'z') ++end;
    const std::string_view word = rtf.substr(i, end - i);
    bool hasValue = false;
    int value = 0;
    std::size_t digits = end;
    if (digits < rtf.size() && rtf[digits] == '-') ++digits;
    while (digits < rtf.size() && rtf[digits] >= '0' && rtf[digits] <= '9') ++digits;
    // A lone minus is not a number. In \fs28 Title the word is fs, the value 28, and the one space
    // after it belongs to the control word, not to the text.
    if (digits > end && !(digits == end + 1 && rtf[end] == '-')) {
      hasValue = true;
      value = std::atoi(std::string(rtf.substr(end, digits - end)).c_str());
      end = digits;
    }
    if (end < rtf.size() && rtf[end] == ' ') ++end;
    i = end;

    if (std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped)) {
      // Set on the current group, so the skipping ends at its closing brace.
      style.skip = true;
      continue;
    }
    if (word == "b") {
      style.bold = !hasValue || value != 0;
    } else if (word == "fs") {
      style.size = hasValue ? value : 24;
    } else if (word == "plain") {
      style.bold = false;
      style.size = 24;
    } else if (word == "uc") {
      unicodeSkip = hasValue ? value : 1;
    } else if (style.skip) {
      continue;
    } else if (word == "par") {
      if (inTable) {
        // Within a table a paragraph mark only breaks the line, so that the cell stays in one
        // piece.
        paragraph.add('\n', style);
      } else {
        endParagraph();
      }
    } else if (word == "pard") {
      inTable = false;
    } else if (word == "intbl") {
      inTable = true;
    } else if (word == "cell") {
      endCell();
    } else if (word == "row") {
      endRow();
      inTable = false;
    } else if (word == "line") {
      paragraph.add('\n', style);
    } else if (word == "tab") {
      paragraph.add('\t', style);
    } else if (word == "u" && hasValue) {
      // RTF writes these as signed 16-bit numbers, so -4096 stands for 65536 - 4096 = 61440.
      paragraph.add(static_cast<char32_t>(value < 0 ? value + 65536 : value), style);
      pendingSkip = unicodeSkip;
    } else if (word == "bullet") {
      paragraph.add(0x2022, style);
    } else if (word == "emdash") {
      paragraph.add(0x2014, style);
    } else if (word == "endash") {
      paragraph.add(0x2013, style);
    } else if (word == "lquote") {
      paragraph.add(0x2018, style);
    } else if (word == "rquote") {
      paragraph.add(0x2019, style);
    } else if (word == "ldblquote") {
      paragraph.add(0x201C, style);
    } else if (word == "rdblquote") {
      paragraph.add(0x201D, style);
    }
  }
  // Keeps a last row that lacks its row mark. It goes before endParagraph, so leftover text joins
  // the row instead of becoming a paragraph.
  if (!cells.empty()) endRow();
  endParagraph();
  return manual;
}

}  // namespace stw
