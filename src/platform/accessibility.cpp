#include "platform/accessibility.h"

#include "platform/chart.h"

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
#include <map>
#include <vector>

namespace stw {

namespace {

// Dynamic properties on the widgets that carry what their interfaces read, so
// the interface (made later, and only if anyone asks) finds it on the widget.
constexpr char kValueMark[] = "stwAccessibleValue";
constexpr char kDrawnLines[] = "stwDrawnLines";
constexpr char kReadingPoint[] = "stwReadingPoint";

long long chartTableBuilds = 0;

// Read-only text over whatever Content() gives: no selection, a caret that a
// screen reader may move, the default line and word boundaries of QAccessible.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  virtual QString Content() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString content = Content();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(content.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(content.size()));
    return content.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Content().size()); }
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

  QString Content() const override { return static_cast<QLabel*>(widget())->text(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Content();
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

  QString Content() const override { return DrawnLinesOf(widget()).join(QLatin1Char('\n')); }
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

// How a point's value reads: as the value axis would label it, at most two
// decimals and no trailing zeros, with a point whatever the desktop's language.
QString PointValueText(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

class ChartTable;

// One cell of the chart's table; row -1 is the row of column headers.
class ChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ChartCell(ChartTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return std::max(row_, 0); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  ChartTable* table_;
  int row_;
  int column_;
};

// The chart as a table: its title as the name, the axis titles and legends as
// the description, a column for the horizontal value and one for each line,
// and a row for each point. The cell texts are made on the first question
// after each redraw; the cell interfaces one by one as they are asked for.
class ChartTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ChartTable(Chart* chart) : QAccessibleWidget(chart, QAccessible::Table) {}
  ~ChartTable() override { DropCells(); }

  Chart* chart() const { return static_cast<Chart*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString title = chart()->drawnTitle();
      return title.isEmpty() ? QAccessibleWidget::text(t) : title;
    }
    if (t == QAccessible::Description) return Description();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return (rowCount() + 1) * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    return Cell(index / columns - 1, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QAccessibleTableCellInterface* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this) return -1;
    const int row = child->role() == QAccessible::ColumnHeader ? -1 : cell->rowIndex();
    return (row + 1) * columnCount() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return Cell(row, column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    Build();
    return column >= 0 && column < headers_.size() ? headers_[column] : QString();
  }
  QString rowDescription(int row) const override { return CellText(row, 0); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    Build();
    return static_cast<int>(headers_.size());
  }
  int rowCount() const override {
    Build();
    return rows_;
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  QString CellText(int row, int column) const {
    Build();
    const int columns = static_cast<int>(headers_.size());
    if (row == -1) return columnDescription(column);
    if (row < 0 || row >= rows_ || column < 0 || column >= columns) return {};
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }

 private:
  QString Description() const {
    QStringList parts;
    if (!chart()->drawnLeftTitle().isEmpty())
      parts << QStringLiteral("Vertical axis: %1.").arg(chart()->drawnLeftTitle());
    if (!chart()->drawnBottomTitle().isEmpty())
      parts << QStringLiteral("Horizontal axis: %1.").arg(chart()->drawnBottomTitle());
    QStringList legends;
    for (const Chart::DrawnLine& line : chart()->drawnLines()) legends << line.legend;
    if (!legends.isEmpty())
      parts << (legends.size() == 1 ? QStringLiteral("Line: %1.") : QStringLiteral("Lines: %1."))
                   .arg(legends.join(QStringLiteral(", ")));
    return parts.join(QLatin1Char(' '));
  }

  // The texts of every cell, once per redraw.
  void Build() const {
    if (built_ && builtFor_ == chart()->redrawCount()) return;
    DropCells();
    ++chartTableBuilds;
    built_ = true;
    builtFor_ = chart()->redrawCount();
    const std::vector<Chart::DrawnLine> lines = chart()->drawnLines();
    headers_.clear();
    const QString horizontal = chart()->drawnBottomTitle();
    headers_ << (horizontal.isEmpty() ? QStringLiteral("Point") : horizontal);
    std::size_t points = 0;
    for (const Chart::DrawnLine& line : lines) {
      headers_ << line.legend;
      points = std::max(points, line.values.size());
    }
    rows_ = static_cast<int>(points);
    cells_.clear();
    cells_.reserve(points * (lines.size() + 1));
    // The horizontal labels are the point numbers from 1, as the axis shows them.
    for (std::size_t p = 0; p < points; ++p) {
      cells_.push_back(QString::number(p + 1));
      for (const Chart::DrawnLine& line : lines)
        cells_.push_back(p < line.values.size() ? PointValueText(line.values[p]) : QString());
    }
  }

  QAccessibleInterface* Cell(int row, int column) const {
    const std::pair<int, int> key(row, column);
    auto found = cellIds_.find(key);
    if (found != cellIds_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new ChartCell(const_cast<ChartTable*>(this), row, column);
    cellIds_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  void DropCells() const {
    for (const auto& [key, id] : cellIds_) QAccessible::deleteAccessibleInterface(id);
    cellIds_.clear();
  }

  mutable bool built_ = false;
  mutable int builtFor_ = 0;
  mutable int rows_ = 0;
  mutable QStringList headers_;
  mutable std::vector<QString> cells_;
  mutable std::map<std::pair<int, int>, QAccessible::Id> cellIds_;
};

bool ChartCell::isValid() const { return table_->isValid(); }
QWindow* ChartCell::window() const { return table_->window(); }
QAccessibleInterface* ChartCell::parent() const { return table_; }
QAccessibleInterface* ChartCell::table() const { return table_; }
QString ChartCell::text(QAccessible::Text t) const {
  return t == QAccessible::Name || t == QAccessible::Value ? table_->CellText(row_, column_) : QString();
}
QRect ChartCell::rect() const { return table_->rect(); }
QList<QAccessibleInterface*> ChartCell::columnHeaderCells() const {
  if (row_ < 0) return {};
  return {table_->child(column_)};
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* chart = qobject_cast<Chart*>(object)) return new ChartTable(chart);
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

void ChartRedrawn(QWidget* chart) {
  if (!QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent reset(chart, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
  QAccessibleEvent named(chart, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent described(chart, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}

long long ChartTableBuilds() { return chartTableBuilds; }

}  // namespace stw
