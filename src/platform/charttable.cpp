// The chart as a screen reader meets it: a table of its points, made on the
// first question after each redraw, so a program that nobody reads pays
// nothing for it. It comes from the chart's own factory, beside the one of
// platform/accessibility, which knows nothing of charts.

#include "platform/chart.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace stw {

namespace {

// Counts table builds over all charts together. Build raises it and ChartTableBuilds reads it, so
// a difference between two readings shows how often cell texts were really made.
long long chartTableBuilds = 0;

// How a point's value reads: as the value axis would label it, at most two
// decimals and no trailing zeros, with a point whatever the desktop's language.
QString PointValueText(double value) {
  // Format 'f' with 2 always writes a point and two decimals, so the zeros dropped next can only
  // be decimals: 100 goes "100.00", "100.", "100". With no decimals asked for, the same loop would
  // turn 100 into "1".
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // A small negative value rounds to a signed zero: -0.001 gives "-0.00", then "-0." and "-0",
  // which would be read out as minus zero.
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

// Where a point sits on a scale: a distance to three decimals (a point every
// 0.005 mile), a time to the second.
QString ScaleValueText(double value, drawing::AxisFormat format) {
  if (format == drawing::AxisFormat::Clock) {
    const long long whole = std::llround(std::max(value, 0.0));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
  }
  QString text = QString::number(value, 'f', 3);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

// The breaks that fall between two of the points drawn.
int BreaksWithin(const std::vector<int>& breaks, int points) {
  return static_cast<int>(std::count_if(breaks.begin(), breaks.end(), [&](int b) { return b >= 2 && b <= points; }));
}

class ChartTable;

// One cell of the chart's table; row -1 is the row of column headers.
class ChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ChartCell(ChartTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

  // The members that need the table are defined below ChartTable, since the class is only declared
  // at this point.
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
    // The role is the one public sign of a header cell, because rowIndex gives 0 both for headers
    // and for the first point. indexOfChild relies on it.
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast picks the address of the right base class. A plain this passed as void* would point
    // at the QAccessibleInterface part, and the caller would use the wrong virtual table.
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
  // Not owned. The table deletes its registered cells in DropCells, also from its destructor, so
  // the cells go before it does.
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
  ~ChartTable() override { dropCells(); }

  // The constructor takes nothing but a Chart, which is what makes the static cast valid.
  Chart* chart() const { return static_cast<Chart*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString title = chart()->drawnTitle();
      return title.isEmpty() ? QAccessibleWidget::text(t) : title;
    }
    if (t == QAccessible::Description) return description();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return (rowCount() + 1) * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    return cell(index / columns - 1, index % columns);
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
    return cell(row, column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    build();
    return column >= 0 && column < headers_.size() ? headers_[column] : QString();
  }
  QString rowDescription(int row) const override { return cellText(row, 0); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    build();
    return static_cast<int>(headers_.size());
  }
  int rowCount() const override {
    build();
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

  QString cellText(int row, int column) const {
    build();
    const int columns = static_cast<int>(headers_.size());
    if (row == -1) return columnDescription(column);
    if (row < 0 || row >= rows_ || column < 0 || column >= columns) return {};
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }

 private:
  QString description() const {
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
    std::size_t points = 0;
    for (const Chart::DrawnLine& line : chart()->drawnLines()) points = std::max(points, line.values.size());
    const int breaks = BreaksWithin(chart()->drawnBreaks(), static_cast<int>(points));
    if (breaks == 1)
      parts << QStringLiteral("The line breaks once, at the point marked \"after a break\".");
    else if (breaks > 1)
      parts << QStringLiteral("The line breaks %1 times, at the points marked \"after a break\".").arg(breaks);
    return parts.join(QLatin1Char(' '));
  }

  // The texts of every cell, once per redraw.
  void build() const {
    if (built_ && builtFor_ == chart()->redrawCount()) return;
    dropCells();
    ++chartTableBuilds;
    built_ = true;
    builtFor_ = chart()->redrawCount();
    // Every point the program handed over, not the few the engine plots of them.
    const std::vector<Chart::DrawnLine>& lines = chart()->drawnLines();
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
    // The horizontal labels are the point numbers from 1, as the axis shows
    // them, or where each point sits on the axis's scale; the first point after
    // a break in the lines says so.
    const drawing::HorizontalScale& scale = chart()->drawnScale();
    const bool scaled = scale.format != drawing::AxisFormat::PointNumber && scale.at.size() >= points;
    const std::vector<int>& breaks = chart()->drawnBreaks();
    for (std::size_t p = 0; p < points; ++p) {
      QString at = scaled ? ScaleValueText(scale.at[p], scale.format) : QString::number(p + 1);
      if (std::binary_search(breaks.begin(), breaks.end(), static_cast<int>(p + 1)) && p > 0)
        at += QStringLiteral(", after a break");
      cells_.push_back(at);
      for (const Chart::DrawnLine& line : lines)
        cells_.push_back(p < line.values.size() ? PointValueText(line.values[p]) : QString());
    }
  }

  QAccessibleInterface* cell(int row, int column) const {
    const std::pair<int, int> key(row, column);
    auto found = cellIds_.find(key);
    if (found != cellIds_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new ChartCell(const_cast<ChartTable*>(this), row, column);
    cellIds_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  void dropCells() const {
    for (const auto& [key, id] : cellIds_) QAccessible::deleteAccessibleInterface(id);
    cellIds_.clear();
  }

  // The accessibility interface asks its questions through const methods, so everything that is
  // built on demand has to be mutable.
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
  return t == QAccessible::Name || t == QAccessible::Value ? table_->cellText(row_, column_) : QString();
}
QRect ChartCell::rect() const { return table_->rect(); }
QList<QAccessibleInterface*> ChartCell::columnHeaderCells() const {
  if (row_ < 0) return {};
  return {table_->child(column_)};
}

QAccessibleInterface* ChartFactory(const QString&, QObject* object) {
  // Null for any other object lets Qt go on to the other installed factories.
  if (auto* chart = qobject_cast<Chart*>(object)) return new ChartTable(chart);
  return nullptr;
}

}  // namespace

void InstallChartTable() {
  // A static local is initialised once, so further calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(&ChartFactory);
    return true;
  }();
  (void)installed;
}

void ChartTableRedrawn(Chart* chart) {
  if (!QAccessible::isActive()) return;
  // The reset covers rows and columns only. The title, axis titles and legends may have changed in
  // the same redraw, so name and description are announced separately.
  QAccessibleTableModelChangeEvent reset(chart, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
  QAccessibleEvent named(chart, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent described(chart, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}

long long ChartTableBuilds() { return chartTableBuilds; }

}  // namespace stw
