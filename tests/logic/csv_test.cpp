// The CSV export and the reading of it: the exact bytes written, the round trip
// through the reader however the bytes arrive, and every file refused.

#include "exchange/csv.h"

#include "run_records.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace stw {
namespace {

using test::MakeRun;
using test::TableOf;

// The leading EF BB BF is the UTF-8 byte order mark. The literal can run straight on from \xBF
// because R is no hex digit. A title starting with A to F would be swallowed by the escape, which
// is why the "another header" case further down splits its literal before "Date". The export tests
// compare these bytes exactly, so a renamed or moved column has to change here too.
const std::string kHeader =
    "\xEF\xBB\xBFRun,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind,"
    "Month,Day,Year,Shoe\r\n";
// The header of the export before it carried the shoe.
const std::string kShoelessHeader =
    "\xEF\xBB\xBFRun,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind,"
    "Month,Day,Year\r\n";
// The header of the export before it carried the stored date.
const std::string kEarlierHeader =
    "\xEF\xBB\xBFRun,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n";

// Runs the export must carry exactly: fractions, a comma and blanks in comments,
// a letter outside ASCII, an unassigned code-page byte, an hour-long run, no distance.
RunLog Sample() {
  // The arguments run month text, day, year, minutes, seconds, miles, tenths, then comment and
  // kind. Month texts carry a trailing blank, as the log stores them, and that blank alone makes
  // the export quote them. Texts are single bytes in the log's code page: \xE9 is the accented e,
  // \x81 the unassigned byte.
  return TableOf({
      MakeRun("January ", 15, 1995, 35, 20, 5, 0),
      MakeRun("February ", 3, 1995, 20, 5.5f, 3, 1, "hills, then flat", "R"),
      MakeRun("March ", 1, 1995, 65, 0.3f, 6, 0.7f, " caf\xE9 \x81"),
      MakeRun("March ", 9, 1995, 12, 0, 0, 0, "treadmill broke"),
  });
}

TEST(CsvExportTest, WritesTheExactBytes) {
  // The derived columns can be checked by hand. Run 3 has 6 miles and 0.7 tenths, so 6.07 miles,
  // times 1.609344 gives 9.77 km; its 3900.3 s over 6.07 miles is 642.6 s, written 0:10:43. Run
  // 2's 1205.5 s is shown as 0:20:06. Run 4 has no distance, so its pace stays empty instead of
  // dividing by zero. Bytes E9 and 81 become the UTF-8 pairs C3 A9 and C2 81, and each line ends
  // in a comma because no shoe names were passed.
  std::string expected = kHeader +
                         "1,1995-01-15,35,20,5,0,5.00,8.05,0:35:20,0:07:04,,Training,\"January \",15,1995,\r\n"
                         "2,1995-02-03,20,5.5,3,1,3.10,4.99,0:20:06,0:06:29,\"hills, then flat\",Race,\"February \",3,"
                         "1995,\r\n"
                         "3,1995-03-01,65,0.3,6,0.7,6.07,9.77,1:05:00,0:10:43,\" caf\xC3\xA9 \xC2\x81\",Training,"
                         "\"March \",1,1995,\r\n"
                         "4,1995-03-09,12,0,0,0,0.00,0.00,0:12:00,,treadmill broke,Training,\"March \",9,1995,\r\n";
  EXPECT_EQ(FormatRunsCsv(Sample()), expected);
}

// For a spreadsheet set to a language with a decimal comma: semicolons between
// the fields, decimal commas in the numbers, and commas in texts quoted.
TEST(CsvExportTest, WritesSemicolonsAndDecimalCommasForSuchSpreadsheets) {
  std::string expected =
      "\xEF\xBB\xBFRun;Date;Minutes;Seconds;Miles;Tenths;Distance (mi);Distance (km);Time;Pace (min/mi);Comment;Kind;"
      "Month;Day;Year;Shoe\r\n"
      "1;1995-01-15;35;20;5;0;5,00;8,05;0:35:20;0:07:04;;Training;\"January \";15;1995;\r\n"
      "2;1995-02-03;20;5,5;3;1;3,10;4,99;0:20:06;0:06:29;\"hills, then flat\";Race;\"February \";3;1995;\r\n"
      "3;1995-03-01;65;0,3;6;0,7;6,07;9,77;1:05:00;0:10:43;\" caf\xC3\xA9 \xC2\x81\";Training;\"March \";1;1995;\r\n"
      "4;1995-03-09;12;0;0;0;0,00;0,00;0:12:00;;treadmill broke;Training;\"March \";9;1995;\r\n";
  EXPECT_EQ(FormatRunsCsv(Sample(), CsvForm::SemicolonsAndDecimalCommas), expected);
  // The separator of the chosen form decides about a semicolon: "a;b" must be quoted between
  // semicolons but stands bare between commas. A comma, by contrast, is quoted in both forms, as
  // "hills, then flat" shows above.
  RunLog semicolon = TableOf({MakeRun("May ", 1, 1995, 30, 0, 3, 0, "a;b")});
  EXPECT_NE(FormatRunsCsv(semicolon, CsvForm::SemicolonsAndDecimalCommas).find(";\"a;b\";"), std::string::npos);
  EXPECT_NE(FormatRunsCsv(semicolon).find(",a;b,"), std::string::npos);
}

TEST(CsvExportTest, NumbersKeepThePeriodUnderEveryLanguage) {
  // Taken before any locale is set, so it is the reference the other languages are compared with.
  std::string inC = FormatRunsCsv(Sample());
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    // setlocale returns null for a locale the machine lacks. That counts as a failure, since
    // skipping it quietly would let the test pass without checking anything, but the loop still
    // goes on to the next language.
    if (!std::setlocale(LC_ALL, name)) {
      ADD_FAILURE() << name << " is not installed";
      continue;
    }
    EXPECT_EQ(FormatRunsCsv(Sample()), inC) << name;
    // Reading is checked under the same locale as writing: a parser that followed the locale would
    // stop at the period of 5.5 and give 5.
    CsvRunReader reader;
    reader.feed(inC);
    reader.finish();
    EXPECT_FALSE(reader.failed()) << name << ": " << reader.error();
    ASSERT_EQ(reader.runs().size(), 4u) << name;
    EXPECT_EQ(reader.runs()[1].run.seconds, 5.5f) << name;
  }
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_ALL, "C");
}

// The ISO date only for a calendar date; the stored fields always, as they are.
TEST(CsvExportTest, WritesTheIsoDateOnlyForACalendarDate) {
  // Each run probes one rule for the ISO column. "Mrach" is no month, the year -3 cannot be
  // written as YYYY, and April has no 31st, so those three leave it empty. A five-digit year is
  // still written, and "Apr" and "sept" count as April and September although their stored texts
  // are shortened or in lower case.
  RunLog table = TableOf({MakeRun("Mrach", 15, 1995, 35, 20, 5, 0), MakeRun("May ", 4, -3, 1, 0, 1, 0),
                            MakeRun("June ", 7, 12345, 1, 0, 1, 0, "", "X"), MakeRun("April ", 31, 2026, 1, 0, 1, 0),
                            MakeRun("Apr", 9, 2026, 1, 0, 1, 0), MakeRun("sept", 30, 2026, 1, 0, 1, 0)});
  std::string bytes = FormatRunsCsv(table);
  // The search text starts at the line end before the run and closes with the run's own, so it
  // matches the full line and also proves that nothing follows the empty shoe field. "Mrach" has
  // no trailing blank and so goes unquoted, unlike "May " below.
  EXPECT_NE(bytes.find("\r\n1,,35,20,5,0,5.00,8.05,0:35:20,0:07:04,,Training,Mrach,15,1995,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n2,,1,0,1,0,1.00,1.61,0:01:00,0:01:00,,Training,\"May \",4,-3,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n3,12345-06-07,1,0,1,0,1.00,1.61,0:01:00,0:01:00,,X,\"June \",7,12345,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n4,,1,0,1,0,1.00,1.61,0:01:00,0:01:00,,Training,\"April \",31,2026,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n5,2026-04-09,"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n6,2026-09-30,"), std::string::npos);
}

// Feeds the bytes in pieces of the given size, then finishes the reader, which is when faults such
// as an empty file or an unclosed quote can be known. The piece size must be above zero or the
// loop would not advance. Callers that expect a refusal pass a string for the reason; without one,
// a refusal fails the test at once.
std::vector<FoundRun> ReadAll(const std::string& bytes, std::size_t chunk, std::string* error = nullptr) {
  CsvRunReader reader;
  // substr cuts the last piece to what is left, so the size need not divide the length. Empty
  // input feeds nothing and leaves finish to report it.
  for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.feed(std::string_view(bytes).substr(at, chunk));
  reader.finish();
  if (error) *error = reader.error();
  else EXPECT_FALSE(reader.failed()) << reader.error();
  return reader.runs();
}

// Either form, and what a spreadsheet set to such a language saves of them:
// the separator from the header line, a decimal comma in a number field.
TEST(CsvReadTest, ReadsBothFormsAndDecimalCommas) {
  // This header has neither a byte order mark nor a Shoe column, so the cases also show that the
  // reader needs neither.
  const std::string semicolonHeader =
      "Run;Date;Minutes;Seconds;Miles;Tenths;Distance (mi);Distance (km);Time;Pace (min/mi);Comment;Kind;Month;Day;"
      "Year\r\n";
  // In most cases Month, Day and Year are empty or absent, so the expected "February " and 3 must
  // come from the ISO date. Derived columns may be blank without harm. The seconds and tenths, 5.5
  // and 1.5, are exact in binary, which allows comparing them with plain equality.
  const struct {
    const char* name;
    std::string bytes;
    float seconds, tenths;
    const char* comment;
  } cases[] = {
      {"semicolons and decimal commas",
       semicolonHeader + "1;1995-02-03;20;5,5;3;1,5;3,15;5,07;0:20:06;0:06:23;\"hills, then flat\";Race;;;\r\n",
       5.5f, 1.5f, "hills, then flat"},
      {"semicolons and decimal points", semicolonHeader + "1;1995-02-03;20;5.5;3;1.5;;;;;a,b;Race;;;\r\n", 5.5f,
       1.5f, "a,b"},
      {"semicolons, a quoted semicolon", semicolonHeader + "1;1995-02-03;20;0;3;0;;;;;\"a;b\";Race;;;\r\n", 0, 0,
       "a;b"},
      {"commas and quoted decimal commas",
       kShoelessHeader + "1,1995-02-03,20,\"5,5\",3,\"1,5\",,,,,x;y,Race,\"February \",3,1995\r\n", 5.5f, 1.5f, "x;y"},
      {"the earlier export between semicolons",
       "Run;Date;Minutes;Seconds;Miles;Tenths;Distance (mi);Distance (km);Time;Pace (min/mi);Comment;Kind\r\n"
       "1;1995-02-03;20;5,5;3;1;;;;;;Race\r\n",
       5.5f, 1, ""},
  };
  for (const auto& c : cases) {
    // One byte at a time puts a piece boundary inside each quoted field and between CR and LF;
    // 4096 is more than any case holds, so that pass sees the file in a single piece.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
      std::string error;
      std::vector<FoundRun> runs = ReadAll(c.bytes, chunk, &error);
      ASSERT_EQ(error, "") << c.name;
      ASSERT_EQ(runs.size(), 1u) << c.name;
      EXPECT_EQ(runs[0].run.month, "February ") << c.name;
      EXPECT_EQ(runs[0].run.day, 3) << c.name;
      EXPECT_EQ(runs[0].run.minutes, 20) << c.name;
      EXPECT_EQ(runs[0].run.seconds, c.seconds) << c.name;
      EXPECT_EQ(runs[0].run.miles, 3) << c.name;
      EXPECT_EQ(runs[0].run.tenths, c.tenths) << c.name;
      EXPECT_EQ(runs[0].run.comment, c.comment) << c.name;
      EXPECT_EQ(runs[0].run.kind, "R") << c.name;
    }
  }
  // A separator the header did not use splits nothing.
  std::string error;
  ReadAll(semicolonHeader + "1,1995-02-03,20,5,3,1,,,,,,Race,,,\r\n", 4096, &error);
  EXPECT_EQ(error, "Line 2 has 1 fields instead of 15.");
}

TEST(CsvReadTest, GivesBackTheExportedRunsHoweverTheBytesArrive) {
  RunLog table = Sample();
  std::string bytes = FormatRunsCsv(table);
  // The small sizes cut through line ends, quotes and the two-byte UTF-8 letters, so the reader
  // has to carry unfinished state from one feed to the next. The full length is the plain case to
  // compare with.
  for (std::size_t chunk : {bytes.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
    std::vector<FoundRun> runs = ReadAll(bytes, chunk);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(table.runCount())) << chunk;
    for (int i = 1; i <= table.runCount(); ++i) {
      // The log numbers its runs from 1, the vector from 0. The comparison covers the whole
      // record, so 0.3f and 0.7f must be written with digits that parse back to the very same
      // float.
      const RunRecord& r = runs[static_cast<std::size_t>(i - 1)].run;
      EXPECT_EQ(r, table.run(i)) << "run " << i << ", pieces of " << chunk;
      EXPECT_FALSE(runs[static_cast<std::size_t>(i - 1)].commentChanged);
    }
  }
}

TEST(CsvReadTest, TakesWhatSpreadsheetsMakeOfIt) {
  // Saved again by a spreadsheet: every field quoted, no mark, LF line ends, a
  // line break typed into a comment, derived columns left stale.
  std::string bytes =
      "\"Run\",\"Date\",\"Minutes\",\"Seconds\",\"Miles\",\"Tenths\",\"Distance (mi)\",\"Distance (km)\",\"Time\","
      "\"Pace (min/mi)\",\"Comment\",\"Kind\"\n"
      "\"7\",\"2001-12-31\",\"40\",\"0\",\"5\",\"2\",\"9.99\",\"\",\"\",\"\",\"new \"\"year\"\"\neve\",\"Race\"\n"
      "\n";
  // One run is expected, so the blank last line is passed over and not refused for having too few
  // fields. The stale 9.99 miles changes nothing: the distance comes from Miles and Tenths, 5 and
  // 2.
  std::vector<FoundRun> runs = ReadAll(bytes, bytes.size());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].run.month, "December ");
  EXPECT_EQ(runs[0].run.day, 31);
  EXPECT_EQ(runs[0].run.miles, 5);
  EXPECT_EQ(runs[0].run.tenths, 2.0f);
  // The comment arrives as new "year", a line break, then eve. The quotes turn into question marks
  // and the break into a blank, and commentChanged reports that the text is no longer what the
  // file held.
  EXPECT_EQ(runs[0].run.comment, "new ?year? eve");
  EXPECT_TRUE(runs[0].commentChanged);
  EXPECT_EQ(runs[0].run.kind, "R");
}

TEST(CsvReadTest, RefusesTheWholeFileWithAReason) {
  const std::string line = "1,1995-01-15,35,20,5,0,5.00,8.05,0:35:20,7:04,,Training\r\n";
  auto with = [&](const std::string& bad) { return kEarlierHeader + line + bad + line; };
  // Neighbouring cases separate the limits. 3.4e38 still fits a float and fails on the range,
  // while 1e39 is past single precision and gets its own message; 1e7 is just one above 9,999,999.
  // 1995 was no leap year, so it has no February 29. The star, E2 98 85 in UTF-8, has no byte in
  // the log's code page.
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "The file is empty."},
      {"only a mark", "\xEF\xBB\xBF", "The file is empty."},
      {"another header", "\xEF\xBB\xBF" "Date,Time,Distance\r\n" + line,
       "Its first line is not the header of the program's own export."},
      {"a GPX file", "<?xml version=\"1.0\"?><gpx/>", "Its first line is not the header of the program's own export."},
      {"a field short", with("2,1995-01-16,35,20,5,0,5.00,8.05,0:35:20,7:04,Training\r\n"),
       "Line 3 has 11 fields instead of 12."},
      {"minutes past 16 bits", with("2,1995-01-16,40000,20,5,0,,,,,,Training\r\n"),
       "Line 3: the Minutes \"40000\" is not a whole number from 0 to 32,767."},
      {"minutes with a fraction", with("2,1995-01-16,35.5,20,5,0,,,,,,Training\r\n"),
       "Line 3: the Minutes \"35.5\" is not a whole number from 0 to 32,767."},
      {"miles in words", with("2,1995-01-16,35,20,five,0,,,,,,Training\r\n"),
       "Line 3: the Miles \"five\" is not a whole number from 0 to 32,767."},
      {"negative minutes", with("2,1995-01-16,-5,20,5,0,,,,,,Training\r\n"),
       "Line 3: the Minutes \"-5\" is not a whole number from 0 to 32,767."},
      {"negative miles", with("2,1995-01-16,35,20,-1,0,,,,,,Training\r\n"),
       "Line 3: the Miles \"-1\" is not a whole number from 0 to 32,767."},
      {"negative seconds", with("2,1995-01-16,35,-0.5,5,0,,,,,,Training\r\n"),
       "Line 3: the Seconds \"-0.5\" is not a number from 0 to 9,999,999."},
      {"negative tenths", with("2,1995-01-16,35,20,5,-3,,,,,,Training\r\n"),
       "Line 3: the Tenths \"-3\" is not a number from 0 to 9,999,999."},
      {"seconds the statistics cannot add up", with("2,1995-01-16,35,3.4e38,5,0,,,,,,Training\r\n"),
       "Line 3: the Seconds \"3.4e38\" is not a number from 0 to 9,999,999."},
      {"tenths the statistics cannot add up", with("2,1995-01-16,35,20,5,1e7,,,,,,Training\r\n"),
       "Line 3: the Tenths \"1e7\" is not a number from 0 to 9,999,999."},
      {"seconds past single precision", with("2,1995-01-16,35,1e39,5,0,,,,,,Training\r\n"),
       "Line 3: the Seconds \"1e39\" is not a number a single-precision field can hold."},
      {"no such day", with("2,1995-02-29,35,20,5,0,,,,,,Training\r\n"),
       "Line 3: the date \"1995-02-29\" is not a calendar date written YYYY-MM-DD."},
      {"a desktop date", with("2,15/01/1995,35,20,5,0,,,,,,Training\r\n"),
       "Line 3: the date \"15/01/1995\" is not a calendar date written YYYY-MM-DD."},
      {"no date", with("2,,35,20,5,0,,,,,,Training\r\n"),
       "Line 3: the date \"\" is not a calendar date written YYYY-MM-DD."},
      {"a kind the log cannot hold", with("2,1995-01-16,35,20,5,0,,,,,,\xE2\x98\x85\r\n"),
       "Line 3: the kind \"\xE2\x98\x85\" is neither Race nor Training."},
      {"text after a closing quote", with("2,1995-01-16,35,20,5,0,,,,,\"a\"b,Training\r\n"),
       "Line 3 has text after a closing quote."},
      {"a quote never closed", with("2,1995-01-16,35,20,5,0,,,,,\"open,Training\r\n"),
       "A quoted field opened on line 3 is never closed."},
      {"a line without end", kEarlierHeader + std::string(70000, 'x'), "Line 2 is longer than any line of runs."},
  };
  // Pieces of 4096 bytes spread the line of 70,000 letters over many feeds, so the limit on line
  // length has to hold across them.
  for (const Case& c : cases) {
    std::string error;
    std::vector<FoundRun> runs = ReadAll(c.bytes, 4096, &error);
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// Today's export: the stored month text, day and year come back as they were
// whenever the ISO date cannot carry them, and agree with it when it can.
TEST(CsvReadTest, TakesTheStoredDateWhereTheIsoDateFallsShort) {
  // Holds the fields between Date and Month. It begins with the comma that ends the Date field, so
  // "1," followed directly by it leaves the date empty.
  const std::string tail = ",35,20,5,0,,,,,,Training,";
  // The stored fields win when the Date column is empty or unreadable, as with 31/04/2026.
  // Comparing whole records also proves that "Apr" is not rewritten to "April ", and that the
  // UTF-8 pair C3 A4 returns to the single byte E4. With all three stored fields empty, the month
  // text is built from the ISO date, trailing blank included.
  struct Case {
    const char* name;
    std::string line;
    RunRecord expected;
  } cases[] = {
      {"April 31 has no ISO date", "1," + tail + "\"April \",31,2026", MakeRun("April ", 31, 2026, 35, 20, 5, 0)},
      {"a misspelt month", "1," + tail + "Mrach,5,2026", MakeRun("Mrach", 5, 2026, 35, 20, 5, 0)},
      {"a date typed over in a spreadsheet", "1,31/04/2026" + tail + "\"April \",31,2026",
       MakeRun("April ", 31, 2026, 35, 20, 5, 0)},
      {"an abbreviated month keeps its text", "1,2026-04-09" + tail + "Apr,9,2026",
       MakeRun("Apr", 9, 2026, 35, 20, 5, 0)},
      {"a month outside ASCII", "1," + tail + "M\xC3\xA4rz,5,2026", MakeRun("M\xE4rz", 5, 2026, 35, 20, 5, 0)},
      {"a new line with only its ISO date", "1,2026-04-09" + tail + ",,", MakeRun("April ", 9, 2026, 35, 20, 5, 0)},
  };
  for (const Case& c : cases) {
    std::vector<FoundRun> runs = ReadAll(kShoelessHeader + c.line + "\r\n", 4096);
    ASSERT_EQ(runs.size(), 1u) << c.name;
    EXPECT_EQ(runs[0].run, c.expected) << c.name;
  }
}

TEST(CsvReadTest, RefusesAStoredDateItCannotTake) {
  const std::string tail = ",35,20,5,0,,,,,,Training,";
  // One filled field among Month, Day and Year is enough for the stored date to be judged, so
  // ",5,2026" is refused for its Month. With all three empty the complaint is about the ISO date
  // instead. Day and Year take the full signed 16-bit range, unlike Minutes and Miles, which start
  // at 0. The last case shows that the header fixes the field count for the lines below it.
  struct Case {
    const char* name;
    std::string line;
    const char* error;
  } cases[] = {
      {"the two dates differ", "1,2026-04-10" + tail + "\"April \",9,2026",
       "Line 2: the date \"2026-04-10\" is not the day of its Month, Day and Year (\"April \", 9, 2026)."},
      {"a misspelt month beside an ISO date", "1,2026-03-05" + tail + "Mrach,5,2026",
       "Line 2: the date \"2026-03-05\" is not the day of its Month, Day and Year (\"Mrach\", 5, 2026)."},
      {"no month", "1," + tail + ",5,2026", "Line 2: the Month \"\" is not a month text the run log can hold."},
      {"a month the code page lacks", "1," + tail + "\xE2\x98\x85,5,2026",
       "Line 2: the Month \"\xE2\x98\x85\" is not a month text the run log can hold."},
      {"a day in words", "1," + tail + "March,five,2026",
       "Line 2: the Day \"five\" is not a whole number from -32768 to 32767."},
      {"a year past 16 bits", "1," + tail + "March,5,40000",
       "Line 2: the Year \"40000\" is not a whole number from -32768 to 32767."},
      {"no date at all", "1," + tail + ",,", "Line 2: the date \"\" is not a calendar date written YYYY-MM-DD."},
      {"a line of the earlier export", "1,2026-04-09,35,20,5,0,,,,,,Training", "Line 2 has 12 fields instead of 15."},
  };
  for (const Case& c : cases) {
    std::string error;
    ReadAll(kShoelessHeader + c.line + "\r\n", 4096, &error);
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// The largest time and distance the entry window takes, and seconds and tenths
// past a minute and a mile, come back from the export.
TEST(CsvReadTest, TakesTheLargestValuesARunMayHave) {
  // 9,999,999 lies below 2 to the 24th, 16,777,216, so a float holds it exactly and the round trip
  // can be compared by equality. In the second run 75 s and 12.5 tenths must come back as they
  // are, not carried over into a minute or a mile.
  RunLog table = TableOf(
      {MakeRun("May ", 1, 2000, 32767, 9999999, 32767, 9999999), MakeRun("May ", 2, 2000, 0, 75, 0, 12.5f)});
  std::vector<FoundRun> runs = ReadAll(FormatRunsCsv(table), 4096);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].run, table.run(1));
  EXPECT_EQ(runs[1].run, table.run(2));
}

TEST(CsvReadTest, RefusesMoreRunsThanTheLogHolds) {
  std::string bytes = kEarlierHeader;
  // The <= writes one line more than kMaxRuns, 5001 against the 5000 in the message. All of them
  // carry run number 1, and the refusal is still about the count, not the repeated number.
  for (int i = 0; i <= kMaxRuns; ++i) bytes += "1,1995-01-15,35,20,5,0,,,,,,Training\r\n";
  std::string error;
  ReadAll(bytes, 65536, &error);
  EXPECT_EQ(error, "It holds more than 5000 runs, more than the run log can keep.");
}

TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
  // A separator, a quote, a line break or a blank at the edge calls for quotes, and a quote inside
  // is doubled. The line break itself is kept as it is.
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {{"plain", "plain"},        {"", ""},
               {"a,b", "\"a,b\""},        {"say \"hi\"", "\"say \"\"hi\"\"\""},
               {"two\r\nlines", "\"two\r\nlines\""}, {" padded ", "\" padded \""}};
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
}


// A text that a spreadsheet would take for a formula is written behind an
// apostrophe and quoted; so is one that already begins with apostrophes before
// such a character, so that reading takes off exactly the one written.
TEST(CsvFieldTest, MarksTextsASpreadsheetWouldRun) {
  // What counts is the first character after any leading apostrophes. "'tis cold" and "''" have no
  // formula character there and stay untouched, and " =x" begins with a blank, so it is quoted for
  // that blank but gets no mark.
  struct Case {
    const char* name;
    const char* field;
    const char* written;
  } cases[] = {
      {"a command", "=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
      {"an at sign", "@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
      {"a plus", "+1+1", "\"'+1+1\""},
      {"a minus", "-1+1", "\"'-1+1\""},
      {"a tab", "\tx", "\"'\tx\""},
      {"a carriage return", "\rx", "\"'\rx\""},
      {"a comma and quotes as well", "=\"a\",b", "\"'=\"\"a\"\",b\""},
      {"an apostrophe before an equals sign", "'=x", "\"''=x\""},
      {"two apostrophes before a plus", "''+x", "\"'''+x\""},
      {"an apostrophe of its own", "'tis cold", "'tis cold"},
      {"only apostrophes", "''", "''"},
      {"an equals sign further in", "a=b", "a=b"},
      {"blanks first", " =x", "\" =x\""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvTextField(out, c.field);
    EXPECT_EQ(out, c.written) << c.name;
    // What the reader holds once the quotes are gone; the mark comes off again.
    std::string held = out.size() >= 2 && out.front() == '"' ? out.substr(1, out.size() - 2) : out;
    // Undoes the doubling of quotes. Each hit loses one quote and the search resumes behind the
    // one kept, so a run of four becomes two; searching again from the same place would shrink it
    // to one.
    for (std::size_t q = held.find("\"\""); q != std::string::npos; q = held.find("\"\"", q + 1)) held.erase(q, 1);
    EXPECT_EQ(WithoutFormulaMark(held), c.field) << c.name;
  }
}

TEST(CsvExportTest, MarksTheTextColumnsOnlyAndReadsThemBack) {
  // A log written by hand: its negative minutes stay a number, its texts are marked.
  RunLog table = TableOf({MakeRun("+May", 1, 2000, -5, 0, 1, 0, "-1+1", "=X"),
                          MakeRun("May ", 2, 2000, 30, 0, 3, 0, "'=cmd|' /C calc'!A0", "@")});
  // The minus of -5 is a formula character too, but Minutes is a number column and goes out bare,
  // as do the derived -0:05:00 values. Comment, Kind and Month are texts and get the mark.
  std::string bytes = FormatRunsCsv(table);
  EXPECT_NE(bytes.find("\r\n1,,-5,0,1,0,1.00,1.61,-0:05:00,-0:05:00,\"'-1+1\",\"'=X\",\"'+May\",1,2000,\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find(",\"''=cmd|' /C calc'!A0\",\"'@\","), std::string::npos) << bytes;
  std::string error;
  // Export and reader differ on purpose here: the export writes the negative minutes as stored,
  // and the reader refuses them.
  ReadAll(bytes, 4096, &error);
  EXPECT_EQ(error, "Line 2: the Minutes \"-5\" is not a whole number from 0 to 32,767.");
  // With a time it may have, every text comes back as it was.
  table = TableOf({MakeRun("+May", 1, 2000, 5, 0, 1, 0, "-1+1", "=X"),
                   MakeRun("May ", 2, 2000, 30, 0, 3, 0, "'=cmd|' /C calc'!A0", "@")});
  // The kinds "=X" and "@" return unchanged, so a kind other than Race or Training passes through
  // as its own text once its mark is off.
  std::vector<FoundRun> runs = ReadAll(FormatRunsCsv(table), 4096);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].run, table.run(1));
  EXPECT_EQ(runs[1].run, table.run(2));
}

TEST(CsvReadTest, TakesOffOnlyTheMarkTheExportWrites) {
  // The header decides whether marks are looked for: under the twelve-column one "'=A1" is kept
  // whole, because that export wrote no marks and the apostrophe belongs to the comment. Elsewhere
  // the mark is recognised with or without quotes around the field, and just one apostrophe comes
  // off, so "''=A1" gives "'=A1".
  struct Case {
    const char* name;
    std::string bytes;
    const char* comment;
  } cases[] = {
      {"a marked formula", kShoelessHeader + "1,2000-05-01,35,20,5,0,,,,,\"'=A1\",Training,,,\r\n", "=A1"},
      {"a mark unquoted", kShoelessHeader + "1,2000-05-01,35,20,5,0,,,,,'@x,Training,,,\r\n", "@x"},
      {"a marked apostrophe", kShoelessHeader + "1,2000-05-01,35,20,5,0,,,,,''=A1,Training,,,\r\n", "'=A1"},
      {"an apostrophe before a letter", kShoelessHeader + "1,2000-05-01,35,20,5,0,,,,,'tis,Training,,,\r\n", "'tis"},
      {"the earlier export never marked", kEarlierHeader + "1,2000-05-01,35,20,5,0,,,,,'=A1,Training\r\n", "'=A1"},
  };
  for (const Case& c : cases) {
    std::vector<FoundRun> runs = ReadAll(c.bytes, 4096);
    ASSERT_EQ(runs.size(), 1u) << c.name;
    EXPECT_EQ(runs[0].run.comment, c.comment) << c.name;
  }
}

// The Shoe column: each run's shoe by name, its formula mark taken off; files
// of the exports before it name no shoe.
TEST(CsvReadTest, ReadsEachRunsShoeByName) {
  RunLog table = TableOf({MakeRun("May ", 1, 2000, 30, 0, 3, 0), MakeRun("May ", 2, 2000, 30, 0, 3, 0),
                          MakeRun("May ", 3, 2000, 30, 0, 3, 0)});
  // The shoe names go in run order, one for each run, with an empty string for a run without a
  // shoe. They follow the text rules, so the comma brings quotes and "=trail" gets the mark.
  const std::string bytes = FormatRunsCsv(table, CsvForm::Commas, {"Clifton 9, wide", "", "=trail"});
  EXPECT_NE(bytes.find(",2000,\"Clifton 9, wide\"\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(",2000,\"'=trail\"\r\n"), std::string::npos) << bytes;
  std::vector<FoundRun> runs = ReadAll(bytes, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].shoe, "Clifton 9, wide");
  EXPECT_EQ(runs[1].shoe, "");
  EXPECT_EQ(runs[2].shoe, "=trail");
  // at(0) throws if no run was read, which fails the test cleanly where an unchecked index would
  // read past an empty vector.
  EXPECT_EQ(ReadAll(kShoelessHeader + "1,2000-05-01,35,20,5,0,,,,,,Training,,,\r\n", 4096).at(0).shoe, "");
}

}  // namespace
}  // namespace stw
