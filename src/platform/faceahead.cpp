#include "platform/faceahead.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <optional>
#include <vector>

namespace stw {

namespace {

// A colour the window shows whether it is the active window or not; a role
// that changes with that is painted as it changes, by the window itself.
std::optional<QColor> SteadyColour(const QPalette& palette, QPalette::ColorRole role) {
  const QColor active = palette.color(QPalette::Active, role);
  if (palette.color(QPalette::Inactive, role) != active) return std::nullopt;
  return active;
}

// What one control shows, in the window's coordinates, with nothing in it that
// the painting thread would share with the controls.
struct Item {
  QRect place;
  QString text;
  QString font;  // a description: the control's own font keeps engines of the main thread
  QColor colour;
  int flags = 0;
  QImage picture;
};

struct Face {
  QSize size;
  qreal pixelRatio = 1;
  int dpiX = 96;
  int dpiY = 96;
  QColor background;
  std::vector<Item> items;
};

// How the label paints itself, if the face can paint it the same.
std::optional<Item> ItemOf(const QLabel* label) {
  if (label->metaObject() != &QLabel::staticMetaObject) return std::nullopt;  // paints in its own way
  if (!label->isEnabled() || label->frameShape() != QFrame::NoFrame || label->margin() != 0 ||
      label->indent() > 0 || label->autoFillBackground() || label->buddy() || label->hasScaledContents() ||
      label->foregroundRole() != QPalette::WindowText || label->graphicsEffect() ||
      label->layoutDirection() != Qt::LeftToRight || !label->styleSheet().isEmpty())
    return std::nullopt;
  Item item;
  item.place = label->geometry();
  const QPixmap pixmap = label->pixmap();
  if (!label->text().isEmpty()) {
    if (label->textFormat() != Qt::PlainText || !pixmap.isNull()) return std::nullopt;
    const std::optional<QColor> colour = SteadyColour(label->palette(), QPalette::WindowText);
    if (!colour) return std::nullopt;
    item.text = label->text();
    item.font = label->font().toString();
    item.colour = *colour;
    const bool rightToLeft = item.text.isRightToLeft();
    item.flags = QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, label->alignment()) |
                 (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight) |
                 (label->wordWrap() ? Qt::TextWordWrap : 0);
  } else if (!pixmap.isNull()) {
    item.picture = pixmap.toImage();
    item.flags = QStyle::visualAlignment(Qt::LeftToRight, label->alignment());
  }
  return item;
}

std::optional<Face> FaceOf(const QWidget* window) {
  const QBrush background = window->palette().brush(QPalette::Window);
  const qreal pixelRatio = window->devicePixelRatioF();
  if (background.style() != Qt::SolidPattern || !SteadyColour(window->palette(), QPalette::Window) ||
      window->backgroundRole() != QPalette::Window || pixelRatio != std::floor(pixelRatio) ||
      !window->styleSheet().isEmpty() || !qApp->styleSheet().isEmpty() ||
      QGuiApplication::layoutDirection() != Qt::LeftToRight)
    return std::nullopt;
  Face face{window->size(), pixelRatio, window->logicalDpiX(), window->logicalDpiY(), background.color(), {}};
  const QList<QWidget*> controls = window->findChildren<QWidget*>();
  for (const QWidget* control : controls) {
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label || label->parentWidget() != window) return std::nullopt;
    if (label->isHidden()) continue;
    std::optional<Item> item = ItemOf(label);
    if (!item) return std::nullopt;
    face.items.push_back(std::move(*item));
  }
  return face;
}

QImage Paint(const Face& face) {
  QImage image(face.size * face.pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(face.pixelRatio);
  // Fonts are sized for the window's screen, not the default of an image.
  image.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
  image.setDotsPerMeterY(qRound(face.dpiY / 0.0254));
  image.fill(face.background);
  QPainter painter(&image);
  for (const Item& item : face.items) {
    // Each control paints within its own place, and nowhere else.
    painter.setClipRect(item.place);
    if (!item.picture.isNull()) {
      const QSize size = (QSizeF(item.picture.size()) / item.picture.devicePixelRatio()).toSize();
      const QRect at = QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(item.flags), size, item.place);
      painter.drawImage(at.topLeft(), item.picture);
    } else if (!item.text.isEmpty()) {
      // Built from its description, the font is this thread's alone.
      QFont font(QStringLiteral("x"));
      font.fromString(item.font);
      painter.setFont(font);
      painter.setPen(item.colour);
      painter.drawText(item.place, item.flags, item.text);
    }
  }
  return image;
}

}  // namespace

FaceAhead::FaceAhead(QWidget* window) : QObject(window), window_(window) {
  std::optional<Face> face = FaceOf(window);
  if (!face) return;
  painting_ =
      std::async(std::launch::async | std::launch::deferred, [face = std::move(*face)] { return Paint(face); });
  standsIn_ = true;
  window->installEventFilter(this);
  for (QObject* control : window->children())
    if (control->isWidgetType()) control->installEventFilter(this);
}

FaceAhead::~FaceAhead() {
  if (painting_.valid()) painting_.wait();
}

void FaceAhead::StandDown() {
  if (!standsIn_) return;
  StopFilters();
  window_->update();
}

void FaceAhead::StopFilters() {
  standsIn_ = false;
  window_->removeEventFilter(this);
  for (QObject* control : window_->children())
    if (control->isWidgetType()) control->removeEventFilter(this);
}

bool FaceAhead::eventFilter(QObject* watched, QEvent* event) {
  // Hidden, the window has been seen: the face is memory nobody needs now.
  if (watched == window_ && event->type() == QEvent::Hide) {
    StopFilters();
    if (painting_.valid()) painting_.wait();
    painting_ = {};
    face_ = QImage();
  }
  if (event->type() != QEvent::Paint || !standsIn_) return QObject::eventFilter(watched, event);
  // The controls' paints come after the window's: there the face has them all.
  if (watched != window_) return true;
  if (painting_.valid()) face_ = painting_.get();
  if (face_.isNull() || face_.deviceIndependentSize().toSize() != window_->size() ||
      face_.devicePixelRatio() != window_->devicePixelRatioF()) {
    // This paint is the window's own, its controls' included.
    StopFilters();
    return false;
  }
  QPainter painter(window_);
  painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
  painter.drawImage(0, 0, face_);
  return true;
}

}  // namespace stw
