#pragma once
// The look the two small warning windows share.

#include <QString>

class QDialog;
class QLabel;
class QPushButton;

namespace stw {

void StyleWarningWindow(QDialog* window, const QString& title);
QLabel* MakeWarningText(QDialog* window, const QString& text, int left, int top, int width, int height);
QPushButton* MakeWarningButton(QDialog* window, const char* name, const QString& caption, int left, int top,
                               int width, int height);
// Sizes the window by its outer size and places it at a fixed spot on the screen.
void FixWarningWindow(QDialog* window, int left, int top, int width, int height);

}  // namespace stw
