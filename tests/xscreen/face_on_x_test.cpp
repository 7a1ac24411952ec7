// On a real X screen the title window first shows its face, painted on a thread
// or kept from the start before; shown again it paints itself. The screen's
// pixels must be the same every time.

#include "app/forms.h"
#include "main/titlewindow.h"
#include "platform/faceahead.h"
#include "platform/look.h"
#include "support/fixture.h"
#include "support/pixels.h"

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

// Hidden, and known to be off the screen: until the server says so the window
// still counts as exposed, and the next showing would not wait for its paint.
void OffScreen(QWidget& window) {
  window.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.windowHandle()->isExposed(); }));
}

TEST_F(FaceOnX, TheTitleWindowLooksTheSameWhoeverPaintsIt) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  forms_ = std::make_unique<Forms>(*program_);
  TitleWindow& title = forms_->titleWindow();
  auto* face = title.findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->standsIn());

  const QImage ahead = OnScreen(title);
  EXPECT_TRUE(face->standsIn()) << "the window painted itself the first time";
  OffScreen(title);
  ASSERT_FALSE(face->standsIn());
  const QImage itself = OnScreen(title);
  OffScreen(title);

  EXPECT_EQ(ahead.convertToFormat(QImage::Format_RGB32), itself.convertToFormat(QImage::Format_RGB32));
  // The captions are on the screen, in navy.
  EXPECT_GT(PixelsOf(ahead, kNavy), 500);
}

TEST_F(FaceOnX, TheTitleFaceKeptFromTheStartBeforeLooksTheSame) {
  forms_ = std::make_unique<Forms>(*program_);
  auto* face = forms_->titleWindow().findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  const QImage first = OnScreen(forms_->titleWindow());
  OffScreen(forms_->titleWindow());
  EXPECT_FALSE(face->fromStore());
  face->settle();

  makeProgramAgain();
  face = forms_->titleWindow().findChild<FaceAhead*>();
  const QImage kept = OnScreen(forms_->titleWindow());
  EXPECT_TRUE(face->fromStore());
  EXPECT_TRUE(face->standsIn()) << "the window painted itself";
  OffScreen(forms_->titleWindow());
  EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), first.convertToFormat(QImage::Format_RGB32));
  EXPECT_GT(PixelsOf(kept, kNavy), 500);
}

}  // namespace
}  // namespace stw::test
