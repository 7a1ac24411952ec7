#pragma once
// The opening animation of the start-up, main and health windows.

class QWidget;

namespace stw {

void RevealWindow(QWidget* window, bool fromCentre);

}  // namespace stw
