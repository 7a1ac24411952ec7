// What a failing comparison prints for the texts and runs the tests compare
// (tests/support/print_*.h). It sits with the readers' tests because their
// program links both Qt Core and the run record.

#include "runlog/runrecord.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>

namespace stw {
namespace {

TEST(FailurePrintingTest, TextsAndRunsPrintAsText) {
  struct Case {
    const char* name;
    std::string printed;
    const char* expected;
  } cases[] = {
      {"a QString in UTF-8, what does not show escaped",
       ::testing::PrintToString(QStringLiteral("Caf\u00E9 \"5\u00A0km\"\t\\ \U0001F3C3\r\n")),
       R"("Café \"5\u00A0km\"\t\\ 🏃\r\n")"},
      {"the empty QString", ::testing::PrintToString(QString()), R"("")"},
      {"a QString list, element by element", ::testing::PrintToString(QStringList{QStringLiteral("April "), QString()}),
       R"({ "April ", "" })"},
      {"a QByteArray's bytes of the code page and controls escaped",
       ::testing::PrintToString(QByteArray("1,\"Caf\xE9\"\r\n\x7F", 11)), R"("1,\"Caf\xE9\"\r\n\x7F")"},
      {"a run field by field, its texts as bytes",
       ::testing::PrintToString(RunRecord{"April ", 3, 1995, 20, 5.4f, 3, 0.1f, "Caf\xE9 stop", "R"}),
       R"({month "April ", day 3, year 1995, minutes 20, seconds 5.4, miles 3, tenths 0.1, )"
       R"(comment "Caf\xE9 stop", kind "R"})"},
      {"the float after 5.4, which a stream shows as 5.4",
       ::testing::PrintToString(RunRecord{"May ", 1, 2024, 20, std::nextafter(5.4f, 6.f), 3, 0, "", "T"}),
       R"({month "May ", day 1, year 2024, minutes 20, seconds 5.4000006, miles 3, tenths 0, comment "", kind "T"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected) << c.name;
}

RunRecord RunOfSeconds(float seconds) { return {"May ", 1, 2024, 20, seconds, 3, 0, "", "T"}; }

// The printers reach the assertions themselves, not only PrintToString (the
// expressions' source text is in the message too, so only "Which is" tells).
TEST(FailurePrintingTest, AFailingComparisonShowsBothTexts) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Miles"), QStringLiteral("Mile")), R"(Which is: "Miles")");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("T\r\n"), QByteArray("T\n")), R"(Which is: "T\r\n")");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(RunOfSeconds(5), RunOfSeconds(5.5f)),
                          R"(Which is: {month "May ", day 1, year 2024, minutes 20, seconds 5.5,)");
}

}  // namespace
}  // namespace stw
