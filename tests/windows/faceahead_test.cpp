// A window's face painted ahead on a thread is the window as its controls paint
// themselves, pixel for pixel; a window the face cannot paint paints itself.

#include "app/forms.h"
#include "platform/faceahead.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "runlog/title.h"
#include "support/fixture.h"
#include "support/pixels.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace stw::test {
namespace {

QImage Painted(QWidget& window) { return window.grab().toImage(); }

// Captions of several faces, sizes, colours and placings, one running past its
// place, one wrapped, and a picture.
std::unique_ptr<QWidget> Captions() {
  auto window = std::make_unique<QWidget>();
  window->resize(420, 240);
  SetGreyBackground(window.get());
  struct Row {
    const char* text;
    QRect place;
    const char* face;
    double points;
    bool bold;
    Qt::Alignment alignment;
    bool wrap;
  };
  const Row rows[] = {
      {"Stridewise", {130, 10, 280, 70}, "Times New Roman", 36, true, Qt::AlignCenter, false},
      {"By:", {130, 85, 40, 16}, "Arial", 8.25, false, {}, false},
      {"A caption far too long for the place it has", {130, 105, 120, 16}, "MS Sans Serif", 8.25, false, {}, false},
      {"Tested & Ready!", {200, 125, 210, 16}, "MS Sans Serif", 8.25, false, Qt::AlignRight | Qt::AlignVCenter, false},
      {"Words that wrap onto a second line within their place", {10, 160, 200, 40}, "Arial", 12, true, {}, true},
  };
  bool navy = false;
  for (const Row& row : rows) {
    auto* label = new QLabel(QString::fromUtf8(row.text), window.get());
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(row.place);
    label->setFont(ClassicFont(row.face, row.points, row.bold));
    if (row.alignment.toInt() != 0) label->setAlignment(row.alignment);
    label->setWordWrap(row.wrap);
    // Every other caption in navy: each must keep its own colour.
    if ((navy = !navy)) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, kNavy);
      label->setPalette(palette);
    }
  }
  auto* picture = new QLabel(window.get());
  picture->setPixmap(TitlePicture());
  // Wider than the picture and not as tall: it sits left, centred top to bottom, and cut.
  picture->setGeometry(10, 20, 110, 120);
  return window;
}

TEST(FaceAhead, PaintsTheWindowAsItsControlsDo) {
  std::unique_ptr<QWidget> own = Captions();
  const QImage itself = Painted(*own);
  std::unique_ptr<QWidget> window = Captions();
  auto* face = new FaceAhead(window.get());
  ASSERT_TRUE(face->StandsIn());
  const QImage ahead = Painted(*window);
  EXPECT_TRUE(face->StandsIn()) << "the face was not the one painted";
  EXPECT_EQ(ahead, itself);
  EXPECT_GT(PixelsOf(ahead, kNavy), 100);

  // Painted at another size, the window paints itself, and the same as before.
  window->resize(430, 240);
  own->resize(430, 240);
  EXPECT_EQ(Painted(*window), Painted(*own));
  EXPECT_FALSE(face->StandsIn());
}

TEST(FaceAhead, GoesOnceTheWindowIsHidden) {
  std::unique_ptr<QWidget> own = Captions();
  std::unique_ptr<QWidget> window = Captions();
  auto* face = new FaceAhead(window.get());
  window->show();
  window->hide();
  EXPECT_FALSE(face->StandsIn());
  EXPECT_EQ(Painted(*window), Painted(*own));
}

TEST(FaceAhead, LeavesAWindowItCannotPaintToPaintItself) {
  const std::function<void(QWidget*)> extras[] = {
      [](QWidget* w) { new QLineEdit(QStringLiteral("typed"), w); },
      [](QWidget* w) { new QLabel(QStringLiteral("<b>bold</b>"), w); },
      [](QWidget* w) {
        auto* label = new QLabel(QStringLiteral("framed"), w);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Box);
      },
      [](QWidget* w) { new QLabel(QStringLiteral("inner"), new QWidget(w)); },
      [](QWidget* w) {
        auto* label = new QLabel(QStringLiteral("dims when the window is not active"), w);
        label->setTextFormat(Qt::PlainText);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::gray);
        label->setPalette(palette);
      },
  };
  for (std::size_t i = 0; i < std::size(extras); ++i) {
    SCOPED_TRACE(i);
    std::unique_ptr<QWidget> own = Captions();
    std::unique_ptr<QWidget> window = Captions();
    extras[i](own.get());
    extras[i](window.get());
    auto* face = new FaceAhead(window.get());
    EXPECT_FALSE(face->StandsIn());
    EXPECT_EQ(Painted(*window), Painted(*own));
  }
}

class TitleFaceTest : public ProgramFixture {};

TEST_F(TitleFaceTest, TheTitleWindowIsPaintedAheadAsItsControlsPaintIt) {
  forms_ = std::make_unique<Forms>(*program_);
  Form1& title = forms_->form1();
  auto* face = title.findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->StandsIn()) << "the title window paints itself";
  const QImage ahead = Painted(title);
  ASSERT_TRUE(face->StandsIn());
  face->StandDown();
  const QImage itself = Painted(title);
  EXPECT_EQ(ahead, itself);
  // Not two blank windows: the captions are there, in navy.
  EXPECT_GT(PixelsOf(ahead, kNavy), 500);
}

}  // namespace
}  // namespace stw::test
