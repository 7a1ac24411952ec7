#pragma once
// Starting and ending the program. Tests replace the ending with a hook so that
// the test program itself goes on.

#include <functional>

namespace stw {

// Called right after the application object exists, which set the C library's
// locale from the desktop: numbers are read and written with a period as the
// decimal point on every desktop. Letters, and so typed text, keep the desktop's.
void UseClassicNumbers();

void EndProgram();
void SetEndProgramHook(std::function<void()> hook);  // empty ends the program again

}  // namespace stw
