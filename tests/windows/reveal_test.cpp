// The opening animation drawn through the screen-drawing service: 25 rectangles
// on a click-through overlay above the window, then the window shown.

#include "main/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/screendraw.h"
#include "shell/reveal.h"
#include "shell/revealsteps.h"
#include "support/fixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

namespace stw::test {
namespace {

// Watches what reaches the overlay: each paint's area on the screen, the
// overlay's window flags, and the colour it shows as it goes.
class OverlayWatch : public QObject {
 public:
  OverlayWatch() { qApp->installEventFilter(this); }
  ~OverlayWatch() override { qApp->removeEventFilter(this); }
  std::vector<QRect> painted;
  std::vector<QColor> finalColours;  // at the centre, when each overlay closes
  Qt::WindowFlags flags;
  bool onScreen = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->objectName() == QLatin1String("RevealOverlay") && event->type() == QEvent::Paint && !grabbing_) {
      painted.push_back(static_cast<QPaintEvent*>(event)->rect().translated(w->geometry().topLeft()));
      flags = w->windowFlags();
      onScreen = onScreen && w->isVisible();
    }
    if (w && w->objectName() == QLatin1String("RevealOverlay") && event->type() == QEvent::Close && !grabbing_) {
      grabbing_ = true;
      const QImage shown = w->grab().toImage();
      finalColours.push_back(shown.pixelColor(shown.rect().center()));
      grabbing_ = false;
    }
    return false;
  }

 private:
  bool grabbing_ = false;
};

class RevealTest : public ProgramFixture {};

QRect AsQRect(const RevealRect& r) { return QRect(r.left, r.top, r.width, r.height); }

TEST_F(RevealTest, PaintsTheTwentyFiveStepsOverTheWindowThenShowsIt) {
  QWidget window;
  window.setGeometry(200, 150, 401, 257);
  QRect area = WindowScreenRect(&window);
  OverlayWatch watch;
  RevealWindow(&window, true);
  const auto steps = RevealSteps(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(), true);
  // The overlay's first exposure may paint it once, before any rectangle.
  ASSERT_GE(watch.painted.size(), 25u);
  ASSERT_LE(watch.painted.size(), 26u);
  const std::size_t first = watch.painted.size() - 25;
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(watch.painted[first + i], AsQRect(steps[i])) << i;
  EXPECT_EQ(watch.painted.back(), area);
  EXPECT_TRUE(watch.onScreen);
  for (Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowTransparentForInput})
    EXPECT_TRUE(watch.flags.testFlag(flag)) << flag;
  // The overlay is gone and the window is up with the focus.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("RevealOverlay"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(RevealTest, FillsInTheBrushColourAndKeepsEarlierRectangles) {
  ScreenDrawing drawing(QRect(100, 100, 50, 40), QColor(192, 192, 192));
  drawing.fillRect(QRect(110, 110, 10, 10));
  drawing.fillRect(QRect(130, 100, 20, 5));
  QWidget* overlay = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("RevealOverlay")) overlay = w;
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->geometry(), QRect(100, 100, 50, 40));
  QImage shown = overlay->grab().toImage();
  EXPECT_EQ(shown.pixelColor(15, 15), QColor(192, 192, 192));
  EXPECT_EQ(shown.pixelColor(40, 2), QColor(192, 192, 192));
  EXPECT_NE(shown.pixelColor(2, 30), QColor(192, 192, 192));
  EXPECT_TRUE(drawing.release());
}

// The screen shows through wherever nothing has been filled yet, so nothing of
// the screen has to be copied onto the overlay first.
TEST_F(RevealTest, ShapesTheOverlayToWhatIsFilled) {
  auto overlay = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("RevealOverlay") && w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  ScreenDrawing drawing(QRect(100, 100, 50, 40), QColor(192, 192, 192));
  EXPECT_EQ(overlay(), nullptr) << "on the screen before anything was filled";
  drawing.fillRect(QRect(110, 110, 10, 10));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->mask(), QRegion(10, 10, 10, 10));
  drawing.fillRect(QRect(130, 100, 20, 5));
  EXPECT_EQ(overlay()->mask(), QRegion(10, 10, 10, 10) + QRegion(30, 0, 20, 5));
  // Beyond the area only the area is covered.
  drawing.fillRect(QRect(90, 90, 100, 100));
  EXPECT_EQ(overlay()->mask(), QRegion(0, 0, 50, 40));
  EXPECT_TRUE(drawing.release());
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(RevealTest, AReleaseFailureIsReportedAndTheWindowStillOpens) {
  QWidget window;
  window.setGeometry(10, 10, 100, 80);
  ScriptScreenReleaseFailure(true);
  RevealWindow(&window, false);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("Unable to Release Device Context"));
  EXPECT_EQ(dialogs_.shown[0].code, 16);
  EXPECT_TRUE(dialogs_.shown[0].title.isEmpty());
  EXPECT_TRUE(window.isVisible());
  // Only that one release failed.
  RevealWindow(&window, false);
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

TEST_F(RevealTest, StartUpRevealsTheMainWindowInItsBackgroundColour) {
  OverlayWatch watch;
  startProgram();
  // The title window and then the main window.
  ASSERT_GE(watch.painted.size(), 50u);
  ASSERT_LE(watch.painted.size(), 52u);
  // Before its first showing a window has no frame yet: its own area is revealed.
  EXPECT_EQ(watch.painted.back().size(), forms_->mainWindow().geometry().size());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  // Both are filled in the windows' own grey, the main window's too, not the toolkit's.
  EXPECT_EQ(watch.finalColours, std::vector<QColor>(2, QColor(192, 192, 192)));
}

}  // namespace
}  // namespace stw::test
