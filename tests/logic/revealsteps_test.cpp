/*
 * Checks the series of rectangles, reaching the full window at index 24, that RevealSteps computes
 * from a window's left, top, right and bottom edges, growing either from the centre or from the
 * top left corner.
 */
#include "shell/revealsteps.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(RevealSteps, GrowFromTheCentreToTheWindowRectangle) {
  auto steps = RevealSteps(100, 50, 600, 350, true);  // 500 x 300
  // Index i holds (i + 1) / 25 of the size, centred: index 12 is 13/25, so 260 x 156, and its left
  // edge is 100 + (500 - 260) / 2 = 220.
  EXPECT_EQ(steps[0], (RevealRect{340, 194, 20, 12}));
  EXPECT_EQ(steps[12], (RevealRect{220, 122, 260, 156}));
  EXPECT_EQ(steps[24], (RevealRect{100, 50, 500, 300}));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GT(steps[i].width, steps[i - 1].width) << i;
    EXPECT_GT(steps[i].height, steps[i - 1].height) << i;
    EXPECT_LE(steps[i].left, steps[i - 1].left) << i;
  }
}

TEST(RevealSteps, RoundHalvesToEven) {
  // 101 wide: step 1 is 4.04 -> 4 wide, and (101 - 4) / 2 = 48.5 from the left.
  auto even = RevealSteps(0, 0, 101, 101, true);
  EXPECT_EQ(even[0], (RevealRect{48, 48, 4, 4}));
  // The rounding comes after the window's edge is added: rounding 48.5 to 48 first would give 49
  // here.
  auto odd = RevealSteps(1, 1, 102, 102, true);  // 1 + 48.5 = 49.5 -> 50
  EXPECT_EQ(odd[0], (RevealRect{50, 50, 4, 4}));
  // 10 wide: step 5 is exactly 2, step 3 is 1.2 -> 1, step 4 is 1.6 -> 2.
  auto small = RevealSteps(0, 0, 10, 10, true);
  EXPECT_EQ(small[2].width, 1);
  EXPECT_EQ(small[3].width, 2);
  EXPECT_EQ(small[4].width, 2);
}

TEST(RevealSteps, NotFromTheCentreStartAtTheTopLeft) {
  auto steps = RevealSteps(-20, 30, 480, 330, false);
  for (const RevealRect& r : steps) {
    EXPECT_EQ(r.left, -20);
    EXPECT_EQ(r.top, 30);
  }
  EXPECT_EQ(steps[0].width, 20);
  EXPECT_EQ(steps[24], (RevealRect{-20, 30, 500, 300}));
}

TEST(RevealSteps, AnEmptyWindowGivesEmptyRectangles) {
  for (const RevealRect& r : RevealSteps(10, 10, 10, 10, true)) EXPECT_EQ(r, (RevealRect{10, 10, 0, 0}));
}

}  // namespace
}  // namespace stw
