// The run list's print statement, page lines, paging and printout, as plain text.

#include "stats/printpage.h"

#include <gtest/gtest.h>

#include <functional>

#include <sstream>
#include <string>
#include <vector>

namespace stw {
namespace {

// A log of n runs in March 1995: 25:05 over 3.5 miles, comment "Run <i>";
// change rewrites the runs first.
RunLog MakeLog(int n, const std::function<void(std::vector<RunRecord>&)>& change = {}) {
  std::vector<RunRecord> rows;
  // Record i becomes run i of the table, which counts from 1 while the vector counts from 0: a
  // change to run 12 goes through runs[11].
  for (int i = 1; i <= n; ++i) rows.push_back(RunRecord{"March ", 5, 1995, 25, 5, 3, 5, "Run " + std::to_string(i), "T"});
  if (change) change(rows);
  RunLog table;
  table.load(std::move(rows));
  return table;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The newline that ends the last line adds no empty line, so a size is the number of printed
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The run numbers of a page's run lines (the lines after the three header lines).
std::vector<int> RunsOn(const PrintLines& page) {
  std::vector<int> runs;
  std::vector<std::string> lines = Lines(PlainText(page));
  // stoi skips the leading blanks and stops at the blank after the run number. A run line that
  // wrapped would add an entry of its own or throw, so the range checks also catch a broken line.
  for (std::size_t i = 3; i < lines.size(); ++i) runs.push_back(std::stoi(lines[i]));
  return runs;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> runs;
  for (int i = from; i <= to; ++i) runs.push_back(i);
  return runs;
}

const std::string kUnderline = " " + std::string(80, '_');
const char* const kLaterHeading =
    " Number               Date                              Time              Distance      Comments";

// Columns count from 1, and comma zones are 14 wide, starting at 1, 15 and 29. After "abc" the
// position is 4 and a comma pads 11 blanks to reach 15; from 15 itself it goes on to 29, 28 blanks
// in all. A tab to the current position adds nothing, but one to the left of it ends the line
// first: after "abcdef" the position is 7, so tab 3 gives a new line with two blanks before the
// text.
TEST(PrintStatement, PlacesItemsByTabCommaAndNumber) {
  struct Case {
    const char* name;
    PrintStatement statement;
    std::string expected;
  };
  Case cases[] = {
      {"text items run on", PrintStatement().text("ab").text("cd"), "abcd\n"},
      {"tab to a column", PrintStatement().text("ab").tab(6).text("x"), "ab   x\n"},
      {"tab to the current column adds nothing", PrintStatement().text("ab").tab(3).text("x"), "abx\n"},
      {"tab left of the position goes to the next line", PrintStatement().text("abcdef").tab(3).text("x"),
       "abcdef\n  x\n"},
      {"number carries sign blank and trailing blank", PrintStatement().number(5).text("|"), " 5 |\n"},
      {"negative number", PrintStatement().number(-12).text("|"), "-12 |\n"},
      {"comma from column 1 goes to zone 15", PrintStatement().comma().text("x"), std::string(14, ' ') + "x\n"},
      {"comma from inside a zone", PrintStatement().text("abc").comma().text("x"), "abc" + std::string(11, ' ') + "x\n"},
      {"comma from a zone start goes on to the next", PrintStatement().tab(15).comma().text("x"),
       std::string(28, ' ') + "x\n"},
      {"two commas", PrintStatement().text("a").comma().comma().text("x"), "a" + std::string(27, ' ') + "x\n"},
  };
  for (Case& c : cases) {
    PrintLines lines;
    c.statement.appendTo(lines);
    EXPECT_EQ(PlainText(lines), c.expected) << c.name;
  }
}

TEST(PrintStatement, KeepsTextRunningOnAsOneItem) {
  PrintLines lines;
  // Text straight after text joins the item before it, while a tab or comma starts a new one. " 7
  // " fills columns 2 to 4, the three joined texts fill 8 to 12 as "25:05", and the comma then
  // moves from 13 to 15.
  PrintStatement().tab(2).number(7).tab(8).text("25").text(":").text("05").comma().text(" 3").appendTo(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (PrintLine{{2, " 7 "}, {8, "25:05"}, {15, " 3"}}));
}

TEST(RunListLines, EachLayoutCharacterForCharacter) {
  RunLog table = MakeLog(12, [](std::vector<RunRecord>& runs) { runs[11].comment = "Hills"; });
  struct Case {
    RunLayout layout;
    const char* line;
  };
  const Case cases[] = {
      {RunLayout::FirstPage, "  12   March       5     1995  25:05    3.5  Hills"},
      {RunLayout::LaterPages, "  12   March       5     1995       25:05       3.5   Hills"},
      {RunLayout::Printer, "  12       March       5    1995  25:05    3.5   Hills"},
  };
  for (const Case& c : cases) {
    PrintLines lines;
    AppendPageLine(lines, table, 12, c.layout);
    EXPECT_EQ(PlainText(lines), std::string(c.line) + "\n") << static_cast<int>(c.layout);
  }
  // The printer line as the columns describe it.
  PrintLines lines;
  AppendPageLine(lines, table, 12, RunLayout::Printer);
  std::string line = PlainText(lines);
  // find counts from 0 and columns from 1, so each offset is one less than its column. The number
  // is placed at column 2, but its sign blank comes first and the digits begin at column 3, offset
  // 2.
  EXPECT_EQ(line.find("12"), 2u);
  EXPECT_EQ(line.find("March "), 11u);
  EXPECT_EQ(line.find(" 1995  25:05"), 27u);
  EXPECT_EQ(line.find(" 3.5"), 42u);
  EXPECT_EQ(line.find("Hills"), 49u);
}

// The previews round seconds to a whole number, halves to the even one: 4.5 shows as 04, 9.5 as 10
// and 0.5 as 00. The leading zero follows the rounded value, so 9.6 shows as 10 and not 010. On
// paper the stored value decides, and 9.6 prints as 09.6.
TEST(RunListLines, SecondsAndTenthsInEveryLayout) {
  struct Case {
    const char* name;
    std::int16_t minutes;
    float seconds;
    std::int16_t miles;
    float tenths;
    const char* preview;   // time and distance as both preview layouts show them
    const char* printer;   // the same on paper, where the seconds are written as stored
  };
  const Case cases[] = {
      {"five seconds", 25, 5, 3, 5, "25:05", "25:05"},
      {"nine seconds", 25, 9, 3, 5, "25:09", "25:09"},
      {"ten seconds", 25, 10, 3, 5, "25:10", "25:10"},
      {"three miles no tenths", 25, 20, 3, 0, " 3.0", " 3.0"},
      {"seconds rounded down", 25, 12.4f, 3, 5, "25:12", "25:12.4"},
      {"half a second to even", 25, 4.5f, 3, 5, "25:04", "25:04.5"},
      {"rounding up past nine", 25, 9.6f, 3, 5, "25:10", "25:09.6"},
      {"half a second below ten", 20, 9.5f, 3, 5, "20:10", "20:09.5"},
      {"rounding up to a minute carries", 20, 59.5f, 3, 5, "21:00", "20:59.5"},
      {"carry into three digits", 179, 59.5f, 3, 5, "180:00", " 179:59.5"},
      {"half a second alone", 20, 0.5f, 3, 5, "20:00", "20:0.5"},
      {"zero seconds", 25, 0, 10, 9, "25:00", " 10.9"},
  };
  for (const Case& c : cases) {
    RunLog table = MakeLog(1, [&c](std::vector<RunRecord>& runs) {
      runs[0].minutes = static_cast<std::int16_t>(c.minutes);
      runs[0].seconds = c.seconds;
      runs[0].miles = static_cast<std::int16_t>(c.miles);
      runs[0].tenths = c.tenths;
    });
    for (RunLayout layout : {RunLayout::FirstPage, RunLayout::LaterPages, RunLayout::Printer}) {
      PrintLines lines;
      AppendPageLine(lines, table, 1, layout);
      const char* expected = layout == RunLayout::Printer ? c.printer : c.preview;
      // Looks for just a piece of the line, so a case can name the time or the distance alone.
      EXPECT_NE(PlainText(lines).find(expected), std::string::npos)
          << c.name << " layout " << static_cast<int>(layout) << ": " << PlainText(lines);
      // Seconds that round up to 60 must carry into the minutes: 20 minutes 59.5 becomes 21:00,
      // and 179 becomes 180:00. The printer layout does not round, so its 59.5 stays under 60.
      EXPECT_EQ(PlainText(lines).find(":60"), std::string::npos) << c.name << ": " << PlainText(lines);
    }
  }
}

TEST(RunListLines, PrinterWritesColonZeroBeforeSecondsBelowTen) {
  RunLog table = MakeLog(1);
  PrintLines lines;
  AppendPageLine(lines, table, 1, RunLayout::Printer);
  ASSERT_EQ(lines.size(), 1u);
  // The fourth item holds both year and time, because no tab or comma parts them. It follows the
  // number, the month and the day, and only its start at column 28 is fixed.
  EXPECT_EQ(lines[0][3], (PlacedItem{28, " 1995  25:05"}));
}

TEST(RunListLines, TooLongMonthPushesTheRestOntoTheNextLine) {
  // The month starts at column 8 and its 15 characters leave the position at 23. The day belongs
  // at column 19, already passed, so the tab moves to the next line and the rest keeps its usual
  // columns there.
  RunLog table = MakeLog(1, [](std::vector<RunRecord>& runs) { runs[0].month = "Septembre-long "; });
  PrintLines lines;
  AppendPageLine(lines, table, 1, RunLayout::FirstPage);
  EXPECT_EQ(PlainText(lines), "  1    Septembre-long \n                   5     1995  25:05    3.5  Run 1\n");
}

TEST(RunListPages, FirstPageIsExactText) {
  // An empty comment leaves the second line ending right after the distance, with no blanks padded
  // out to the comment column.
  RunLog table = MakeLog(2, [](std::vector<RunRecord>& runs) { runs[1].comment.clear(); });
  PagingState paging;
  PrintLines page = FirstRunListPage(table, paging, 0, 2);
  EXPECT_EQ(PlainText(page),
            "  \n"
            " Number           Date                            Time   Distance  Comments\n" +
                kUnderline +
                "\n"
                "  1    March       5     1995  25:05    3.5  Run 1\n"
                "  2    March       5     1995  25:05    3.5\n");
  // The limit is one past the last run, 2 + 1. The next page would start at 4, beyond that limit,
  // which is how paging knows there is nothing more to show.
  EXPECT_EQ(paging.listLimit, 3.0f);
  EXPECT_EQ(paging.linesPerPage, 3.0f);
  EXPECT_EQ(paging.nextPageStart, 4.0f);
}

TEST(RunListPages, NineteenRunsNoneSelectedIsOnePage) {
  RunLog table = MakeLog(19);
  PagingState paging;
  EXPECT_EQ(RunsOn(FirstRunListPage(table, paging, 0, 19)), Range(1, 19));
  // A page with known text shows that a refused Next leaves the caller's page as it was, along
  // with the start of the next page.
  PrintLines page = {{{1, "unchanged"}}};
  EXPECT_FALSE(NextRunListPage(table, paging, page));
  EXPECT_EQ(PlainText(page), "unchanged\n");
  EXPECT_EQ(paging.nextPageStart, 20.0f);
}

TEST(RunListPages, FortyFiveRunsPageForwardAndBack) {
  RunLog table = MakeLog(45);
  PagingState paging;
  EXPECT_EQ(RunsOn(FirstRunListPage(table, paging, 0, 45)), Range(1, 19));
  PrintLines page;
  ASSERT_TRUE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(page), Range(20, 38));
  EXPECT_EQ(Lines(PlainText(page))[1], kLaterHeading);
  EXPECT_EQ(Lines(PlainText(page))[3], "  20   March       5     1995       25:05       3.5   Run 20");
  ASSERT_TRUE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(page), Range(39, 45));
  // Pages hold 19 runs, so 45 runs make 1 to 19, 20 to 38 and 39 to 45. The refused step must not
  // move the paging state either, or the Previous that follows would not land on 20 to 38.
  EXPECT_FALSE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(page), Range(39, 45));
  page = PreviousRunListPage(table, paging);
  EXPECT_EQ(RunsOn(page), Range(20, 38));
  EXPECT_EQ(Lines(PlainText(page))[1], kLaterHeading);
  EXPECT_EQ(RunsOn(PreviousRunListPage(table, paging)), Range(1, 19));
  // Pressed on the first page it shows the first page again.
  page = PreviousRunListPage(table, paging);
  EXPECT_EQ(RunsOn(page), Range(1, 19));
  // Going back uses the later pages' heading even for runs 1 to 19; only FirstRunListPage gives
  // the first page its own layout.
  EXPECT_EQ(Lines(PlainText(page))[1], kLaterHeading);
  // The start of the next page is 20 again, so Next after this leads to the second page.
  EXPECT_EQ(paging.nextPageStart, 20.0f);
}

TEST(RunListPages, SelectedEntryLimitsFirstPageNextAndPrintout) {
  RunLog table = MakeLog(45);
  PagingState paging;
  EXPECT_EQ(RunsOn(FirstRunListPage(table, paging, 7, 45)), Range(1, 7));
  PrintLines page;
  EXPECT_FALSE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(PreviousRunListPage(table, paging)), Range(1, 7));
  // Printing works from the same limit as the preview but must leave the paging alone, so that
  // Next and Previous carry on from the page on screen. The copy is what the state is compared
  // with afterwards.
  PagingState before = paging;
  EXPECT_EQ(RunsOn(RunListPrintout(table, paging)), Range(1, 7));
  EXPECT_EQ(paging.nextPageStart, before.nextPageStart);
  EXPECT_EQ(paging.listLimit, before.listLimit);
}

TEST(RunListPages, LaterPagesRunToTheEndMarkerNotTheSelection) {
  RunLog table = MakeLog(45);
  PagingState paging;
  // Entry 25 lies beyond the first page, so that page is full. It still decides whether another
  // page exists: one starting at 20 does, and is filled to 38, past the selection, but one
  // starting at 39 does not.
  EXPECT_EQ(RunsOn(FirstRunListPage(table, paging, 25, 45)), Range(1, 19));
  PrintLines page;
  ASSERT_TRUE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(page), Range(20, 38));
  EXPECT_FALSE(NextRunListPage(table, paging, page));
}

TEST(RunListPages, EmptyLogGivesTheHeaderOnly) {
  RunLog table;
  PagingState paging;
  EXPECT_EQ(Lines(PlainText(FirstRunListPage(table, paging, 0, 0))).size(), 3u);
  PrintLines page;
  EXPECT_FALSE(NextRunListPage(table, paging, page));
  // The printout has a heading of its own, narrower than those of the previews, between the same
  // blank line and underline.
  EXPECT_EQ(Lines(PlainText(RunListPrintout(table, paging))),
            (std::vector<std::string>{"  ", " Number               Date        Time  Distance Comments", kUnderline}));
}

TEST(RunListPages, FullTableStopsAtItsLastSlot) {
  RunLog table = MakeLog(kMaxRuns);
  PagingState paging;
  FirstRunListPage(table, paging, 0, kMaxRuns);
  // The limit is one past the last slot, a run number the table does not have, so page and
  // printout must end at the table's size and not count on finding an end marker.
  EXPECT_EQ(paging.listLimit, 5001.0f);
  EXPECT_EQ(RunsOn(RunListPrintout(table, paging)), Range(1, kMaxRuns));
  // Set by hand to jump near the end without paging through the whole table. The page from 4991
  // then has room for 19 runs but gets the 10 that are left.
  paging.nextPageStart = 4991;
  PrintLines page;
  ASSERT_TRUE(NextRunListPage(table, paging, page));
  EXPECT_EQ(RunsOn(page), Range(4991, kMaxRuns));
}

TEST(RunListPages, PrintoutStopsAtTheEndMarker) {
  RunLog table = MakeLog(45);
  PagingState paging;
  FirstRunListPage(table, paging, 0, 45);
  std::vector<std::string> lines = Lines(PlainText(RunListPrintout(table, paging)));
  // Three header lines and 45 runs in one piece: the heading is not repeated every 19 runs as on
  // the preview pages, and run 45 is at index 47.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[1], " Number               Date        Time  Distance Comments");
  EXPECT_EQ(lines[47], "  45       March       5    1995  25:05    3.5   Run 45");
}

}  // namespace
}  // namespace stw
