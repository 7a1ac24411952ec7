/*
 * Paints the program's pictures in code with QPainter, so none is read from a file. The button and
 * title pictures can be painted ahead in the background as images; the first request for one
 * collects the whole set, waiting if it is unfinished, and without such a set each request paints
 * its own. Images become pixmaps only in the functions that hand them out, which therefore belong
 * on the main thread. The remaining pictures are painted when asked for, and only the program
 * icon's image is kept.
 */
#include "platform/pictures.h"

#include "platform/look.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <future>
#include <optional>

namespace stw {

namespace {

const QColor kRed(176, 24, 24);
const QColor kGreen(0, 120, 60);

// Every offset is multiplied by s and counted from the hip, with y growing downwards. For the
// title picture, hip (46, 104) and s 1.5 put the neck at (50.5, 87.5) and the head's centre at
// (52.75, 80.75) with radius 4.8. The pen and the filled brush stay set on the painter afterwards,
// so a caller that draws on must set its own.
void DrawRunner(QPainter& p, QPointF hip, double s, const QColor& colour) {
  QPen pen(colour, 2.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(colour);
  QPointF neck = hip + QPointF(3 * s, -11 * s);
  p.drawEllipse(neck + QPointF(1.5 * s, -4.5 * s), 3.2 * s, 3.2 * s);
  p.drawLine(hip, neck);
  p.drawPolyline(QPolygonF{neck + QPointF(0, 2 * s), neck + QPointF(6 * s, 5 * s), neck + QPointF(9 * s, 1 * s)});
  p.drawPolyline(QPolygonF{neck + QPointF(0, 2 * s), neck + QPointF(-5 * s, 6 * s), neck + QPointF(-8 * s, 3 * s)});
  p.drawPolyline(QPolygonF{hip, hip + QPointF(6 * s, 6 * s), hip + QPointF(4 * s, 13 * s)});
  p.drawPolyline(QPolygonF{hip, hip + QPointF(-4 * s, 7 * s), hip + QPointF(-10 * s, 10 * s)});
}

void DrawAdd(QPainter& p) {
  DrawRunner(p, {13, 17}, 0.9, kNavy);
  p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25, 4), QPointF(25, 14));
  p.drawLine(QPointF(20, 9), QPointF(30, 9));
}

// Sets no pen: the outline uses the navy one, 3 wide, that PaintButton sets before its switch.
void DrawEdit(QPainter& p) {
  p.setBrush(QColor(250, 220, 120));
  p.drawPolygon(QPolygonF{{6, 26}, {8, 19}, {23, 4}, {28, 9}, {13, 24}});
  // The pencil's end edge, (23, 4) to (28, 9), moved by (-3, 3), which marks off a band there.
  p.drawLine(QPointF(20, 7), QPointF(25, 12));
}

void DrawDelete(QPainter& p) {
  p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 7), QPointF(25, 25));
  p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void DrawStatistics(QPainter& p) {
  p.setBrush(QColor(90, 140, 220));
  p.setPen(QPen(kNavy, 1.5));
  // Each bar's top and height add up to 28, so the three stand on one base line.
  p.drawRect(QRectF(4, 18, 6, 10));
  p.drawRect(QRectF(13, 10, 6, 18));
  p.drawRect(QRectF(22, 4, 6, 24));
}

void DrawGraphs(QPainter& p) {
  p.setPen(QPen(kNavy, 2));
  p.drawLine(QPointF(4, 4), QPointF(4, 28));
  p.drawLine(QPointF(4, 28), QPointF(29, 28));
  p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF{{6, 22}, {12, 14}, {18, 18}, {27, 6}});
}

void DrawViewFile(QPainter& p) {
  p.setBrush(Qt::white);
  p.setPen(QPen(kNavy, 1.5));
  p.drawRect(QRectF(7, 3, 18, 26));
  for (int y = 9; y <= 24; y += 5) p.drawLine(QPointF(10, y), QPointF(22, y));
}

void DrawHealth(QPainter& p) {
  QPainterPath heart;
  // The outline starts and ends at the lower tip (16, 28), and its right half mirrors the left
  // about x = 16: control points at 2 and 30, 10 and 22, 13 and 19. Change both halves together to
  // keep it even.
  heart.moveTo(16, 28);
  heart.cubicTo(2, 18, 2, 6, 10, 6);
  heart.cubicTo(13, 6, 15, 8, 16, 11);
  heart.cubicTo(17, 8, 19, 6, 22, 6);
  heart.cubicTo(30, 6, 30, 18, 16, 28);
  p.setPen(QPen(kRed.darker(), 1.5));
  p.setBrush(kRed);
  p.drawPath(heart);
}

void DrawExit(QPainter& p) {
  p.setBrush(QColor(160, 110, 60));
  p.setPen(QPen(kNavy, 1.5));
  p.drawRect(QRectF(6, 4, 14, 24));
  p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(16, 16), QPointF(29, 16));
  p.drawPolyline(QPolygonF{{24, 11}, {29, 16}, {24, 21}});
}

// Painted on images, which any thread may paint, rather than on pixmaps, which
// belong to the main thread.
QImage PaintButton(Picture picture) {
  QImage pixmap(32, 32, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the background has to be cleared before anything is
  // drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(kNavy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // A picture without a case here would come out as a fully transparent button.
  switch (picture) {
    case Picture::Add: DrawAdd(p); break;
    case Picture::Edit: DrawEdit(p); break;
    case Picture::Delete: DrawDelete(p); break;
    case Picture::Statistics: DrawStatistics(p); break;
    case Picture::Graphs: DrawGraphs(p); break;
    case Picture::ViewFile: DrawViewFile(p); break;
    case Picture::Health: DrawHealth(p); break;
    case Picture::Exit: DrawExit(p); break;
  }
  return pixmap;
}

QImage PaintTitle() {
  // Opaque: every pixel is painted.
  QImage pixmap(100, 137, QImage::Format_RGB32);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 90);
  sky.setColorAt(0, QColor(120, 170, 230));
  sky.setColorAt(1, QColor(250, 210, 150));
  // The order builds the scene from back to front. The sky reaches down to 90 and the sun is
  // centred on 84, so the ground, painted from 84 to the bottom, hides the sky's last rows and the
  // sun's lower half.
  p.fillRect(0, 0, 100, 90, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 60));
  p.drawEllipse(QPointF(72, 84), 20, 20);
  p.fillRect(0, 84, 100, 53, QColor(70, 140, 70));
  QPainterPath road;
  road.moveTo(40, 84);
  road.lineTo(58, 84);
  road.lineTo(100, 137);
  road.lineTo(0, 137);
  road.closeSubpath();
  p.setBrush(QColor(110, 110, 120));
  p.drawPath(road);
  p.setPen(QPen(Qt::white, 2, Qt::DashLine));
  p.drawLine(QPointF(49, 86), QPointF(50, 137));
  DrawRunner(p, {46, 104}, 1.5, kNavy);
  p.setPen(QPen(kNavy, 2));
  // DrawRunner left a navy brush, with which the frame's rectangle would cover the whole picture.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 98, 135));
  return pixmap;
}

QImage PaintIcon() {
  QImage pixmap(64, 64, QImage::Format_ARGB32_Premultiplied);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(192, 192, 192));
  p.setPen(QPen(kNavy, 3));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  DrawRunner(p, {28, 36}, 2.0, kNavy);
  return pixmap;
}

// Every button picture, in the order of the enumeration.
constexpr std::size_t kButtonCount = static_cast<std::size_t>(Picture::Exit) + 1;

// What the title window and the main window show.
struct StartPictures {
  QImage title;
  // Indexed by the enumerator's value and sized from Exit, so an enumerator placed after Exit
  // would index past the end.
  std::array<QImage, kButtonCount> buttons;
};

// The one slot through which PaintStartPicturesAhead passes its work to PaintedAhead. If nobody
// collects a running task, destroying the future at program end waits for it.
std::future<StartPictures>& PaintingAhead() {
  static std::future<StartPictures> painting;
  return painting;
}

// The pictures painted ahead, once they are done; null when none were.
const StartPictures* PaintedAhead() {
  static std::optional<StartPictures> painted;
  // get() waits for the painting, or does it here if it was deferred, and leaves the future
  // invalid. The result is therefore kept in the static, and later calls find it there.
  if (!painted && PaintingAhead().valid()) painted = PaintingAhead().get();
  return painted ? &*painted : nullptr;
}

}  // namespace

void PaintStartPicturesAhead() {
  // With both policies allowed, the library may defer the work instead of starting a thread; the
  // painting then happens on the first request for a picture.
  PaintingAhead() = std::async(std::launch::async | std::launch::deferred, [] {
    StartPictures pictures{PaintTitle(), {}};
    for (std::size_t i = 0; i < kButtonCount; ++i) pictures.buttons[i] = PaintButton(static_cast<Picture>(i));
    return pictures;
  });
}

QIcon ButtonPicture(Picture picture) {
  const StartPictures* ahead = PaintedAhead();
  return QIcon(QPixmap::fromImage(ahead ? ahead->buttons[static_cast<std::size_t>(picture)] : PaintButton(picture)));
}

QPixmap TitlePicture() {
  const StartPictures* ahead = PaintedAhead();
  return QPixmap::fromImage(ahead ? ahead->title : PaintTitle());
}

// The static holds an image and not a pixmap, since a static pixmap would outlive the application
// object that pixmaps depend on.
QIcon ProgramIcon() {
  // Every window asks for it.
  static const QImage icon = PaintIcon();
  return QIcon(QPixmap::fromImage(icon));
}

QPixmap AboutPicture() {
  // Starts with undefined pixels, which the two fills below cover completely: 70 rows of sky and
  // 50 of track.
  QPixmap pixmap(120, 120);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 70);
  sky.setColorAt(0, QColor(90, 150, 225));
  sky.setColorAt(1, QColor(200, 225, 250));
  p.fillRect(0, 0, 120, 70, sky);
  p.fillRect(0, 70, 120, 50, QColor(190, 80, 60));
  // Lane lines of the track, converging on the finish.
  p.setPen(QPen(Qt::white, 1.5));
  for (int x = -60; x <= 180; x += 30) p.drawLine(QPointF(60 + (x - 60) * 0.3, 70), QPointF(x, 120));
  // The finishing posts and the tape the runner breaks.
  p.setPen(QPen(kNavy, 3));
  p.drawLine(QPointF(18, 40), QPointF(18, 92));
  p.drawLine(QPointF(102, 40), QPointF(102, 92));
  p.setPen(QPen(QColor(255, 230, 60), 2));
  // The two pieces hang from the posts and leave a gap from x = 62 to 68 at the runner's chest;
  // the runner is drawn after them and so lies in front.
  p.drawPolyline(QPolygonF{{18, 56}, {52, 60}, {62, 54}});
  p.drawPolyline(QPolygonF{{68, 58}, {80, 62}, {102, 56}});
  DrawRunner(p, {58, 72}, 2.2, kNavy);
  p.setPen(QPen(kNavy, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 118, 118));
  return pixmap;
}

QPixmap StopwatchPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 2));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(13, 1, 6, 4));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(16, 18), 12, 12);
  p.setPen(QPen(kNavy, 1));
  for (int i = 0; i < 12; ++i) {
    // Without save and restore, the moves and turns would add up from mark to mark. Each mark is
    // drawn at twelve o'clock and turned about the dial's centre: i = 3 turns it by 90 degrees, so
    // its outer end falls at (26, 18).
    p.save();
    p.translate(16, 18);
    p.rotate(i * 30);
    p.drawLine(QPointF(0, -10), QPointF(0, -8));
    p.restore();
  }
  p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 18), QPointF(22, 11));
  return pixmap;
}

QPixmap ShoePicture() {
  QPixmap pixmap(64, 36);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath upper;
  upper.moveTo(4, 26);
  upper.lineTo(8, 8);
  upper.cubicTo(14, 12, 20, 12, 24, 8);
  upper.cubicTo(34, 14, 48, 16, 58, 20);
  upper.cubicTo(62, 22, 62, 26, 60, 28);
  upper.closeSubpath();
  p.setPen(QPen(kNavy, 1.5));
  p.setBrush(QColor(235, 235, 245));
  p.drawPath(upper);
  // Painted after the upper, so that the sole covers its lower edge.
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(2, 26, 60, 6), 3, 3);
  // A stripe along the side, and the laces.
  p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 22), QPointF(40, 16));
  p.setPen(QPen(kNavy, 1.5, Qt::SolidLine, Qt::RoundCap));
  // Four laces, at x = 28, 32, 36 and 40, each lower than the last by 1.2 to follow the slope of
  // the upper.
  for (int x = 28; x <= 40; x += 4) p.drawLine(QPointF(x, 11 + (x - 28) * 0.3), QPointF(x + 3, 14 + (x - 28) * 0.3));
  return pixmap;
}

}  // namespace stw
