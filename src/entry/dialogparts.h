#pragma once
// The look the two small warning windows share.

#include "platform/controltable.h"

#include <QString>

class QDialog;

namespace stw {

void StyleWarningWindow(QDialog* window, const QString& title);
// The warning's text: large and navy.
inline constexpr ControlFont kWarningFont = {"MS Sans Serif", 12};
// Sizes the window by its outer size and places it at a fixed spot on the screen.
void FixWarningWindow(QDialog* window, int left, int top, int width, int height);

}  // namespace stw
