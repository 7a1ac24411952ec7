#pragma once
// Logo, the About window.

namespace stw {

class Forms;

// Shows the About window modally over the main window.
void ShowAbout(Forms& forms);

}  // namespace stw
