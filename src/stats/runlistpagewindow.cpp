/*
 * Shows the run log a page at a time and prints it whole. The page functions work from the run log
 * and the paging state, both held by reference, and give lines of placed items; the surface keeps
 * the lines of the current page and draws them each time Qt asks for a paint. Screen and paper
 * share DrawLines, which measures with the font and device of the painter it is given. Printing
 * gets its own lines and leaves the surface's alone. Leaving by Cancel or by closing the window
 * emits returnedToMainWindow.
 */
#include "stats/runlistpagewindow.h"

#include "platform/accessibility.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pointer.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>


namespace stw {

namespace {

// Draws lines from `first` on while they fit above `height` (at least one, so a
// page always moves the output on) and gives the index of the first line not drawn.
std::size_t DrawLines(QPainter& painter, const PrintLines& lines, std::size_t first, qreal height) {
  QFontMetricsF metrics(painter.font(), painter.device());
  const qreal column = metrics.averageCharWidth();
  const qreal spacing = metrics.lineSpacing();
  qreal top = 0;
  std::size_t i = first;
  for (; i < lines.size(); ++i) {
    if (i > first && top + spacing > height) break;
    // Columns count from 1, so column 1 lies at x = 0. drawText takes the baseline, hence the
    // ascent: without it the first line would stand above the top edge.
    for (const PlacedItem& item : lines[i])
      painter.drawText(QPointF((item.column - 1) * column, top + metrics.ascent()), FromCp1252(item.text));
    top += spacing;
  }
  return i;
}

}  // namespace

RunListSurface::RunListSurface(QWidget* parent) : QWidget(parent) {}

void RunListSurface::setLines(PrintLines lines, const std::string& summary) {
  lines_ = std::move(lines);
  // The split is cut to one piece per line, so a newline at the end of the text cannot add an
  // empty line for the screen reader.
  ExposeDrawnLines(this, FromCp1252(PlainText(lines_)).split(QLatin1Char('\n')).mid(0, static_cast<int>(lines_.size())),
                   FromCp1252(summary));
  update();
}

void RunListSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  DrawLines(painter, lines_, 0, height());
}

RunListPageWindow::RunListPageWindow(const RunLog& runs, PagingState& paging) : QMainWindow(nullptr), runs_(runs), paging_(paging) {
  setObjectName(QStringLiteral("PrtForm"));
  setWindowTitle(QStringLiteral("Stridewise - Run List"));
  setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Button, kClassicGrey);
  setPalette(palette);

  helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu->setObjectName(QStringLiteral("HelpMenu"));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("PrtFormClient"));
  setCentralWidget(client);
  pageSurface = new RunListSurface(client);
  pageSurface->setObjectName(QStringLiteral("Surface"));
  pageSurface->setAccessibleName(QStringLiteral("Run list page"));
  // Reachable with Tab, so a screen reader can read the page line by line.
  pageSurface->setFocusPolicy(Qt::TabFocus);
  PlaceTw(pageSurface, 0, 0, 7920, 4380);

  using enum ControlKind;
  const ControlSpec buttons[] = {
      {.name = "Command4", .kind = Button, .caption = "Print", .place = {120, 4440, 1575, 375}, .into = printButton},
      {.name = "Command3", .kind = Button, .caption = "&Previous Page", .place = {1800, 4440, 1575, 375},
       .into = previousPageButton},
      {.name = "Command2", .kind = Button, .caption = "&Next Page", .place = {3480, 4440, 1575, 375},
       .into = nextPageButton},
      {.name = "Command1", .kind = Button, .caption = "&Cancel", .place = {5400, 4440, 1575, 375},
       .into = cancelButton},
  };
  BuildControls(client, buttons);
  SizeWindowTw(this, client, 8040, 5640, true);

  connect(printButton, &QPushButton::clicked, this, &RunListPageWindow::printRunList);
  connect(previousPageButton, &QPushButton::clicked, this, &RunListPageWindow::previousPage);
  connect(nextPageButton, &QPushButton::clicked, this, &RunListPageWindow::nextPage);
  // This hides rather than closes, so closeEvent does not run and the signal goes out once.
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    showMainWindow();
    hide();
  });
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, cancelButton, &QPushButton::click);
  load();
}

void RunListPageWindow::load() {
  // A maximized or minimized window is not moved.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void RunListPageWindow::showRunListPreview(QWidget* mainWindow, int selectedSlot, int entryCount) {
  {
    HourglassScope hourglass;
    // The page is built in its own statement because the summary reads the same paging state, and
    // the order in which arguments are evaluated is not fixed.
    PrintLines page = FirstRunListPage(runs_, paging_, selectedSlot, entryCount);
    pageSurface->setLines(std::move(page), RunListPageSummary(runs_, paging_));
    ShowWindow(this);
    // Paints at once instead of waiting for the event loop, so the page is drawn before the main
    // window goes.
    pageSurface->repaint();
  }
  mainWindow->hide();
}

void RunListPageWindow::nextPage() {
  PrintLines page;
  // When there is no further page to show, the surface keeps the one it has.
  if (NextRunListPage(runs_, paging_, page)) pageSurface->setLines(std::move(page), RunListPageSummary(runs_, paging_));
}

void RunListPageWindow::previousPage() {
  PrintLines page = PreviousRunListPage(runs_, paging_);
  pageSurface->setLines(std::move(page), RunListPageSummary(runs_, paging_));
}

void RunListPageWindow::printRunList() {
  // Without a printer this asks for a PDF file, so it comes before the hourglass.
  PrintJob job(this, QStringLiteral("Run List.pdf"));
  QString problem = job.problem();
  if (QPagedPaintDevice* printer = job.printer()) {
    HourglassScope hourglass;
    const PrintLines lines = RunListPrintout(runs_, paging_);
    job.setDocumentName(QStringLiteral("Stridewise Run List"));
    QPainter painter;
    if (painter.begin(printer)) {
      // Making the font for the printer scales its point size to the printer's resolution.
      painter.setFont(QFont(font(), printer));
      painter.setPen(Qt::black);
      const qreal height = printer->height();
      std::size_t next = 0;
      // One continuous document: a full page goes on onto the next sheet.
      while ((next = DrawLines(painter, lines, next, height)) < lines.size()) {
        // A sheet that cannot be started leaves next short of lines.size(), which the check after
        // the loop reports.
        if (!printer->newPage()) break;
      }
      // Ending the painter finishes the output, so it comes before the job is asked whether it
      // failed.
      painter.end();
      if (next < lines.size() || job.failed())
        problem = QStringLiteral("The printer stopped before the whole run list was printed.");
    } else {
      problem = QStringLiteral("The run list could not be printed: the printer did not accept the document.");
    }
  }
  if (!problem.isEmpty()) MsgBox(this, problem, BoxStyle::Exclamation);
}

void RunListPageWindow::showMainWindow() { Q_EMIT returnedToMainWindow(); }

void RunListPageWindow::closeEvent(QCloseEvent* event) {
  showMainWindow();
  event->accept();
}

}  // namespace stw
