// Damaged data files at start-up (the run log) and at a read of the health log:
// every readable record loads, every other line is kept byte for byte in the
// .bad file, the user is told once how many lines and of which file.

#include "entry/addrunwindow.h"
#include "health/healthfile.h"
#include "main/mainwindow.h"
#include "runlog/datafiles.h"
#include "support/fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <QDir>

#include <ostream>
#include <string>
#include <vector>

namespace stw::test {
namespace {

// One row of both tables below: the exact bytes of the data file and what a load of them must
// leave behind. The strings are compared byte for byte, so line ends and NUL bytes in them count.
struct Case {
  const char* name;
  std::string file;
  int loaded;       // records that must load
  std::string bad;  // what the .bad file must hold afterwards
  // What the message says; by default, that every line set aside could not be read.
  std::vector<std::string> told = {};
};
// GoogleTest finds this by argument-dependent lookup, so a failure prints the case name and not a
// raw dump of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// GoogleTest accepts only letters, digits and underscores here, and a name may not repeat within
// one suite.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// Lines end in LF, CR LF or a lone CR.
int LinesIn(const std::string& bad) {
  // A CR directly before an LF is not counted, since the LF counts for the pair: "a\r\nb\r" gives
  // 2. Text after the last line end adds nothing, so an expected .bad text must end in a line end
  // for its last line to count.
  int lines = 0;
  for (std::size_t i = 0; i < bad.size(); ++i)
    lines += bad[i] == '\n' || (bad[i] == '\r' && (i + 1 == bad.size() || bad[i + 1] != '\n'));
  return lines;
}

// The one message a load with unreadable lines gives, or none.
void ExpectToldOnce(const DialogScript& dialogs, const Case& c, const char* dataFile, const char* badFile) {
  int setAside = LinesIn(c.bad);
  if (setAside == 0) {
    EXPECT_TRUE(dialogs.shown.empty());
    return;
  }
  // ASSERT leaves only this helper, not the calling test; it keeps shown[0] from being read when
  // no message came.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const QString& text = dialogs.shown[0].text;
  // The message must name the full path, built here from the current directory, so the check
  // relies on the data files being there.
  EXPECT_TRUE(text.contains(QDir::current().absoluteFilePath(QString::fromLatin1(badFile)))) << text.toStdString();
  // These texts replace the plain count below, which would be wrong when lines are set aside for
  // different reasons. OneRunPast5000AndAnUnreadableLine has 2 lines in the .bad file, but the
  // message speaks of 1 unreadable line and 1 run too many.
  if (!c.told.empty()) {
    for (const std::string& part : c.told) EXPECT_TRUE(text.contains(QString::fromStdString(part))) << text.toStdString();
    return;
  }
  QString count = setAside == 1 ? QStringLiteral("1 line of %1").arg(QString::fromLatin1(dataFile))
                                : QStringLiteral("%1 lines of %2").arg(setAside).arg(QString::fromLatin1(dataFile));
  EXPECT_TRUE(text.contains(count)) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromLatin1(badFile))) << text.toStdString();
}

// A well-formed record of ten fields without a line end, so that each case can choose its own. The
// day is text so that a case can put "x" or "3rd" in a number field.
std::string Run(int n, const std::string& day = "1") {
  return std::to_string(n) + ",\"March \"," + day + ",1995,20,0,3,0,\"\",\"T\"";
}
// Both ends are included and each record ends in CR LF; Runs(5001, 5002) gives two lines.
std::string Runs(int from, int to) {
  std::string lines;
  for (int n = from; n <= to; ++n) lines += Run(n) + "\r\n";
  return lines;
}
const std::string kCrLf = "\r\n";

class MalformedRunLogTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(MalformedRunLogTest, LoadsWhatItCanAndKeepsTheRest) {
  const Case& c = GetParam();
  // The file has to be in place before startProgram, because the log is read during start-up.
  writeFile(QStringLiteral("Rezured.dat"), c.file);
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), c.loaded);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), c.loaded);
  // The slot after the last loaded run must be empty, so no part of a refused line was left there.
  // A full log has no such slot, hence the limit.
  if (c.loaded < kMaxRuns) {
    EXPECT_TRUE(program_->runs.runMonth(c.loaded + 1).empty());
  }
  EXPECT_EQ(readFile(QStringLiteral("Rezured.bad")), c.bad);
  // Comparing contents cannot tell a missing file from an empty one; with nothing set aside, the
  // file must not be created at all.
  EXPECT_EQ(fileExists(QStringLiteral("Rezured.bad")), !c.bad.empty());
  ExpectToldOnce(dialogs_, c, "Rezured.dat", "Rezured.bad");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), c.file) << "the load changed the file";

  // A second start over the same file does not repeat lines in the .bad file.
  forms_.reset();
  dialogs_.shown.clear();
  startProgram();
  // Rezured.dat still holds the bad lines, so this start meets them again. SameBadLineTwice shows
  // the distinction: two equal lines in one file are both kept, yet a later start adds neither
  // again.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.bad")), c.bad);
}

// Length alone is no reason to refuse a line: as a quoted field of a complete record this text
// loads, while as a line of its own it is set aside.
const std::string kLong(100000, 'x');

// Texts with NUL bytes are built with an explicit length (36 and 5), because a plain literal would
// end at the first NUL. In the range case 32767 still loads, while 99999 and -40000 do not fit 16
// bits. Runs past the 5000th get days 2 to 4 so that the date range in the message can be checked.
// Blank lines are neither loaded nor set aside.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedRunLogTest,
    ::testing::Values(
        Case{"Empty", "", 0, ""},
        Case{"LastLineWithoutLineEnd", Run(1) + kCrLf + Run(2), 2, ""},
        Case{"LineFeedsOnly", Run(1) + "\n" + Run(2) + "\n", 2, ""},
        Case{"UnterminatedQuote", Run(1) + kCrLf + "2,\"March ,1,1995,20,0,3,0,\"\",\"T\"\r\n3,\"April \r\n", 1,
             "2,\"March ,1,1995,20,0,3,0,\"\",\"T\"\r\n3,\"April \r\n"},
        Case{"StrayQuote", "1,\"March \",1,1995,20,0,3,0,\"say \"hi\"\",\"T\"\r\n" + Run(2) + kCrLf, 1,
             "1,\"March \",1,1995,20,0,3,0,\"say \"hi\"\",\"T\"\r\n"},
        Case{"WrongFieldCount", "1,\"March \",1,1995,20,0,3,0,\"\"\r\n" + Run(2) + ",\"extra\"\r\n" + Run(3) + kCrLf, 1,
             "1,\"March \",1,1995,20,0,3,0,\"\"\r\n" + Run(2) + ",\"extra\"\r\n"},
        Case{"TextInANumberField", Run(1, "x") + kCrLf + Run(2, "3rd") + kCrLf + Run(3) + kCrLf, 1,
             Run(1, "x") + kCrLf + Run(2, "3rd") + kCrLf},
        Case{"NumbersOutOf16BitRange",
             "1,\"March \",1,99999,20,0,3,0,\"\",\"T\"\r\n2,\"March \",1,1995,-40000,0,3,0,\"\",\"T\"\r\n"
             "3,\"March \",1,1995,32767,0,3,0,\"\",\"T\"\r\n",
             1, "1,\"March \",1,99999,20,0,3,0,\"\",\"T\"\r\n2,\"March \",1,1995,-40000,0,3,0,\"\",\"T\"\r\n"},
        Case{"NulBytes", std::string("1,\"Mar\0ch \",1,1995,20,0,3,0,\"\",\"T\"\r\n", 36) + Run(2) + kCrLf +
                             std::string("\0\0\0\r\n", 5),
             1, std::string("1,\"Mar\0ch \",1,1995,20,0,3,0,\"\",\"T\"\r\n", 36) + std::string("\0\0\0\r\n", 5)},
        Case{"Utf8ByteOrderMark", "\xEF\xBB\xBF" + Run(1) + kCrLf + Run(2) + kCrLf, 2, ""},
        Case{"OverLongLines", "1,\"March \",1,1995,20,0,3,0,\"" + kLong + "\",\"T\"\r\n" + kLong + kCrLf, 1,
             kLong + kCrLf},
        Case{"MoreThan5000Runs",
             Runs(1, 5000) + Run(5001, "2") + kCrLf + Run(5002, "3") + kCrLf + Run(5003, "4") + kCrLf, 5000,
             Run(5001, "2") + kCrLf + Run(5002, "3") + kCrLf + Run(5003, "4") + kCrLf,
             {"Rezured.dat holds more runs than the program can keep (5000).",
              "The 3 runs after the 5000th, dated March 2, 1995 to March 4, 1995, have been set aside",
              "They have been kept unchanged in"}},
        Case{"OneRunPast5000AndAnUnreadableLine", Runs(1, 5000) + Run(5001, "x") + kCrLf + Run(5002, "9") + kCrLf,
             5000, Run(5001, "x") + kCrLf + Run(5002, "9") + kCrLf,
             {"1 line of Rezured.dat could not be read.",
              "The 1 run after the 5000th, dated March 9, 1995, has been set aside"}},
        Case{"BlankLines", Run(1) + "\r\n\r\n   \r\n\n" + Run(2) + kCrLf, 2, ""},
        Case{"SameBadLineTwice", Run(1, "x") + kCrLf + Run(1) + kCrLf + Run(1, "x") + kCrLf, 1,
             Run(1, "x") + kCrLf + Run(1, "x") + kCrLf},
        Case{"UnterminatedBadLastLine", Run(1) + kCrLf + "2,\"Ma", 1, "2,\"Ma\r\n"},
        Case{"CarriageReturnsOnly", Run(1) + "\r" + Run(2) + "\r" + Run(3) + "\r", 3, ""},
        Case{"CarriageReturnBeforeEachLineEnd", Run(1) + "\r\r\n" + Run(2) + "\r\r\n", 2, ""},
        Case{"BadLinesKeepTheirOwnLineEnds",
             Run(1, "x") + "\n" + Run(2) + "\n" + Run(3, "y") + "\r" + Run(4) + "\r\n" + Run(5, "z") + "\r", 2,
             Run(1, "x") + "\n" + Run(3, "y") + "\r" + Run(5, "z") + "\r"}),
    CaseName);

class StartUpFileTest : public ProgramFixture {};

TEST_F(StartUpFileTest, ALogWithCarriageReturnsOnlyKeepsEveryRunThroughTheNextAdd) {
  // The test:: prefix is needed: inside a fixture, plain Run would find the member function of
  // ::testing::Test first.
  startWithRunLog(test::Run(1) + "\r" + test::Run(2) + "\r" + test::Run(3) + "\r");
  ASSERT_EQ(forms_->mainWindow().runLines->rowCount(), 3);
  QTest::mouseClick(forms_->mainWindow().addButton, Qt::LeftButton);  // Add
  QTest::mouseClick(forms_->addRunWindow().findChild<QPushButton*>(QStringLiteral("Command10")), Qt::LeftButton);  // Today
  QTest::mouseClick(forms_->addRunWindow().findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);   // Save
  // Saving leaves the three old runs intact but with CR LF in place of the lone CRs, and the new
  // run takes number 4. March 10, 1995 is what Today must fill in, so this depends on the date the
  // fixture gives the program.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), Runs(1, 3) + "4,\"March \",10,1995,0,0,0,0,\"\",\"T\"\r\n");
  EXPECT_FALSE(fileExists(QStringLiteral("Rezured.bad")));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StartUpFileTest, AddOnALogThatOverflowedChangesNothing) {
  const std::string log = Runs(1, 5002);
  startWithRunLog(log);
  ASSERT_EQ(dialogs_.shown.size(), 1u);  // the two runs set aside
  QTest::mouseClick(forms_->mainWindow().addButton, Qt::LeftButton);  // Add
  // Add is refused before its window opens, and the second message gives the reason.
  EXPECT_FALSE(forms_->addRunWindow().isVisible());
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_TRUE(dialogs_.shown[1].text.contains(QStringLiteral("already holds 5000 runs"))) << dialogs_.shown[1].text.toStdString();
  // All 5002 lines are still in the data file: a refused Add must not write back just the 5000
  // loaded runs.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), log);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.bad")), Runs(5001, 5002));
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 5000);
}

class MalformedHealthLogTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {};

// The health log is loaded by a direct call, without startProgram. The load only returns a
// summary, and ReportLoadProblems turns that into the message, so ExpectToldOnce has to come after
// it.
TEST_P(MalformedHealthLogTest, ReadsWhatItCanAndKeepsTheRest) {
  const Case& c = GetParam();
  writeFile(QStringLiteral("Health.dat"), c.file);
  HealthFileLoad load = LoadHealthLogFile(program_->health);
  EXPECT_EQ(load.count, c.loaded);
  // The count covers readings past the limit as well as unreadable lines; MoreThan5000Readings
  // expects 2.
  EXPECT_EQ(load.summary.setAside, LinesIn(c.bad));
  EXPECT_EQ(readFile(QStringLiteral("Health.bad")), c.bad);
  ReportLoadProblems(nullptr, load.summary);
  ExpectToldOnce(dialogs_, c, "Health.dat", "Health.bad");

  // What was read is saved whole: the readings, none of the unreadable lines.
  EXPECT_TRUE(SaveHealthLog(nullptr, program_->health, load.count));
  // Reading the file back shows what the save wrote. Zero lines set aside means that neither bad
  // lines nor readings past the 5000th are in Health.dat any more, unlike the run log, which
  // start-up leaves unchanged.
  HealthFileLoad again = LoadHealthLogFile(program_->health);
  EXPECT_EQ(again.count, c.loaded);
  EXPECT_EQ(again.summary.setAside, 0);
}

// Five fields without a line end; the weight is text so that a case can pass "heavy" or a number
// outside the 16-bit range.
std::string Reading(const std::string& weight = "172") { return "\"March \",14,1995," + weight + ",58"; }
std::string Readings(int count) {
  std::string lines;
  // Days run from 1 to 28 and start over, which keeps each date valid. The 5001st reading has n =
  // 5000, and 5000 % 28 + 1 = 17, so the two readings past the limit fall on March 17 and 18.
  for (int n = 0; n < count; ++n) lines += "\"March \"," + std::to_string(n % 28 + 1) + ",1995,172,58\r\n";
  return lines;
}

// Much the same damage as in the run log table, with an empty month as an extra reason to refuse a
// line. Here -32769 lies just below the 16-bit range and 32767 is the highest value that loads. A
// line holding only spaces and a tab counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedHealthLogTest,
    ::testing::Values(
        Case{"Empty", "", 0, ""},
        Case{"LastLineWithoutLineEnd", Reading() + kCrLf + Reading(), 2, ""},
        Case{"LineFeedsOnly", Reading() + "\n" + Reading() + "\n", 2, ""},
        Case{"CarriageReturnsOnly", Reading() + "\r" + Reading() + "\r" + Reading("heavy") + "\r", 2,
             Reading("heavy") + "\r"},
        Case{"UnterminatedQuote", "\"March ,14,1995,172,58\r\n" + Reading() + kCrLf, 1, "\"March ,14,1995,172,58\r\n"},
        Case{"StrayQuote", "\"Mar\"ch \",14,1995,172,58\r\n" + Reading() + kCrLf, 1, "\"Mar\"ch \",14,1995,172,58\r\n"},
        Case{"WrongFieldCount", "\"March \",14,1995,172\r\n" + Reading() + ",1\r\n" + Reading() + kCrLf, 1,
             "\"March \",14,1995,172\r\n" + Reading() + ",1\r\n"},
        Case{"TextInANumberField", Reading("heavy") + kCrLf + Reading() + kCrLf, 1, Reading("heavy") + kCrLf},
        Case{"NumbersOutOf16BitRange", Reading("70000") + kCrLf + Reading("-32769") + kCrLf + Reading("32767") + kCrLf,
             1, Reading("70000") + kCrLf + Reading("-32769") + kCrLf},
        Case{"NulBytes", std::string("\"Ma\0rch \",14,1995,172,58\r\n", 26) + Reading() + kCrLf, 1,
             std::string("\"Ma\0rch \",14,1995,172,58\r\n", 26)},
        Case{"EmptyMonth", "\"\",14,1995,172,58\r\n" + Reading() + kCrLf, 1, "\"\",14,1995,172,58\r\n"},
        Case{"Utf8ByteOrderMark", "\xEF\xBB\xBF" + Reading() + kCrLf, 1, ""},
        Case{"OverLongLine", kLong + kCrLf + Reading() + kCrLf, 1, kLong + kCrLf},
        Case{"MoreThan5000Readings", Readings(5002), 5000,
             "\"March \",17,1995,172,58\r\n\"March \",18,1995,172,58\r\n",
             {"Health.dat holds more readings than the program can keep (5000).",
              "The 2 readings after the 5000th, dated March 17, 1995 to March 18, 1995, have been set aside"}},
        Case{"BlankLines", Reading() + "\r\n \t \r\n\r\n" + Reading() + kCrLf, 2, ""}),
    CaseName);

}  // namespace
}  // namespace stw::test
