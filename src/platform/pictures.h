#pragma once
// The program's own pictures, painted at run time so that no image files need
// to travel with the binary.

#include <QIcon>
#include <QPixmap>

namespace stw {

enum class Picture { Add, Edit, Delete, Statistics, Graphs, ViewFile, Health, Exit };

QIcon ButtonPicture(Picture picture);
// The title window's picture: a runner on a road at sunrise, 100 x 137 pixels.
QPixmap TitlePicture();
// The About window's pictures: a runner breasting the tape, 120 x 120 pixels;
// a stopwatch, 32 x 32; and a running shoe, 64 x 36.
QPixmap AboutPicture();
QPixmap StopwatchPicture();
QPixmap ShoePicture();
// The program's icon, for windows and the desktop entry.
QIcon ProgramIcon();

// Starts painting the pictures of the title and main windows on a thread of its
// own, so that they are ready when those windows are made. After the
// application object: painting reads its font.
void PaintStartPicturesAhead();

}  // namespace stw
