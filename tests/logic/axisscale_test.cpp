// The round steps and label texts of a horizontal axis in real units.

#include "drawing/axisscale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw::drawing {
namespace {

// Pins how an axis gets its marks: a label step from the span, the pixels and the label width, a
// tick step that divides it, and the places and texts at whole multiples of a step. The tables
// print a row's name on failure. The tests share no state and pass no result to one another, so
// they can run in any order.
TEST(AxisScale, TheSmallestRoundStepWhoseLabelsStandApart) {
  const struct Case {
    const char* name;
    ScaleKind kind;
    double span;
    double pixels;
    // The callback gives this width for every value, so a row can be worked by hand: 26.2 over 600
    // pixels puts 40 pixels at about 1.75, and the next step is 2.
    double labelPixels;
    double step;
  } cases[] = {
      // 1.37 miles over 300 pixels, 40 a label: at most 7.5 labels, so 0.2 mile.
      {"miles", ScaleKind::Number, 1.37, 300, 40, 0.2},
      {"a marathon", ScaleKind::Number, 26.2, 600, 40, 2},
      {"room for a label every thousandth", ScaleKind::Number, 0.02, 800, 40, 0.001},
      // 11:20 over 300 pixels: a label needs 45 s; the clock's next step is a minute.
      {"eleven minutes", ScaleKind::Clock, 680, 300, 20, 60},
      // Three hours over 500 pixels: 30 pixels is 648 s, so 15 minutes.
      {"three hours", ScaleKind::Clock, 10800, 500, 30, 900},
      {"a day and more", ScaleKind::Clock, 30 * 3600, 300, 40, 21600},
      {"nothing to span", ScaleKind::Number, 0, 300, 40, 5e9},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(LabelStep(c.kind, c.span, c.pixels, [&](double) { return c.labelPixels; }), c.step) << c.name;
}

TEST(AxisScale, TicksDivideTheLabelStep) {
  const struct Case {
    const char* name;
    ScaleKind kind;
    double labelStep;
    // For a clock the unit is a second, so 0.01 makes a half hour 18 pixels. The 5 passed below is
    // the least gap: at 8 pixels a unit, halves would stand 4 apart, so the tick stays at 1.
    double pixelsPerUnit;
    double tick;
  } cases[] = {
      {"a mile halved", ScaleKind::Number, 1, 100, 0.5},
      {"five miles by one", ScaleKind::Number, 5, 100, 1},
      {"too close for halves", ScaleKind::Number, 1, 8, 1},
      {"ten minutes by five", ScaleKind::Clock, 600, 1, 300},
      {"five minutes by one", ScaleKind::Clock, 300, 1, 60},
      {"an hour by half hours", ScaleKind::Clock, 3600, 0.01, 1800},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TickStep(c.kind, c.labelStep, c.pixelsPerUnit, 5), c.tick) << c.name;
}

TEST(AxisScale, LabelsStandAtWholeStepsAndReadInTheirUnit) {
  const std::vector<double> fifths = StepsWithin(0, 1.37, 0.2);
  ASSERT_EQ(fifths.size(), 7u);
  for (std::size_t k = 0; k < fifths.size(); ++k) EXPECT_NEAR(fifths[k], 0.2 * k, 1e-12) << k;
  EXPECT_EQ(StepsWithin(0, 1.2, 0.2).size(), 7u) << "the end is taken in, though 6 x 0.2 is a little over 1.2";
  // Steps count from zero and not from the range's start, so 0.3 is no position here.
  EXPECT_EQ(StepsWithin(0.3, 2, 1), (std::vector<double>{1, 2}));
  EXPECT_TRUE(StepsWithin(2, 1, 1).empty());
  const struct Case {
    const char* name;
    ScaleKind kind;
    double value;
    // Sets how fine the text is: a step of 15 brings out seconds that a step of 300 leaves off.
    double step;
    const char* text;
  } cases[] = {
      {"a whole mile", ScaleKind::Number, 1, 0.2, "1"},
      {"no float dust", ScaleKind::Number, 0.6000000000000001, 0.2, "0.6"},
      {"thousandths", ScaleKind::Number, 0.005, 0.001, "0.005"},
      {"tens", ScaleKind::Number, 20, 10, "20"},
      {"h:mm", ScaleKind::Clock, 3900, 300, "1:05"},
      {"the start", ScaleKind::Clock, 0, 60, "0:00"},
      {"seconds where the step is less than a minute", ScaleKind::Clock, 45, 15, "0:00:45"},
  };
  for (const Case& c : cases) EXPECT_EQ(StepLabel(c.kind, c.value, c.step), c.text) << c.name;
}

}  // namespace
}  // namespace stw::drawing
