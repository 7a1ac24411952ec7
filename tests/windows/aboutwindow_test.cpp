// The About window: its texts and pictures, the slide of "Thanks!!!", and
// closing by the frame.

#include "main/mainwindow.h"
#include "platform/twips.h"
#include "shell/aboutwindow.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace stw::test {
namespace {

// Adds to the program fixture one way to meet the modal About window, so that the tests hand over
// what to do with it and get control back after it has closed.
class LogoTest : public ProgramFixture {
 protected:
  // Opens the About window from the Help menu and runs answer on it once it is shown modally.
  void openAbout(std::function<void(AboutWindow&)> answer) {
    bool answered = false;
    // Queued before the trigger, because the modal window keeps trigger() from returning; the
    // timer fires inside the window's own event loop. A failed ASSERT leaves just this lambda,
    // with answered still false, and the check after the trigger reports it.
    QTimer::singleShot(0, &forms_->mainWindow(), [&] {
      auto* logo = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(logo, nullptr);
      answered = true;
      answer(*logo);
    });
    find<QAction>(&forms_->mainWindow(), "About")->trigger();
    EXPECT_TRUE(answered);
    // answer has to close the window itself; nothing here does it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window is destroyed when it closes, and made anew at the next opening.
    EXPECT_TRUE(forms_->mainWindow().findChildren<AboutWindow*>().isEmpty());
  }
};

TEST_F(LogoTest, ShowsTheNameVersionCreditsAndPicturesModally) {
  startProgram();
  openAbout([this](AboutWindow& logo) {
    EXPECT_TRUE(logo.isModal());
    EXPECT_EQ(logo.objectName(), QStringLiteral("Logo"));
    EXPECT_EQ(find<QLabel>(&logo, "Label2")->text(), QStringLiteral("Stridewise v1.0"));
    EXPECT_EQ(find<QLabel>(&logo, "Label3")->text(), QStringLiteral("has been brought to you by:"));
    for (const char* name : {"Label1", "Label4", "Label5", "Label6", "Label7"}) {
      QLabel* credit = find<QLabel>(&logo, name);
      ASSERT_NE(credit, nullptr);
      EXPECT_FALSE(credit->text().isEmpty()) << name;
      EXPECT_FALSE(credit->accessibleName().isEmpty()) << name;
    }
    // The pictures and the button must lie wholly inside the client area, so a layout that cuts
    // one off fails.
    QRect client = logo.rect();
    for (const char* name : {"Image1", "Picture3", "Picture2"}) {
      QLabel* picture = find<QLabel>(&logo, name);
      ASSERT_NE(picture, nullptr);
      EXPECT_FALSE(picture->pixmap().isNull()) << name;
      EXPECT_FALSE(picture->accessibleName().isEmpty()) << name;
      EXPECT_TRUE(client.contains(picture->geometry())) << name;
    }
    auto* thanks = find<QPushButton>(&logo, "Command2");
    EXPECT_EQ(thanks->text(), QStringLiteral("Thanks!!!"));
    EXPECT_TRUE(client.contains(thanks->geometry()));
    EXPECT_EQ(find<QLabel>(&logo, "Picture2")->x(), Twips(2640));
    logo.close();
  });
}

TEST_F(LogoTest, ThanksSlidesPicture2From2640To540AndCloses) {
  startProgram();
  // The signal reports the position in the units of the slide, 2640 down to 540, while the
  // widget's x is in pixels; both are recorded, as the widget is gone by the time they are
  // checked.
  std::vector<int> positions;
  int lastLeft = -1;
  openAbout([&](AboutWindow& logo) {
    QObject::connect(&logo, &AboutWindow::shoeMoved, &logo, [&](int left) {
      positions.push_back(left);
      lastLeft = logo.shoePicture->x();
    });
    QTest::mouseClick(logo.thanksButton, Qt::LeftButton);
  });
  // From 2640 to 540 is 2100, or 42 steps of 50; with both ends that makes 43 positions.
  std::vector<int> expected;
  for (int x = 2640; x >= 540; x -= 50) expected.push_back(x);
  ASSERT_EQ(expected.size(), 43u);
  EXPECT_EQ(positions, expected);
  EXPECT_EQ(lastLeft, Twips(540));
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

TEST_F(LogoTest, ClosingByTheFrameReturnsWithoutTheSlide) {
  startProgram();
  int moves = 0;
  // The counter would catch a single step of the slide, so closing by the frame must not pass
  // through the button's path.
  openAbout([&](AboutWindow& logo) {
    QObject::connect(&logo, &AboutWindow::shoeMoved, &logo, [&] { ++moves; });
    logo.close();
  });
  EXPECT_EQ(moves, 0);
  // Each opening is a new window: the slid picture starts at 2640 again.
  openAbout([](AboutWindow& logo) {
    EXPECT_EQ(logo.shoePicture->x(), Twips(2640));
    QTest::mouseClick(logo.thanksButton, Qt::LeftButton);
  });
}

}  // namespace
}  // namespace stw::test
