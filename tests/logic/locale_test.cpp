// The readers of typed boxes and data files on German and Turkish desktops,
// where the C library takes a comma for the decimal point and folds a capital I
// to a dotless i. Each test switches the process's locale and restores it.

#include "entry/boxes.h"
#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"
#include "runlog/rundates.h"
#include "runlog/runlog.h"
#include "stats/frequency.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace stw {
namespace {

class DesktopLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
        << GetParam() << " is not installed; scripts/install-deps.sh generates it";
    // The traps are live: the C library would read these texts wrongly.
    ASSERT_EQ(std::strtod("20.5", nullptr), 20.0);
    if (std::string(GetParam()).starts_with("tr")) {
      ASSERT_NE(std::tolower('I'), 'i');
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

float SingleField(const char* text) {
  float value = -1;
  EXPECT_TRUE(ReadSingleField(text, value)) << text;
  return value;
}

double NumberField(const char* text) {
  double value = -1;
  EXPECT_TRUE(ParseNumberField(text, value)) << text;
  return value;
}

TEST_P(DesktopLocale, NumbersReadWithAPeriodAsTheDecimalPoint) {
  RunBoxTexts boxes;
  boxes.month = "March ";
  boxes.day = " 5";
  boxes.year = " 1995";
  boxes.seconds = " 20.5 sec.";
  boxes.tenths = " 2.5 mi.";
  boxes.comment = "";
  boxes.number = " 1";
  const BoxReading reading = ReadRunBoxes(boxes, BoxPurpose::Save);
  ASSERT_EQ(reading.problem, BoxProblem::None);
  RunLog table;
  EXPECT_TRUE(ParseRunLog("1,\"March \",5,1995,30,20.5,4,2.5,\"\",\"T\"\r\n", table).setAside.empty());

  const struct {
    const char* name;
    double actual;
    double expected;
  } cases[] = {
      {"typed seconds", LeadingNumber(" 20.5 sec."), 20.5},
      {"typed with exponent", LeadingNumber("-1.5e2"), -150},
      {"typed point first", LeadingNumber(".25"), 0.25},
      {"typed comma stops", LeadingNumber("3,5"), 3},
      {"pulse count", LeadingNumber("7.3") * 6, 43.8},
      {"box seconds", reading.run.seconds, 20.5},
      {"box tenths", reading.run.tenths, 2.5},
      {"file seconds", table.runSeconds(1), 20.5},
      {"file tenths", table.runTenths(1), 2.5},
      {"file single with exponent", SingleField("1.5E-3"), 1.5e-3f},
      {"file number", NumberField("-2.75"), -2.75},
      // Magnitudes beyond the types read as the C library reads them.
      {"typed huge", LeadingNumber("1.5e999999"), std::numeric_limits<double>::infinity()},
      {"typed tiny", LeadingNumber("0.5e-999"), 0},
      {"file single tiny", SingleField("8e-46"), std::numeric_limits<float>::denorm_min()},
      {"file single underflow", SingleField("1.5e-50"), 0},
      {"file number overflow", NumberField("1.5e999"), std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_EQ(NumToText(LeadingNumber("7.3") * 6), " 43.8");
}

TEST_P(DesktopLocale, MonthNamesMatchWhateverTheirCase) {
  const struct {
    const char* name;
    int month;
  } names[] = {{"APRIL", 4}, {"april ", 4}, {" ApRiL ", 4}, {"MAY", 5}, {"SEPTEMBER", 9}};
  for (const auto& n : names) EXPECT_EQ(MonthOfName(n.name), n.month) << n.name;
  EXPECT_EQ(ParseDateText("APRIL 9, 1995"), DayNumber(1995, 4, 9));
  EXPECT_EQ(ParseDateText("Apr 9, 1995"), DayNumber(1995, 4, 9));
  // Only A to Z fold: a byte of another letter stays itself.
  EXPECT_EQ(MonthOfName("\xC1pril"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopLocale, ::testing::Values("de_DE.UTF-8", "tr_TR.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 5);
                         });

}  // namespace
}  // namespace stw
