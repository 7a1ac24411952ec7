#pragma once
// The program's classic look: light grey window backgrounds and navy texts.

#include <QColor>
#include <QPalette>

class QLabel;
class QString;
class QWidget;

namespace stw {

inline const QColor kClassicGrey(192, 192, 192);
inline const QColor kNavy(0, 0, 128);

// The desktop's own style, with the few pictures it would read from files at
// start-up drawn instead. Once, before the first window is made.
void InstallProgramStyle();

// The classic colours for every role of every colour group: black text on grey
// 192, white boxes, navy selections, grey 128 for what is disabled. A desktop
// theme's palette may be dark; any of its roles left in place would put its
// light text on the program's grey.
QPalette ClassicPalette();

// Gives the window the classic palette, in place of any roles it set before, and
// fills its background with the grey. Its menus take the palette too: they are
// windows of their own, which inherit nothing from the window.
void SetGreyBackground(QWidget* widget);

// For a window laid out in twips at one size: it keeps the size it has and
// offers no maximise button, which would only add grey space beside its controls.
void FixWindowSize(QWidget* window);
// The window's frame offers no maximise button.
void DropMaximiseButton(QWidget* window);
// A window shown only while the program starts and never used: no frame, and on
// X no window manager's hands on it, so it is on the screen at once and the
// window after it is not kept waiting behind a frame nobody moves.
void MakeSplashWindow(QWidget* window);

// Shows a top-level window in front and gives it the keyboard, as opening a
// window does on the classic desktop (a bare show() leaves that to the window manager).
void ShowWindow(QWidget* window);

// Gives the keyboard focus to the window's control that last had it, or else to
// its first control in tab order. The window itself takes no keys, so focus on
// it would leave the arrow keys doing nothing until a Tab or a click.
void FocusControlOf(QWidget* window);

// For a window that opens over another (a dialog, the statistics): when it goes,
// the window that had the keyboard when it opened gets it back. Left to itself
// the desktop may give the keyboard to no window at all, and the keys pressed
// next would go nowhere.
void GiveKeyboardBackOnHide(QWidget* window);

// A 3D panel: a caption in a raised or sunken bevel, centred unless told otherwise.
enum class Bevel { Raised, Sunken };
QLabel* MakePanel(QWidget* parent, const char* name, const QString& caption, Bevel bevel);

}  // namespace stw
