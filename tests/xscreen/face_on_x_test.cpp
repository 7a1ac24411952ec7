// On a real X screen the title window first shows its face, painted on a thread;
// shown again it paints itself. The screen's pixels must be the same both times.

#include "app/forms.h"
#include "platform/faceahead.h"
#include "platform/look.h"
#include "runlog/title.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace stw::test {
namespace {

class FaceOnX : public ProgramFixture {};

// What the screen shows of the window, once it is up and drawn.
QImage OnScreen(QWidget& window) {
  window.move(0, 0);
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  const QRect at = window.geometry();
  // A round trip to the server, after the window's picture went to it.
  return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
}

TEST_F(FaceOnX, TheTitleWindowLooksTheSameWhoeverPaintsIt) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  forms_ = std::make_unique<Forms>(*program_);
  Form1& title = forms_->form1();
  auto* face = title.findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->StandsIn());

  const QImage ahead = OnScreen(title);
  EXPECT_TRUE(face->StandsIn()) << "the window painted itself the first time";
  title.hide();
  ASSERT_FALSE(face->StandsIn());
  const QImage itself = OnScreen(title);
  title.hide();

  EXPECT_EQ(ahead.convertToFormat(QImage::Format_RGB32), itself.convertToFormat(QImage::Format_RGB32));
  // The captions are on the screen, in navy.
  int navy = 0;
  for (int y = 0; y < ahead.height(); ++y)
    for (int x = 0; x < ahead.width(); ++x) navy += ahead.pixelColor(x, y).rgb() == kNavy.rgb();
  EXPECT_GT(navy, 500);
}

}  // namespace
}  // namespace stw::test
