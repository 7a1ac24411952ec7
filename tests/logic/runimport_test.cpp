// Turning recorded runs into runs of the table: distances, timestamps, rounding
// to the table's fields, the comment's code page, duplicates and the merge.

#include "exchange/runimport.h"

#include "run_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace stw {
namespace {

using test::MakeRun;
using test::TableOf;

// The expected arcs are the sphere's radius times the angle between the points. The date line row
// must give one degree, not 359. For the row at sixty degrees north, 0.5 is the cosine of 60
// degrees and pi / 360 is half of the one degree between the longitudes.
TEST(GreatCircleTest, KnownArcsOfTheMeanSphere) {
  // Taken from the code under test, so the rows check the formula and not the choice of radius.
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
  // The tolerance is a millionth of the distance, but at least a millionth of a meter: for the arc
  // of length 0 a purely relative one would allow no error at all.
  for (const Case& c : cases)
    EXPECT_NEAR(GreatCircleMeters(c.lat1, c.lon1, c.lat2, c.lon2), c.meters, 1e-6 * std::max(1.0, c.meters)) << c.name;
}

// Results are milliseconds since the start of 1970 in UTC. A zone's offset is taken off: 02:00 on
// January 2 at +02:00 is midnight UTC, 86400000. Digits beyond the milliseconds are cut, so
// .123456 gives 123. Blanks around the text are allowed, but other text after the zone, a blank in
// place of the T, hour 24, second 60 and year 0 are refused.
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
  // The optional keeps a refused text apart from 0, which is a good result for the first instant
  // of 1970.
  for (const Case& c : cases) EXPECT_EQ(ParseUtcTimestamp(c.text), c.ms) << c.text;
}

// Fields not given here keep the defaults of Recording, so a test depends on the date, time,
// distance and text alone.
Recording Rec(CivilDate date, double seconds, double meters, std::string text = {}) {
  Recording r;
  r.date = date;
  r.seconds = seconds;
  r.meters = meters;
  r.text = std::move(text);
  return r;
}

// Rounding comes before splitting, so that it can carry. 59.5 seconds become 60 and then 1 minute
// 0, not 0 minutes 60; 0.96 mile is 9.6 tenths, which round to 10 and give 1 mile 0 tenths. The 5K
// is 3.107 miles, stored as 3 and 1. The largest time has 32767 minutes, the top of the 16-bit
// field.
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
    Converted out = RunFromRecording(Rec({1995, 3, 5}, c.seconds, c.meters, "x"));
    // Stops here when no run came back, because the next line reads through the optional.
    ASSERT_TRUE(out.found) << c.name << ": " << out.error;
    const RunRecord& run = out.found->run;
    EXPECT_EQ(run.minutes, c.minutes) << c.name;
    EXPECT_EQ(run.seconds, c.secs) << c.name;
    EXPECT_EQ(run.miles, c.miles) << c.name;
    EXPECT_EQ(run.tenths, c.tenths) << c.name;
    // The month must carry the pick list's trailing blank: the statistics compare the stored text,
    // and "March" would count as a different month from "March ".
    EXPECT_EQ(run.month, "March ") << c.name;
    EXPECT_EQ(run.day, 5) << c.name;
    EXPECT_EQ(run.year, 1995) << c.name;
    EXPECT_EQ(run.kind, "T") << c.name;
  }
}

// The sign is tested before rounding, or -0.25 seconds would round to 0 and pass. Values that are
// not finite have their own messages; a NaN would slip through plain comparisons with a limit,
// since each of them is false. 32768 minutes or miles is one more than the 16-bit fields hold.
TEST(RunFromRecordingTest, SaysWhatDoesNotFit) {
  struct Case {
    const char* name;
    Recording recording;
    const char* error;
  } cases[] = {
      {"too long", Rec({1995, 3, 5}, 32768 * 60.0, 0), "its time is longer than the log can hold (32767 minutes)"},
      {"too far", Rec({1995, 3, 5}, 0, 32768 * kMetersPerMile), "its distance is longer than the log can hold (32767 miles)"},
      {"negative time", Rec({1995, 3, 5}, -1, 0), "its time is negative"},
      {"negative time rounding to 0", Rec({1995, 3, 5}, -0.25, 0), "its time is negative"},
      {"negative distance", Rec({1995, 3, 5}, 0, -5000), "its distance is negative"},
      {"time not a number", Rec({1995, 3, 5}, NAN, 0), "its time is not a length of time"},
      {"infinite distance", Rec({1995, 3, 5}, 0, INFINITY), "its distance is not a distance"},
      {"no such day", Rec({1995, 2, 29}, 0, 0), "its date is not a calendar date"},
      {"year zero", Rec({0, 1, 1}, 0, 0), "its date is not a calendar date"},
  };
  for (const Case& c : cases) {
    Converted out = RunFromRecording(c.recording);
    // A refused recording must give its reason and no run, so that a caller testing found cannot
    // pick up a half-filled one.
    EXPECT_FALSE(out.found) << c.name;
    EXPECT_EQ(out.error, c.error) << c.name;
  }
}

// A character the code page lacks becomes one question mark however many bytes it takes, while the
// two bytes of the overlong form give two. Collapsing joins runs of blanks and trims the ends
// without setting changed, because it drops layout and no content. Without collapsing, CR LF turns
// into a single blank and does count as a change.
TEST(LogTextTest, MapsToWindows1252) {
  struct Case {
    const char* name;
    // In the rows with "fast" the literal is split before the word: f and a are hex digits and
    // would otherwise become part of the \x escape.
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

// Covers byte values Windows-1252 assigns no character to, such as 0x81, which must also come back
// unchanged.
TEST(LogTextTest, EveryByteTheLogHoldsSurvivesUtf8AndBack) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != '"' && b != '\r' && b != '\n') all += static_cast<char>(b);
  // Collapsing is off, since it would alter the tab and the other blanks among these bytes.
  LogText back = LogTextFromUtf8(Utf8FromLogText(all), false);
  EXPECT_EQ(back.bytes, all);
  EXPECT_FALSE(back.changed);
}

// A text five characters too long is cut to exactly the limit and flagged.
TEST(LogTextTest, ShortensLongTexts) {
  std::string longText(kMaxCommentChars + 5, 'a');
  LogText out = LogTextFromUtf8(longText, true);
  EXPECT_TRUE(out.shortened);
  EXPECT_EQ(out.bytes, std::string(kMaxCommentChars, 'a'));
  // Length counts after the trailing blanks are trimmed: a text of exactly the limit plus three
  // blanks still fits.
  LogText fits = LogTextFromUtf8(std::string(kMaxCommentChars, 'b') + "   ", true);
  EXPECT_FALSE(fits.shortened);
}

// Sets no sport and no start instant, which is how a row of a CSV looks to PrepareFound; tests of
// recordings fill those in afterwards. The file number matters because equal runs count as
// duplicates across files but not within one.
FoundRun Found(RunRecord run, int file = 0) {
  FoundRun f;
  f.run = std::move(run);
  f.file = file;
  return f;
}

TEST(PrepareFoundTest, OrdersByDateAndUnchecksWhatIsAlreadyThereOrInAnotherFile) {
  // The lower-case "march " must match by date rather than by text, and its 5.4 seconds lie within
  // a second of the found run's 5. February 30 is no calendar date and is expected to match
  // nothing.
  RunLog table = TableOf({MakeRun("January ", 15, 1995, 35, 20, 5, 0), MakeRun("march ", 5, 1995, 20, 5.4f, 3, 1),
                            MakeRun("February ", 30, 1995, 20, 0, 3, 0)});
  std::vector<FoundRun> found = {
      Found(MakeRun("March ", 5, 1995, 20, 5, 3, 1, "same as logged, time within a second")),
      Found(MakeRun("January ", 15, 1995, 35, 21, 5, 0, "one second longer")),
      Found(MakeRun("January ", 2, 1995, 30, 0, 4, 0, "first")),
      Found(MakeRun("January ", 15, 1995, 35, 20, 5, 1, "a tenth further, 2 %")),
      Found(MakeRun("January ", 2, 1995, 30, 0, 4, 0, "first again"), 1),
      Found(MakeRun("January ", 2, 1995, 30, 0, 4, 0, "first, a third file"), 2),
      Found(MakeRun("January ", 15, 1995, 35, 20, 5, 0, "logged")),
      Found(MakeRun("February ", 7, 1995, 30, 0, 3, 0, "twice a day"), 1),
      Found(MakeRun("February ", 7, 1995, 30, 0, 3, 0, "twice a day, the second"), 1),
  };
  // Reorders the vector itself, so the rows below are recognised by their comments, not by their
  // old positions.
  PrepareFound(table, found);
  struct Row {
    const char* comment;
    Duplicate duplicate;
  } expected[] = {
      {"first", Duplicate::None},
      {"first again", Duplicate::EarlierInImport},
      {"first, a third file", Duplicate::EarlierInImport},
      {"one second longer", Duplicate::None},
      {"a tenth further, 2 %", Duplicate::InLog},
      {"logged", Duplicate::InLog},
      {"twice a day", Duplicate::None},
      {"twice a day, the second", Duplicate::None},
      {"same as logged, time within a second", Duplicate::InLog},
  };
  // Must hold before the loop, which uses the same index for both arrays.
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].run.comment, expected[i].comment) << i;
    EXPECT_EQ(found[i].duplicate, expected[i].duplicate) << expected[i].comment;
    EXPECT_EQ(found[i].checked, expected[i].duplicate == Duplicate::None) << expected[i].comment;
  }
}

// A recording measures its own distance: within 5 % of a logged run of the
// same date and time, to less than a second, it is that run.
TEST(PrepareFoundTest, KnowsALoggedRunByItsDateTimeAndDistanceWithin5Percent) {
  // The 5 % are not taken of the found distance: 9.5 against 10 miles differs by 0.5, which is 5 %
  // of 10 but 5.3 % of 9.5, and still matches. The second logged run has no distance, so 0 against
  // 0 must count as equal. Its 40:00.6 is 0.6 seconds from 40:00; rounded to 40:01 first, it would
  // be a full second off and missed.
  const RunLog table = TableOf({MakeRun("June ", 1, 2024, 50, 0, 10, 0), MakeRun("June ", 2, 2024, 40, 0.6f, 0, 0)});
  struct Case {
    const char* name;
    RunRecord run;
    bool logged;
  } cases[] = {
      {"the same", MakeRun("June ", 1, 2024, 50, 0, 10, 0), true},
      {"3 % further", MakeRun("June ", 1, 2024, 50, 0, 10, 3), true},
      {"5 % further", MakeRun("June ", 1, 2024, 50, 0, 10, 5), true},
      {"6 % further", MakeRun("June ", 1, 2024, 50, 0, 10, 6), false},
      {"5 % shorter", MakeRun("June ", 1, 2024, 50, 0, 9, 5), true},
      {"6 % shorter", MakeRun("June ", 1, 2024, 50, 0, 9, 4), false},
      {"a second longer", MakeRun("June ", 1, 2024, 50, 1, 10, 0), false},
      {"under a second from a fraction", MakeRun("June ", 2, 2024, 40, 0, 0, 0), true},
      {"the next day", MakeRun("June ", 2, 2024, 50, 0, 10, 0), false},
  };
  for (const Case& c : cases) {
    // Each case gets a list of its own, so its run can match the log but not another case's run.
    std::vector<FoundRun> found = {Found(c.run)};
    PrepareFound(table, found);
    EXPECT_EQ(found[0].duplicate == Duplicate::InLog, c.logged) << c.name;
    EXPECT_EQ(found[0].checked, !c.logged) << c.name;
  }
}

// The sport a recording names decides whether it comes checked; every other
// sport may still be checked by hand, so it is only noted.
TEST(PrepareFoundTest, ChecksRunsAndRecordingsOfNoSportOnly) {
  // The detail in brackets can make a run of a sport that says little, as with generic or fitness
  // equipment, but it does not overrule walking or hiking. An empty sport and plain generic are
  // Unknown, which comes checked like a run and without a note.
  struct Case {
    const char* sport;
    SportKind kind;
    const char* note;
  } cases[] = {
      {"running", SportKind::Run, ""},
      {"running (trail)", SportKind::Run, ""},
      {"running (treadmill)", SportKind::Run, ""},
      {"running (track)", SportKind::Run, ""},
      {"trail", SportKind::Run, ""},
      {"", SportKind::Unknown, ""},
      {"generic", SportKind::Unknown, ""},
      {"cycling", SportKind::Other, "cycling, not a run"},
      {"walking", SportKind::Other, "walking, not a run"},
      {"hiking", SportKind::Other, "hiking, not a run"},
      {"swimming", SportKind::Other, "swimming, not a run"},
      {"other", SportKind::Other, "other, not a run"},
      {"multisport", SportKind::Other, "multisport, not a run"},
      {"sport 23", SportKind::Other, "sport 23, not a run"},
      {"running (ultra)", SportKind::Run, ""},
      {"running (indoor)", SportKind::Run, ""},
      {"wheelchair push run", SportKind::Run, ""},
      {"wheelchair push walk", SportKind::Other, "wheelchair push walk, not a run"},
      {"fitness equipment (treadmill)", SportKind::Run, ""},
      {"generic (obstacle)", SportKind::Run, ""},
      {"generic (indoor running)", SportKind::Run, ""},
      {"fitness equipment", SportKind::Other, "fitness equipment, not a run"},
      {"walking (treadmill)", SportKind::Other, "walking (treadmill), not a run"},
      {"hiking (trail)", SportKind::Other, "hiking (trail), not a run"},
      {"stand-up paddleboarding", SportKind::Other, "stand-up paddleboarding, not a run"},
      {"sport 200", SportKind::Other, "sport 200, not a run"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOfSport(c.sport), c.kind) << c.sport;
    // Three miles in 30 minutes is an ordinary running speed, so neither speed rule adds a note
    // and the sport alone decides.
    std::vector<FoundRun> found = {Found(MakeRun("May ", 1, 2024, 30, 0, 3, 0))};
    found[0].sport = c.sport;
    // A start instant marks the run as recorded; this one is 06:00 UTC on May 1, 2024, in keeping
    // with the run's date.
    found[0].startMs = 1714543200000LL;
    PrepareFound(RunLog{}, found);
    EXPECT_EQ(found[0].checked, c.kind != SportKind::Other) << c.sport;
    EXPECT_EQ(FoundNote(found[0], ""), c.note) << c.sport;
  }
}

// Of no sport named, a recording faster than 25 km/h for more than ten
// minutes is a ride or a drive; a named run is taken at its word, and so is a
// row of a CSV (no start instant), a run the user logged: a typed 3-minute
// mile comes checked.
TEST(PrepareFoundTest, UnchecksWhatNoRunnerCouldRun) {
  // Too fast means over 25 km/h for more than ten minutes: 7.8 miles in half an hour is 25.1 km/h
  // and fails, 7.7 is 24.8 and passes. Left running means over 48 hours at any speed, or under 1.5
  // mph for more than an hour. Naming a run lifts the first rule but not the second. The last row
  // moves at 1.4998 mph, which the note gives as 1.49, because a rounded 1.5 would read as the
  // limit itself.
  struct Case {
    const char* name;
    const char* sport;
    // Whole numbers keep the rows short; they are turned into the float fields of the run below.
    int minutes, seconds, miles, tenths;
    bool checked;
    const char* note;
  } cases[] = {
      {"a ride of no sport", "", 30, 0, 10, 0, false, "faster than a runner: 32.2 km/h"},
      {"just over 25 km/h", "", 30, 0, 7, 8, false, "faster than a runner: 25.1 km/h"},
      {"just under 25 km/h", "", 30, 0, 7, 7, true, ""},
      {"a sprint of ten minutes", "", 10, 0, 5, 0, true, ""},
      {"a second longer", "", 10, 1, 5, 0, false, "faster than a runner: 48.2 km/h"},
      {"FIT's generic", "generic", 30, 0, 10, 0, false, "faster than a runner: 32.2 km/h"},
      {"said to be a run", "running", 30, 0, 10, 0, true, ""},
      {"a ride says so", "cycling", 30, 0, 10, 0, false, "cycling, not a run"},
      {"no time at all", "", 0, 0, 10, 0, true, ""},
      {"a 3-minute mile typed for an hour", "", 60, 0, 20, 0, false, "faster than a runner: 32.2 km/h"},
      // A recording left running, whatever it says it was.
      {"two weeks for 0.1 mile", "", 20160, 0, 0, 1, false, "336:00:00 long: a recording left running?"},
      {"a second over two days at a walk", "", 2880, 1, 144, 0, false, "48:00:01 long: a recording left running?"},
      {"two days at a walk", "", 2880, 0, 144, 0, true, ""},
      {"25 hours at 0.8 mph", "", 1528, 8, 19, 3, false, "0.8 mph for 25:28:08: a recording left running?"},
      {"said to be a run, at 0.8 mph", "running", 1528, 8, 19, 3, false,
       "0.8 mph for 25:28:08: a recording left running?"},
      {"a ride left running", "cycling", 20160, 0, 0, 1, false,
       "cycling, not a run; 336:00:00 long: a recording left running?"},
      {"a second over an hour at 1.4 mph", "", 60, 1, 1, 4, false, "1.4 mph for 1:00:01: a recording left running?"},
      {"an hour standing still", "", 60, 0, 0, 0, true, ""},
      {"two hours at 1.5 mph", "", 120, 0, 3, 0, true, ""},
      {"a second slower than 1.5 mph for two hours", "", 120, 1, 3, 0, false,
       "1.49 mph for 2:00:01: a recording left running?"},
  };
  for (const Case& c : cases) {
    // Each row is tried twice with the same figures. Without sport, start and format it stands for
    // a row the user typed, and must come checked with no note, however odd its speed.
    for (bool recorded : {true, false}) {
      std::vector<FoundRun> found = {Found(
          MakeRun("May ", 1, 2024, c.minutes, static_cast<float>(c.seconds), c.miles, static_cast<float>(c.tenths)))};
      if (recorded) {
        found[0].sport = c.sport;
        found[0].startMs = 1714543200000LL;
        found[0].format = RecordedIn::Fit;
      }
      PrepareFound(RunLog{}, found);
      // The speed rules may uncheck a recording but not a typed row, whatever the row's expected
      // value says.
      EXPECT_EQ(found[0].checked, !recorded || c.checked) << c.name << (recorded ? "" : ", as a row of a CSV");
      EXPECT_EQ(FoundNote(found[0], ""), recorded ? c.note : "") << c.name << (recorded ? "" : ", as a row of a CSV");
    }
  }
}

// Of 6 miles, or of meters given; ending endS after the first one's start when given.
FoundRun Recorded(RecordedIn format, int file, long long startS, int minutes, int seconds, const char* comment,
                  std::optional<long long> endS = std::nullopt, double meters = 6 * kMetersPerMile) {
  // The table's fields are rounded to tenths of a mile, while meters keeps the exact distance:
  // 10300 m is 6.4001 miles, stored as 6 and 4.
  const long long tenths = std::llround(meters / kMetersPerMile * 10);
  FoundRun f = Found(MakeRun("May ", 1, 2024, minutes, static_cast<float>(seconds), static_cast<int>(tenths / 10),
                             static_cast<float>(tenths % 10), comment),
                     file);
  // All starts count from one base instant, so the difference between two startS values is the gap
  // in seconds that the 60-second limit sees.
  f.startMs = 1714543200000LL + startS * 1000;
  if (endS) f.endMs = 1714543200000LL + *endS * 1000;
  f.meters = meters;
  f.format = format;
  return f;
}

// The GPX, TCX and FIT of one run start within a minute and differ in time by
// a few seconds: one run, kept from the watch's own file.
TEST(PrepareFoundTest, KeepsOneRecordingOfARunFromTheWatchsFile) {
  // Two recordings are one run when they start at most 60 seconds apart and their times differ by
  // at most 1 % or two seconds. 49:30 against 50:00 is 30 of 3000 seconds, just 1 %. Failing that,
  // both ends must be known and at most 60 seconds apart, with distances within 3 %: 10300 against
  // 10000 m passes, 10310 does not. FIT is kept before TCX and TCX before GPX; between equals the
  // first stays.
  struct Case {
    const char* name;
    std::vector<FoundRun> found;
    // An entry is the position of the kept recording in the prepared list: 2, 2, -1 says the first
    // two are copies of the third.
    std::vector<int> sameAs;  // by the comment's order after preparing: -1 when kept
  } cases[] = {
      {"GPX, TCX and FIT of one run, the FIT kept",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 15, "gpx"), Recorded(RecordedIn::Tcx, 1, 5, 50, 5, "tcx"),
        Recorded(RecordedIn::Fit, 2, 30, 50, 0, "fit")},
       {2, 2, -1}},
      {"TCX kept over GPX", {Recorded(RecordedIn::Gpx, 0, 0, 50, 0, "gpx"), Recorded(RecordedIn::Tcx, 1, 10, 50, 0, "tcx")},
       {1, -1}},
      {"two GPX: the first kept", {Recorded(RecordedIn::Gpx, 0, 0, 50, 0, "a"), Recorded(RecordedIn::Gpx, 1, 0, 50, 0, "b")},
       {-1, 0}},
      {"60 s apart, 1 % shorter: one run",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 0, "gpx"), Recorded(RecordedIn::Fit, 1, 60, 49, 30, "fit")},
       {1, -1}},
      {"61 s apart: two runs", {Recorded(RecordedIn::Gpx, 0, 0, 50, 0, "gpx"), Recorded(RecordedIn::Fit, 1, 61, 50, 0, "fit")},
       {-1, -1}},
      {"2 % longer: two runs", {Recorded(RecordedIn::Gpx, 0, 0, 51, 0, "gpx"), Recorded(RecordedIn::Fit, 1, 0, 50, 0, "fit")},
       {-1, -1}},
      // Of a short recording, 1 % is a fraction of a second: two seconds do.
      {"13 s and 11 s: one run", {Recorded(RecordedIn::Gpx, 0, 0, 0, 11, "gpx"), Recorded(RecordedIn::Fit, 1, 0, 0, 13, "fit")},
       {1, -1}},
      {"13 s and 16 s: two runs", {Recorded(RecordedIn::Gpx, 0, 0, 0, 16, "gpx"), Recorded(RecordedIn::Fit, 1, 0, 0, 13, "fit")},
       {-1, -1}},
      // The watch leaves the pauses out, the track's span keeps them (8.4 % longer).
      {"paused: the same start, end and distance",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046), Recorded(RecordedIn::Fit, 1, 0, 46, 50, "fit", 3046)},
       {1, -1}},
      {"paused: ends 60 s apart, distances 3 % apart",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046, 10300), Recorded(RecordedIn::Fit, 1, 30, 46, 50, "fit", 2986, 10000)},
       {1, -1}},
      {"paused: ends 61 s apart", {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046), Recorded(RecordedIn::Fit, 1, 0, 46, 50, "fit", 3107)},
       {-1, -1}},
      {"paused: distances 3.1 % apart",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046, 10310), Recorded(RecordedIn::Fit, 1, 0, 46, 50, "fit", 3046, 10000)},
       {-1, -1}},
      {"paused: one end not known", {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046), Recorded(RecordedIn::Fit, 1, 0, 46, 50, "fit")},
       {-1, -1}},
      {"the same end, but started 61 s apart",
       {Recorded(RecordedIn::Gpx, 0, 0, 50, 46, "gpx", 3046), Recorded(RecordedIn::Fit, 1, 61, 46, 50, "fit", 3046)},
       {-1, -1}},
  };
  // The cases are not const because PrepareFound sorts and marks their lists in place.
  for (Case& c : cases) {
    PrepareFound(RunLog{}, c.found);
    // The list must keep its length: copies are marked and unchecked, not removed, so the user can
    // still choose them.
    ASSERT_EQ(c.found.size(), c.sameAs.size()) << c.name;
    for (std::size_t i = 0; i < c.found.size(); ++i) {
      const FoundRun& f = c.found[i];
      EXPECT_EQ(f.sameAs, c.sameAs[i]) << c.name << ": " << f.run.comment;
      EXPECT_EQ(f.duplicate, c.sameAs[i] < 0 ? Duplicate::None : Duplicate::SameRecording) << c.name;
      EXPECT_EQ(f.checked, c.sameAs[i] < 0) << c.name << ": " << f.run.comment;
      // The name passed in is that of the kept recording's file; it appears in the note of a copy
      // and must stay out of the note of a kept run.
      EXPECT_EQ(FoundNote(f, "run.fit"), c.sameAs[i] < 0 ? "" : "the same run as run.fit") << c.name;
    }
  }
}

// The CSV has no start instant: its runs are never another recording, but an
// equal run from another file is still the same run exported twice. Its row is
// what the user logged, so of a row and a recording alike the recording gives
// way, above the row or below it; a row gives way only to a row of another file.
TEST(PrepareFoundTest, ARunWithoutAStartIsNeverAnotherRecording) {
  FoundRun csv = Found(MakeRun("May ", 1, 2024, 50, 0, 6, 0, "csv"), 1);
  // Ten seconds in 50 minutes is well within the 1 % allowed between recordings. Without a start
  // that allowance does not apply, so this row stays a run of its own.
  FoundRun nearCsv = Found(MakeRun("May ", 1, 2024, 50, 10, 6, 0, "csv, ten seconds longer"), 1);
  FoundRun csvAgain = Found(MakeRun("May ", 1, 2024, 50, 0, 6, 0, "csv again"), 3);
  // The two recordings start an hour apart, so they are not copies of each other. Each is compared
  // with the row from file 1 instead, which lies below the first and above the second; the last
  // row comes from file 3 and so may be a duplicate of the one from file 1.
  std::vector<FoundRun> found = {Recorded(RecordedIn::Fit, 0, 0, 50, 0, "fit"), csv, nearCsv,
                                 Recorded(RecordedIn::Gpx, 2, 3600, 50, 0, "gpx"), csvAgain};
  PrepareFound(RunLog{}, found);
  struct Row {
    Duplicate duplicate;
    const char* note;
  } expected[] = {{Duplicate::LaterInImport, "the same as a run below"},
                  {Duplicate::None, ""},
                  {Duplicate::None, ""},
                  {Duplicate::EarlierInImport, "the same as a run above"},
                  {Duplicate::EarlierInImport, "the same as a run above"}};
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].duplicate, expected[i].duplicate) << found[i].run.comment;
    // Equal runs found by their date, time and distance leave sameAs at -1; the duplicate value
    // and the note say where the other one stands.
    EXPECT_EQ(found[i].sameAs, -1) << found[i].run.comment;
    EXPECT_EQ(found[i].checked, expected[i].duplicate == Duplicate::None) << found[i].run.comment;
    EXPECT_EQ(FoundNote(found[i], ""), expected[i].note) << found[i].run.comment;
  }
}

// A watch whose clock was never set dates its runs in year 1 or 9999: they
// come unchecked, or Run Frequency would count the days since then.
TEST(PrepareFoundTest, UnchecksRunsDatedOutsideTheYearList) {
  // Both ends of the list, 1990 and 2090, count as inside. The runs here have no start instant, so
  // the year rule also holds for rows of a CSV, unlike the speed and sport rules.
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
    // A year outside the list is a reason of its own to uncheck and must not pass for a duplicate.
    EXPECT_EQ(found[0].duplicate, Duplicate::None) << c.name;
  }
  std::vector<FoundRun> found = {Found(MakeRun("March ", 3, 1901, 30, 0, 3, 0))};
  PrepareFound(RunLog{}, found);
  EXPECT_FALSE(found[0].checked);
  // The note drops the stored month's trailing blank, or two blanks would stand before the day.
  EXPECT_EQ(FoundNote(found[0], ""), "dated March 3, 1901, outside 1990 to 2090");
}

// A run whose watch's clock was never set is dated by its file: it comes
// unchecked, whatever else is said of it, and the year rule still holds.
TEST(PrepareFoundTest, UnchecksARunOfAWatchWhoseClockWasNeverSet) {
  // The reasons add up: each one that applies joins the note after a semicolon, in the order
  // sport, clock, year, and a single one is enough to uncheck the run.
  struct Case {
    const char* name;
    int year;
    bool clockNotSet;
    const char* sport;
    bool checked;
    const char* note;
  } cases[] = {
      {"a clock set", 2024, false, "running", true, ""},
      {"a clock never set", 2024, true, "running", false, "the watch's clock was not set"},
      {"of no sport", 2024, true, "", false, "the watch's clock was not set"},
      {"a ride", 2024, true, "cycling", false, "cycling, not a run; the watch's clock was not set"},
      {"dated by a file of 1980", 1980, true, "running", false,
       "the watch's clock was not set; dated May 1, 1980, outside 1990 to 2090"},
  };
  for (const Case& c : cases) {
    std::vector<FoundRun> found = {Found(MakeRun("May ", 1, c.year, 30, 0, 3, 0))};
    found[0].sport = c.sport;
    // This start lies under 17 minutes after the beginning of 1970, as from a clock that was not
    // set. The year in the note must come from the run's own date, not from this instant.
    found[0].startMs = 1000 * 1000LL;
    found[0].format = RecordedIn::Fit;
    found[0].clockNotSet = c.clockNotSet;
    PrepareFound(RunLog{}, found);
    EXPECT_EQ(found[0].checked, c.checked) << c.name;
    // Preparing reads this flag but must leave it as the import set it.
    EXPECT_EQ(found[0].clockNotSet, c.clockNotSet) << c.name;
    EXPECT_EQ(FoundNote(found[0], ""), c.note) << c.name;
  }
}

// New runs may come in any order and are sorted in among the old ones. On a day that already has
// runs they go behind them, so "b" stays before "new same day".
TEST(AddManyRuns, MergesInDateOrderAfterTheDaysRuns) {
  RunLog table = TableOf({MakeRun("January ", 15, 1995, 35, 20, 5, 0, "a"), MakeRun("March ", 5, 1995, 20, 0, 3, 1, "b")});
  ASSERT_TRUE(table.addMany({MakeRun("March ", 5, 1995, 40, 0, 6, 0, "new same day"),
                                     MakeRun("January ", 1, 1995, 30, 0, 4, 0, "new first")}));
  ASSERT_EQ(table.runCount(), 4);
  const char* order[] = {"new first", "a", "b", "new same day"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(table.runComment(i), order[i - 1]);
    // Numbers follow the slots after the merge: "a" was run 1 and is now run 2.
    EXPECT_EQ(table.runNumber(i), i);
  }
  // Slots count from 1, and the one behind the last run must read as empty.
  EXPECT_TRUE(table.runMonth(5).empty());
}

// Adding is all or nothing. With one slot free, two runs are refused together and the first of
// them is not put in on its own.
TEST(AddManyRuns, ChangesNothingWhenTheRunsDoNotFit) {
  RunLog table = TableOf(std::vector<RunRecord>(kMaxRuns - 1, MakeRun("May ", 1, 2000, 30, 0, 3, 0)));
  EXPECT_EQ(table.roomLeft(), 1);
  EXPECT_FALSE(table.addMany({MakeRun("April ", 1, 2000, 1, 0, 1, 0), MakeRun("April ", 2, 2000, 1, 0, 1, 0)}));
  EXPECT_EQ(table.runCount(), kMaxRuns - 1);
  // The free slot must still be empty, which shows that the refused call left nothing behind.
  EXPECT_TRUE(table.runMonth(kMaxRuns).empty());
  // The same log still takes one run after the refusal, which fills it exactly to the limit.
  ASSERT_TRUE(table.addMany({MakeRun("April ", 1, 2000, 1, 0, 1, 0)}));
  EXPECT_EQ(table.runCount(), kMaxRuns);
  // April sorts before the May runs, so even in a nearly full table the new run takes slot 1 and
  // the others move up by one.
  EXPECT_EQ(table.runMonth(1), "April ");
  EXPECT_EQ(table.roomLeft(), 0);
}

}  // namespace
}  // namespace stw
