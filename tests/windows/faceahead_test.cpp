// A window's face painted ahead on a thread is the window as its controls paint
// themselves, pixel for pixel; a window the face cannot paint paints itself. A
// face kept in a store is shown by the next start, and painted afresh there
// when it no longer matches.

#include "app/forms.h"
#include "main/titlewindow.h"
#include "platform/faceahead.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "support/fixture.h"
#include "support/pixels.h"

#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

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
  ASSERT_TRUE(face->standsIn());
  const QImage ahead = Painted(*window);
  EXPECT_TRUE(face->standsIn()) << "the face was not the one painted";
  EXPECT_EQ(ahead, itself);
  EXPECT_GT(PixelsOf(ahead, kNavy), 100);

  // Painted at another size, the window paints itself, and the same as before.
  window->resize(430, 240);
  own->resize(430, 240);
  EXPECT_EQ(Painted(*window), Painted(*own));
  EXPECT_FALSE(face->standsIn());
}

TEST(FaceAhead, GoesOnceTheWindowIsHidden) {
  std::unique_ptr<QWidget> own = Captions();
  std::unique_ptr<QWidget> window = Captions();
  auto* face = new FaceAhead(window.get());
  window->show();
  window->hide();
  EXPECT_FALSE(face->standsIn());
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
    EXPECT_FALSE(face->standsIn());
    EXPECT_EQ(Painted(*window), Painted(*own));
  }
}

// A window of captions with a face ahead from the store, painted once.
struct Ahead {
  std::unique_ptr<QWidget> window;
  FaceAhead* face;
  QImage painted;
};

Ahead Open(const QString& store, const QString& firstCaption = {}) {
  Ahead ahead{Captions(), nullptr, {}};
  if (!firstCaption.isEmpty()) ahead.window->findChild<QLabel*>()->setText(firstCaption);
  ahead.face = new FaceAhead(ahead.window.get(), store);
  ahead.painted = Painted(*ahead.window);
  return ahead;
}

// The pixels of the face in the store, the last bytes of the file.
QImage StoredPixels(const QString& store, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QFile file(store);
  if (!file.open(QIODevice::ReadOnly) || file.size() < image.sizeInBytes()) return {};
  file.seek(file.size() - image.sizeInBytes());
  file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes());
  return image;
}

class FaceStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QTemporaryDir dir_;
  // In a folder not made yet.
  const QString store_ = dir_.filePath(QStringLiteral("cache/title-face"));
  const QImage itself_ = Painted(*Captions());
};

TEST_F(FaceStore, TheNextStartShowsTheFaceKept) {
  Ahead first = Open(store_);
  EXPECT_FALSE(first.face->fromStore());
  EXPECT_EQ(first.painted, itself_);
  first.face->settle();
  ASSERT_TRUE(QFile::exists(store_));

  Ahead next = Open(store_);
  EXPECT_TRUE(next.face->fromStore());
  EXPECT_TRUE(next.face->standsIn());
  EXPECT_EQ(next.painted, itself_);
  EXPECT_GT(PixelsOf(next.painted, kNavy), 100);
}

TEST_F(FaceStore, AKeptFaceThatNoLongerMatchesIsPaintedAfreshOnceTheWindowHasGone) {
  Open(store_).face->settle();
  // As after a change of fonts: the window is the same, its pixels are not.
  {
    QFile file(store_);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() - 40000);
    file.write(QByteArray(40000, '\0'));
  }
  Ahead stale = Open(store_);
  ASSERT_TRUE(stale.face->fromStore());
  EXPECT_NE(stale.painted, itself_) << "the test spoilt nothing";

  stale.window->show();
  stale.window->hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return StoredPixels(store_, itself_.size()) == itself_; },
                              FaceAhead::kCheckDelayMs + 5000));
  stale.face->settle();
  Ahead next = Open(store_);
  EXPECT_TRUE(next.face->fromStore());
  EXPECT_EQ(next.painted, itself_);
}

TEST_F(FaceStore, AStoreThatDoesNotFitIsPaintedOver) {
  const std::pair<const char*, std::function<void()>> spoilers[] = {
      {"no file", [&] { QFile::remove(store_); }},
      {"an empty file", [&] { QFile::resize(store_, 0); }},
      {"cut short", [&] { QFile::resize(store_, QFileInfo(store_).size() / 2); }},
      {"another kind of file",
       [&] {
         QFile file(store_);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write("PNG\r\n\x1a\n");
       }},
      {"the face of another window", [&] { Open(store_, QStringLiteral("Another caption")).face->settle(); }},
  };
  for (const auto& [what, spoil] : spoilers) {
    SCOPED_TRACE(what);
    Open(store_).face->settle();
    spoil();
    Ahead spoilt = Open(store_);
    EXPECT_FALSE(spoilt.face->fromStore());
    EXPECT_EQ(spoilt.painted, itself_);
    spoilt.face->settle();
    EXPECT_TRUE(Open(store_).face->fromStore()) << "the store was not painted over";
  }
}

TEST_F(FaceStore, AStoreThatCannotBeWrittenLeavesTheWindowToPaintItsFace) {
  // The store's folder would be a file.
  QFile blocker(dir_.filePath(QStringLiteral("cache")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (int start = 0; start < 2; ++start) {
    Ahead ahead = Open(store_);
    EXPECT_FALSE(ahead.face->fromStore());
    EXPECT_EQ(ahead.painted, itself_);
    ahead.face->settle();
  }
}

class TitleFaceTest : public ProgramFixture {};

TEST_F(TitleFaceTest, TheTitleWindowIsPaintedAheadAsItsControlsPaintIt) {
  forms_ = std::make_unique<Forms>(*program_);
  TitleWindow& title = forms_->titleWindow();
  auto* face = title.findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->standsIn()) << "the title window paints itself";
  const QImage ahead = Painted(title);
  ASSERT_TRUE(face->standsIn());
  face->standDown();
  const QImage itself = Painted(title);
  EXPECT_EQ(ahead, itself);
  // Not two blank windows: the captions are there, in navy.
  EXPECT_GT(PixelsOf(ahead, kNavy), 500);
}

TEST_F(TitleFaceTest, TheNextStartShowsTheTitleFaceThisOneKept) {
  forms_ = std::make_unique<Forms>(*program_);
  auto* face = forms_->titleWindow().findChild<FaceAhead*>();
  ASSERT_NE(face, nullptr);
  const QImage first = Painted(forms_->titleWindow());
  EXPECT_FALSE(face->fromStore());
  face->settle();

  makeProgramAgain();
  TitleWindow& title = forms_->titleWindow();
  face = title.findChild<FaceAhead*>();
  ASSERT_TRUE(face->standsIn());
  const QImage ahead = Painted(title);
  EXPECT_TRUE(face->fromStore());
  face->standDown();
  EXPECT_EQ(ahead, Painted(title));
  EXPECT_EQ(ahead, first);
}

}  // namespace
}  // namespace stw::test
