// The pictures the start-up paints ahead on a thread are the ones the windows
// would paint for themselves.

#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <vector>

namespace stw::test {
namespace {

QImage Shown(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

TEST(PicturesAhead, AreTheSamePicturesEachInItsPlace) {
  constexpr Picture kAll[] = {Picture::Add,    Picture::Edit,     Picture::Delete, Picture::Statistics,
                              Picture::Graphs, Picture::ViewFile, Picture::Health, Picture::Exit};
  // Painted on demand first: nothing has been painted ahead yet.
  std::vector<QImage> own;
  for (Picture p : kAll) own.push_back(Shown(ButtonPicture(p)));
  const QImage ownTitle = TitlePicture().toImage();

  PaintStartPicturesAhead();
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    SCOPED_TRACE(static_cast<int>(i));
    const QImage ahead = Shown(ButtonPicture(kAll[i]));
    EXPECT_EQ(ahead, own[i]);
    // Each button has a picture of its own, so one in the wrong place shows.
    if (i > 0) {
      EXPECT_NE(ahead, own[i - 1]);
    }
  }
  const QImage title = TitlePicture().toImage();
  EXPECT_EQ(title.size(), QSize(100, 137));
  EXPECT_EQ(title, ownTitle);
}

}  // namespace
}  // namespace stw::test
