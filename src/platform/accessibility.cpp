#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace stw {

namespace {

// Dynamic properties on the widgets that carry what their interfaces read, so
// the interface (made later, and only if anyone asks) finds it on the widget.
constexpr char kValueMark[] = "stwAccessibleValue";
constexpr char kDrawnLines[] = "stwDrawnLines";
constexpr char kReadingPoint[] = "stwReadingPoint";

// Read-only text over whatever content() gives: no selection, a caret that a
// screen reader may move, the default line and word boundaries of QAccessible.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  virtual QString content() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString shown = content();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(content().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }
};

// A panel that shows a value, presented as a read-only line of text the way
// the read-only figure boxes of the statistics windows are.
class ValuePanel : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit ValuePanel(QLabel* panel) : QAccessibleWidget(panel, QAccessible::EditableText) {}

  QString content() const override { return static_cast<QLabel*>(widget())->text(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return content();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  using ReadOnlyText::text;
};

// A QLabel has no signal for a new caption; the value is announced when the
// panel draws it, which is when a sighted user sees it change too.
class ValueWatcher : public QObject {
 public:
  explicit ValueWatcher(QLabel* panel) : QObject(panel), shown_(panel->text()) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* panel = static_cast<QLabel*>(watched);
      if (panel->text() != shown_) {
        QString before = shown_;
        shown_ = panel->text();
        if (QAccessible::isActive()) {
          QAccessibleTextUpdateEvent update(panel, 0, before, shown_);
          QAccessible::updateAccessibility(&update);
        }
      }
    }
    return false;
  }

 private:
  QString shown_;
};

QStringList DrawnLinesOf(const QWidget* surface) { return surface->property(kDrawnLines).toStringList(); }

int ReadingPointOf(const QWidget* surface) { return surface->property(kReadingPoint).toInt(); }

// A drawn surface: its lines as multi-line read-only text, the summary as its
// description, and the reading point as the caret.
class DrawnPage : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit DrawnPage(QWidget* surface) : QAccessibleWidget(surface, QAccessible::EditableText) {}

  QString content() const override { return DrawnLinesOf(widget()).join(QLatin1Char('\n')); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  int cursorPosition() const override { return std::min(ReadingPointOf(widget()), characterCount()); }
  void setCursorPosition(int position) override {
    widget()->setProperty(kReadingPoint, std::clamp(position, 0, characterCount()));
  }
  // Where the surface draws a character: columns of the average character
  // width, one line per line spacing, as the page is laid out.
  QRect characterRect(int offset) const override {
    const QStringList lines = DrawnLinesOf(widget());
    int line = 0;
    while (line < lines.size() && offset > lines[line].size()) offset -= static_cast<int>(lines[line++].size()) + 1;
    if (line >= lines.size()) return {};
    QFontMetrics metrics(widget()->font());
    QRect local(offset * metrics.averageCharWidth(), line * metrics.lineSpacing(), metrics.averageCharWidth(),
                metrics.lineSpacing());
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QStringList lines = DrawnLinesOf(widget());
    QFontMetrics metrics(widget()->font());
    const QPoint local = widget()->mapFromGlobal(point);
    const int line = local.y() / std::max(metrics.lineSpacing(), 1);
    if (local.y() < 0 || line >= lines.size()) return -1;
    int offset = 0;
    for (int i = 0; i < line; ++i) offset += static_cast<int>(lines[i].size()) + 1;
    const int column = std::clamp(local.x() / std::max(metrics.averageCharWidth(), 1), 0,
                                  static_cast<int>(lines[line].size()));
    return offset + column;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  using QAccessibleWidget::text;
  using ReadOnlyText::text;
};

// Up and Down move the reading point a line, Home and End to the first and last
// line; a screen reader follows the caret and reads the line it lands on.
class PageReader : public QObject {
 public:
  explicit PageReader(QWidget* surface) : QObject(surface) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* surface = static_cast<QWidget*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End) return false;
    const QStringList lines = DrawnLinesOf(surface);
    if (lines.isEmpty()) return true;
    std::vector<int> starts;
    int offset = 0;
    for (const QString& line : lines) {
      starts.push_back(offset);
      offset += static_cast<int>(line.size()) + 1;
    }
    const int point = ReadingPointOf(surface);
    int line = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), point) - starts.begin()) - 1;
    const int last = static_cast<int>(starts.size()) - 1;
    switch (key) {
      case Qt::Key_Up: line = std::max(line - 1, 0); break;
      case Qt::Key_Down: line = std::min(line + 1, last); break;
      case Qt::Key_Home: line = 0; break;
      default: line = last; break;
    }
    surface->setProperty(kReadingPoint, starts[static_cast<std::size_t>(line)]);
    if (QAccessible::isActive()) {
      QAccessibleTextCursorEvent moved(surface, starts[static_cast<std::size_t>(line)]);
      QAccessible::updateAccessibility(&moved);
    }
    return true;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->property(kDrawnLines).isValid()) return new DrawnPage(widget);
  if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kValueMark).toBool())
    return new ValuePanel(label);
  return nullptr;
}

// QAccessible makes a widget's interface on its first event (a caption or name
// set), with or without a screen reader; one made before the widget was marked
// is of the plain kind, so it goes and the next question makes the right one.
template <typename Kind>
void DropPlainInterface(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface && !dynamic_cast<Kind*>(iface)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

std::future<void> ConnectSessionBusAhead() {
  const QString platform = QGuiApplication::platformName();
  if (!platform.startsWith(QLatin1String("xcb")) && !platform.startsWith(QLatin1String("wayland"))) return {};
  // The bridge then finds the connection made and asks its questions on it.
  return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void MarkAsValue(QLabel* panel, const QString& what) {
  InstallAccessibility();
  panel->setProperty(kValueMark, true);
  panel->installEventFilter(new ValueWatcher(panel));
  DropPlainInterface<ValuePanel>(panel);
  panel->setAccessibleName(what);
}

void ExposeDrawnLines(QWidget* surface, const QStringList& lines, const QString& summary) {
  InstallAccessibility();
  const bool first = !surface->property(kDrawnLines).isValid();
  const QString before = DrawnLinesOf(surface).join(QLatin1Char('\n'));
  surface->setProperty(kDrawnLines, lines);
  surface->setProperty(kReadingPoint, 0);
  if (first) {
    surface->installEventFilter(new PageReader(surface));
    DropPlainInterface<DrawnPage>(surface);
  }
  surface->setAccessibleDescription(summary);
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent update(surface, 0, before, lines.join(QLatin1Char('\n')));
    QAccessible::updateAccessibility(&update);
  }
}

}  // namespace stw
