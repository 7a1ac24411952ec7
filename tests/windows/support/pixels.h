#pragma once
// Counting what a picture of a window shows.

#include <QColor>
#include <QImage>

namespace stw::test {

// How many pixels of the image are exactly the colour.
inline int PixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).rgb() == colour.rgb();
  return count;
}

}  // namespace stw::test
