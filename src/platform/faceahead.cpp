#include "platform/faceahead.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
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
  QString platform;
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
  Face face{window->size(), pixelRatio, window->logicalDpiX(), window->logicalDpiY(), background.color(),
            QGuiApplication::platformName(), {}};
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

// An unpainted face, as the window's screen measures it.
QImage Blank(const Face& face) {
  QImage image(face.size * face.pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(face.pixelRatio);
  // Fonts are sized for the window's screen, not the default of an image.
  image.setDotsPerMeterX(qRound(face.dpiX / 0.0254));
  image.setDotsPerMeterY(qRound(face.dpiY / 0.0254));
  return image;
}

// Null when the program ends before the face is painted (ending is set).
QImage Paint(const Face& face, const std::atomic<bool>& ending) {
  QImage image = Blank(face);
  image.fill(face.background);
  QPainter painter(&image);
  for (const Item& item : face.items) {
    // A caption's first paint on this thread loads its font, which may take a
    // while: the program's end waits for one caption at most.
    if (ending) return {};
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

// The store: the magic, the key, then the pixels, row after row.
const QByteArray kMagic = QByteArrayLiteral("STWFACE1");

// What the fonts are chosen from and drawn with, as far as a look at the
// folders of the font configuration tells: a font added or a setting changed
// there changes this.
void AddFontSettings(QDataStream& out) {
  const QString home = QDir::homePath();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  const QString places[] = {
      QStringLiteral("/etc/fonts"),
      QStringLiteral("/etc/fonts/conf.d"),
      QStringLiteral("/etc/fonts/fonts.conf"),
      QStringLiteral("/etc/fonts/local.conf"),
      QStringLiteral("/var/cache/fontconfig"),
      QStringLiteral("/usr/share/fonts"),
      QStringLiteral("/usr/local/share/fonts"),
      config + QStringLiteral("/fontconfig"),
      config + QStringLiteral("/fontconfig/conf.d"),
      config + QStringLiteral("/fontconfig/fonts.conf"),
      home + QStringLiteral("/.fonts.conf"),
      home + QStringLiteral("/.fonts"),
      data + QStringLiteral("/fonts"),
      cache + QStringLiteral("/fontconfig"),
  };
  for (const QString& place : places) {
    const QFileInfo info(place);
    out << place << info.exists() << info.size()
        << (info.exists() ? info.lastModified().toMSecsSinceEpoch() : qint64{0});
  }
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) out << qgetenv(name);
}

// Everything that makes the face what it is; a stored face under another key
// is of another window, screen, Qt or set of fonts.
QByteArray KeyOf(const Face& face) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << QByteArray(qVersion()) << face.platform << face.size << face.pixelRatio << face.dpiX << face.dpiY
      << face.background.rgba();
  for (const Item& item : face.items) {
    out << item.place << item.text << item.font << item.colour.rgba() << item.flags << item.picture.size()
        << int{item.picture.format()} << item.picture.devicePixelRatio();
    if (!item.picture.isNull()) {
      // Line by line: the padding at a line's end is no part of the picture.
      QCryptographicHash picture(QCryptographicHash::Sha1);
      const qsizetype lineBytes = qsizetype{item.picture.width()} * item.picture.depth() / 8;
      for (int y = 0; y < item.picture.height(); ++y)
        picture.addData(QByteArrayView(reinterpret_cast<const char*>(item.picture.constScanLine(y)), lineBytes));
      out << picture.result();
    }
  }
  AddFontSettings(out);
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The face kept under the key, or null.
QImage ReadStore(const QString& path, const QByteArray& key, const Face& face) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImage image = Blank(face);
  if (image.isNull() || file.size() != kMagic.size() + key.size() + image.sizeInBytes()) return {};
  if (file.read(kMagic.size()) != kMagic || file.read(key.size()) != key) return {};
  if (file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != image.sizeInBytes()) return {};
  return image;
}

// A store that cannot be written is no store: the next start paints its face.
void WriteStore(const QString& path, const QByteArray& key, const QImage& image) {
  if (!QDir().mkpath(QFileInfo(path).path())) return;
  // Written whole or not at all: another start may be reading it.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(kMagic);
  file.write(key);
  file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  file.commit();
}

}  // namespace

QString TitleFaceStore() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return cache.isEmpty() ? QString() : cache + QStringLiteral("/title-face");
}

struct FaceAhead::Work {
  Face face;
  QString store;
  std::promise<Shown> shown;
  // When a face from the store is checked: not yet, now, or never.
  enum class Check { Later, Now, Never };
  std::mutex mutex;
  std::condition_variable wake;
  Check check = Check::Later;
  std::atomic<bool> ending = false;

  void set(Check to) {
    {
      const std::lock_guard lock(mutex);
      if (check == Check::Later) check = to;
    }
    wake.notify_one();
  }

  bool checkWanted() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return check != Check::Later; });
    return check == Check::Now;
  }

  void run() {
    // Handed over and then let go: the face is the window's alone, and goes with it.
    auto show = [this](QImage image, bool fromStore) {
      std::promise<Shown> promise = std::move(shown);
      promise.set_value({std::move(image), fromStore});
    };
    const QByteArray key = store.isEmpty() ? QByteArray() : KeyOf(face);
    if (!store.isEmpty()) {
      if (QImage stored = ReadStore(store, key, face); !stored.isNull()) {
        show(std::move(stored), true);
        if (!checkWanted()) return;
        const QImage painted = Paint(face, ending);
        if (!painted.isNull() && ReadStore(store, key, face) != painted) WriteStore(store, key, painted);
        return;
      }
    }
    QImage painted = Paint(face, ending);
    show(painted, false);
    if (!store.isEmpty() && !painted.isNull()) WriteStore(store, key, painted);
  }
};

FaceAhead::FaceAhead(QWidget* window, QString store) : QObject(window), window_(window) {
  std::optional<Face> face = FaceOf(window);
  if (!face) return;
  work_ = std::make_shared<Work>();
  work_->face = std::move(*face);
  work_->store = std::move(store);
  shown_ = work_->shown.get_future();
  thread_ = std::thread([work = work_] { work->run(); });
  standsIn_ = true;
  window->installEventFilter(this);
  for (QObject* control : window->children())
    if (control->isWidgetType()) control->installEventFilter(this);
}

FaceAhead::~FaceAhead() {
  if (work_) {
    work_->ending = true;
    work_->set(Work::Check::Never);
  }
  if (thread_.joinable()) thread_.join();
}

void FaceAhead::standDown() {
  if (!standsIn_) return;
  stopFilters();
  window_->update();
}

void FaceAhead::settle() {
  startCheck();
  if (thread_.joinable()) thread_.join();
}

void FaceAhead::startCheck() {
  if (work_) work_->set(Work::Check::Now);
}

void FaceAhead::stopFilters() {
  standsIn_ = false;
  window_->removeEventFilter(this);
  for (QObject* control : window_->children())
    if (control->isWidgetType()) control->removeEventFilter(this);
}

bool FaceAhead::eventFilter(QObject* watched, QEvent* event) {
  // Hidden, the window has been seen: the face is memory nobody needs now.
  if (watched == window_ && event->type() == QEvent::Hide) {
    stopFilters();
    shown_ = {};
    face_ = QImage();
    QTimer::singleShot(kCheckDelayMs, this, &FaceAhead::startCheck);
  }
  if (event->type() != QEvent::Paint || !standsIn_) return QObject::eventFilter(watched, event);
  // The controls' paints come after the window's: there the face has them all.
  if (watched != window_) return true;
  if (shown_.valid()) {
    Shown shown = shown_.get();
    face_ = std::move(shown.face);
    fromStore_ = shown.fromStore;
  }
  if (face_.isNull() || face_.deviceIndependentSize().toSize() != window_->size() ||
      face_.devicePixelRatio() != window_->devicePixelRatioF()) {
    // This paint is the window's own, its controls' included.
    stopFilters();
    return false;
  }
  QPainter painter(window_);
  painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
  painter.drawImage(0, 0, face_);
  return true;
}

}  // namespace stw
