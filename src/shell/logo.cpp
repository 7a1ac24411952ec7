#include "shell/logo.h"

#include "runlog/forms.h"

namespace stw {

// Built with the About window work.
void ShowAbout(Forms&) {}

}  // namespace stw
