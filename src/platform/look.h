#pragma once
// The program's classic look: light grey window backgrounds and navy texts.

#include <QColor>

class QWidget;

namespace stw {

inline const QColor kClassicGrey(192, 192, 192);
inline const QColor kNavy(0, 0, 128);

// Fills the widget's background with the classic grey.
void SetGreyBackground(QWidget* widget);

}  // namespace stw
