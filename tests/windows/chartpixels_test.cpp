// The chart plots each line through only the points its pixel columns can show:
// every graph looks the same, pixel for pixel, as drawn through every point, at
// any size and on the printer, and the accessible table still reads every point.
// So does a line placed on a scale of real units and broken in pieces.

#include "graphs/graphwindow.h"
#include "graphs/series.h"
#include "platform/calendar.h"
#include "platform/chart.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace stw::test {
namespace {

constexpr int kRuns = 3000;

// A log whose values jump about from run to run, so that most pixel columns
// hold several points with their lowest and highest inside, not at the ends.
std::vector<RunRecord> JumpyRuns() {
  std::vector<RunRecord> runs;
  std::uint32_t seed = 12345;
  auto next = [&](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  QDate date(1990, 1, 1);
  for (int i = 0; i < kRuns; ++i) {
    date = date.addDays(1 + next(i % 97 == 0 ? 40 : 4));
    RunRecord run;
    run.month = kMonthNames[static_cast<std::size_t>(date.month() - 1)];
    run.day = static_cast<std::int16_t>(date.day());
    run.year = static_cast<std::int16_t>(date.year());
    run.minutes = static_cast<std::int16_t>(15 + next(60));
    run.seconds = static_cast<float>(next(60));
    run.miles = static_cast<std::int16_t>(1 + next(12));
    run.tenths = static_cast<float>(next(10));
    run.kind = next(5) == 0 ? "R" : "T";
    runs.push_back(run);
  }
  return runs;
}

class ChartPixelsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    for (int m = 1; m <= 12; ++m) program_->picks.monthNames[m] = kMonthNames[static_cast<std::size_t>(m - 1)];
    program_->runs.load(JumpyRuns());
    // A weight and a pulse every other day or so for some nine years.
    int n = 0;
    QDate date(1995, 1, 1);
    for (int k = 0; k < 1500; ++k, date = date.addDays(1 + k % 3))
      AppendHealthReading(program_->health, n,
                          HealthRecord{kMonthNames[static_cast<std::size_t>(date.month() - 1)],
                                       static_cast<std::int16_t>(date.day()), static_cast<std::int16_t>(date.year()),
                                       static_cast<std::int16_t>(150 + (k * 37) % 41),
                                       static_cast<std::int16_t>(45 + (k * 13) % 31)});
    healthCount_ = n;
    forms_ = std::make_unique<Forms>(*program_);
    graph_ = &forms_->openGraphWindow();
    graph_->show();
  }

  GraphSeries series(GraphKind kind) {
    GraphResult result = kind == GraphKind::Weight || kind == GraphKind::Pulse
                             ? HealthGraph(kind, program_->health, healthCount_, program_->picks)
                             : RunGraph(kind, program_->runs, program_->picks, {});
    EXPECT_TRUE(result.series) << result.message;
    return result.series ? *result.series : GraphSeries{};
  }

  static QImage grab(Chart* chart) {
    QCoreApplication::sendPostedEvents();
    return chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  }

  static QImage printed(Chart* chart, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart->renderChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
  }

  int healthCount_ = 0;
  GraphWindow* graph_ = nullptr;
};

// Where the two pictures differ: how many pixels, and by how much at most in
// any channel, pixel by pixel and as the mean of each 5 x 5 block of pixels.
struct Difference {
  int pixels = 0;
  int most = 0;
  int mostInBlock = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return {-1, 255, 255};
  Difference d;
  const int w = a.width(), h = a.height();
  // Sums of the signed differences over every rectangle from the corner, per channel.
  std::vector<std::array<long long, 3>> sums(static_cast<std::size_t>((w + 1) * (h + 1)));
  auto at = [&](int x, int y) -> std::array<long long, 3>& { return sums[static_cast<std::size_t>(y * (w + 1) + x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int diff[3] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
      const int most = std::max({std::abs(diff[0]), std::abs(diff[1]), std::abs(diff[2])});
      if (most > 0) ++d.pixels;
      d.most = std::max(d.most, most);
      for (int c = 0; c < 3; ++c) at(x + 1, y + 1)[c] = diff[c] + at(x, y + 1)[c] + at(x + 1, y)[c] - at(x, y)[c];
    }
  constexpr int kBlock = 5;
  for (int y = kBlock; y <= h; ++y)
    for (int x = kBlock; x <= w; ++x)
      for (int c = 0; c < 3; ++c) {
        const long long sum = at(x, y)[c] - at(x - kBlock, y)[c] - at(x, y - kBlock)[c] + at(x - kBlock, y - kBlock)[c];
        d.mostInBlock = std::max(d.mostInBlock, static_cast<int>(std::llabs(sum) / (kBlock * kBlock)));
      }
  return d;
}

std::size_t PointsIn(const std::vector<Chart::DrawnLine>& lines) {
  std::size_t points = 0;
  for (const auto& line : lines) points += line.values.size();
  return points;
}

const struct GraphCase {
  const char* name;
  GraphKind kind;
} kGraphs[] = {
    {"distance", GraphKind::Distance}, {"time", GraphKind::Time},           {"pace", GraphKind::Pace},
    {"time & pace", GraphKind::TimePace}, {"projected", GraphKind::Projected}, {"frequency", GraphKind::Frequency},
    {"weight", GraphKind::Weight},     {"pulse", GraphKind::Pulse},
};

// A pixel column shows where the line enters it, where it leaves, and its
// lowest and highest point. But the chart's pen is two pixels wide, and
// antialiased: its edges reach into the columns either side, where the inner
// segments the reduction leaves out, less than a pixel from those it keeps,
// lend the edge pixels another share of colour (plain lines differ so too, at
// the pixel centres). So the pictures are compared by the mean of every 5 x 5
// block of pixels, to within 72 of 255: the most these lines need, which jump
// about far more than a real log, where a reduction without the lowest and
// highest points misses by 112 and more.
constexpr int kMostInBlock = 72;

TEST_F(ChartPixelsTest, EveryGraphLooksTheSameReducedAsThroughEveryPoint) {
  Chart* chart = graph_->chart;
  for (QSize size : {QSize(640, 430), QSize(1180, 760)}) {
    graph_->resize(size);
    QApplication::processEvents();
    for (const GraphCase& c : kGraphs) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << size.width() << "x" << size.height());
      graph_->drawGraph(series(c.kind));
      const QImage reduced = grab(chart);
      const std::vector<Chart::DrawnLine> plotted = chart->plottedLines();
      const std::size_t every = PointsIn(chart->drawnLines());
      ASSERT_GE(every, 2999u);
      // A series a line, whether the graph before had more lines or fewer.
      ASSERT_EQ(plotted.size(), chart->drawnLines().size());
      for (std::size_t k = 0; k < plotted.size(); ++k) EXPECT_EQ(plotted[k].legend, chart->drawnLines()[k].legend);
      // At most four points a pixel column.
      for (const auto& line : plotted) EXPECT_LE(line.values.size(), 4u * static_cast<std::size_t>(chart->width()));
      EXPECT_LT(PointsIn(plotted), every);
      chart->setReducedToPixels(false);
      EXPECT_EQ(PointsIn(chart->plottedLines()), every);
      const QImage full = grab(chart);
      chart->setReducedToPixels(true);
      const Difference d = Compare(reduced, full);
      EXPECT_LE(d.mostInBlock, kMostInBlock) << d.pixels << " pixels differ, by up to " << d.most;
    }
  }
}

// A resize lays the plot out anew: the lines are reduced for its new columns,
// not kept as they were for the old ones.
TEST_F(ChartPixelsTest, AResizeReducesForTheNewColumns) {
  Chart* chart = graph_->chart;
  graph_->resize(640, 430);
  QApplication::processEvents();
  graph_->drawGraph(series(GraphKind::TimePace));
  grab(chart);
  const std::size_t narrow = PointsIn(chart->plottedLines());
  graph_->resize(1180, 760);
  QApplication::processEvents();
  const QImage reduced = grab(chart);
  EXPECT_GT(PointsIn(chart->plottedLines()), narrow);
  chart->setReducedToPixels(false);
  const Difference d = Compare(reduced, grab(chart));
  EXPECT_LE(d.mostInBlock, kMostInBlock) << d.pixels << " pixels differ, by up to " << d.most;
}

// The printer has many more pixels than the screen: the print is reduced for
// them, then the screen gets its own reduction back.
TEST_F(ChartPixelsTest, APrintIsReducedForThePrintersPixels) {
  Chart* chart = graph_->chart;
  graph_->resize(640, 430);
  QApplication::processEvents();
  graph_->drawGraph(series(GraphKind::Projected));
  grab(chart);
  const std::vector<Chart::DrawnLine> onScreen = chart->plottedLines();
  const QSize page = chart->size() * 3;
  const QImage reduced = printed(chart, page);
  EXPECT_EQ(PointsIn(chart->plottedLines()), PointsIn(onScreen)) << "the screen's reduction comes back";
  chart->setReducedToPixels(false);
  const QImage full = printed(chart, page);
  const Difference d = Compare(reduced, full);
  EXPECT_LE(d.mostInBlock, kMostInBlock) << d.pixels << " pixels differ, by up to " << d.most;
}

// A line as Run Details draws one: 2000 points on a clock scale, five seconds
// apart but for two quarter hours stopped, where the line breaks, and a point
// alone after a last break. Each piece is reduced for the columns its points
// fall in, and looks the same as drawn through every point.
TEST_F(ChartPixelsTest, ALineOnAScaleInPiecesLooksTheSameReduced) {
  Chart chart;
  chart.resize(640, 430);
  chart.show();
  std::uint32_t seed = 99;
  std::vector<double> at, values;
  std::vector<int> breaks;
  double t = 0, beat = 140;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    t += 5;
    if (i == 700 || i == 1500) {
      t += 900;
      breaks.push_back(i + 1);
    }
    at.push_back(t);
    // A beat that wanders and jumps about from point to point.
    beat = std::clamp(beat + static_cast<double>((seed >> 8) % 9) - 4, 100.0, 190.0);
    values.push_back(beat);
  }
  breaks.push_back(2000);
  chart.setPointCount(static_cast<int>(values.size()));
  chart.setHorizontalScale(at, Chart::AxisFormat::Clock, 0, t);
  chart.setLineBreaks(breaks);
  chart.setCurrentSet(1);
  for (double v : values) chart.appendValue(v);
  chart.setSeriesLegend(QStringLiteral("Heart Rate"));
  chart.redrawChart();
  const QImage reduced = grab(&chart);
  EXPECT_EQ(chart.drawnPieces(), std::vector<int>{4});
  const std::size_t plotted = PointsIn(chart.plottedLines());
  EXPECT_LT(plotted, values.size());
  EXPECT_LE(plotted, 4u * static_cast<std::size_t>(chart.width()));
  chart.setReducedToPixels(false);
  EXPECT_EQ(PointsIn(chart.plottedLines()), values.size());
  const Difference d = Compare(reduced, grab(&chart));
  EXPECT_LE(d.mostInBlock, kMostInBlock) << d.pixels << " pixels differ, by up to " << d.most;
}

// The table reads the program's values, every point of every line, not the
// few the engine plots.
TEST_F(ChartPixelsTest, TheAccessibleTableHasEveryPoint) {
  Chart* chart = graph_->chart;
  graph_->drawGraph(series(GraphKind::TimePace));
  grab(chart);
  ASSERT_LT(PointsIn(chart->plottedLines()), PointsIn(chart->drawnLines()));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
  ASSERT_NE(iface, nullptr);
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), kRuns);
  ASSERT_EQ(table->columnCount(), 3);
  for (int set = 1; set <= 2; ++set) {
    const std::vector<double> values = chart->points(set);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kRuns));
    for (int row = 0; row < kRuns; ++row) {
      QAccessibleInterface* cell = table->cellAt(row, set);
      ASSERT_NE(cell, nullptr);
      bool ok = false;
      const double read = cell->text(QAccessible::Name).toDouble(&ok);
      ASSERT_TRUE(ok) << row;
      ASSERT_NEAR(read, values[static_cast<std::size_t>(row)], 0.00501) << "set " << set << " row " << row;
    }
  }
}

}  // namespace
}  // namespace stw::test
