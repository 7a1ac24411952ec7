// FIT files read through the table of formats, as the import reads them: each
// session a run (timer time, else elapsed time, else its records' span), a
// recording without a session, damaged and cut-off files, the local date, the
// sport of each run, and the files refused; and of every run read, its whole
// recording read again. The decoder itself: logic/fit_test.cpp.

#include "../logic/fit_writer.h"
#include "exchange/formats.h"
#include "exchange/runtracks.h"
#include "../support/timezone.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <cstdlib>

namespace stw {
namespace {

using namespace test;

constexpr long long kMay1At6 = 1714543200;  // 2024-05-01T06:00:00Z
constexpr long long kMay2At7 = 1714633200;  // 2024-05-02T07:00:00Z

// Holds copies of the reader's results, because the reader itself is gone once ReadFit returns.
struct Read {
  std::vector<FoundRun> runs;
  QStringList notes;
  QString error;
};

// Fed in small pieces, as a file arrives, through the reader the table gives;
// changed is the file's modification time, where the import knows it.
Read ReadFit(const std::string& file, const RunFormat* format = FormatOfSuffix(u"fit"), std::size_t piece = 7,
             std::optional<long long> changed = std::nullopt) {
  // EXPECT_NE records the failure but lets the function go on, so the return after it is what
  // keeps a missing format from being called through a null pointer.
  EXPECT_NE(format, nullptr);
  if (!format) return {};
  std::unique_ptr<RunReader> reader = format->makeReader();
  // The time of change is handed over before the first bytes, so it is there when the reader comes
  // to date a run.
  reader->fileChangedAt(changed);
  // Seven bytes are fewer than the 14 of the header, so the header and longer messages reach the
  // reader split over several calls. An empty file makes no call of feed at all, only finish.
  for (std::size_t at = 0; at < file.size(); at += piece)
    reader->feed(QByteArray::fromStdString(file.substr(at, piece)));
  reader->finish();
  // Each run's whole recording, read again: its times in order, and where its
  // session gives a distance (else the run's is 0), its last record's is that.
  for (std::size_t i = 0; i < reader->runs().size(); ++i) {
    SCOPED_TRACE("the track of run " + std::to_string(i + 1));
    const FoundRun& found = reader->runs()[i];
    // inFile counts the runs found, not the sessions in the file: where session 1 is passed over,
    // the run of session 2 still has 0. ReadRunTrack below takes the same number to find the
    // recording again.
    EXPECT_EQ(found.inFile, static_cast<int>(i));
    QString error;
    std::optional<RunTrack> track = ReadRunTrack(RecordedIn::Fit, file, static_cast<int>(i), &error);
    if (!track) {
      ADD_FAILURE() << error.toStdString();
      continue;
    }
    // Equal times are allowed, only a step back fails. Starting from 1, the loop does nothing for
    // a track of no points or one.
    for (std::size_t p = 1; p < track->points.size(); ++p) EXPECT_LE(track->points[p - 1].timeMs, track->points[p].timeMs);
    EXPECT_EQ(track->sport, found.sport);
    // A session without records gives a track without points, and front() and back() below need at
    // least one.
    if (track->points.empty()) continue;
    // Its own session's stretch: none of another run's records.
    EXPECT_GE(track->points.front().timeMs, *found.startMs);
    // Only runs that start later are compared, which also leaves out the run itself. Its last
    // point must come strictly before the next start, so a record at that very second belongs to
    // the later run.
    for (const FoundRun& other : reader->runs()) {
      if (*other.startMs > *found.startMs) {
        EXPECT_LT(track->points.back().timeMs, *other.startMs);
      }
    }
    // A last record without a distance, or a run of 0.0 miles, leaves nothing to compare: a
    // session with no distance logs 0 even where its records carry one.
    if (!track->points.back().meters || (found.run.miles == 0 && found.run.tenths == 0)) continue;
    // Both sides are whole tenths of a mile. With a last record at 482803 cm, 4828.03 m / 1609.344
    // * 10 rounds to 30, against 3 miles and 0 tenths.
    EXPECT_EQ(std::round(*track->points.back().meters / kMetersPerMile * 10), found.run.miles * 10 + found.run.tenths);
  }
  return {reader->runs(), reader->notes(), reader->error()};
}

using test::TimeZone;

// The start is in Unix seconds and FitTime turns it into the file's own count. Whatever a case
// leaves out goes into the message as the no-value number of its width, so {kMay1At6} is a session
// that gives a start and nothing else of use.
struct Session {
  long long start;
  std::uint32_t elapsedMs = kNoValue32, timerMs = kNoValue32, distanceCm = kNoValue32;
  std::uint8_t sport = kNoValue8, subSport = kNoValue8;
};

FitWriter& AddSession(FitWriter& w, const Session& s, bool bigEndian = false) {
  // Defined anew on every call, so one file can hold several sessions and each can have its own
  // byte order. The values that follow must keep the order of the defined fields. The message's
  // timestamp is an hour after the start whatever the times say.
  DefineSession(w, 1, bigEndian);
  return w.data(1, {FitTime(s.start) + 3600, FitTime(s.start), s.sport, s.subSport, s.elapsedMs, s.timerMs,
                    s.distanceCm});
}

// Records each given seconds after start, with distances in cm.
FitWriter& AddRecords(FitWriter& w, long long start, const std::vector<std::pair<int, std::uint32_t>>& points) {
  // The helpers keep to local numbers of their own (0 records, 1 sessions, 2 sport, 3 laps, 4
  // events), since a new definition under a number replaces the one before it. Reusing one between
  // a definition and its data would change how that data is read.
  DefineRecord(w, 0);
  for (auto [after, cm] : points) w.data(0, {FitTime(start) + after, cm});
  return w;
}

// What a file without sessions says of its sport beside its records.
FitWriter& AddSportMessage(FitWriter& w, std::uint8_t sport, std::uint8_t subSport, const std::string& name) {
  using namespace test::fitbase;
  w.define(2, 12, {{0, 1, kEnum}, {1, 1, kEnum}, {3, 16, kString}});
  return w.data(2, {sport, subSport, FitValue::ofBytes(name)});
}
FitWriter& AddLap(FitWriter& w, long long start, std::uint8_t sport, std::uint8_t subSport) {
  using namespace test::fitbase;
  w.define(3, 19, {{253, 4, kUint32}, {2, 4, kUint32}, {25, 1, kEnum}, {39, 1, kEnum}});
  return w.data(3, {FitTime(start) + 600, FitTime(start), sport, subSport});
}
// An event (21): 42 a front gear change, 43 a rear one, 0 the timer.
FitWriter& AddEvent(FitWriter& w, long long at, std::uint8_t event, std::uint8_t type = 3) {
  using namespace test::fitbase;
  w.define(4, 21, {{253, 4, kUint32}, {0, 1, kEnum}, {1, 1, kEnum}});
  return w.data(4, {FitTime(at), event, type});
}

// A well-formed file with one message that is neither a session nor a record, so it must be
// refused for what it lacks and not for damage.
std::string FileIdOnly() {
  FitWriter w;
  w.define(0, 0, {{0, 1, test::fitbase::kEnum}, {4, 4, test::fitbase::kUint32}}).data(0, {4, FitTime(kMay1At6)});
  return w.file();
}

// The year is not here because all cases that use it fall in 2024. An empty sport means that the
// file names none.
struct Expected {
  int month, day, minutes, seconds, miles, tenths;
  const char* sport;
};

TEST(FitRunsTest, EachSessionIsARunOfItsTimeAndDistance) {
  // The two times differ so that the choice shows: the timer's 1805400 ms gives 30:05, the elapsed
  // 1900000 ms would give 31:40. 804672 cm is 8046.72 m, exactly 5 miles.
  const Session run{kMay1At6, 1900000, 1805400, 804672, 1, 3};
  struct Case {
    const char* name;
    std::string file;
    std::vector<Expected> runs;
    const char* note;  // in the notes, or empty for none
  } cases[] = {
      {"the timer time over the elapsed time", [&] { FitWriter w; return AddSession(w, run).file(); }(),
       {{5, 1, 30, 5, 5, 0, "running (trail)"}}, ""},
      {"the elapsed time without a timer time",
       [] { FitWriter w; return AddSession(w, {kMay1At6, 1799600, kNoValue32, 1207008, 1, 0}).file(); }(),
       {{5, 1, 30, 0, 7, 5, "running"}}, ""},
      {"the records' span without either",
       [] {
         FitWriter w;
         // The records span 1805 s, hence 30:05. The session gives no time of its own, and its
         // timestamp an hour after the start must not be taken for one.
         AddRecords(w, kMay1At6, {{0, 0}, {600, 100000}, {1805, 500000}});
         return AddSession(w, {kMay1At6, kNoValue32, kNoValue32, 500000}).file();
       }(),
       {{5, 1, 30, 5, 3, 1, ""}}, ""},
      {"two sessions", [] {
         FitWriter w;
         // 2400000 ms is 40:00, and 10 km is 6.21 miles, logged as 6.2. The second session's
         // 7000000 ms is 116:40: minutes are not carried into hours.
         AddSession(w, {kMay1At6, 3000000, 2400000, 1000000, 1, 0});
         return AddSession(w, {kMay2At7, 7200000, 7000000, 4023360, 2, 7}).file();
       }(),
       {{5, 1, 40, 0, 6, 2, "running"}, {5, 2, 116, 40, 25, 0, "cycling"}}, ""},
      {"each session its own records", [] {
         // Both days' records come before either session, so they can only be shared out by time:
         // 900 s to the first run, 1200 s to the second. The 1000 m of the records is not taken as
         // the distance, since each run has a session and that session gives none.
         FitWriter w;
         AddRecords(w, kMay1At6, {{0, 0}, {900, 100000}});
         AddRecords(w, kMay2At7, {{0, 0}, {1200, 100000}});
         AddSession(w, {kMay1At6});
         return AddSession(w, {kMay2At7}).file();
       }(),
       {{5, 1, 15, 0, 0, 0, ""}, {5, 2, 20, 0, 0, 0, ""}}, ""},
      {"big-endian messages", [&] { FitWriter w; return AddSession(w, run, true).file(); }(),
       {{5, 1, 30, 5, 5, 0, "running (trail)"}}, ""},
      {"a developer field in the session", [] {
         FitWriter w;
         using namespace test::fitbase;
         // The developer field adds three bytes, "abc", to the end of the message. A reader that
         // did not count them would take them for the start of the next message.
         w.define(2, 18, {{2, 4, kUint32}, {8, 4, kUint32}, {9, 4, kUint32}}, false, {{0, 3, 0}});
         return w.data(2, {FitTime(kMay1At6), 600000, 160934}, "abc").file();
       }(),
       {{5, 1, 10, 0, 1, 0, ""}}, ""},
      {"records without a session", [] {
         FitWriter w;
         // With no session the records give both values: the span of 1261 s is 21:01, and the last
         // distance, 482803 cm, is 3.0 miles.
         return AddRecords(w, kMay1At6, {{0, 0}, {60, 20000}, {1261, 482803}}).file();
       }(),
       {{5, 1, 21, 1, 3, 0, ""}}, "no session"},
      {"a ride without a session, its sport message saying so", [] {
         FitWriter w;
         AddSportMessage(w, 2, 7, "Road");
         return AddRecords(w, kMay1At6, {{0, 0}, {60, 20000}, {1261, 482803}}).file();
       }(),
       {{5, 1, 21, 1, 3, 0, "cycling"}}, "no session"},
      {"a ride without a session, its laps saying so", [] {
         FitWriter w;
         // The laps come after the records, and in the case above the sport message comes before
         // them, so the sport must be found on either side.
         AddRecords(w, kMay1At6, {{0, 0}, {60, 20000}, {1261, 482803}});
         AddLap(w, kMay1At6, 2, 8);
         return AddLap(w, kMay1At6 + 600, 2, 8).file();
       }(),
       {{5, 1, 21, 1, 3, 0, "cycling"}}, "no session"},
      {"a ride without a session, its gears changed", [] {
         FitWriter w;
         // The timer event is not a change of gear and must not settle the sport. It is the rear
         // gear change 300 s in that makes this a ride.
         AddEvent(w, kMay1At6, 0, 0);
         AddRecords(w, kMay1At6, {{0, 0}, {60, 20000}, {1261, 482803}});
         return AddEvent(w, kMay1At6 + 300, 43).file();
       }(),
       {{5, 1, 21, 1, 3, 0, "cycling"}}, "no session"},
      {"a session of stand-up paddleboarding",
       [] { FitWriter w; return AddSession(w, {kMay1At6, 1799600, kNoValue32, 1207008, 37, 0}).file(); }(),
       {{5, 1, 30, 0, 7, 5, "stand-up paddleboarding"}}, ""},
      {"a session of a sport the profile does not name",
       [] { FitWriter w; return AddSession(w, {kMay1At6, 1799600, kNoValue32, 1207008, 200, 0}).file(); }(),
       {{5, 1, 30, 0, 7, 5, "sport 200"}}, ""},
      {"records with compressed times", [] {
         FitWriter w;
         // A compressed header carries only the low five bits of the time, so one record with a
         // full timestamp has to come first for the others to count from.
         DefineRecord(w, 0);
         w.define(1, 20, {{5, 4, test::fitbase::kUint32}});
         const std::uint32_t t = FitTime(kMay1At6);
         w.data(0, {t, 0});
         // The five bits start again every 32 s, so 100 records one second apart pass that point
         // three times. A reader that missed one would lose 32 s of the 1:40. The last distance is
         // 100000 cm, 0.62 miles, logged as 0.6.
         for (std::uint32_t s = 1; s <= 100; ++s) w.compressed(1, static_cast<int>((t + s) & 0x1F), {s * 1000});
         return w.file();
       }(),
       {{5, 1, 1, 40, 0, 6, ""}}, "no session"},
      {"a bad CRC", [&] {
         FitWriter w;
         std::string file = AddSession(w, run).file();
         // Turning over every bit makes the byte differ from the right one whatever its value, so
         // the CRC at the end of the file is sure to be wrong.
         file.back() = static_cast<char>(~file.back());
         return file;
       }(),
       {{5, 1, 30, 5, 5, 0, "running (trail)"}}, "CRC does not match"},
      {"cut off after its session", [&] {
         FitWriter w;
         std::string file = AddSession(w, run).file();
         // The two bytes taken off are the file's CRC. The session is whole, so its run stays the
         // same and only the note tells of the cut.
         return file.substr(0, file.size() - 2);
       }(),
       {{5, 1, 30, 5, 5, 0, "running (trail)"}}, "cut off"},
      {"cut off before its session", [&] {
         FitWriter w;
         AddRecords(w, kMay1At6, {{0, 0}, {120, 40000}});
         std::string file = AddSession(w, run).file();
         // Besides the two bytes of the CRC this takes the last eight of the session message, so
         // the session does not count. The run comes from the records instead: 120 s, and 400 m or
         // 0.25 miles, logged as 0.2.
         return file.substr(0, file.size() - 10);
       }(),
       {{5, 1, 2, 0, 0, 2, ""}}, "cut off"},
      {"a session without a start time beside one with", [&] {
         FitWriter w;
         // This session gives only an elapsed time. It is passed over with a note, and the session
         // after it still becomes a run.
         w.define(3, 18, {{8, 4, test::fitbase::kUint32}}).data(3, {600000});
         return AddSession(w, run).file();
       }(),
       {{5, 1, 30, 5, 5, 0, "running (trail)"}}, "Session 1 has no start time"},
  };
  for (const Case& c : cases) {
    // Runs are dated by the local date, so the zone is fixed before the file is read and the
    // result does not hang on the machine's own.
    TimeZone utc("UTC0");
    Read read = ReadFit(c.file);
    ASSERT_TRUE(read.error.isEmpty()) << c.name << ": " << read.error.toStdString();
    // The loop below indexes both lists by the same number, so a difference in length has to end
    // the test here.
    ASSERT_EQ(read.runs.size(), c.runs.size()) << c.name;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      const RunRecord& r = read.runs[i].run;
      const Expected& e = c.runs[i];
      EXPECT_EQ(r.month, MonthName(e.month)) << c.name << " " << i;
      EXPECT_EQ(r.day, e.day) << c.name << " " << i;
      EXPECT_EQ(r.year, 2024) << c.name << " " << i;
      EXPECT_EQ(r.minutes, e.minutes) << c.name << " " << i;
      // Times are rounded to the nearest second, not cut: 1805400 ms gives 30:05, while the
      // elapsed time of 1799600 ms gives 30:00 and not 29:59.
      EXPECT_EQ(r.seconds, e.seconds) << c.name << " " << i;
      EXPECT_EQ(r.miles, e.miles) << c.name << " " << i;
      EXPECT_EQ(r.tenths, e.tenths) << c.name << " " << i;
      EXPECT_EQ(r.kind, "T") << c.name << " " << i;
      EXPECT_EQ(read.runs[i].sport, e.sport) << c.name << " " << i;
      // The instant it started, which tells another file's recording of the same run.
      EXPECT_EQ(read.runs[i].startMs, (e.day == 1 ? kMay1At6 : kMay2At7) * 1000) << c.name << " " << i;
      EXPECT_EQ(read.runs[i].format, RecordedIn::Fit) << c.name << " " << i;
      EXPECT_FALSE(read.runs[i].clockNotSet) << c.name << " " << i;
    }
    // A case with a note asks only that this text is among the notes, and others may stand beside
    // it. An empty one asks that there are no notes at all.
    if (*c.note)
      EXPECT_TRUE(read.notes.join(QLatin1Char('|')).contains(QString::fromLatin1(c.note)))
          << c.name << ": " << read.notes.join(QLatin1Char('|')).toStdString();
    else
      EXPECT_TRUE(read.notes.isEmpty()) << c.name << ": " << read.notes.join(QLatin1Char('|')).toStdString();
  }
}

TEST(FitRunsTest, TheDateIsTheLocalDateOfTheStart) {
  struct Case {
    // POSIX zone strings count the hours from local time to UTC, so the sign is turned round: EST5
    // is five hours behind, JST-9 nine ahead. 15:30Z is thus 00:30 on the 10th in Tokyo, and
    // 14:30Z is 23:30 on the 9th.
    const char* zone;
    long long start;
    int month, day;
  } cases[] = {
      {"UTC0", 1710027000, 3, 9},                    // 2024-03-09T23:30Z
      {"EST5", 1710041400, 3, 9},                    // 2024-03-10T03:30Z, evening in New York
      {"JST-9", 1709998200, 3, 10},                  // 2024-03-09T15:30Z, past midnight in Tokyo
      {"JST-9", 1709994600, 3, 9},                   // 2024-03-09T14:30Z
      {"EST5EDT,M3.2.0,M11.1.0", 1719804600, 6, 30}, // 2024-07-01T03:30Z, summer time
  };
  for (const Case& c : cases) {
    TimeZone zone(c.zone);
    FitWriter w;
    Read read = ReadFit(AddSession(w, {c.start, 3600000, 3600000, 100000, 1}).file());
    ASSERT_EQ(read.runs.size(), 1u) << c.zone << ": " << read.error.toStdString();
    EXPECT_EQ(read.runs[0].run.month, MonthName(c.month)) << c.zone << " " << c.start;
    EXPECT_EQ(read.runs[0].run.day, c.day) << c.zone << " " << c.start;
  }
}

// Times below 0x10000000 count from the watch's power-on: the run is dated by
// the file's creation where that is a date, else by its last change, and
// marked; its start stays the file's own, which finds its recording again.
TEST(FitRunsTest, AWatchWhoseClockWasNeverSetDatesItsRunByItsFile) {
  constexpr long long kJune3AtNoon = 1717416000;  // 2024-06-03T12:00:00Z, the file's last change
  constexpr std::uint32_t kFirstDate = 0x10000000;  // 1998-07-03T21:24:16Z
  struct Case {
    const char* name;
    // In the file's own seconds, not Unix time: 1000 is 00:16:40 on 1989-12-31, which is the date
    // left when neither the creation nor the last change can help.
    std::uint32_t start;  // of the session, or the first record
    bool session;
    std::optional<std::uint32_t> created;
    std::optional<long long> changed;
    int year, month, day;
    bool clockNotSet;
  } cases[] = {
      {"created on a date", 1000, true, FitTime(kMay1At6), kJune3AtNoon, 2024, 5, 1, true},
      {"created before the clock was set", 1000, true, 500, kJune3AtNoon, 2024, 6, 3, true},
      {"no time created, no session", 1000, false, std::nullopt, kJune3AtNoon, 2024, 6, 3, true},
      {"created on a date, no session", 1000, false, FitTime(kMay1At6), kJune3AtNoon, 2024, 5, 1, true},
      {"nothing to date it by", 1000, true, 500, std::nullopt, 1989, 12, 31, true},
      {"the last second before a date", kFirstDate - 1, true, std::nullopt, kJune3AtNoon, 2024, 6, 3, true},
      {"the first date", kFirstDate, true, std::nullopt, kJune3AtNoon, 1998, 7, 3, false},
      {"the first date, no session", kFirstDate, false, 500, kJune3AtNoon, 1998, 7, 3, false},
  };
  TimeZone utc("UTC0");
  for (const Case& c : cases) {
    using namespace test::fitbase;
    FitWriter w;
    // A case without a creation time still writes the field, with the no-value number in it.
    w.define(5, 0, {{0, 1, kEnum}, {4, 4, kUint32}}).data(5, {4, c.created.value_or(kNoValue32)});
    DefineRecord(w, 0);
    // For the start one second below the first date, the later records already lie past it. The
    // run is marked all the same, as its start decides.
    w.data(0, {c.start, 0}).data(0, {c.start + 600, 100000}).data(0, {c.start + 1261, 482803});
    if (c.session) {
      DefineSession(w, 1);
      w.data(1, {c.start + 1261, c.start, 1, 0, 1261000, 1261000, 482803});
    }
    // The format and the piece size are the defaults, spelled out only to reach the last argument.
    Read read = ReadFit(w.file(), FormatOfSuffix(u"fit"), 7, c.changed);
    ASSERT_EQ(read.runs.size(), 1u) << c.name << ": " << read.error.toStdString();
    const FoundRun& found = read.runs[0];
    EXPECT_EQ(found.clockNotSet, c.clockNotSet) << c.name;
    EXPECT_EQ(found.run.year, c.year) << c.name;
    EXPECT_EQ(found.run.month, MonthName(c.month)) << c.name;
    EXPECT_EQ(found.run.day, c.day) << c.name;
    EXPECT_EQ(found.run.minutes, 21) << c.name;
    EXPECT_EQ(found.run.miles * 10 + found.run.tenths, 30) << c.name;
    // 631065600 is the Unix time at which the file's count begins. The start keeps this plain sum
    // even for a run dated 2024: 1000 becomes 631066600000 ms.
    EXPECT_EQ(found.startMs, (c.start + 631065600LL) * 1000) << c.name;
  }
}

TEST(FitRunsTest, AFileWithoutARunIsRefusedSayingWhy) {
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"not FIT", "<?xml version=\"1.0\"?><gpx/>", "It does not begin with the header of a FIT file."},
      {"empty", "", "It does not begin with the header of a FIT file."},
      {"a header alone", FitWriter().file().substr(0, 14), "The FIT file holds no sessions and no records."},
      {"a file id alone", FileIdOnly(), "The FIT file holds no sessions and no records."},
      {"one record", [] { FitWriter w; return AddRecords(w, kMay1At6, {{0, 0}}).file(); }(),
       "The FIT file holds no session, and its records fewer than two times."},
      {"a session without a start time", [] {
         FitWriter w;
         // The same sentence is only a note when another session gives a run. Here no run is left,
         // so it becomes the error.
         return w.define(3, 18, {{8, 4, test::fitbase::kUint32}}).data(3, {600000}).file();
       }(),
       "Session 1 has no start time and was passed over."},
      {"a session without a time", [] { FitWriter w; return AddSession(w, {kMay1At6}).file(); }(),
       "Session 1 has no time, nor records that give one, and was passed over."},
      {"a session longer than the log holds",
       [] { FitWriter w; return AddSession(w, {kMay1At6, 4000000000u, 4000000000u, 100}).file(); }(),
       "Session 1 cannot be logged: its time is longer than the log can hold (32767 minutes)."},
  };
  for (const Case& c : cases) {
    Read read = ReadFit(c.file);
    // The whole text is compared, so a change of wording fails here. The overlong session has
    // 4000000000 ms, which still fits 32 bits but is over 66,666 minutes, beyond the 32767 the log
    // can hold.
    EXPECT_EQ(read.error.toStdString(), c.error) << c.name;
    EXPECT_TRUE(read.runs.empty()) << c.name;
  }
}

// A session's end as its message gives it: its time, and its own timestamp
// (which AddSession sets an hour after the start).
std::string SessionEnding(long long start, std::uint32_t elapsedMs, std::uint32_t timerMs, std::uint32_t distanceCm,
                          long long end) {
  FitWriter w;
  DefineSession(w, 1);
  // The end is passed apart from the elapsed time, so that a case can leave the latter out and
  // have only the timestamp to tell when the run ended.
  return w.data(1, {FitTime(end), FitTime(start), 1, 0, elapsedMs, timerMs, distanceCm}).file();
}

// A GPX of a run along the equator from the start to the given seconds after
// it; 0.09 degrees is 10,007.6 m.
std::string GpxUntil(long long start, int seconds, const char* lon) {
  auto at = [&](long long unix) {
    return QDateTime::fromSecsSinceEpoch(unix, Qt::UTC).toString(Qt::ISODate).toStdString();
  };
  return "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"a phone\"><trk><trkseg>"
         "<trkpt lat=\"0\" lon=\"0\"><time>" + at(start) + "</time></trkpt>"
         "<trkpt lat=\"0\" lon=\"" + lon + "\"><time>" + at(start + seconds) + "</time></trkpt>"
         "</trkseg></trk></gpx>";
}

// The watch's file and a phone's GPX of one run: the FIT's time leaves the
// pauses out, the GPX's keeps them, yet they start and end alike and are one
// run, the FIT's kept; so are two copies of a recording of seconds.
TEST(FitRunsTest, AFitAndAGpxOfOneRunAreOneRunThroughItsPauses) {
  TimeZone utc("UTC0");
  struct Case {
    const char* name;
    std::string fit;
    // Start plus elapsed time where the session gives one, else its timestamp. The second case's
    // 3040 is six seconds short of the GPX's end and still matches; an end at 3200, 154 s after
    // 3046, does not.
    long long fitEndS;  // after the start
    std::string gpx;
    // Distance counts too: 0.09 degrees is within 0.1 % of the session's 10,000 m, while 0.1
    // degrees is about 11,120 m and makes it another run. In the shortest case 0.00045 degrees is
    // about 50 m, against 5000 cm.
    bool oneRun;
  } cases[] = {
      {"paused: timer 46:50, span 50:46", SessionEnding(kMay1At6, 3046000, 2810000, 1000000, kMay1At6 + 3046), 3046,
       GpxUntil(kMay1At6, 3046, "0.09"), true},
      {"paused, its end the session's timestamp",
       SessionEnding(kMay1At6, kNoValue32, 2810000, 1000000, kMay1At6 + 3040), 3040, GpxUntil(kMay1At6, 3046, "0.09"), true},
      {"paused, the GPX ending minutes later", SessionEnding(kMay1At6, 3046000, 2810000, 1000000, kMay1At6 + 3046), 3046,
       GpxUntil(kMay1At6, 3200, "0.09"), false},
      {"paused, the GPX 10 % longer", SessionEnding(kMay1At6, 3046000, 2810000, 1000000, kMay1At6 + 3046), 3046,
       GpxUntil(kMay1At6, 3046, "0.1"), false},
      {"a recording of 13 seconds", SessionEnding(kMay1At6, 13000, 13000, 5000, kMay1At6 + 13), 13,
       GpxUntil(kMay1At6, 12, "0.00045"), true},
  };
  for (const Case& c : cases) {
    Read fit = ReadFit(c.fit);
    ASSERT_EQ(fit.runs.size(), 1u) << c.name << ": " << fit.error.toStdString();
    EXPECT_EQ(fit.runs[0].endMs, (kMay1At6 + c.fitEndS) * 1000) << c.name;
    std::unique_ptr<RunReader> gpx = FormatOfSuffix(u"gpx")->makeReader();
    gpx->feed(QByteArray::fromStdString(c.gpx));
    gpx->finish();
    ASSERT_EQ(gpx->runs().size(), 1u) << c.name << ": " << gpx->error().toStdString();
    // The GPX stands first, so the FIT's run is not kept merely for coming first in the list.
    std::vector<FoundRun> found = {gpx->runs()[0], fit.runs[0]};
    // Marks the second run as coming from another file than the first.
    found[1].file = 1;
    // The log is empty, so the two runs can only be matched with each other.
    PrepareFound(RunLog{}, found);
    // sameAs is an index into found: 1 points at the FIT's run, and -1 means that the run repeats
    // no other. The one that repeats is left unchecked, the one kept stays checked.
    EXPECT_EQ(found[0].sameAs, c.oneRun ? 1 : -1) << c.name;
    EXPECT_EQ(found[0].checked, !c.oneRun) << c.name;
    EXPECT_EQ(found[1].sameAs, -1) << c.name;
    EXPECT_TRUE(found[1].checked) << c.name;
  }
}

// Two hostile files: many empty files chained after a run, and many sessions
// with a start time alone (which once cost the square of their number).
TEST(FitRunsTest, NotesOfAKindStopAtTwentyAndTheRunsAreStillFound) {
  TimeZone utc("UTC0");
  const QString header = QStringLiteral("The CRC of its header does not match the header.");
  const QString crc = QStringLiteral(
      "Its CRC does not match its contents: it was read as far as its messages are whole, and what it holds may be "
      "damaged.");
  FitWriter w;
  // These files are large, so they are fed in pieces of 64 KiB and not of seven bytes.
  Read storm = ReadFit(ChainedFitStorm(AddSession(w, {kMay1At6, 1800000, 1800000, 500000, 1}).file(), 5000),
                       FormatOfSuffix(u"fit"), 64 * 1024);
  ASSERT_EQ(storm.runs.size(), 1u) << storm.error.toStdString();
  EXPECT_EQ(storm.runs[0].run.minutes, 30);
  QStringList expected;
  // Each empty file gives both notes in turn, and each kind is counted by itself: 20 of each are
  // kept, and 5000 - 20 leaves 4,980.
  for (int i = 0; i < 20; ++i) expected << header << crc;
  // The count for a kind follows directly after its twentieth note. For the header that is just
  // before the last CRC note, hence the place one from the end.
  expected.insert(expected.size() - 1, QStringLiteral("And 4,980 more like the one above."));
  expected << QStringLiteral("And 4,980 more like the one above.");
  EXPECT_EQ(storm.notes, expected);

  Read sessions = ReadFit(ManyTimelessSessions(kMay1At6, 200000), FormatOfSuffix(u"fit"), 64 * 1024);
  ASSERT_EQ(sessions.runs.size(), 2u) << sessions.error.toStdString();
  EXPECT_EQ(sessions.runs[0].run.minutes, 30);
  EXPECT_EQ(sessions.runs[0].run.miles * 10 + sessions.runs[0].run.tenths, 31);
  EXPECT_EQ(sessions.runs[1].run.minutes, 20) << "the records' span";
  EXPECT_EQ(sessions.runs[1].run.miles * 10 + sessions.runs[1].run.tenths, 19);
  expected.clear();
  // Sessions 1 and 2 are the two runs, so the notes begin at 3 and the twentieth is for 22. Of the
  // first 10,000 sessions 9,998 have no time, which leaves 9,978 after those twenty. The 190,002
  // beyond them make 200,002 in all.
  for (int i = 3; i <= 22; ++i)
    expected << QStringLiteral("Session %1 has no time, nor records that give one, and was passed over.").arg(i);
  expected << QStringLiteral("And 9,978 more like the one above.")
           << QStringLiteral("Its 190,002 sessions after the first 10,000 were passed over: no activity has so many.");
  EXPECT_EQ(sessions.notes, expected);
}

TEST(FitRunsTest, TheTableTakesAFitFileByItsNameOrItsFirstBytes) {
  FitWriter w;
  const std::string file = AddSession(w, {kMay1At6, 1800000, 1800000, 500000, 1}).file();
  for (const char* suffix : {"fit", "FIT", "Fit"}) EXPECT_EQ(FormatOfSuffix(QString::fromLatin1(suffix))->name, QStringLiteral("FIT"));
  // Fourteen bytes are the header alone, so the format has to be known without any message.
  const RunFormat* claimed = FormatClaiming(file.substr(0, 14));
  ASSERT_NE(claimed, nullptr);
  EXPECT_EQ(claimed->name, QStringLiteral("FIT"));
  EXPECT_EQ(ReadFit(file, claimed).runs.size(), 1u);
  // A header may also be 12 bytes long, without a CRC of its own. Comparing pointers shows that it
  // leads to the same entry of the table.
  EXPECT_EQ(FormatClaiming(FitWriter().file(12).substr(0, 12)), claimed);
}

}  // namespace
}  // namespace stw
