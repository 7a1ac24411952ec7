#include "health/healthlog.h"
#include "platform/record_line.h"
#include "runlog/runlog.h"

#include <gtest/gtest.h>

#include <functional>

namespace stw {
namespace {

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
  table.load(std::vector<RunRecord>(3, RunRecord{"May ", 1, 1995, 20, 0, 3, 0, "", "T"}));
  ParseRunLog("", table);
  EXPECT_EQ(table.runCount(), 0);
  EXPECT_TRUE(table.runMonth(1).empty());
  EXPECT_EQ(FormatRunLog(table), "");
}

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

TEST(RunLog, UnreadableLinesAreSetAsideExactlyAndTheRestLoads) {
  struct Case {
    const char* name;
    std::string line;
  };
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
    LoadOutcome outcome = ParseRunLog(good1 + c.line + "\r\n" + good2, table);
    EXPECT_EQ(table.runCount(), 2) << c.name;
    EXPECT_EQ(table.runDay(2), 5) << c.name;
    ASSERT_EQ(outcome.setAside.size(), 1u) << c.name;
    EXPECT_EQ(outcome.setAside[0], c.line) << c.name;
  }
}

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
  EXPECT_EQ(FormatRunLog(table).size() + outcome.setAside[0].size() + outcome.setAside[1].size() +
                outcome.setAside[2].size(),
            bytes.size());
}

TEST(DataFiles, ABadFileTakesOnlyTheLinesItDoesNotHoldYet) {
  const std::string a = "1,\"May \",x,1995,20,0,3,0,\"\",\"T\"";
  const std::string b = "\"May \",3,1995,seventy,60";
  struct Case {
    const char* name;
    std::string held;
    std::vector<std::string> setAside;
    std::string expected;
  };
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

TEST(addRun, GoesAfterTheLastRunNumberedWithItsSlot) {
  const RunRecord run{"June ", 21, 1995, 41, 7.5f, 6, 2, "after work", "R"};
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
  for (int i = 1; i <= kMaxRuns; ++i)
    ASSERT_TRUE(table.add(RunRecord{"May ", static_cast<std::int16_t>(i % 28 + 1), 1995, 20, 0, 3, 0, "", "T"}));
  EXPECT_EQ(table.runNumber(kMaxRuns), kMaxRuns);
  const std::string full = FormatRunLog(table);
  EXPECT_FALSE(table.add(RunRecord{"June ", 1, 1996, 30, 0, 4, 0, "one too many", "T"}));
  EXPECT_EQ(table.runCount(), kMaxRuns);
  EXPECT_EQ(FormatRunLog(table), full);
}

TEST(ReferenceRun, TheSelectedRunOrElseTheLast) {
  struct Case {
    int selectedSlot, entryCount, expected;
  };
  const Case cases[] = {{3, 5, 3}, {5, 5, 5}, {1, 1, 1}, {0, 5, 5}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ReferenceRun(c.selectedSlot, c.entryCount), c.expected) << c.selectedSlot << " of " << c.entryCount;
}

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

TEST_F(LoadedTable, RunListLinesInBothForms) {
  EXPECT_EQ(RunListLine(table.run(1), 1, LineForm::Long), " 1,March , 1, 1995,T");
  EXPECT_EQ(RunListLine(table.run(2), 2, LineForm::Short), " 2,March , 3, 1995");
}

TEST_F(LoadedTable, DeletingRenumbersAndMovesTheEndMarker) {
  ASSERT_TRUE(table.remove(3));
  EXPECT_EQ(table.runCount(), 4);
  EXPECT_EQ(table.runComment(3), "d");
  EXPECT_EQ(table.runComment(4), "e");
  EXPECT_EQ(table.runNumber(3), 3);
  EXPECT_TRUE(table.runMonth(5).empty());
  EXPECT_EQ(FormatRunLog(table),
            "1,\"March \",1,1995,20,0,3,0,\"a\",\"T\"\r\n2,\"March \",3,1995,20,0,3,0,\"b\",\"R\"\r\n"
            "3,\"April \",2,1995,20,0,3,0,\"d\",\"T\"\r\n4,\"April \",9,1995,20,0,3,0,\"e\",\"T\"\r\n");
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
  table.watch([&heard](RunLogChange change) { heard.push_back("change " + std::to_string(static_cast<int>(change))); });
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
  ASSERT_TRUE(table.replace(4, {"April ", 30, 1995, 30, 0, 4, 0, "c moved", "T"}));
  std::vector<std::string> order;
  for (const RunRecord& run : table.runs()) order.push_back(run.comment);
  EXPECT_EQ(order, (std::vector<std::string>{"f", "a", "b", "d", "e", "c moved"}));
  EXPECT_EQ(ParseRunLogBytes(FormatRunLog(table)).numbers, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
}

TEST(RunLogWatchers, AnUnwatchedCallbackHearsNoMore) {
  RunLog table;
  int first = 0, second = 0;
  const int id = table.watch([&first](RunLogChange) { ++first; });
  table.watch([&second](RunLogChange) { ++second; });
  ASSERT_TRUE(table.add({"May ", 1, 1995, 20, 0, 3, 0, "", "T"}));
  table.unwatch(id);
  ASSERT_TRUE(table.remove(1));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace stw
