#pragma once
// The screen's mouse-pointer shape by its classic code: 0 default, 1 arrow,
// 2 cross, 3 I-beam, 11 hourglass ... Reading it back gives the code last set.

namespace stw {

constexpr int kHourglass = 11;

int MousePointer();
void SetMousePointer(int shape);

// Shows the hourglass for the lifetime of the object and then restores the
// shape that was in effect before.
class HourglassScope {
 public:
  HourglassScope();
  ~HourglassScope();
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  int saved_;
};

}  // namespace stw
