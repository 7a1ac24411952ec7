#pragma once
// Makes the application object the program's, after it exists and before any
// window: the program's numbers, faces, name, icon and style. main() calls it,
// and so does the main of the window tests, so the tests run the start the
// program runs.

#include <functional>

namespace stw {

// `ahead` starts the work main() does on threads while the start goes on (the
// fonts read and the pictures painted ahead). It runs once the faces those
// threads read are substituted, and once the numbers are the program's: the C
// library's locale is not to be changed while a thread may be reading numbers.
void PrepareApplication(const std::function<void()>& ahead = {});

}  // namespace stw
