// On a real X screen the opening animation's overlay is filled by the X server
// itself, in the brush colour, wherever its shape uncovers it: these tests look
// at the screen's own pixels, which the offscreen tests cannot.

#include "platform/screendraw.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace stw::test {
namespace {

const QColor kBrush(192, 192, 192);

QColor ScreenPixel(QPoint at) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
  return shot.pixelColor(0, 0);
}

// The overlay that paints a picture of its own, used where there is no X server.
bool PaintingOverlayShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("RevealOverlay") && w->isVisible()) return true;
  return false;
}

TEST(RevealOnX, TheServerFillsEachRectangleAndTheScreenShowsElsewhere) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  const QPoint first(115, 115), second(150, 130);
  const QColor beneath = ScreenPixel(second);
  ASSERT_NE(beneath, kBrush) << "pick another brush: the screen already shows it";
  {
    ScreenDrawing drawing(QRect(100, 100, 60, 40), kBrush);
    drawing.fillRect(QRect(110, 110, 10, 10));
    EXPECT_EQ(ScreenPixel(first), kBrush);
    EXPECT_EQ(ScreenPixel(second), beneath) << "shown before it was filled";
    drawing.fillRect(QRect(140, 120, 30, 30));  // runs past the area's edge
    EXPECT_EQ(ScreenPixel(second), kBrush);
    EXPECT_EQ(ScreenPixel(first), kBrush) << "an earlier rectangle was lost";
    EXPECT_NE(ScreenPixel({161, 130}), kBrush) << "filled beyond the area";
    // All of it comes from the server: the program paints no picture of its own.
    EXPECT_FALSE(PaintingOverlayShown());
    EXPECT_TRUE(drawing.release());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(ScreenPixel(first), beneath) << "still on the screen after the release";
}

}  // namespace
}  // namespace stw::test
