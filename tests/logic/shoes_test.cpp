// Shoes in the store: their round trip, the runs' links to them through every
// change of the run log, and the totals the Shoes window shows.

#include "platform/calendar.h"
#include "runlog/runlog.h"
#include "store/runlinks.h"
#include "store/shoetotals.h"
#include "store/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace stw {
namespace {

namespace fs = std::filesystem;

// Puts the run in 2024 and leaves the fields it does not take at RunRecord's defaults. tenths
// counts tenths of a mile, so miles 5 with tenths 5 is 5.5 miles, and miles 0 with tenths 15 is
// 1.5.
RunRecord LogRun(const char* month, std::int16_t day, std::int16_t minutes, float seconds, std::int16_t miles,
              float tenths, const char* comment = "") {
  RunRecord run;
  run.month = month;
  run.day = day;
  run.year = 2024;
  run.minutes = minutes;
  run.seconds = seconds;
  run.miles = miles;
  run.tenths = tenths;
  run.comment = comment;
  return run;
}

// Gives each test a folder and an open store of its own, so a test can close the store and open
// the same path() again to see what reached the disk.
class ShoesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("shoes_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run stopped before TearDown can leave a folder of the same name, and a database still in
    // it would bring old shoes into the test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_EQ(store_.open(path()).problem, StoreProblem::None);
  }
  void TearDown() override {
    // Closed before the folder goes, since Windows can refuse to delete a file that is still open.
    store_.close();
    fs::remove_all(folder_);
  }
  std::string path() const { return (folder_ / "Stridewise.db").string(); }

  fs::path folder_;
  Store store_;
};

TEST_F(ShoesTest, ShoesAndTheirRunsSurviveAReopenAndOneAtMostIsTheDefault) {
  const Shoe pegasus{0, "Pegasus 40", "Nike Pegasus 40", "2024-03-01", 400, false, true, "road"};
  // The record's id of 0 is not kept: the store picks the id and returns it, or an empty result on
  // failure, so the ASSERT has to come before *a is read.
  const auto a = store_.addShoe(pegasus);
  ASSERT_TRUE(a) << store_.error();
  Shoe clifton{0, "Clifton", "Hoka Clifton 9", "", 300, false, false, ""};
  const auto b = store_.addShoe(clifton);
  ASSERT_TRUE(b);
  EXPECT_EQ(store_.defaultShoe()->id, *a);

  // A new default takes it from the old.
  clifton.id = *b;
  clifton.isDefault = true;
  clifton.note = "wide, \"soft\"";
  ASSERT_TRUE(store_.changeShoe(clifton)) << store_.error();
  // After both batches run1 and run2 are on the second shoe and run3 on none, so two of the three
  // links are left.
  ASSERT_TRUE(store_.setShoes({{"run1", *a}, {"run2", *b}, {"run3", *b}}));
  ASSERT_TRUE(store_.setShoes({{"run3", 0}, {"run1", *b}})) << "0 takes the shoe away, a run's shoe can change";

  store_.close();
  ASSERT_EQ(store_.open(path()).problem, StoreProblem::None);
  Shoe pegasusNow = pegasus;
  pegasusNow.id = *a;
  pegasusNow.isDefault = false;
  EXPECT_EQ(store_.shoes(), (std::vector<Shoe>{pegasusNow, clifton}));
  EXPECT_EQ(store_.defaultShoe(), clifton);
  EXPECT_EQ(store_.runShoes(), (std::vector<RunShoe>{{"run1", *b}, {"run2", *b}}));
  EXPECT_EQ(store_.shoeOf("run2"), *b);
  EXPECT_FALSE(store_.shoeOf("run3"));

  // Retired, a shoe is no longer the default, and keeps its runs.
  ASSERT_TRUE(store_.retireShoe(*b));
  EXPECT_FALSE(store_.defaultShoe());
  EXPECT_TRUE(store_.shoes()[1].retired);
  EXPECT_EQ(store_.shoeOf("run1"), *b);
  // clifton still has isDefault set from above, so this asks for a shoe both retired and default.
  // The change succeeds, and retired wins.
  clifton.retired = true;
  ASSERT_TRUE(store_.changeShoe(clifton));
  EXPECT_FALSE(store_.defaultShoe()) << "a retired shoe made the default stays no default";
  ASSERT_TRUE(store_.retireShoe(*b, false));
  EXPECT_FALSE(store_.shoes()[1].retired);
}

TEST_F(ShoesTest, WhatCannotBeWrittenChangesNothing) {
  const auto a = store_.addShoe({0, "A", "", "", 400, false, true, ""});
  ASSERT_TRUE(a);
  ASSERT_TRUE(store_.setShoes({{"k1", *a}}));
  // A shoe that is not there: the whole batch goes back, the first row too.
  EXPECT_FALSE(store_.setShoes({{"k2", *a}, {"k3", *a + 41}}));
  EXPECT_EQ(store_.runShoes(), (std::vector<RunShoe>{{"k1", *a}}));
  // The record asks to be the default, but its id matches no shoe. Had the old default been
  // cleared first and not restored, the check of defaultShoe below would fail.
  EXPECT_FALSE(store_.changeShoe({*a + 41, "B", "", "", 400, false, true, ""}));
  EXPECT_FALSE(store_.retireShoe(*a + 41));
  EXPECT_EQ(store_.defaultShoe()->id, *a) << "a failed change of another shoe keeps the default";
  Store closed;
  EXPECT_FALSE(closed.addShoe({}));
  EXPECT_FALSE(closed.setShoes({{"k", 1}}));
}

TEST_F(ShoesTest, RunsKeepTheirShoesThroughEveryChangeOfTheLog) {
  const auto road = store_.addShoe({0, "Road", "", "", 400, false, true, ""});
  const auto trail = store_.addShoe({0, "Trail", "", "", 400, false, false, ""});
  ASSERT_TRUE(road && trail);
  RunLog log;
  const RunRecord a = LogRun("May ", 1, 30, 0, 5, 0, "a"), b = LogRun("May ", 2, 40, 0, 6, 0, "b");
  log.load(std::vector<RunRecord>{a, b});
  // Nothing below calls links: built on the log and the store, it carries the shoes along as the
  // log changes. The steps call setShoes only to give c its shoe, so the moved and dropped links
  // they expect come from here.
  RunLinks links(log, store_);
  ASSERT_TRUE(store_.setShoes({{RunKeyOf(a), *road}, {RunKeyOf(b), *trail}}));

  const RunRecord c = LogRun("May ", 3, 50, 0, 7, 0, "c");
  RunRecord aLater = a;  // sorts after b
  aLater.month = "June ";
  RunRecord aCommented = aLater;
  aCommented.comment = "a, windy";
  const auto shoes = [&] {
    std::map<std::string, std::int64_t> byKey;
    for (const RunShoe& r : store_.runShoes()) byKey[r.runKey] = r.shoe;
    return byKey;
  };
  // expected holds all the links after the step, not just what changed, so a link left behind
  // fails as surely as a lost one.
  struct Step {
    const char* name;
    std::function<bool()> change;
    std::map<std::string, std::int64_t> expected;
  };
  // The steps share one log, so their order matters; slots count from 1. From a, b, c the log
  // becomes b, c, aLater, then b, c, aCommented; the delete leaves c, aCommented, the twin makes
  // c, c, aCommented, and two deletes of slot 1 leave aCommented alone. Twins share a key, so the
  // link must last until the second of them goes.
  const Step steps[] = {
      {"a run added, given its shoe as Save Entry does", [&] {
         return log.add(c) && store_.setShoes({{RunKeyOf(c), *trail}});
       },
       {{RunKeyOf(a), *road}, {RunKeyOf(b), *trail}, {RunKeyOf(c), *trail}}},
      {"an edit that moves the run to another slot", [&] { return log.replace(1, aLater); },
       {{RunKeyOf(aLater), *road}, {RunKeyOf(b), *trail}, {RunKeyOf(c), *trail}}},
      {"an edit of another field", [&] { return log.replace(3, aCommented); },
       {{RunKeyOf(aCommented), *road}, {RunKeyOf(b), *trail}, {RunKeyOf(c), *trail}}},
      {"a delete", [&] { return log.remove(1); },  // b
       {{RunKeyOf(aCommented), *road}, {RunKeyOf(c), *trail}}},
      {"a twin added, then one of the twins deleted", [&] { return log.add(c) && log.remove(1); },
       {{RunKeyOf(aCommented), *road}, {RunKeyOf(c), *trail}}},
      {"the other twin deleted", [&] { return log.remove(1); }, {{RunKeyOf(aCommented), *road}}},
      {"a clear", [&] {
         log.clear();
         return true;
       },
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // ASSERT, because the later steps number their slots by the log this one leaves.
    ASSERT_TRUE(step.change());
    EXPECT_EQ(shoes(), step.expected);
  }
  EXPECT_EQ(store_.shoes().size(), 2u) << "the shoes stay when their runs go";
}

// Twenty runs on three shoes, worked by hand; today is 30 June 2024, so the
// last 30 days are 1 to 30 June.
struct HandLog {
  Shoe pegasus{1, "Pegasus 40", "", "", 400, false, true, ""};
  Shoe clifton{2, "Clifton", "", "", 30, false, false, ""};
  Shoe trail{3, "Trail", "", "", 10, true, false, ""};
  Shoe spare{4, "Spare", "", "", 400, false, false, ""};
  // Members are initialised in the order they are declared, so the four shoes have to stand above
  // the vector that copies them.
  std::vector<Shoe> shoes{pegasus, clifton, trail, spare};
  std::vector<RunRecord> runs;
  std::vector<RunShoe> links;

  HandLog() {
    // Adds a run together with its link. The second twin below goes into runs alone, because its
    // key is already linked and that one link serves both.
    const auto on = [this](std::int64_t shoe, const RunRecord& run) {
      runs.push_back(run);
      links.push_back({RunKeyOf(run), shoe});
    };
    // Pegasus: 8 runs, 5 + 5.5 + 7 + 3 + 6.2 + 2.5 + 1 + 3.3 = 33.5 miles;
    // 2400 + 2730 + 3600 + 1800 + 3015 + 1200 + 600 + 1500 = 16845 seconds;
    // in the 30 days 3 + 6.2 + 2.5 = 11.7 (31 May is a day early, 1 July is
    // after today, "Mrach" has no date); 400 - 33.5 = 366.5 left.
    on(1, LogRun("May ", 1, 40, 0, 5, 0));
    on(1, LogRun("May ", 10, 45, 30, 5, 5));
    on(1, LogRun("May ", 31, 60, 0, 7, 0));
    on(1, LogRun("June ", 1, 30, 0, 3, 0));
    on(1, LogRun("June ", 15, 50, 15, 6, 2));
    on(1, LogRun("June ", 30, 20, 0, 2, 5));
    on(1, LogRun("July ", 1, 10, 0, 1, 0));
    on(1, LogRun("Mrach", 3, 25, 0, 3, 3));
    // Clifton: 7 runs, two of them twins (one key, both counted),
    // 10 + 5 + 2.5 + 5.5 + 3 + 2 + 2 = 30 miles, exactly its limit, so not past
    // and 0 left; 4800 + 2400 + 2100 + 2520 + 1530 + 900 + 900 = 15150 seconds;
    // in the 30 days all but 20 April's 2.5: 27.5.
    on(2, LogRun("June ", 2, 80, 0, 10, 0));
    on(2, LogRun("June ", 3, 40, 0, 5, 0));
    on(2, LogRun("April ", 20, 35, 0, 2, 5));
    on(2, LogRun("June ", 20, 42, 0, 5, 5));
    on(2, LogRun("June ", 21, 25, 30, 3, 0));
    on(2, LogRun("June ", 22, 15, 0, 2, 0, "twin"));
    runs.push_back(LogRun("June ", 22, 15, 0, 2, 0, "twin"));
    // Trail, retired: 4 runs, 4 + 4.4 + 1.1 + 1.5 (15 tenths) = 11 miles, past
    // its 10 by 1; 1800 + 2000 + 599.5 + 720 = 5119.5 seconds; in the 30 days
    // 1.1 + 1.5 = 2.6.
    on(3, LogRun("February ", 29, 30, 0, 4, 0));
    on(3, LogRun("March ", 2, 33, 20, 4, 4));
    on(3, LogRun("June ", 29, 9, 59.5f, 1, 1));
    on(3, LogRun("June ", 10, 12, 0, 0, 15));
    // A run without a shoe, and a link to a run the log no longer holds.
    runs.push_back(LogRun("June ", 5, 30, 0, 4, 0));
    links.push_back({RunKeyOf(LogRun("June ", 6, 1, 0, 1, 0)), 1});
  }
};

TEST(ShoeTotalsTest, TwentyRunsOnThreeShoesWorkedByHand) {
  const HandLog hand;
  ASSERT_EQ(hand.runs.size(), 20u);
  const auto totals = TotalShoes(hand.runs, hand.shoes, hand.links, DayNumber(2024, 6, 30));
  // The totals come in the order of hand.shoes, with one for the retired shoe and one for the shoe
  // without runs. The ASSERT also keeps the loop below inside expected.
  ASSERT_EQ(totals.size(), 4u);
  struct Expected {
    const char* name;
    int runs;
    double miles, seconds, last30, left;
    bool past;
  };
  // milesLeft is the limit less the miles and does not stop at 0: 10 - 11 gives Trail -1.
  // pastLimit needs more than the limit, so Clifton at 30 of 30 has 0 left and is not past.
  const Expected expected[] = {
      {"Pegasus 40", 8, 33.5, 16845, 11.7, 366.5, false},
      {"Clifton", 7, 30, 15150, 27.5, 0, false},
      {"Trail", 4, 11, 5119.5, 2.6, -1, true},
      {"Spare", 0, 0, 0, 0, 400, false},
  };
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(totals[i].shoe.name, e.name);
    EXPECT_EQ(totals[i].runs, e.runs);
    EXPECT_NEAR(totals[i].miles, e.miles, 1e-9);
    EXPECT_NEAR(totals[i].seconds, e.seconds, 1e-9);
    EXPECT_NEAR(totals[i].last30Miles, e.last30, 1e-9);
    EXPECT_NEAR(totals[i].milesLeft, e.left, 1e-9);
    EXPECT_EQ(totals[i].pastLimit, e.past);
  }
}

TEST(ShoeTotalsTest, MilesByMonthFromTheFirstDatedMonthToTheLast) {
  const HandLog hand;
  const ShoeMonths months = ShoeMilesByMonth(hand.runs, hand.shoes, hand.links);
  // February to July 2024; Spare, without runs, has no row.
  EXPECT_EQ(months.firstYear, 2024);
  EXPECT_EQ(months.firstMonth, 2);
  // Both end months count: 7 - 2 + 1 = 6. ASSERT, since the loops below index by these sizes.
  ASSERT_EQ(months.monthCount, 6);
  ASSERT_EQ(months.shoes.size(), 3u);
  EXPECT_EQ(months.shoes[2].name, "Trail");
  // A row for each shoe and a column for each month, February first, with 0 where the shoe has no
  // run. Pegasus's row adds up to 30.2, its 33.5 less the 3.3 of the run without a date.
  const std::vector<std::vector<double>> expected = {
      {0, 0, 0, 5 + 5.5 + 7, 3 + 6.2 + 2.5, 1},  // "Mrach" is in no month
      {0, 0, 2.5, 0, 27.5, 0},
      {4, 4.4, 0, 0, 1.1 + 1.5, 0},
  };
  for (std::size_t s = 0; s < expected.size(); ++s)
    for (std::size_t m = 0; m < expected[s].size(); ++m)
      EXPECT_NEAR(months.miles[s][m], expected[s][m], 1e-9) << months.shoes[s].name << " month " << m;
  // Without links no run has a shoe, and dated runs alone open no month.
  EXPECT_EQ(ShoeMilesByMonth(hand.runs, hand.shoes, {}).monthCount, 0);
}

TEST(ShoeTotalsTest, TheNoticeComesOnlyWithTheSaveThatPassesTheLimit) {
  const Shoe shoe{1, "Pegasus 40", "", "", 400, false, true, ""};
  struct Case {
    const char* name;
    double before, after;
    std::optional<std::string> expected;
  };
  // A notice needs a total at or below the limit before the save and above it after: 400 to 400.1
  // gives one, 401 to 405 does not. Whole miles are written without a decimal.
  const Case cases[] = {
      {"passing it", 396.8, 402, "Pegasus 40 has 402 miles: past its 400"},
      {"from the limit itself, by a tenth", 400, 400.1, "Pegasus 40 has 400.1 miles: past its 400"},
      {"reaching it is not passing it", 396, 400, std::nullopt},
      {"already past", 401, 405, std::nullopt},
      {"an edit that takes it back", 402, 399, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PastLimitNotice(shoe, c.before, c.after), c.expected) << c.name;
}

}  // namespace
}  // namespace stw
