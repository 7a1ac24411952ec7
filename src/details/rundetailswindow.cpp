/*
 * Shows one recording as summary figures, a route drawn to scale, split and lap tables and three
 * charts, and prints the same content. The constructor builds the controls first, then fills the
 * tables and charts from the stored track; a change of unit repeats both fills, a change of axis
 * only the charts. The controls also hold state: the option buttons are the only record of unit
 * and axis, and printing reads its text back from the summary boxes and tables. Route painting
 * takes any painter and rectangle, so screen and paper share it.
 */
#include "details/rundetailswindow.h"

#include "details/route.h"
#include "details/trackfigures.h"
#include "platform/accessibility.h"
#include "platform/chart.h"
#include "platform/commandbutton.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/printer.h"
#include "platform/rowtable.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stw {

namespace {

const QColor kRouteColour = kNavy;
const QColor kStartColour(0, 160, 0);
const QColor kFinishColour(192, 0, 0);
constexpr double kRouteMargin = 12;
// Height kept free below the route for the two scale bars and their labels; routeArea takes it off
// before the route is fitted.
constexpr double kScaleBarRoom = 40;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// An option picked by its Alt+letter at once, as the command buttons are,
// rather than by Qt's animated press that ends on a timer.
class Option : public QRadioButton {
 public:
  Option(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

 protected:
  // An ambiguous shortcut is left to Qt. Otherwise the click happens inside this call, so the
  // tables and charts are already redrawn when it returns. A disabled option still takes the key,
  // but does not change.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
      setFocus(Qt::ShortcutFocusReason);
      if (isEnabled()) click();
      return true;
    }
    return QRadioButton::event(event);
  }
};

QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessible, const QStringList& headers) {
  auto* table = new QTableWidget(parent);
  SetUpRowTable(table, QLatin1String(name), accessible, headers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->setWordWrap(false);
  // The arrows move among the cells; Tab goes on to the next control.
  table->setTabKeyNavigation(false);
  return table;
}

// Replaces the whole content: the row count drops surplus rows, and setItem takes ownership of
// each new item and deletes the one it replaces.
void SetRows(QTableWidget* table, const std::vector<QStringList>& rows) {
  table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c) {
      auto* item = new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]);
      // Leaving out the editable flag makes the cells read-only while they can still be selected.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table->setItem(r, c, item);
    }
}

QStringList Headers(const QTableWidget* table) {
  QStringList headers;
  for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
  return headers;
}

// A cell without an item gives an empty string, so the row keeps one entry for each column and the
// printed columns stay in line.
QStringList Row(const QTableWidget* table, int r) {
  QStringList row;
  for (int c = 0; c < table->columnCount(); ++c) row << (table->item(r, c) ? table->item(r, c)->text() : QString());
  return row;
}

QString AxisTitle(const ChartSamples& s) {
  if (s.axis == ChartAxis::Time) return QStringLiteral("Elapsed time (h:mm)");
  return s.unit == DistanceUnit::Mile ? QStringLiteral("Distance (miles)") : QStringLiteral("Distance (kilometres)");
}

}  // namespace

// Describes itself at once, so the text for a screen reader exists before the first resize or
// paint.
RoutePanel::RoutePanel(const RunTrack& track, QWidget* parent) : QWidget(parent), track_(track) {
  setObjectName(QStringLiteral("Route"));
  setAccessibleName(QStringLiteral("Route"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 160);
  describe();
}

// Painting and describing both take the area from here, so the scale read out is the scale drawn.
// A size of 400 by 300 leaves 376 by 236, starting at 12, 12. Sizes too small for the margins give
// 0 rather than a negative length.
QRectF RoutePanel::routeArea(const QSizeF& size) {
  return QRectF(kRouteMargin, kRouteMargin, std::max(0.0, size.width() - 2 * kRouteMargin),
                std::max(0.0, size.height() - 2 * kRouteMargin - kScaleBarRoom));
}

// Everything is drawn relative to the target's corner after the translate, which lets the same
// code fill the widget or a square on the printed page. The save must be matched by a restore on
// both ways out, or the caller would go on with a shifted origin and a changed pen.
void RoutePanel::paintRoute(QPainter& painter, const QRectF& target) const {
  painter.save();
  painter.translate(target.topLeft());
  const QRectF whole(QPointF(0, 0), target.size());
  painter.fillRect(whole, Qt::white);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  // The outline is pulled in by one at the right and bottom, because a one-wide pen draws those
  // edges just outside the rectangle's size.
  painter.drawRect(whole.adjusted(0, 0, -1, -1));
  const QRectF area = routeArea(target.size());
  const RouteDrawing route = DrawRoute(track_, {area.left(), area.top(), area.width(), area.height()});
  painter.setRenderHint(QPainter::Antialiasing);
  if (route.empty()) {
    painter.setPen(Qt::black);
    painter.drawText(whole, Qt::AlignCenter, QStringLiteral("This recording has no positions."));
    painter.restore();
    return;
  }
  painter.setPen(QPen(kRouteColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const auto& line : route.lines) {
    // Taking front() needs a line with a point in it, which DrawRoute gives for each line it
    // opens.
    QPainterPath path(QPointF(line.front().x, line.front().y));
    for (const PlanePoint& p : line) path.lineTo(p.x, p.y);
    painter.drawPath(path);
    // A stretch of one point has no length to stroke; drawn as a point, the round cap makes it a
    // dot as wide as the route line.
    if (line.size() == 1) painter.drawPoint(QPointF(line.front().x, line.front().y));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kStartColour);
  painter.drawEllipse(QPointF(route.start.x, route.start.y), 6, 6);
  painter.setBrush(kFinishColour);
  // The finish is painted after the start, so on a loop that ends where it began the square lies
  // over the dot, whose rim still shows: its radius is 6 against the square's half width of 5.
  painter.drawRect(QRectF(route.finish.x - 5, route.finish.y - 5, 10, 10));

  // The scale bar: miles above, kilometres below, from the left margin.
  const ScaleBar bar = FitScaleBar(route.pixelsPerMeter, std::max(0.0, area.width() / 3));
  const QFontMetricsF metrics(painter.font());
  const double barTop = area.bottom() + 8;
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  auto drawBar = [&](double y, double pixels, const std::string& label) {
    // No round length fitted, so there is neither a bar nor a label to draw.
    if (pixels <= 0) return;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + pixels, y));
    painter.drawLine(QPointF(area.left(), y - 3), QPointF(area.left(), y + 3));
    painter.drawLine(QPointF(area.left() + pixels, y - 3), QPointF(area.left() + pixels, y + 3));
    // The text is placed by its baseline; half the ascent below the bar brings the letters level
    // with it.
    painter.drawText(QPointF(area.left() + pixels + 6, y + metrics.ascent() / 2 - 1), Text(label));
  };
  drawBar(barTop + 4, bar.milePixels, bar.mileLabel);
  // The second bar sits a line of text lower, and at least 14, so that the two labels do not run
  // into each other.
  drawBar(barTop + 4 + std::max(14.0, metrics.height()), bar.kilometrePixels, bar.kilometreLabel);
  // The north mark goes in the margin above the route, where no route line is fitted, with the
  // black pen left from the bars.
  painter.drawText(QRectF(area.right() - 20, whole.top(), 20, kRouteMargin + 2), Qt::AlignCenter,
                   QStringLiteral("N"));
  painter.restore();
}

void RoutePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintRoute(painter, rect());
}

// A new size changes the scale and with it the lengths of the bars, so the description has to be
// made again.
void RoutePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  describe();
}

// Puts the drawing into words for assistive technology. It repeats the fitting that paintRoute
// does, with the same area and the same third of its width for the bars; a change to either there
// must be made here too, or the words would no longer match the picture.
void RoutePanel::describe() {
  const QRectF area = routeArea(size());
  const RouteDrawing route = DrawRoute(track_, {area.left(), area.top(), area.width(), area.height()});
  if (route.empty()) {
    ExposeDrawnLines(this, {QStringLiteral("This recording has no positions.")}, QStringLiteral("No route"));
    return;
  }
  const ScaleBar bar = FitScaleBar(route.pixelsPerMeter, std::max(0.0, area.width() / 3));
  QStringList lines{QStringLiteral("Drawn to scale, north up."),
                    QStringLiteral("Start: green dot. Finish: red square."),
                    QStringLiteral("Scale bar: %1, %2.").arg(Text(bar.mileLabel), Text(bar.kilometreLabel))};
  // Lines are split only at pauses, so there is one break fewer than there are lines: three lines
  // mean two breaks.
  if (route.lines.size() == 2)
    lines << QStringLiteral("One break in the line, where the watch was stopped.");
  else if (route.lines.size() > 2)
    lines << QStringLiteral("%1 breaks in the line, where the watch was stopped.").arg(route.lines.size() - 1);
  ExposeDrawnLines(this, lines, QStringLiteral("Route of the run"));
}

// The order matters: the fills read the option buttons and write to the tables and charts, all of
// which createControls makes. The date and comment are kept as well as shown, and the printed
// heading uses the date.
RunDetailsWindow::RunDetailsWindow(RunTrack track, const QString& runDate, const QString& comment, QWidget* parent)
    : QWidget(parent, Qt::Window), track_(std::move(track)), runDate_(runDate), comment_(comment) {
  setObjectName(QStringLiteral("RunDetails"));
  setWindowTitle(QStringLiteral("Stridewise - Run Details"));
  setWindowIcon(ProgramIcon());
  createControls(runDate, comment);
  SetGreyBackground(this);
  fillTables();
  drawCharts();
  // Room for the charts and the route, but never more than the screen has.
  const QSize room = screen() ? screen()->availableGeometry().size() : QSize(1100, 780);
  // A screen with 1024 by 700 free gets a window of that size; a larger one gets 1100 by 780.
  resize(std::min(1100, room.width()), std::min(780, room.height()));
  // A window that is maximized, minimized or full screen already has its place, so only a normal
  // one is centred.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void RunDetailsWindow::createControls(const QString& runDate, const QString& comment) {
  setFont(ClassicFont("MS Sans Serif", 8.25));
  auto* grid = new QGridLayout(this);

  // The summary: a read-only box for each figure, its caption beside it as the
  // name a screen reader gives it.
  auto* summary = new QGroupBox(QStringLiteral("Summary"), this);
  auto* summaryGrid = new QGridLayout(summary);
  const TrackSummary s = SummarizeTrack(track_);
  // The start is held in milliseconds since 1970 in UTC and shown in the time zone of this
  // computer. With no points there is no start to show, and the figure below becomes a dash.
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(s.startMs).toLocalTime();
  struct Figure {
    const char* name;
    const char* caption;
    QString value;
  };
  // The order here is the order on screen and on paper. Each name becomes the box's object name
  // and each caption its accessible name, which the printed summary uses as its label.
  const Figure figures[] = {
      {"RunDate", "Date", runDate},
      {"StartTime", "Start time", track_.points.empty() ? QStringLiteral("-") : start.toString(QStringLiteral("H:mm:ss"))},
      {"Sport", "Sport", track_.sport.empty() ? QStringLiteral("-") : Text(track_.sport)},
      {"Device", "Device", track_.device.empty() ? QStringLiteral("-") : Text(track_.device)},
      {"ElapsedTime", "Elapsed time", Text(DurationText(s.elapsedSeconds))},
      {"MovingTime", "Moving time", Text(DurationText(s.movingSeconds))},
      {"DistanceMiles", "Distance", Text(DistanceText(s.meters, DistanceUnit::Mile))},
      {"DistanceKilometres", "Distance in kilometres", Text(DistanceText(s.meters, DistanceUnit::Kilometre))},
      {"PacePerMile", "Average pace", Text(PaceText(s.secondsPerMile, DistanceUnit::Mile))},
      {"PacePerKilometre", "Average pace per kilometre", Text(PaceText(s.secondsPerKm, DistanceUnit::Kilometre))},
      {"AverageHeartRate", "Average heart rate", Text(HeartRateText(s.averageHeartRate))},
      {"HighestHeartRate", "Highest heart rate",
       Text(HeartRateText(s.highestHeartRate ? std::optional<double>(*s.highestHeartRate) : std::nullopt))},
      {"ElevationGained", "Elevation gained", Text(ElevationText(s.elevationGained, false))},
      {"ElevationLost", "Elevation lost", Text(ElevationText(s.elevationLost, false))},
      {"Comment", "Comment", comment.isEmpty() ? QStringLiteral("-") : comment},
  };
  int k = 0;
  for (const Figure& f : figures) {
    auto* box = new QLineEdit(f.value, summary);
    box->setObjectName(QLatin1String(f.name));
    box->setReadOnly(true);
    box->setAccessibleName(QLatin1String(f.caption));
    // Keeps the beginning of a long text in view, such as a comment wider than its box.
    box->setCursorPosition(0);
    auto* caption = new QLabel(QLatin1String(f.caption) + QLatin1Char(':'), summary);
    caption->setBuddy(box);
    // Eight figures go down each pair of columns. Figure 9, counted from 0, lands in row 1, column
    // 2: the division comes first and gives 1, then the doubling makes room for caption and box.
    const int row = k % 8, column = k / 8 * 2;
    summaryGrid->addWidget(caption, row, column);
    summaryGrid->addWidget(box, row, column + 1);
    summaryBoxes.push_back(box);
    ++k;
  }
  grid->addWidget(summary, 0, 0);

  auto* routeBox = new QGroupBox(this);
  auto* routeLayout = new QVBoxLayout(routeBox);
  // Alt+O moves the focus to the panel through the buddy set below. The marked letters of the
  // labels, options, tabs and buttons all differ; a repeated one would make its shortcut
  // ambiguous, and Option would no longer pick at once.
  auto* routeLabel = new QLabel(QStringLiteral("R&oute (north up):"), routeBox);
  routePanel = new RoutePanel(track_, routeBox);
  routeLabel->setBuddy(routePanel);
  routeLayout->addWidget(routeLabel);
  routeLayout->addWidget(routePanel, 1);
  grid->addWidget(routeBox, 0, 1);

  // Splits and laps, in miles or kilometres; the charts follow the same unit.
  auto* tables = new QGroupBox(this);
  auto* tablesLayout = new QVBoxLayout(tables);
  auto* units = new QHBoxLayout;
  // Radio buttons exclude each other within one parent. The units belong to this box and the axes
  // to another, so choosing one pair leaves the other alone.
  milesOption = new Option(QStringLiteral("&Miles"), tables);
  milesOption->setObjectName(QStringLiteral("SplitMiles"));
  kilometresOption = new Option(QStringLiteral("&Kilometres"), tables);
  kilometresOption->setObjectName(QStringLiteral("SplitKilometres"));
  // Checked before the signals are connected further down, so this does not start a fill while the
  // tables and charts are still missing.
  milesOption->setChecked(true);
  units->addWidget(milesOption);
  units->addWidget(kilometresOption);
  units->addStretch();
  tablesLayout->addLayout(units);
  auto* splitsLabel = new QLabel(QStringLiteral("Sp&lits:"), tables);
  splitsTable = MakeTable(tables, "Splits", QStringLiteral("Splits per mile"),
                          {QStringLiteral("Split"), QStringLiteral("Time"), QStringLiteral("Pace"),
                           QStringLiteral("Avg heart rate"), QStringLiteral("Elevation")});
  splitsLabel->setBuddy(splitsTable);
  tablesLayout->addWidget(splitsLabel);
  tablesLayout->addWidget(splitsTable, 3);
  auto* lapsLabel = new QLabel(QStringLiteral("Laps the &watch took:"), tables);
  lapsTable = MakeTable(tables, "Laps", QStringLiteral("Laps"),
                        {QStringLiteral("Lap"), QStringLiteral("Time"), QStringLiteral("Distance"),
                         QStringLiteral("Pace")});
  lapsLabel->setBuddy(lapsTable);
  tablesLayout->addWidget(lapsLabel);
  tablesLayout->addWidget(lapsTable, 2);
  grid->addWidget(tables, 1, 0);

  auto* along = new QGroupBox(this);
  auto* alongLayout = new QVBoxLayout(along);
  auto* axes = new QHBoxLayout;
  axes->addWidget(new QLabel(QStringLiteral("Along the run, against:"), along));
  distanceOption = new Option(QStringLiteral("&Distance"), along);
  distanceOption->setObjectName(QStringLiteral("AlongDistance"));
  timeOption = new Option(QStringLiteral("&Time"), along);
  timeOption->setObjectName(QStringLiteral("AlongTime"));
  distanceOption->setChecked(true);
  axes->addWidget(distanceOption);
  axes->addWidget(timeOption);
  axes->addStretch();
  alongLayout->addLayout(axes);
  chartTabs = new QTabWidget(along);
  chartTabs->setObjectName(QStringLiteral("Charts"));
  // The three charts differ only in name and captions; their content comes from drawCharts,
  // whichever tab is in front.
  auto makeChart = [&](const char* name, const char* tab, const char* accessible) {
    auto* chart = new Chart(chartTabs);
    chart->setObjectName(QLatin1String(name));
    chart->setAccessibleName(QLatin1String(accessible));
    chart->setMinimumSize(300, 200);
    chartTabs->addTab(chart, QLatin1String(tab));
    return chart;
  };
  paceChart = makeChart("PaceChart", "P&ace", "Pace along the run");
  heartRateChart = makeChart("HeartRateChart", "&Heart Rate", "Heart rate along the run");
  elevationChart = makeChart("ElevationChart", "&Elevation", "Elevation along the run");
  alongLayout->addWidget(chartTabs, 1);
  grid->addWidget(along, 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  printButton = new CommandButton(QStringLiteral("&Print"), this);
  printButton->setObjectName(QStringLiteral("Print"));
  printSetupButton = new CommandButton(QStringLiteral("Print &Setup"), this);
  printSetupButton->setObjectName(QStringLiteral("PrintSetup"));
  closeButton = new CommandButton(QStringLiteral("&Close"), this);
  closeButton->setObjectName(QStringLiteral("Close"));
  for (QPushButton* b : {printButton, printSetupButton, closeButton}) buttons->addWidget(b);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);

  // Watching one button of the pair is enough: it toggles when it is picked and again when the
  // other takes over. One change of unit thus brings one refill.
  connect(milesOption, &QRadioButton::toggled, this, [this] {
    fillTables();
    drawCharts();
  });
  // The splits and laps do not depend on the axis, so only the charts are drawn again.
  connect(distanceOption, &QRadioButton::toggled, this, &RunDetailsWindow::drawCharts);
  connect(printButton, &QPushButton::clicked, this, [this] {
    // An empty answer means there is nothing to report, and no box appears.
    const QString problem = printDetails();
    if (!problem.isEmpty()) MsgBox(this, problem, BoxStyle::Exclamation, QStringLiteral("Print"));
  });
  connect(printSetupButton, &QPushButton::clicked, this, [this] { ShowPrintSetup(this); });
  connect(closeButton, &QPushButton::clicked, this, &RunDetailsWindow::close);
  // Escape goes through the button's click, so both ways of closing take the same path.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, closeButton, &QPushButton::click);
}

void RunDetailsWindow::fillTables() {
  const DistanceUnit unit = milesOption->isChecked() ? DistanceUnit::Mile : DistanceUnit::Kilometre;
  // The name follows the unit because a screen reader speaks it and paintPages prints it as the
  // table's title.
  splitsTable->setAccessibleName(unit == DistanceUnit::Mile ? QStringLiteral("Splits per mile")
                                                            : QStringLiteral("Splits per kilometre"));
  std::vector<QStringList> rows;
  // Splits are cut anew for the unit, so the number of rows changes with it.
  for (const Split& s : SplitTrack(track_, unit))
    rows.push_back({Text(SplitName(s, unit)), Text(DurationText(s.seconds)), Text(PaceText(s.secondsPerUnit, unit)),
                    Text(HeartRateText(s.averageHeartRate)), Text(ElevationText(s.elevationChange, true))});
  SetRows(splitsTable, rows);
  rows.clear();
  // Laps are the recording's own and stay the same in either unit; only their distance and pace
  // are worded differently.
  for (const LapFigures& lap : LapsOf(track_))
    rows.push_back({QString::number(lap.number), Text(DurationText(lap.seconds)), Text(DistanceText(lap.meters, unit)),
                    Text(PaceText(unit == DistanceUnit::Mile ? lap.secondsPerMile : lap.secondsPerKm, unit))});
  SetRows(lapsTable, rows);
}

void RunDetailsWindow::drawCharts() {
  const DistanceUnit unit = milesOption->isChecked() ? DistanceUnit::Mile : DistanceUnit::Kilometre;
  const ChartAxis axis = distanceOption->isChecked() ? ChartAxis::Distance : ChartAxis::Time;
  // One sampling serves all three charts, which keeps their positions, breaks and total length in
  // step.
  const ChartSamples s = SampleTrack(track_, axis, unit);
  // The lines break at the pauses, each sample placed where its step ends on
  // an axis that starts at the start.
  std::vector<int> breaks;
  // The first sample has no line leading to it, so the search starts at the second. Breaks are
  // passed one higher than the index: a pause before index 4 goes in as 5.
  for (std::size_t j = 1; j < s.afterPause.size(); ++j)
    if (s.afterPause[j]) breaks.push_back(static_cast<int>(j) + 1);
  const Chart::AxisFormat format = axis == ChartAxis::Time ? Chart::AxisFormat::Clock : Chart::AxisFormat::Number;
  auto draw = [&](Chart* chart, const QString& title, const QString& left, const std::vector<double>& values,
                  const QString& missing) {
    // The same chart is drawn again at each change, so its old values are cleared before the new
    // ones are appended.
    chart->resetValues();
    chart->setChartTitle(values.empty() ? missing : title);
    chart->setLeftAxisTitle(left);
    chart->setBottomAxisTitle(AxisTitle(s));
    chart->setDataSetCount(1);
    chart->setChartKind(6);
    chart->setPointCount(static_cast<int>(values.size()));
    // A recording may lack one series and have the others. The shared positions are then left out
    // for that chart, so their number agrees with its point count of 0, and its title says what is
    // missing.
    chart->setHorizontalScale(values.empty() ? std::vector<double>() : s.at, format, 0, s.total);
    chart->setLineBreaks(breaks);
    chart->setCurrentSet(1);
    for (double v : values) chart->appendValue(v);
    chart->setSeriesLegend(title);
    chart->redrawChart();
  };
  const bool miles = unit == DistanceUnit::Mile;
  draw(paceChart, QStringLiteral("Pace"), miles ? QStringLiteral("Minutes per mile") : QStringLiteral("Minutes per km"),
       s.minutesPerUnit, QStringLiteral("No pace in this recording"));
  draw(heartRateChart, QStringLiteral("Heart Rate"), QStringLiteral("Beats per minute"), s.heartRate,
       QStringLiteral("No heart rate in this recording"));
  // Elevation stays in metres under both units, and only its place along the axis changes.
  draw(elevationChart, QStringLiteral("Elevation"), QStringLiteral("Metres"), s.elevation,
       QStringLiteral("No elevation in this recording"));
}

// Gives back the text of a problem, or an empty string once the pages are painted and the job has
// ended without failure. Showing the text is left to the caller.
QString RunDetailsWindow::printDetails() {
  PrintJob job(this, QStringLiteral("Run Details.pdf"));
  QPagedPaintDevice* printer = job.printer();
  if (!printer) return job.problem();
  job.setDocumentName(QStringLiteral("Run Details"));
  // Declared after the job, so it is destroyed before it: a painter must not outlive the device it
  // paints on.
  QPainter painter;
  if (!painter.begin(printer))
    return QStringLiteral("The run details could not be sent to the printer \"%1\".").arg(job.printerName());
  paintPages(painter, *printer);
  // The painter is ended before the job is asked, so a failure that shows only as the output is
  // finished is still reported.
  if (!painter.end() || job.failed()) return QStringLiteral("The run details could not be printed.");
  return {};
}

// Page one: the summary, the route beside it, the splits and the laps; page
// two: the three charts. Rows that run past the foot of a page go on the next.
void RunDetailsWindow::paintPages(QPainter& painter, QPagedPaintDevice& printer) {
  // Sizes are in the printer's own units. Positions below are shares of these or font heights
  // measured for the printer, so the layout holds at different resolutions.
  const double width = printer.width(), height = printer.height();
  const QFont body = ClassicFont("Arial", 10);
  const QFont bold = ClassicFont("Arial", 10, true);
  const QFont heading = ClassicFont("Arial", 14, true);
  painter.setFont(body);
  const double line = QFontMetricsF(body, &printer).height() * 1.2;
  // The top of the next line to print. The helpers below share it by reference: newPageIfFull sets
  // it back to 0, table moves it down, and text only reads it.
  double y = 0;
  auto newPageIfFull = [&] {
    // A line that ends exactly at the foot still fits: with a height of 3000 and lines of 120, one
    // starting at 2880 stays and one at 2900 goes over.
    if (y + line <= height) return;
    printer.newPage();
    y = 0;
  };
  auto text = [&](const QFont& font, double x, const QString& s) {
    painter.setFont(font);
    // Text is drawn from its baseline, so the ascent is added to make y the top of the line for
    // both fonts.
    painter.drawText(QPointF(x, y + QFontMetricsF(font, &printer).ascent()), s);
  };
  text(heading, 0, QStringLiteral("Run Details: %1").arg(runDate_));
  y += QFontMetricsF(heading, &printer).height() * 1.5;

  // The route takes the right half of the page's top, the summary its left.
  const double routeSide = std::min(width / 2, height / 3);
  routePanel->paintRoute(painter, QRectF(width - routeSide, y, routeSide, routeSide));
  const double summaryTop = y;
  for (const QLineEdit* box : summaryBoxes) {
    text(bold, 0, box->accessibleName() + QLatin1Char(':'));
    text(body, width * 0.3, box->text());
    y += line;
  }
  // The tables start below whichever reaches further down, the summary or the route, with one line
  // between.
  y = std::max(y, summaryTop + routeSide) + line;

  auto table = [&](const QString& title, const QTableWidget* t) {
    newPageIfFull();
    text(bold, 0, title);
    y += line;
    // Columns share the width equally, five on 2400 taking 480 each; the lower bound of 1 avoids a
    // division by zero.
    const double column = width / std::max(1, t->columnCount());
    const QStringList headers = Headers(t);
    for (int c = 0; c < headers.size(); ++c) text(bold, c * column, headers[c]);
    y += line;
    for (int r = 0; r < t->rowCount(); ++r) {
      // Asked before each row, so a long table runs over as many pages as it needs.
      newPageIfFull();
      const QStringList row = Row(t, r);
      for (int c = 0; c < row.size(); ++c) text(body, c * column, row[c]);
      y += line;
    }
    // A recording without laps still prints its title and headings, with this word in place of
    // rows.
    if (t->rowCount() == 0) {
      text(body, 0, QStringLiteral("None"));
      y += line;
    }
    y += line;
  };
  // The tables are printed as they stand in the window, in the unit chosen there.
  table(splitsTable->accessibleName(), splitsTable);
  table(QStringLiteral("Laps the watch took"), lapsTable);

  printer.newPage();
  const double chartHeight = height / 3;
  // Each chart gets a third of the page, with a twentieth of that left as a gap: on a height of
  // 3300 they start at 0, 1100 and 2200 and are 1045 high. All three are printed, not just the tab
  // in front, with the unit and axis last drawn.
  for (int k = 0; k < 3; ++k) {
    Chart* chart = k == 0 ? paceChart : k == 1 ? heartRateChart : elevationChart;
    chart->renderChart(painter, QRectF(0, k * chartHeight, width, chartHeight * 0.95));
  }
}

}  // namespace stw
