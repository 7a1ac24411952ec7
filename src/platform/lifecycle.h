#pragma once
// Ending the program at once. Tests replace the ending with a hook so that the
// test program itself goes on.

#include <functional>

namespace stw {

void EndProgram();
void SetEndProgramHook(std::function<void()> hook);  // empty ends the program again

}  // namespace stw
