// Turning recorded runs into runs of the table: distances, timestamps, rounding
// to the table's fields, the comment's code page, duplicates and the merge.

#include "exchange/runimport.h"

#include "run_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace stw {
namespace {

using test::MakeRun;
using test::TableOf;

TEST(GreatCircleTest, KnownArcsOfTheMeanSphere) {
  const double R = kEarthRadiusMeters;
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, meters;
  } cases[] = {
      {"same point", 51.5, -0.12, 51.5, -0.12, 0},
      {"one degree along the equator", 0, 0, 0, 1, R * std::numbers::pi / 180},
      {"one degree along a meridian", 10, 20, 11, 20, R * std::numbers::pi / 180},
      {"equator to pole", 0, 0, 90, 0, R * std::numbers::pi / 2},
      {"antipodes", 0, 0, 0, 180, R * std::numbers::pi},
      {"across the date line", 0, 179.5, 0, -179.5, R * std::numbers::pi / 180},
      // Along a parallel the arc is shorter than the parallel's own length.
      {"sixty degrees north", 60, 0, 60, 1, 2 * R * std::asin(0.5 * std::sin(std::numbers::pi / 360))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GreatCircleMeters(c.lat1, c.lon1, c.lat2, c.lon2), c.meters, 1e-6 * std::max(1.0, c.meters)) << c.name;
}

TEST(TimestampTest, ReadsXmlDateTimes) {
  struct Case {
    const char* text;
    std::optional<long long> ms;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"1970-01-01T00:00:01.5Z", 1500},
      {"1970-01-01T00:00:01.123456Z", 1123},
      {"1970-01-02T02:00:00+02:00", 86400000},
      {"1969-12-31T19:00:00-05:00", 0},
      {"2024-02-29T12:00:00", 1709208000000},  // no zone: recordings mean UTC
      {"  2024-02-29T12:00:00Z\n", 1709208000000},
      {"0001-01-01T00:00:00Z", -62135596800000},
      {"2023-02-29T12:00:00Z", std::nullopt},
      {"2024-01-01 00:00:00Z", std::nullopt},
      {"2024-01-01T24:00:00Z", std::nullopt},
      {"2024-01-01T00:00:60Z", std::nullopt},
      {"2024-01-01T00:00:00+2", std::nullopt},
      {"2024-01-01T00:00:00.Z", std::nullopt},
      {"2024-01-01T00:00:00Zjunk", std::nullopt},
      {"0000-01-01T00:00:00Z", std::nullopt},
      {"24-01-01T00:00:00Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUtcTimestamp(c.text), c.ms) << c.text;
}

TEST(TrackTotalsTest, SumsWithinSegmentsOnly) {
  const double degree = GreatCircleMeters(0, 0, 0, 1);
  TrackTotals t;
  t.StartSegment();
  EXPECT_EQ(t.Add(0, 0, 1000), TrackTotals::Point::Added);
  EXPECT_EQ(t.Add(0, 1, 2000), TrackTotals::Point::Added);
  // The gap to a segment that begins far away is not run.
  t.StartSegment();
  EXPECT_EQ(t.Add(40, 40, 5000), TrackTotals::Point::Added);
  EXPECT_EQ(t.Add(40, 40, std::nullopt), TrackTotals::Point::Added);
  EXPECT_EQ(t.Add(41, 40, 9000), TrackTotals::Point::Added);
  EXPECT_NEAR(t.meters(), 2 * degree, 1e-6);
  EXPECT_EQ(t.points(), 5);
  EXPECT_EQ(t.timestamps(), 4);
  EXPECT_EQ(t.firstMs(), 1000);
  EXPECT_EQ(t.lastMs(), 9000);
}

TEST(TrackTotalsTest, RefusesBackwardTimesAndPositionsOffTheGlobe) {
  TrackTotals t;
  t.StartSegment();
  EXPECT_EQ(t.Add(0, 0, 5000), TrackTotals::Point::Added);
  EXPECT_EQ(t.Add(0, 0.001, 5000), TrackTotals::Point::Added);  // the same second twice is not backwards
  t.StartSegment();
  EXPECT_EQ(t.Add(0, 0.002, 4999), TrackTotals::Point::TimeBackwards);
  EXPECT_EQ(t.Add(91, 0, 6000), TrackTotals::Point::BadPosition);
  EXPECT_EQ(t.Add(0, -180.5, 6000), TrackTotals::Point::BadPosition);
  EXPECT_EQ(t.Add(NAN, 0, 6000), TrackTotals::Point::BadPosition);
  EXPECT_EQ(t.points(), 2);
  EXPECT_EQ(t.lastMs(), 5000);
}

TEST(RunFromRecordingTest, RoundsToTheTablesFields) {
  struct Case {
    const char* name;
    double seconds, meters;
    int minutes;
    float secs;
    int miles;
    float tenths;
  } cases[] = {
      {"5K", 1520, 5000, 25, 20, 3, 1},
      {"marathon", 3 * 3600 + 25 * 60 + 7.4, 42195, 205, 7, 26, 2},
      {"half a second rounds up", 59.5, 1609.344 * 0.96, 1, 0, 1, 0},
      {"nothing", 0, 0, 0, 0, 0, 0},
      {"just under a tenth", 1, 1609.344 * 0.0499, 0, 1, 0, 0},
      {"the most minutes", 32767 * 60 + 59, 0, 32767, 59, 0, 0},
  };
  for (const Case& c : cases) {
    Converted out = RunFromRecording({{1995, 3, 5}, c.seconds, c.meters, "x"});
    ASSERT_TRUE(out.found) << c.name << ": " << out.error;
    const RunRecord& run = out.found->run;
    EXPECT_EQ(run.minutes, c.minutes) << c.name;
    EXPECT_EQ(run.seconds, c.secs) << c.name;
    EXPECT_EQ(run.miles, c.miles) << c.name;
    EXPECT_EQ(run.tenths, c.tenths) << c.name;
    EXPECT_EQ(run.month, "March ") << c.name;
    EXPECT_EQ(run.day, 5) << c.name;
    EXPECT_EQ(run.year, 1995) << c.name;
    EXPECT_EQ(run.kind, "T") << c.name;
  }
}

TEST(RunFromRecordingTest, SaysWhatDoesNotFit) {
  struct Case {
    const char* name;
    Recording recording;
    const char* error;
  } cases[] = {
      {"too long", {{1995, 3, 5}, 32768 * 60.0, 0, ""}, "its time is longer than the log can hold (32767 minutes)"},
      {"too far", {{1995, 3, 5}, 0, 32768 * kMetersPerMile, ""}, "its distance is longer than the log can hold (32767 miles)"},
      {"negative time", {{1995, 3, 5}, -1, 0, ""}, "its time is negative"},
      {"negative time rounding to 0", {{1995, 3, 5}, -0.25, 0, ""}, "its time is negative"},
      {"negative distance", {{1995, 3, 5}, 0, -5000, ""}, "its distance is negative"},
      {"time not a number", {{1995, 3, 5}, NAN, 0, ""}, "its time is not a length of time"},
      {"infinite distance", {{1995, 3, 5}, 0, INFINITY, ""}, "its distance is not a distance"},
      {"no such day", {{1995, 2, 29}, 0, 0, ""}, "its date is not a calendar date"},
      {"year zero", {{0, 1, 1}, 0, 0, ""}, "its date is not a calendar date"},
  };
  for (const Case& c : cases) {
    Converted out = RunFromRecording(c.recording);
    EXPECT_FALSE(out.found) << c.name;
    EXPECT_EQ(out.error, c.error) << c.name;
  }
}

TEST(LogTextTest, MapsToWindows1252) {
  struct Case {
    const char* name;
    std::string utf8;
    bool collapse;
    std::string bytes;
    bool changed;
  } cases[] = {
      {"Latin-1 letters", "Caf\xC3\xA9 na\xC3\xAFve", true, "Caf\xE9 na\xEFve", false},
      {"code page extras", "\xE2\x82\xAC 5 \xE2\x80\x93 \xE2\x80\x9C" "fast\xE2\x80\x9D", true, "\x80 5 \x96 \x93" "fast\x94", false},
      {"characters it lacks", "\xE6\x97\xA5\xE6\x9C\xAC run", true, "?? run", true},
      {"a character beyond 16 bits is one ?", "run \xF0\x9F\x8F\x83", true, "run ?", true},
      {"a double quote the file cannot carry", "the \"long\" one", true, "the ?long? one", true},
      {"broken UTF-8", "a\xC3 b\xFF", true, "a? b?", true},
      {"overlong encoding", "\xC0\xAF", true, "??", true},
      {"XML layout blanks", "\n    Morning \t Run\n  ", true, "Morning Run", false},
      {"exact blanks kept", "  two  blanks ", false, "  two  blanks ", false},
      {"line breaks become blanks", "up\r\nand\ndown", false, "up and down", true},
      {"a tab is kept", "a\tb", false, "a\tb", false},
  };
  for (const Case& c : cases) {
    LogText out = LogTextFromUtf8(c.utf8, c.collapse);
    EXPECT_EQ(out.bytes, c.bytes) << c.name;
    EXPECT_EQ(out.changed, c.changed) << c.name;
    EXPECT_FALSE(out.shortened) << c.name;
  }
}

TEST(LogTextTest, EveryByteTheLogHoldsSurvivesUtf8AndBack) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != '"' && b != '\r' && b != '\n') all += static_cast<char>(b);
  LogText back = LogTextFromUtf8(Utf8FromLogText(all), false);
  EXPECT_EQ(back.bytes, all);
  EXPECT_FALSE(back.changed);
}

TEST(LogTextTest, ShortensLongTexts) {
  std::string longText(kMaxCommentChars + 5, 'a');
  LogText out = LogTextFromUtf8(longText, true);
  EXPECT_TRUE(out.shortened);
  EXPECT_EQ(out.bytes, std::string(kMaxCommentChars, 'a'));
  LogText fits = LogTextFromUtf8(std::string(kMaxCommentChars, 'b') + "   ", true);
  EXPECT_FALSE(fits.shortened);
}

FoundRun Found(RunRecord run, int file = 0) {
  FoundRun f;
  f.run = std::move(run);
  f.file = file;
  return f;
}

TEST(PrepareFoundTest, OrdersByDateAndUnchecksWhatIsAlreadyThereOrInAnotherFile) {
  RunLog table = TableOf({MakeRun("January ", 15, 1995, 35, 20, 5, 0), MakeRun("march ", 5, 1995, 20, 5.4f, 3, 1),
                            MakeRun("February ", 30, 1995, 20, 0, 3, 0)});
  std::vector<FoundRun> found = {
      Found(MakeRun("March ", 5, 1995, 20, 5, 3, 1, "same as logged, time within a second")),
      Found(MakeRun("January ", 15, 1995, 35, 21, 5, 0, "one second longer")),
      Found(MakeRun("January ", 2, 1995, 30, 0, 4, 0, "first")),
      Found(MakeRun("January ", 15, 1995, 35, 20, 5, 1, "a tenth further")),
      Found(MakeRun("January ", 2, 1995, 30, 0, 4, 0, "first again"), 1),
      Found(MakeRun("January ", 15, 1995, 35, 20, 5, 0, "logged")),
      Found(MakeRun("February ", 7, 1995, 30, 0, 3, 0, "twice a day"), 1),
      Found(MakeRun("February ", 7, 1995, 30, 0, 3, 0, "twice a day, the second"), 1),
  };
  PrepareFound(table, found);
  struct Row {
    const char* comment;
    Duplicate duplicate;
  } expected[] = {
      {"first", Duplicate::None},
      {"first again", Duplicate::EarlierInImport},
      {"one second longer", Duplicate::None},
      {"a tenth further", Duplicate::None},
      {"logged", Duplicate::InLog},
      {"twice a day", Duplicate::None},
      {"twice a day, the second", Duplicate::None},
      {"same as logged, time within a second", Duplicate::InLog},
  };
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].run.comment, expected[i].comment) << i;
    EXPECT_EQ(found[i].duplicate, expected[i].duplicate) << expected[i].comment;
    EXPECT_EQ(found[i].checked, expected[i].duplicate == Duplicate::None) << expected[i].comment;
  }
}

// A watch whose clock was never set dates its runs in year 1 or 9999: they
// come unchecked, or Run Frequency would count the days since then.
TEST(PrepareFoundTest, UnchecksRunsDatedOutsideTheYearList) {
  struct Case {
    const char* name;
    int year;
    bool outside;
  } cases[] = {{"year 1", 1, true},       {"the year before the list", 1989, true}, {"the list's first", 1990, false},
               {"the list's last", 2090, false}, {"the year after the list", 2091, true}, {"year 9999", 9999, true},
               {"a year below 0", -3, true}};
  for (const Case& c : cases) {
    std::vector<FoundRun> found = {Found(MakeRun("May ", 1, c.year, 30, 0, 3, 0))};
    PrepareFound(RunLog{}, found);
    EXPECT_EQ(found[0].outsidePickYears, c.outside) << c.name;
    EXPECT_EQ(found[0].checked, !c.outside) << c.name;
    EXPECT_EQ(found[0].duplicate, Duplicate::None) << c.name;
  }
}

TEST(AddManyRuns, MergesInDateOrderAfterTheDaysRuns) {
  RunLog table = TableOf({MakeRun("January ", 15, 1995, 35, 20, 5, 0, "a"), MakeRun("March ", 5, 1995, 20, 0, 3, 1, "b")});
  ASSERT_TRUE(table.addMany({MakeRun("March ", 5, 1995, 40, 0, 6, 0, "new same day"),
                                     MakeRun("January ", 1, 1995, 30, 0, 4, 0, "new first")}));
  ASSERT_EQ(table.RunCount(), 4);
  const char* order[] = {"new first", "a", "b", "new same day"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(table.RunComment(i), order[i - 1]);
    EXPECT_EQ(table.RunNumber(i), i);
  }
  EXPECT_TRUE(table.RunMonth(5).empty());
}

TEST(AddManyRuns, ChangesNothingWhenTheRunsDoNotFit) {
  RunLog table = TableOf(std::vector<RunRecord>(kMaxRuns - 1, MakeRun("May ", 1, 2000, 30, 0, 3, 0)));
  EXPECT_EQ(table.RoomLeft(), 1);
  EXPECT_FALSE(table.addMany({MakeRun("April ", 1, 2000, 1, 0, 1, 0), MakeRun("April ", 2, 2000, 1, 0, 1, 0)}));
  EXPECT_EQ(table.RunCount(), kMaxRuns - 1);
  EXPECT_TRUE(table.RunMonth(kMaxRuns).empty());
  ASSERT_TRUE(table.addMany({MakeRun("April ", 1, 2000, 1, 0, 1, 0)}));
  EXPECT_EQ(table.RunCount(), kMaxRuns);
  EXPECT_EQ(table.RunMonth(1), "April ");
  EXPECT_EQ(table.RoomLeft(), 0);
}

}  // namespace
}  // namespace stw
