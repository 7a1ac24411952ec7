#pragma once
// Window and control geometry given in twips: 15 twips to a logical pixel (96 dpi);
// Qt scales logical pixels for high-dpi screens.

class QWidget;

namespace stw {

int Twips(int twips);

// Places a control at left, top, width, height in twips of its parent's client area.
void PlaceTw(QWidget* control, int left, int top, int width, int height);

// Sizes a top-level window whose outer size (frame, title bar and, when it has
// one, menu bar included) is given in twips. The client area is never made
// smaller than what its controls need.
void SizeWindowTw(QWidget* window, QWidget* client, int width, int height, bool hasMenu);

// Widens a control whose caption would not fit the width it was given, keeping
// its left edge: the classic faces are a little narrower than their stand-ins.
void FitCaptionWidth(QWidget* control);

// Moves a window so that it is centred on the screen.
void CentreOnScreen(QWidget* window);

}  // namespace stw
