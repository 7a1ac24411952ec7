#pragma once
// The rectangles of the opening animation: 25 filled rectangles growing to the
// window's screen rectangle, from its centre or from its top-left corner. Qt-free.

#include <array>

namespace stw {

constexpr int kRevealSteps = 25;

// Screen pixels; the rectangle covers left .. left + width - 1.
struct RevealRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const RevealRect&) const = default;
};

// The window's rectangle as Left, Top, Right, Bottom; step i of 25 is i/25 of
// its width and height, rounded to the nearest pixel with halves to even.
std::array<RevealRect, kRevealSteps> RevealSteps(int left, int top, int right, int bottom, bool fromCentre);

}  // namespace stw
