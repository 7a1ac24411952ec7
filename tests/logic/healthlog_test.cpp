/*
 * Checks how health readings pass between the bytes of the log file, the HealthTable in memory and
 * the five panels they are entered in. ParseHealthLog fills the table and returns the count and
 * the lines it set aside, and FormatHealthLog turns the table and a count back into bytes.
 * ReadHealthPanels makes a record that AppendHealthReading puts after the last reading. Results
 * are largely compared as formatted bytes, so a change in the written form shows up across the
 * tests.
 */
#include "health/healthlog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stw {
namespace {

TEST(HealthLog, CanonicalFileReadsBackAndWritesTheSameBytes) {
  // Trailing month blanks, zero fields, a negative number, the 16-bit limits
  // and a Windows-1252 byte all survive a load and a save.
  const std::string bytes =
      "\"March \",14,1995,172,58\r\n"
      "\"March \",0,0,0,0\r\n"
      "\"April \",1,1995,-3,32767\r\n"
      "\"Caf\xE9 \",31,2090,300,-32768\r\n";
  HealthTable table;
  HealthLoad load = ParseHealthLog(bytes, table);
  EXPECT_EQ(load.count, 4);
  EXPECT_TRUE(load.setAside.empty());
  // Readings are stored from index 1, so the file's third line is healthWeight[3].
  EXPECT_EQ(table.healthMonth[1], "March ");
  EXPECT_EQ(table.healthDay[1], 14);
  EXPECT_EQ(table.healthYear[1], 1995);
  EXPECT_EQ(table.healthWeight[1], 172);
  EXPECT_EQ(table.healthPulse[1], 58);
  EXPECT_EQ(table.healthWeight[3], -3);
  EXPECT_EQ(table.healthPulse[4], -32768);
  EXPECT_EQ(FormatHealthLog(table, load.count), bytes);
}

// A line that breaks a rule goes to setAside and takes no slot; a blank line is neither counted
// nor set aside. What is written back is normalised: no blanks around numbers, and CR LF after
// each line. Halves go to the even neighbour, so 170.5 gives 170 and 60.5 gives 60. The value
// 40000 is refused because a field ends at 32767.
TEST(HealthLog, ReadingRules) {
  struct Case {
    const char* name;
    std::string bytes;
    int count;
    std::size_t setAside;
    std::string rewritten;
  };
  const Case cases[] = {
      {"empty file", "", 0, 0, ""},
      {"blanks around numbers, LF end, no final end", "\"May \", 3 ,1995, 170 ,60\n\"June \",1,1995,171,61", 2, 0,
       "\"May \",3,1995,170,60\r\n\"June \",1,1995,171,61\r\n"},
      {"blank lines skipped", "\r\n\"May \",3,1995,170,60\r\n  \r\n", 1, 0, "\"May \",3,1995,170,60\r\n"},
      {"too few fields set aside", "\"May \",3,1995,170\r\n\"June \",1,1995,171,61\r\n", 1, 1,
       "\"June \",1,1995,171,61\r\n"},
      {"number out of 16 bits set aside", "\"May \",3,1995,170,40000\r\n", 0, 1, ""},
      {"text in a number field set aside", "\"May \",x,1995,170,60\r\n", 0, 1, ""},
      {"empty month set aside", "\"\",3,1995,170,60\r\n", 0, 1, ""},
      {"fraction rounded half to even", "\"May \",3,1995,170.5,60.5\r\n", 1, 0, "\"May \",3,1995,170,60\r\n"},
  };
  for (const Case& c : cases) {
    HealthTable table;
    HealthLoad load = ParseHealthLog(c.bytes, table);
    EXPECT_EQ(load.count, c.count) << c.name;
    EXPECT_EQ(load.setAside.size(), c.setAside) << c.name;
    EXPECT_EQ(FormatHealthLog(table, load.count), c.rewritten) << c.name;
  }
}

TEST(HealthLog, NeverHoldsMoreThan5000Readings) {
  std::string bytes;
  // The weight cycles through 100 to 199, so the lines are equally long and the two that do not
  // fit can be cut off by size below. The first of those has i = 5000, hence weight 100 + 0.
  for (int i = 0; i < kMaxReadings + 2; ++i) bytes += "\"May \",3,1995," + std::to_string(100 + i % 100) + ",60\r\n";
  HealthTable table;
  HealthLoad load = ParseHealthLog(bytes, table);
  EXPECT_EQ(load.count, kMaxReadings);
  ASSERT_EQ(load.setAside.size(), 2u);
  EXPECT_EQ(load.setAside[0], "\"May \",3,1995,100,60\r\n");  // kept with its line end
  EXPECT_EQ(load.beyondCapacity, 2);
  EXPECT_EQ(load.firstBeyond, "May 3, 1995");
  // A count above the capacity still writes no more than kMaxReadings lines.
  EXPECT_EQ(FormatHealthLog(table, kMaxReadings + 1), bytes.substr(0, bytes.size() - 2 * load.setAside[0].size()));
}

TEST(HealthLog, WritingStopsAtTheFirstEmptyMonth) {
  HealthTable table;
  table.healthMonth[1] = "May ";
  table.healthDay[1] = 3;
  table.healthMonth[3] = "June ";  // after the gap: never written
  // Slot 2 has an empty month and ends the output although the count passed is 3. The fields of
  // slot 1 that were not set come out as 0.
  EXPECT_EQ(FormatHealthLog(table, 3), "\"May \",3,0,0,0\r\n");
}

// The order of the checks decides which problem is told. An empty month ends the reading with no
// record and no message; then the numbers are checked, the day before the weight; last comes
// whether the month can be stored. The range applies after rounding: -32768.5 rounds to the even
// -32768 and fits, while -32768.6 rounds to -32769 and does not.
TEST(HealthReading, ReadFromTheFivePanels) {
  // The panels as their pick lists and the pulse count write them.
  struct Case {
    const char* name;
    std::optional<std::string> month;
    const char *day, *year, *weight, *pulse;
    ReadingProblem problem;
    std::string line;     // the reading as Health.dat would hold it, or "" for none
    std::string message;  // the start of the message
  };
  const Case cases[] = {
      {"all five picked", "March ", " 14", " 1995", " 172", " 58", ReadingProblem::None,
       "\"March \",14,1995,172,58\r\n", ""},
      {"only a month", "March ", "", "", "", "", ReadingProblem::None, "\"March \",0,0,0,0\r\n", ""},
      {"a counted pulse rounds, halves to even", "May ", " 3", " 2090", " 300", " 43.5", ReadingProblem::None,
       "\"May \",3,2090,300,44\r\n", ""},
      {"the 16-bit limits", "May ", "-32768", " 32767", " 32767.4", "-32768.5", ReadingProblem::None,
       "\"May \",-32768,32767,32767,-32768\r\n", ""},
      {"no month: nothing to append, nothing checked", "", " 14", " 1995", " 172", " 36000", ReadingProblem::None, "",
       ""},
      {"a pulse beyond 16 bits", "March ", " 14", " 1995", " 172", " 36000", ReadingProblem::NumberTooLarge, "",
       "The pulse shown (36000) cannot be kept in the health log: it must lie between -32768 and 32767. The reading "
       "was not saved."},
      {"the first field beyond 16 bits is named", "March ", " 40000", " 1995", "-32769", " 58",
       ReadingProblem::NumberTooLarge, "", "The day shown (40000)"},
      {"a weight just below the limit", "March ", " 14", " 1995", "-32768.6", " 58", ReadingProblem::NumberTooLarge, "",
       "The weight shown (-32768.6)"},
      {"a month outside the code page", std::nullopt, " 14", " 1995", " 172", " 58", ReadingProblem::MonthNotStorable,
       "", "The month shown cannot be written to Health.dat. The reading was not saved."},
      {"a month the file cannot carry", "Ma\"y", " 14", " 1995", " 172", " 58", ReadingProblem::MonthNotStorable, "",
       "The month shown cannot be written"},
      {"numbers are checked before the month", std::nullopt, " 14", " 1995", " 172", " 36000",
       ReadingProblem::NumberTooLarge, "", "The pulse shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HealthReading reading = ReadHealthPanels({c.month, c.day, c.year, c.weight, c.pulse});
    EXPECT_EQ(reading.problem, c.problem);
    EXPECT_EQ(reading.message.substr(0, c.message.size()), c.message);
    // An empty expected start matches whatever message there is, so emptiness is compared
    // separately.
    EXPECT_EQ(reading.message.empty(), c.message.empty());
    ASSERT_EQ(reading.record.has_value(), !c.line.empty());
    if (!reading.record) continue;
    HealthTable table;
    int count = 0;
    ASSERT_TRUE(AppendHealthReading(table, count, *reading.record));
    EXPECT_EQ(FormatHealthLog(table, count), c.line);
  }
}

// AppendHealthReading raises the caller's count on success. On a full log it returns false and
// leaves count and table as they were, which the last comparison with the loaded bytes confirms.
TEST(HealthReading, AppendsAfterTheLastReadingUntilTheLogIsFull) {
  const std::string two = "\"January \",2,1995,180,62\r\n\"February \",9,1995,178,60\r\n";
  HealthTable table;
  int count = ParseHealthLog(two, table).count;
  ASSERT_TRUE(AppendHealthReading(table, count, HealthRecord{"March ", 14, 1995, 172, 58}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(FormatHealthLog(table, count), two + "\"March \",14,1995,172,58\r\n");

  std::string full;
  for (int i = 0; i < kMaxReadings; ++i) full += "\"May \",3,1995,170,60\r\n";
  // Loads into the table used above; a full file overwrites each reading's slot, so the three
  // earlier ones do not remain.
  count = ParseHealthLog(full, table).count;
  ASSERT_EQ(count, kMaxReadings);
  EXPECT_FALSE(AppendHealthReading(table, count, HealthRecord{"March ", 14, 1995, 172, 58}));
  EXPECT_EQ(count, kMaxReadings);
  EXPECT_EQ(FormatHealthLog(table, count), full);
}

}  // namespace
}  // namespace stw
