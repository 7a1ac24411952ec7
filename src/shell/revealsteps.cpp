/*
 * Computes the growing rectangles by scaling the full width and height in equal shares, then
 * placing each one at the corner or around the centre.
 */
#include "shell/revealsteps.h"

#include "platform/classic_text.h"

namespace stw {

std::array<RevealRect, kRevealSteps> RevealSteps(int left, int top, int right, int bottom, bool fromCentre) {
  const int width = right - left;
  const int height = bottom - top;
  std::array<RevealRect, kRevealSteps> steps;
  for (int i = 1; i <= kRevealSteps; ++i) {
    // The last share is exactly 1, so the final rectangle matches the window. For a 100 by 50
    // window, step 1 is 4 by 2.
    double share = static_cast<double>(i) / kRevealSteps;
    RevealRect& r = steps[static_cast<std::size_t>(i - 1)];
    r.width = static_cast<int>(RoundHalfEven(width * share));
    r.height = static_cast<int>(RoundHalfEven(height * share));
    if (fromCentre) {
      // Dividing by 2.0 keeps the half pixel for the rounding: with left 0, width 101 and a step 4
      // wide, 48.5 becomes 48.
      r.left = static_cast<int>(RoundHalfEven(left + (width - r.width) / 2.0));
      r.top = static_cast<int>(RoundHalfEven(top + (height - r.height) / 2.0));
    } else {
      r.left = left;
      r.top = top;
    }
  }
  return steps;
}

}  // namespace stw
