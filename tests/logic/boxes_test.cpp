/*
 * Hands ReadRunBoxes the texts of a run's entry boxes and checks the BoxReading that comes back:
 * the converted run, the problem found and the message for the user. The tests start from the
 * complete date Dated() gives, replace one or more boxes, and read the result for
 * BoxPurpose::Save, for BoxPurpose::Statistics, or for both where the two must agree. The purposes
 * part ways in two places: statistics need no date, and they accept a double quote that a save
 * refuses. The tests share no state, so they can run in any order.
 */
#include "entry/boxes.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

// Gives a date that passes, so a refusal in a test comes from the box that test changes. The time
// and distance boxes stay as RunBoxTexts constructs them. The comment is set to an empty text,
// which a run may have; a comment without a value is refused as one outside the code page.
RunBoxTexts Dated() {
  RunBoxTexts b;
  b.month = "March ";
  b.day = " 5";
  b.year = " 1995";
  b.number = " 3";
  b.comment = "";
  return b;
}

// The boxes may hold their units: the number is taken from the start of the text and the rest is
// passed over, so " 35 min." gives 35 and " 3." gives 3.
TEST(ReadRunBoxes, ConvertsEveryBoxAsTheWindowsShowIt) {
  RunBoxTexts b = Dated();
  // An abbreviation is kept as typed, without the blank that ends the list's own entries.
  b.month = "Jan";
  // Days are whole numbers, and a half goes to the even neighbour, so 12.5 becomes 12 and not 13.
  b.day = "12.5";
  b.year = " 1995";
  b.minutes = " 35 min.";
  b.seconds = " 20.5 sec.";
  b.miles = " 3.";
  b.tenths = " 1 mi.";
  b.comment = "Caf\xE9, hills";
  b.race = true;
  b.number = " 7";
  BoxReading r = ReadRunBoxes(b, BoxPurpose::Save);
  ASSERT_EQ(r.problem, BoxProblem::None) << r.message;
  EXPECT_EQ(r.run.month, "Jan");
  EXPECT_EQ(r.run.day, 12);
  EXPECT_EQ(r.run.year, 1995);
  EXPECT_EQ(r.run.minutes, 35);
  // Seconds keep their fraction, unlike minutes and miles. 20.5 has an exact binary form, so
  // comparing for equality holds.
  EXPECT_EQ(r.run.seconds, 20.5f);
  EXPECT_EQ(r.run.miles, 3);
  EXPECT_EQ(r.run.tenths, 1.0f);
  EXPECT_EQ(r.run.comment, "Caf\xE9, hills");
  EXPECT_EQ(r.run.kind, "R");
  // The run's number comes back beside the run, not as one of its fields.
  EXPECT_EQ(r.number, 7);
}

// Months and numbers as people type them: a month's full name in any case and
// with stray blanks is the list's entry, so the statistics count it with the
// others; a decimal comma is a decimal point.
TEST(ReadRunBoxes, ReadsMonthsAndNumbersAsPeopleTypeThem) {
  // The values index box[] and read[] below, so the three must keep the same order. Month is 0,
  // where both arrays hold a filler, because the month is a text and is handled apart.
  enum Box { Month, Seconds, Tenths, Miles, Minutes };
  struct Case {
    const char* name;
    Box box;
    const char* text;
    const char* month;  // stored, for the month box
    double number;      // read, for a number box
  } cases[] = {
      {"month without its blank", Month, "March", "March ", 0},
      {"month in small letters", Month, "march ", "March ", 0},
      {"month in capitals between blanks", Month, " MARCH", "March ", 0},
      {"mixed case, many blanks", Month, "  sEpTeMbEr   ", "September ", 0},
      {"the list's entry itself", Month, "May ", "May ", 0},
      {"an abbreviation stays", Month, "Mar", "Mar", 0},
      {"a longer word stays", Month, "Marches", "Marches", 0},
      {"blanks inside stay", Month, "Ma rch", "Ma rch", 0},
      {"only blanks stay", Month, "  ", "  ", 0},
      {"decimal comma in seconds", Seconds, "20,5", nullptr, 20.5},
      {"decimal comma before the unit", Seconds, " 20,25 sec.", nullptr, 20.25},
      {"decimal point in seconds", Seconds, "20.5", nullptr, 20.5},
      {"decimal comma in tenths", Tenths, "3,5", nullptr, 3.5},
      {"decimal comma in miles rounds", Miles, "6,7", nullptr, 7},
      {"decimal comma in minutes rounds", Minutes, "35,5", nullptr, 36},
  };
  for (const auto& c : cases) {
    RunBoxTexts b = Dated();
    // Points into this pass's b, so it has to be built after b and again for each case.
    std::string* box[] = {nullptr, &b.seconds, &b.tenths, &b.miles, &b.minutes};
    if (c.box == Month)
      b.month = c.text;
    else
      *box[c.box] = c.text;
    for (BoxPurpose purpose : {BoxPurpose::Save, BoxPurpose::Statistics}) {
      BoxReading r = ReadRunBoxes(b, purpose);
      ASSERT_EQ(r.problem, BoxProblem::None) << c.name << ": " << r.message;
      // The fields are widened to double so that one column of the table serves them all; the
      // expected fractions, such as 20.25, are exact in single precision too. The casts are needed
      // because braces do not accept a 16-bit variable as a double.
      const double read[] = {0, r.run.seconds, r.run.tenths, double(r.run.miles), double(r.run.minutes)};
      if (c.box == Month)
        EXPECT_EQ(r.run.month, c.month) << c.name;
      else
        EXPECT_EQ(read[c.box], c.number) << c.name;
    }
  }
}

// 12.5 and 13.5 both lie halfway and go to 12 and 14. A blank between digits is skipped, so " 1 5"
// is 15, and an exponent counts, so "2e1" is 20.
TEST(ReadRunBoxes, WholeNumbersTakeHalvesToEven) {
  struct Case {
    const char* day;
    int expected;
  } cases[] = {{"12.5", 12}, {"13.5", 14}, {" 1 5", 15}, {"7.49", 7}, {"2e1", 20}};
  for (const auto& c : cases) {
    RunBoxTexts b = Dated();
    b.day = c.day;
    EXPECT_EQ(ReadRunBoxes(b, BoxPurpose::Save).run.day, c.expected) << c.day;
  }
  // An empty minutes box is a time of 0 and no error, and a run not marked as a race gets the kind
  // "T".
  RunBoxTexts b = Dated();
  b.minutes = "";
  b.comment = "";
  BoxReading r = ReadRunBoxes(b, BoxPurpose::Save);
  EXPECT_EQ(r.run.minutes, 0);
  EXPECT_EQ(r.run.kind, "T");
}

// A date box has to give a number above 0. Letters give none, and 0.5 rounds to the even neighbour
// 0, so both count as missing just as an empty box does, and so does a negative year.
TEST(ReadRunBoxes, AnIncompleteDateIsMissing) {
  struct Case {
    const char* name;
    const char* month;
    const char* day;
    const char* year;
  } cases[] = {{"empty month", "", " 5", " 1995"}, {"empty day", "May ", "", " 1995"},
               {"day of letters", "May ", "abc", " 1995"}, {"day rounding to 0", "May ", "0.5", " 1995"},
               {"negative year", "May ", " 5", "-1995"}, {"empty year", "May ", " 5", ""}};
  for (const auto& c : cases) {
    RunBoxTexts b = Dated();
    b.month = c.month;
    b.day = c.day;
    b.year = c.year;
    EXPECT_EQ(ReadRunBoxes(b, BoxPurpose::Save).problem, BoxProblem::MissingDate) << c.name;
    // Statistics do not ask for a date.
    EXPECT_EQ(ReadRunBoxes(b, BoxPurpose::Statistics).problem, BoxProblem::None) << c.name;
  }
}

TEST(ReadRunBoxes, RefusesANumberItsFieldCannotHoldAndNamesTheBox) {
  struct Case {
    const char* box;
    // A pointer to the member lets one loop put the text into whichever box the case names.
    std::string RunBoxTexts::*field;
    const char* text;
    BoxProblem problem;
  } cases[] = {
      {"Day", &RunBoxTexts::day, "32767", BoxProblem::None},
      {"Day", &RunBoxTexts::day, "32767.5", BoxProblem::NumberTooLarge},
      {"Year", &RunBoxTexts::year, "40000", BoxProblem::NumberTooLarge},
      {"Minutes", &RunBoxTexts::minutes, "32767", BoxProblem::None},
      {"Minutes", &RunBoxTexts::minutes, "32768", BoxProblem::NumberTooLarge},
      {"Miles", &RunBoxTexts::miles, "1e9", BoxProblem::NumberTooLarge},
      {"Seconds", &RunBoxTexts::seconds, "1e39", BoxProblem::NumberTooLarge},
      {"Tenths", &RunBoxTexts::tenths, "1e300", BoxProblem::NumberTooLarge},
      {"Seconds", &RunBoxTexts::seconds, "3.4e38", BoxProblem::NumberTooLarge},
      {"Seconds", &RunBoxTexts::seconds, "10000000", BoxProblem::NumberTooLarge},
      {"Tenths", &RunBoxTexts::tenths, "1e7", BoxProblem::NumberTooLarge},
  };
  for (const auto& c : cases) {
    for (BoxPurpose purpose : {BoxPurpose::Save, BoxPurpose::Statistics}) {
      RunBoxTexts b = Dated();
      b.*c.field = c.text;
      BoxReading r = ReadRunBoxes(b, purpose);
      EXPECT_EQ(r.problem, c.problem) << c.box << " " << c.text;
      if (c.problem != BoxProblem::None) {
        // The box is named in the middle of the sentence, hence the small "the" in the text
        // searched for.
        EXPECT_NE(r.message.find(std::string("the ") + c.box + " box"), std::string::npos) << r.message;
      }
    }
  }
}

// A time or a distance is never negative, whoever asks; seconds and tenths may
// pass a minute and a mile as people type them, up to what the statistics add up.
TEST(ReadRunBoxes, TimesAndDistancesStayWithinWhatTheStatisticsHold) {
  // Messages are compared whole, since each tells the user the range of its box. The sign of
  // minutes is judged after rounding: -0.4 becomes 0 and passes, while -0.5 seconds, which are not
  // rounded, are refused.
  struct Case {
    const char* name;
    std::string RunBoxTexts::*field;
    const char* text;
    BoxProblem problem;
    const char* message;  // for a refusal
  } cases[] = {
      {"negative minutes", &RunBoxTexts::minutes, "-5", BoxProblem::NegativeNumber,
       "The number in the Minutes box is negative. Please enter a number from 0 to 32767."},
      {"negative miles", &RunBoxTexts::miles, " -3.", BoxProblem::NegativeNumber,
       "The number in the Miles box is negative. Please enter a number from 0 to 32767."},
      {"negative seconds", &RunBoxTexts::seconds, "-0.5 sec.", BoxProblem::NegativeNumber,
       "The number in the Seconds box is negative. Please enter a number from 0 to 9999999."},
      {"negative tenths", &RunBoxTexts::tenths, "-1", BoxProblem::NegativeNumber,
       "The number in the Tenths box is negative. Please enter a number from 0 to 9999999."},
      {"the largest single", &RunBoxTexts::seconds, "3.4e38", BoxProblem::NumberTooLarge,
       "The number in the Seconds box cannot be stored. Please enter a number from 0 to 9999999."},
      {"minutes rounding to 0", &RunBoxTexts::minutes, "-0.4", BoxProblem::None, ""},
      {"seconds past a minute", &RunBoxTexts::seconds, "75", BoxProblem::None, ""},
      {"the most seconds", &RunBoxTexts::seconds, "9999999", BoxProblem::None, ""},
      {"tenths past a mile", &RunBoxTexts::tenths, "12.5", BoxProblem::None, ""},
  };
  for (const auto& c : cases) {
    for (BoxPurpose purpose : {BoxPurpose::Save, BoxPurpose::Statistics}) {
      RunBoxTexts b = Dated();
      b.*c.field = c.text;
      BoxReading r = ReadRunBoxes(b, purpose);
      EXPECT_EQ(r.problem, c.problem) << c.name;
      EXPECT_EQ(r.message, c.message) << c.name;
    }
  }
  // All four boxes at their largest at once. Nothing is carried over from seconds to minutes or
  // from tenths to miles, so minutes stay 32767 instead of overflowing. 9999999 lies below 2^24
  // (16777216), so a single holds it exactly.
  RunBoxTexts b = Dated();
  b.minutes = "32767";
  b.seconds = "9999999";
  b.miles = "32767";
  b.tenths = "9999999";
  BoxReading r = ReadRunBoxes(b, BoxPurpose::Save);
  ASSERT_EQ(r.problem, BoxProblem::None) << r.message;
  EXPECT_EQ(r.run.minutes, 32767);
  EXPECT_EQ(r.run.seconds, 9999999.0f);
  EXPECT_EQ(r.run.tenths, 9999999.0f);
}

// A double quote stops a save but not the statistics. A text that could not be put into the code
// page is refused for both purposes.
TEST(ReadRunBoxes, RefusesTextsTheFileCannotCarry) {
  struct Case {
    const char* name;
    // No value means the text has no form in the code page, which differs from an empty text: an
    // empty comment is accepted.
    std::optional<std::string> month;
    std::optional<std::string> comment;
    const char* box;
    bool forStatistics;  // refused for statistics as well
  } cases[] = {
      {"quote in comment", "May ", "the \"long\" run", "Comment", false},
      {"quote in month", "May\"", "", "Month", false},
      {"comment outside the code page", "May ", std::nullopt, "Comment", true},
      {"month outside the code page", std::nullopt, "", "Month", true},
  };
  for (const auto& c : cases) {
    RunBoxTexts b = Dated();
    b.month = c.month;
    b.comment = c.comment;
    BoxReading r = ReadRunBoxes(b, BoxPurpose::Save);
    EXPECT_EQ(r.problem, BoxProblem::TextNotStorable) << c.name;
    // Here the box is looked for with a capital "The", unlike in the messages about numbers.
    EXPECT_NE(r.message.find(std::string("The ") + c.box + " box"), std::string::npos) << c.name << ": " << r.message;
    EXPECT_EQ(ReadRunBoxes(b, BoxPurpose::Statistics).problem,
              c.forStatistics ? BoxProblem::TextNotStorable : BoxProblem::None)
        << c.name;
  }
}

}  // namespace
}  // namespace stw
