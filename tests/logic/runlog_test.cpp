/*
 * Pins down how a run log is read from bytes, changed in memory and saved again. ParseRunLog fills
 * a RunLog whose slots count from 1, and FormatRunLog turns it back into bytes that are compared
 * exactly. Lines the reader cannot use come back in a LoadOutcome, and LinesNotYetHeld works out
 * which of them a .bad file still needs. The later tests change a loaded table and check the order
 * its runs end in, who is told of the change and which slots the notice names.
 */
#include "../support/run_changes.h"
#include "health/healthlog.h"
#include "platform/record_line.h"
#include "runlog/runlog.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace stw {
namespace {
using test::Told;

// Trailing blank of the month, a comma inside a comment, an empty comment,
// whole and fractional seconds and tenths, and Windows-1252 bytes (é, –).
const std::string kFixture =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"May \",3,1995,20,5.5,3,1,\"Hills, then flat\",\"R\"\r\n"
    "3,\"March \",30,1996,125,.25,13,1,\"Caf\xE9 \x96 stop\",\"T\"\r\n"
    "4,\"February \",30,1996,0,0,0,0,\"\",\"T\"\r\n";

TEST(RunLog, FixtureRoundTripsByteForByte) {
  RunLog table;
  LoadOutcome outcome = ParseRunLog(kFixture, table);
  EXPECT_TRUE(outcome.setAside.empty());
  ASSERT_EQ(table.runCount(), 4);
  // The slot after the last run may be asked for and reads as an empty month, which marks the end
  // of the log.
  EXPECT_TRUE(table.runMonth(5).empty());
  EXPECT_EQ(table.runMonth(2), "May ");
  EXPECT_EQ(table.runComment(2), "Hills, then flat");
  EXPECT_EQ(table.runComment(1), "");
  EXPECT_FLOAT_EQ(table.runSeconds(2), 5.5f);
  EXPECT_FLOAT_EQ(table.runSeconds(3), 0.25f);
  EXPECT_FLOAT_EQ(table.runTenths(2), 1.0f);
  EXPECT_EQ(table.runKind(2), "R");
  EXPECT_EQ(table.runComment(3), "Caf\xE9 \x96 stop");
  EXPECT_EQ(FormatRunLog(table), kFixture);
}

TEST(RunLog, EmptyFileIsAnEmptyLogAndAnEmptyTableSavesEmpty) {
  RunLog table;
  // Gives the empty text something to replace. If parsing kept the old runs, the count would stay
  // 3 and they would be saved again.
  table.load(std::vector<RunRecord>(3, RunRecord{"May ", 1, 1995, 20, 0, 3, 0, "", "T"}));
  ParseRunLog("", table);
  EXPECT_EQ(table.runCount(), 0);
  EXPECT_TRUE(table.runMonth(1).empty());
  EXPECT_EQ(FormatRunLog(table), "");
}

// Each line must give one run with nothing set aside. Blanks on either side of a number are
// skipped, and 1E+01 reads as 10 seconds.
TEST(RunLog, ReadingRulesAcceptWhatTheFormatAllows) {
  struct Case {
    const char* name;
    std::string line;
    float seconds;
    std::int16_t day;
  };
  const Case cases[] = {
      {"blanks around numbers", "1, \"June \" , 7 ,1995, 30, 12.5 ,4,2,\"\",\"T\"", 12.5f, 7},
      {"no line end on the last line", "1,\"June \",8,1995,30,1,4,2,\"\",\"T\"", 1.0f, 8},
      {"LF only", "1,\"June \",9,1995,30,2,4,2,\"\",\"T\"\n", 2.0f, 9},
      {"exponent in a single", "1,\"June \",10,1995,30,1E+01,4,2,\"\",\"T\"\r\n", 10.0f, 10},
  };
  for (const auto& c : cases) {
    RunLog table;
    LoadOutcome outcome = ParseRunLog(c.line, table);
    EXPECT_TRUE(outcome.setAside.empty()) << c.name;
    ASSERT_EQ(table.runCount(), 1) << c.name;
    EXPECT_EQ(table.runMonth(1), "June ") << c.name;
    EXPECT_EQ(table.runDay(1), c.day) << c.name;
    EXPECT_FLOAT_EQ(table.runSeconds(1), c.seconds) << c.name;
  }
}

// Both readers must split lines alike whatever ends them. The mixed case puts a lone CR, a lone LF
// and no line end at all into one file, so the reader cannot settle on one kind from the first
// line.
TEST(DataFiles, EveryEditorsLineEndsReadAndSaveAsCrLf) {
  const std::string runs[] = {"1,\"May \",1,1995,20,0,3,0,\"\",\"T\"", "2,\"May \",2,1995,20,0,3,0,\"\",\"T\"",
                              "3,\"May \",3,1995,20,0,3,0,\"\",\"T\""};
  const std::string readings[] = {"\"May \",1,1995,170,60", "\"May \",2,1995,171,61", "\"May \",3,1995,172,62"};
  struct Case {
    const char* name;
    const char* ends[3];
  };
  const Case cases[] = {
      {"CR LF", {"\r\n", "\r\n", "\r\n"}},
      {"LF", {"\n", "\n", "\n"}},
      {"lone CR", {"\r", "\r", "\r"}},
      {"mixed, last line open", {"\r", "\n", ""}},
      {"CR before each CR LF", {"\r\r\n", "\r\r\n", "\r\r\n"}},
  };
  for (const Case& c : cases) {
    std::string runBytes, healthBytes, runSaved, healthSaved;
    for (int i = 0; i < 3; ++i) {
      runBytes += runs[i] + c.ends[i];
      healthBytes += readings[i] + c.ends[i];
      runSaved += runs[i] + "\r\n";
      healthSaved += readings[i] + "\r\n";
    }
    RunLog table;
    EXPECT_TRUE(ParseRunLog(runBytes, table).setAside.empty()) << c.name;
    EXPECT_EQ(FormatRunLog(table), runSaved) << c.name;
    HealthTable health;
    HealthLoad load = ParseHealthLog(healthBytes, health);
    EXPECT_TRUE(load.setAside.empty()) << c.name;
    EXPECT_EQ(FormatHealthLog(health, load.count), healthSaved) << c.name;
  }
}

// The bad line stands between two good ones, so a reader that stopped at it or swallowed its
// neighbour would lose a run. What is set aside is the line's exact bytes, its own line end
// included.
TEST(RunLog, UnreadableLinesAreSetAsideExactlyAndTheRestLoads) {
  struct Case {
    const char* name;
    // A string rather than a pointer, because the NUL case must keep the bytes after its zero;
    // that is why its length, 36, is given.
    std::string line;
  };
  // The year 40000 is past 32767, the most a signed 16-bit field holds. An empty month is refused
  // because it would act as the end marker in slot 2 and hide the run after it.
  const Case cases[] = {
      {"text in a number field", "2,\"May \",x,1995,20,0,3,0,\"\",\"T\"\r\n"},
      {"too few fields", "2,\"May \",3,1995,20,0,3,0,\"\"\r\n"},
      {"too many fields", "2,\"May \",3,1995,20,0,3,0,\"\",\"T\",9\r\n"},
      {"year beyond 16 bits", "2,\"May \",3,40000,20,0,3,0,\"\",\"T\"\r\n"},
      {"unterminated quote", "2,\"May \",3,1995,20,0,3,0,\"open,\"T\r\n"},
      {"unquoted month", "2,May ,3,1995,20,0,3,0,\"\",\"T\"\r\n"},
      {"empty month would hide later runs", "2,\"\",3,1995,20,0,3,0,\"\",\"T\"\r\n"},
      {"NUL byte", std::string("2,\"May \",3,1995,20,0,3,0,\"a\0b\",\"T\"\r\n", 36)},
  };
  const std::string good1 = "1,\"May \",1,1995,20,0,3,0,\"\",\"T\"\r\n";
  const std::string good2 = "3,\"May \",5,1995,20,0,3,0,\"\",\"T\"\r\n";
  for (const auto& c : cases) {
    RunLog table;
    // The extra CR LF makes a blank line, which counts neither as a run nor as a line set aside.
    LoadOutcome outcome = ParseRunLog(good1 + c.line + "\r\n" + good2, table);
    EXPECT_EQ(table.runCount(), 2) << c.name;
    // The file numbers this run 3, but with the bad line gone it loads into slot 2.
    EXPECT_EQ(table.runDay(2), 5) << c.name;
    ASSERT_EQ(outcome.setAside.size(), 1u) << c.name;
    EXPECT_EQ(outcome.setAside[0], c.line) << c.name;
  }
}

// Unreadable lines and runs that found no slot share setAside, but only the latter count in
// beyondCapacity and supply the first and last dates. Two runs too many and one bad line therefore
// give 3 and 2.
TEST(RunLog, LinesBeyondTheLastSlotAreSetAside) {
  std::string bytes;
  for (int i = 1; i <= kMaxRuns + 2; ++i)
    bytes += std::to_string(i) + ",\"May \"," + std::to_string(i % 28 + 1) + ",1995,20,0,3,0,\"\",\"T\"\r\n";
  bytes += "5003,\"May \",x,1995,20,0,3,0,\"\",\"T\"\r\n";  // unreadable, not a run past the last slot
  RunLog table;
  LoadOutcome outcome = ParseRunLog(bytes, table);
  EXPECT_EQ(table.runCount(), kMaxRuns);
  ASSERT_EQ(outcome.setAside.size(), 3u);
  EXPECT_EQ(outcome.beyondCapacity, 2);
  EXPECT_EQ(outcome.firstBeyond, "May 18, 1995");
  EXPECT_EQ(outcome.lastBeyond, "May 19, 1995");
  EXPECT_EQ(outcome.setAside[0].substr(0, 5), "5001,");
  // No byte may be lost or kept twice. The sizes add up because the input is already in the form
  // the save writes.
  EXPECT_EQ(FormatRunLog(table).size() + outcome.setAside[0].size() + outcome.setAside[1].size() +
                outcome.setAside[2].size(),
            bytes.size());
}

// The result is the text to append to what the .bad file holds. Lines are matched without their
// line ends and one for one, so a single held copy covers only the first of two equal lines set
// aside.
TEST(DataFiles, ABadFileTakesOnlyTheLinesItDoesNotHoldYet) {
  const std::string a = "1,\"May \",x,1995,20,0,3,0,\"\",\"T\"";
  const std::string b = "\"May \",3,1995,seventy,60";
  struct Case {
    const char* name;
    std::string held;
    std::vector<std::string> setAside;
    std::string expected;
  };
  // An open last line in the held text needs care. If it is the start of a line set aside, the
  // rest of that line is written first: with three characters of b held and a, b set aside, the
  // result is the rest of b, then a. If it is a whole line, a CR LF closes it before a new line is
  // added, and nothing is written when no line follows.
  const Case cases[] = {
      {"no .bad file yet", "", {a + "\r\n", b + "\n"}, a + "\r\n" + b + "\n"},
      {"held from an earlier start", a + "\r\n", {a + "\r\n", b + "\r\n"}, b + "\r\n"},
      {"held with another line end", a + "\n", {a + "\r\n"}, ""},
      {"held once, set aside twice", a + "\r\n", {a + "\r\n", a + "\r\n"}, a + "\r\n"},
      {"held twice, set aside twice", a + "\r\n" + a + "\r\n", {a + "\r\n", a + "\r\n"}, ""},
      {"the data file's open last line", "", {b}, b + "\r\n"},
      {"a line only like a held one", a + "  \r\n", {a + "\r\n"}, a + "\r\n"},
      {"the .bad file's open last line", b, {a + "\r\n"}, "\r\n" + a + "\r\n"},
      {"the .bad file's open last line, nothing to add", b, {b + "\r\n"}, ""},
      {"an append cut short in its first line", a.substr(0, 7), {a + "\r\n", b + "\r\n"},
       a.substr(7) + "\r\n" + b + "\r\n"},
      {"an append cut short in a later line", a + "\r\n" + b.substr(0, 3), {a + "\r\n", b + "\n"}, b.substr(3) + "\n"},
      {"cut short, the rest first", b.substr(0, 3), {a + "\r\n", b + "\r\n"}, b.substr(3) + "\r\n" + a + "\r\n"},
      {"cut short in the data file's open last line", b.substr(0, 3), {b}, b.substr(3) + "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesNotYetHeld(c.held, c.setAside), c.expected) << c.name;
}

// The run is dated after every run in the logs it joins, so it takes the last slot and the
// expected text is the old log plus one line.
TEST(addRun, GoesAfterTheLastRunNumberedWithItsSlot) {
  const RunRecord run{"June ", 21, 1995, 41, 7.5f, 6, 2, "after work", "R"};
  // Cuts the fixture after the line feed that ends its second line. The 1996 runs must go, since
  // the June 1995 run would sort before them.
  const std::string twoRuns = kFixture.substr(0, kFixture.find("\n3,") + 1);
  const std::string appended = ",\"June \",21,1995,41,7.5,6,2,\"after work\",\"R\"\r\n";
  struct Case {
    const char* name;
    std::string log;
    std::string expected;
  };
  const Case cases[] = {
      {"an empty log", "", "1" + appended},
      {"after two runs", twoRuns, twoRuns + "3" + appended},
      // The number a file gave its run stays; the new one takes its slot.
      {"after a run the file numbered 7", "7,\"May \",3,1995,20,0,3,0,\"\",\"T\"\r\n",
       "7,\"May \",3,1995,20,0,3,0,\"\",\"T\"\r\n2" + appended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read over a longer log first, as a reload leaves the table: the slot after
    // the new run still holds an old month, which must not be saved as a run.
    RunLog table;
    ParseRunLog(kFixture, table);
    ParseRunLog(c.log, table);
    const int before = table.runCount();
    ASSERT_TRUE(table.add(run));
    EXPECT_EQ(table.runCount(), before + 1);
    EXPECT_EQ(table.runNumber(before + 1), before + 1);
    EXPECT_TRUE(table.runMonth(before + 2).empty());
    EXPECT_EQ(FormatRunLog(table), c.expected);
  }
}

TEST(addRun, AFullTableIsRefusedUnchanged) {
  RunLog table;
  // The days go from 2 to 28, then 1, over and over, so many of these runs are put between others.
  // The last slot must still show kMaxRuns after all that renumbering.
  for (int i = 1; i <= kMaxRuns; ++i)
    ASSERT_TRUE(table.add(RunRecord{"May ", static_cast<std::int16_t>(i % 28 + 1), 1995, 20, 0, 3, 0, "", "T"}));
  EXPECT_EQ(table.runNumber(kMaxRuns), kMaxRuns);
  const std::string full = FormatRunLog(table);
  EXPECT_FALSE(table.add(RunRecord{"June ", 1, 1996, 30, 0, 4, 0, "one too many", "T"}));
  EXPECT_EQ(table.runCount(), kMaxRuns);
  EXPECT_EQ(FormatRunLog(table), full);
}

// Slot 0 means no run is selected, and the count then serves as the last slot. An empty log gives
// 0, so a caller must be ready for no run at all.
TEST(ReferenceRun, TheSelectedRunOrElseTheLast) {
  struct Case {
    int selectedSlot, entryCount, expected;
  };
  const Case cases[] = {{3, 5, 3}, {5, 5, 5}, {1, 1, 1}, {0, 5, 5}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ReferenceRun(c.selectedSlot, c.entryCount), c.expected) << c.selectedSlot << " of " << c.entryCount;
}

// Five runs in date order, with comments a to e that identify them after they move. SetUp replaces
// whatever the table holds, so a test can call it again to start over.
class LoadedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ParseRunLog(
        "1,\"March \",1,1995,20,0,3,0,\"a\",\"T\"\r\n2,\"March \",3,1995,20,0,3,0,\"b\",\"R\"\r\n"
        "3,\"March \",10,1995,20,0,3,0,\"c\",\"T\"\r\n4,\"April \",2,1995,20,0,3,0,\"d\",\"T\"\r\n"
        "5,\"April \",9,1995,20,0,3,0,\"e\",\"T\"\r\n",
        table);
  }
  RunLog table;
};

// The day and year get a blank in front and the month keeps its own trailing one. The short form
// leaves out the kind.
TEST_F(LoadedTable, RunListLinesInBothForms) {
  EXPECT_EQ(RunListLine(table.run(1), 1, LineForm::Long), " 1,March , 1, 1995,T");
  EXPECT_EQ(RunListLine(table.run(2), 2, LineForm::Short), " 2,March , 3, 1995");
}

TEST_F(LoadedTable, DeletingRenumbersAndMovesTheEndMarker) {
  // With c gone, d and e move up to slots 3 and 4. Slot 5 must then read as empty, or e would be
  // saved twice.
  ASSERT_TRUE(table.remove(3));
  EXPECT_EQ(table.runCount(), 4);
  EXPECT_EQ(table.runComment(3), "d");
  EXPECT_EQ(table.runComment(4), "e");
  EXPECT_EQ(table.runNumber(3), 3);
  EXPECT_TRUE(table.runMonth(5).empty());
  EXPECT_EQ(FormatRunLog(table),
            "1,\"March \",1,1995,20,0,3,0,\"a\",\"T\"\r\n2,\"March \",3,1995,20,0,3,0,\"b\",\"R\"\r\n"
            "3,\"April \",2,1995,20,0,3,0,\"d\",\"T\"\r\n4,\"April \",9,1995,20,0,3,0,\"e\",\"T\"\r\n");
  // Slot 1 is removed each time because the remaining runs move up into it; the fifth call finds
  // no run and is refused.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(table.remove(1));
  EXPECT_FALSE(table.remove(1));
  EXPECT_EQ(table.runCount(), 0);
  EXPECT_EQ(FormatRunLog(table), "");
}

// What each change tells: the watchers once, then the store, in that order, so
// the main list shows a change even when its save fails; a refused change tells
// no one.
TEST_F(LoadedTable, EachChangeIsToldOnceThenStored) {
  std::vector<std::string> heard;
  table.watch([&heard](const RunLogChange& change) {
    heard.push_back("change " + std::to_string(static_cast<int>(change.kind)));
  });
  // Reports a failed save every time, yet the changes below return true: their result says whether
  // the table changed, not whether it was stored.
  table.setStore([&heard](RunLog& log) {
    heard.push_back("store " + std::to_string(log.runCount()));
    return false;
  });
  const RunRecord early{"February ", 1, 1995, 30, 0, 4, 0, "early", "T"};
  struct Step {
    const char* name;
    std::function<bool()> change;
    bool made;
    std::vector<std::string> told;
  };
  // The steps share one table, so the counts carry over: 5 runs, 6 after the add, 5 after the
  // remove, 7 after two more. Adding kMaxRuns runs to those 7 is refused as a whole. Clearing
  // tells the watchers but not the store.
  const Step steps[] = {
      {"add", [&] { return table.add(early); }, true, {"change 0", "store 6"}},
      {"replace", [&] { return table.replace(6, early); }, true, {"change 1", "store 6"}},
      {"replace past the end", [&] { return table.replace(7, early); }, false, {}},
      {"remove", [&] { return table.remove(1); }, true, {"change 2", "store 5"}},
      {"remove slot 0", [&] { return table.remove(0); }, false, {}},
      {"add many", [&] { return table.addMany({early, early}); }, true, {"change 3", "store 7"}},
      {"add none", [&] { return table.addMany({}); }, false, {}},
      {"add more than fit", [&] { return table.addMany(std::vector<RunRecord>(kMaxRuns, early)); }, false, {}},
      {"clear", [&] { table.clear(); return true; }, true, {"change 4"}},
  };
  for (const Step& step : steps) {
    heard.clear();
    EXPECT_EQ(step.change(), step.made) << step.name;
    EXPECT_EQ(heard, step.told) << step.name;
  }
}

// A new or changed run takes its place by date, and the file numbers each line
// with its slot, as the old log did.
TEST_F(LoadedTable, ChangedRunsMoveToTheirDateAndTheFileNumbersTheSlots) {
  ASSERT_TRUE(table.add({"February ", 1, 1995, 30, 0, 4, 0, "f", "T"}));
  // The add put f in slot 1 and so moved c to slot 4. Its new date, 30 April, is later than e's 9
  // April, so it ends in slot 6.
  ASSERT_TRUE(table.replace(4, {"April ", 30, 1995, 30, 0, 4, 0, "c moved", "T"}));
  std::vector<std::string> order;
  for (const RunRecord& run : table.runs()) order.push_back(run.comment);
  EXPECT_EQ(order, (std::vector<std::string>{"f", "a", "b", "d", "e", "c moved"}));
  EXPECT_EQ(ParseRunLogBytes(FormatRunLog(table)).numbers, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
}


// Apart from the comment, these runs differ only in month and day, so the date decides their
// place.
RunRecord On(const char* month, int day, const char* comment = "") {
  return {month, static_cast<std::int16_t>(day), 1995, 20, 0, 3, 0, comment, "T"};
}

// The log holds a, b, c, d, e on 1, 3 and 10 March and 2 and 9 April.
TEST_F(LoadedTable, EachChangeNamesTheRowsItTouched) {
  struct Case {
    const char* name;
    std::vector<RunRecord> log;  // in place of a..e, in this order
    std::function<void(RunLog&)> change;
    std::string told;
  };
  // The changed range covers the slots that read differently once the add, removal or move itself
  // is done, whether in the run or in its number. A run on 20 March goes into slot 4, and d and e,
  // now 5 and 6, are the range. There is one range to a notice, so for runs added at 1, 4 and 8 it
  // is 2-7, across the new slot 4.
  const Case cases[] = {
      {"added first: the rest renumbered", {}, [](RunLog& l) { l.add(On("February ", 1)); }, "added 1, changed 2-6"},
      {"added between", {}, [](RunLog& l) { l.add(On("March ", 20)); }, "added 4, changed 5-6"},
      {"added last: nothing else", {}, [](RunLog& l) { l.add(On("May ", 1)); }, "added 6"},
      {"added on a date the log holds: after it", {}, [](RunLog& l) { l.add(On("March ", 3)); },
       "added 3, changed 4-6"},
      {"replaced where it was", {}, [](RunLog& l) { l.replace(3, On("March ", 10, "new")); },
       "replaced 3 to 3, changed 3-3"},
      {"replaced by the same run", {}, [](RunLog& l) { l.replace(3, l.run(3)); }, "replaced 3 to 3"},
      {"replaced and moved down: the runs it passed", {}, [](RunLog& l) { l.replace(1, On("April ", 5)); },
       "replaced 1 to 4, changed 1-4"},
      {"replaced and moved up", {}, [](RunLog& l) { l.replace(5, On("March ", 2)); },
       "replaced 5 to 2, changed 2-5"},
      {"removed first", {}, [](RunLog& l) { l.remove(1); }, "removed 1, changed 1-4"},
      {"removed between", {}, [](RunLog& l) { l.remove(3); }, "removed 3, changed 3-4"},
      {"removed last: nothing else", {}, [](RunLog& l) { l.remove(5); }, "removed 5"},
      {"many added spread through the log", {},
       [](RunLog& l) { l.addMany({On("May ", 1), On("February ", 1), On("March ", 5)}); }, "added 1 4 8, changed 2-7"},
      {"many added side by side", {}, [](RunLog& l) { l.addMany({On("March ", 5), On("March ", 4)}); },
       "added 3 4, changed 5-7"},
      {"many added after the last", {}, [](RunLog& l) { l.addMany({On("May ", 2), On("May ", 1)}); }, "added 6 7"},
      {"cleared", {}, [](RunLog& l) { l.clear(); }, "cleared"},
      // A file need not be in date order; the first change sorts it.
      {"a log out of order, added last: the runs the sort swapped",
       {On("March ", 3, "b"), On("March ", 1, "a"), On("March ", 10, "c")},
       [](RunLog& l) { l.add(On("May ", 1)); }, "added 4, changed 1-2"},
      {"a log out of order, replaced where it was",
       {On("March ", 1, "a"), On("March ", 10, "c"), On("March ", 3, "b")},
       [](RunLog& l) { l.replace(1, On("February ", 1)); }, "replaced 1 to 1, changed 1-3"},
      // The sort stops at a run that has no calendar date, leaving the new run behind it.
      {"a run with no calendar date stops the sort",
       {On("March ", 3, "b"), On("March ", 1, "a"), On("February ", 30, "x")},
       [](RunLog& l) { l.add(On("February ", 1)); }, "added 4, changed 1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the table, so each starts from a to e again. A case's own log is loaded
    // before the watcher is set, which leaves only the change under test to be heard.
    SetUp();
    if (!c.log.empty()) table.load(c.log);
    std::vector<std::string> told;
    const int id = table.watch([&told](const RunLogChange& change) { told.push_back(Told(change)); });
    c.change(table);
    // The callback refers to this round's list, while the table outlives the round. Left in place,
    // it would write to a destroyed list on the next change.
    table.unwatch(id);
    EXPECT_EQ(told, std::vector<std::string>{c.told});
  }
}

// A list that follows each change as told, a line a slot: the new runs read in
// where they went, the removed one taken out, the moved one moved, the changed
// range read again. On random logs, out of date order and with runs that have
// no calendar date, it ends holding the log, and the changed range is no wider
// than it must be: its first and last slot read differently before being read again.
TEST(RunLogChange, AListFollowingTheRowsToldHoldsTheLog) {
  using Kind = RunLogChange::Kind;
  using Line = std::pair<RunRecord, int>;  // the run and the number it shows
  // The slot number is part of a line, so a run that merely shifted also counts as changed.
  const auto lines = [](const RunLog& log) {
    std::vector<Line> all;
    for (int slot = 1; slot <= log.runCount(); ++slot) all.emplace_back(log.run(slot), slot);
    return all;
  };
  // The last name matches no month, so its runs have no calendar date. One draw in six picks from
  // all four names, which makes about one run in 24 such a run.
  const char* months[] = {"March ", "April ", "May ", "Febuary "};
  std::mt19937 random(20270104);
  const auto pick = [&random](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
  const auto randomRun = [&] {
    return RunRecord{months[pick(0, pick(0, 5) == 0 ? 3 : 2)], static_cast<std::int16_t>(pick(1, 31)), 1995, 20, 0,
                     3, 0, std::to_string(pick(0, 9)), pick(0, 1) ? "T" : "R"};
  };
  for (int round = 0; round < 2000; ++round) {
    RunLog log;
    std::vector<RunRecord> runs(static_cast<std::size_t>(pick(0, 12)));
    for (RunRecord& run : runs) run = randomRun();
    log.load(std::move(runs));
    std::vector<Line> shown = lines(log);
    RunLogChange told;
    log.watch([&told](const RunLogChange& change) { told = change; });
    const int action = pick(0, 3);
    // Can be one past the last slot, so refused replaces and removes turn up too.
    const int slot = pick(1, log.runCount() + 1);
    std::string what;
    bool made = false;
    if (action == 0) {
      what = "add";
      made = log.add(randomRun());
    } else if (action == 1) {
      what = "replace " + std::to_string(slot);
      made = log.replace(slot, pick(0, 3) == 0 ? log.run(slot) : randomRun());
    } else if (action == 2) {
      what = "remove " + std::to_string(slot);
      made = log.remove(slot);
    } else {
      what = "add many";
      std::vector<RunRecord> many(static_cast<std::size_t>(pick(1, 5)));
      for (RunRecord& run : many) run = randomRun();
      made = log.addMany(many);
    }
    if (!made) continue;
    SCOPED_TRACE("round " + std::to_string(round) + ": " + what + ", told " + Told(told));

    const std::vector<Line> now = lines(log);
    const auto at = [](int slot) { return static_cast<std::ptrdiff_t>(slot - 1); };
    switch (told.kind) {
      case Kind::Added: shown.insert(shown.begin() + at(told.slot), now[static_cast<std::size_t>(told.slot - 1)]); break;
      case Kind::AddedMany:
        // The slots are final places in rising order, so inserting from the front puts each run
        // right at once: with 1, 4 and 8, slot 4 is counted with the new slot 1 already in.
        for (int added : told.addedSlots)
          shown.insert(shown.begin() + at(added), now[static_cast<std::size_t>(added - 1)]);
        break;
      case Kind::Removed: shown.erase(shown.begin() + at(told.slot)); break;
      case Kind::Replaced: {
        // The old line makes the move, and the new run's content has to come from the changed
        // range. movedTo counts with the run taken out: for 1 to 4 of five lines, the erase leaves
        // four and the line goes in after the third.
        const Line moved = shown[static_cast<std::size_t>(told.slot - 1)];
        shown.erase(shown.begin() + at(told.slot));
        shown.insert(shown.begin() + at(told.movedTo), moved);
        break;
      }
      case Kind::Cleared: break;
    }
    ASSERT_EQ(shown.size(), now.size());
    const SlotRange& range = told.changed;
    // Both ends must still be out of date here. Without that check, a notice that named the whole
    // log each time would pass, since the loop below would repair everything.
    if (!range.empty()) {
      ASSERT_GE(range.first, 1);
      ASSERT_LE(range.last, log.runCount());
      EXPECT_NE(shown[static_cast<std::size_t>(range.first - 1)], now[static_cast<std::size_t>(range.first - 1)]);
      EXPECT_NE(shown[static_cast<std::size_t>(range.last - 1)], now[static_cast<std::size_t>(range.last - 1)]);
      for (int slot = range.first; slot <= range.last; ++slot)
        shown[static_cast<std::size_t>(slot - 1)] = now[static_cast<std::size_t>(slot - 1)];
    }
    ASSERT_EQ(shown, now);
  }
}

// The second watcher counts both changes, which shows that unwatch removed only the callback its
// id names and that the remove was told at all.
TEST(RunLogWatchers, AnUnwatchedCallbackHearsNoMore) {
  RunLog table;
  int first = 0, second = 0;
  const int id = table.watch([&first](const RunLogChange&) { ++first; });
  table.watch([&second](const RunLogChange&) { ++second; });
  ASSERT_TRUE(table.add({"May ", 1, 1995, 20, 0, 3, 0, "", "T"}));
  table.unwatch(id);
  ASSERT_TRUE(table.remove(1));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace stw
