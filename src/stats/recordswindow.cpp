/*
 * Shows personal records and race predictions in two tables, and prints both. Opening the window
 * fills the tables from the log; after that the weeks box refills only the predictions, and the
 * other distances box only the records. otherMiles_ holds the last accepted distances, which are
 * also written to the INI file. recordRows_ runs parallel to the rows of the records table, so
 * that an activated row leads back to its record. Closing the window by any route emits
 * returnedToMainWindow.
 */
#include "stats/recordswindow.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/ini.h"
#include "platform/look.h"
#include "platform/pointer.h"
#include "platform/printer.h"
#include "platform/rowtable.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace stw {

namespace {

constexpr int kMostWeeks = 520;

// For the names and times made by the program. Text from the log goes through FromCp1252 instead,
// as in RunDate, because Latin-1 reads bytes 0x80 to 0x9F differently.
QString Text(const std::string& latin) { return QString::fromLatin1(latin.c_str()); }

QString RunDate(const RunRecord& run) { return FromCp1252(DateWords(run.month, run.day, run.year)); }

QTableWidget* MakeTable(QWidget* parent, const char* name, const char* accessibleName, const QStringList& columns) {
  auto* table = new QTableWidget(parent);
  SetUpRowTable(table, QLatin1String(name), QLatin1String(accessibleName), columns);
  // Tab then leaves the table for the next control instead of walking through its cells.
  table->setTabKeyNavigation(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The row height is measured from the font in force now, so a later change of font would not
  // alter it.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  return table;
}

// The row must already exist. The table owns each new item and deletes the one it replaces, so
// refilling a row leaks nothing. Cells beyond the list are left untouched.
void SetRow(QTableWidget* table, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// Draws a table as lines of text, its heading first, each column as wide as its
// widest cell; a full page goes on onto the next sheet. Returns the top of the
// next line, or a negative number when the printer refused a new page.
qreal PrintTable(QPainter& painter, QPagedPaintDevice& printer, const QString& heading, const QTableWidget& table,
                 qreal top) {
  // Measured for the painter's device rather than the screen, so the caller must set the font on
  // the painter first.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal spacing = metrics.lineSpacing();
  std::vector<qreal> widths(static_cast<std::size_t>(table.columnCount()), 0);
  std::vector<QStringList> lines;
  QStringList head;
  // The header item is used without a check, so each column needs a heading.
  for (int c = 0; c < table.columnCount(); ++c) head << table.horizontalHeaderItem(c)->text();
  lines.push_back(head);
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    // A distance without a record fills only three of the six cells; the others have no item and
    // print as blanks.
    for (int c = 0; c < table.columnCount(); ++c) cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
    lines.push_back(cells);
  }
  // Widths are taken over the heading and all rows before anything is drawn, so the columns line
  // up across sheets.
  for (const QStringList& cells : lines)
    for (int c = 0; c < cells.size(); ++c)
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], metrics.horizontalAdvance(cells[c]));
  const qreal gap = metrics.averageCharWidth() * 3;
  // Moves down a line and turns the page when the line to be drawn next would not fit. With height
  // 100 and spacing 15, a step from 75 to 90 would end at 105, so a new sheet begins at 0. It
  // changes top itself, which the drawing code then reads.
  const auto nextLine = [&]() -> bool {
    top += spacing;
    if (top + spacing <= printer.height()) return true;
    top = 0;
    return printer.newPage();
  };
  // drawText takes the baseline, so the ascent is added to the top of the line.
  painter.drawText(QPointF(0, top + metrics.ascent()), heading);
  if (!nextLine()) return -1;
  for (const QStringList& cells : lines) {
    qreal left = 0;
    for (int c = 0; c < cells.size(); ++c) {
      painter.drawText(QPointF(left, top + metrics.ascent()), cells[c]);
      left += widths[static_cast<std::size_t>(c)] + gap;
    }
    if (!nextLine()) return -1;
  }
  // One more step leaves a blank line before whatever is printed next.
  return nextLine() ? top : -1;
}

}  // namespace

RecordsWindow::RecordsWindow(const RunLog& runs, ExtraRecords recordingRecords)
    : QWidget(nullptr), runs_(runs), recordingRecords_(std::move(recordingRecords)) {
  setObjectName(QStringLiteral("Records"));
  setWindowTitle(QStringLiteral("Stridewise - Records and Predictions"));
  // Set before createControls: child widgets inherit the font, and MakeTable measures its row
  // height from it.
  setFont(ClassicFont("MS Sans Serif", 8.25));
  createControls();
  SetGreyBackground(this);
  SizeWindowTw(this, this, 9480, 9360, false);
  FixWindowSize(this);
}

namespace {
// Reading and writing the distances share these names; changing one loses sight of lists already
// kept.
const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Settings");
const QString kDistancesKey = QStringLiteral("RecordDistances");
}  // namespace

std::vector<double> OtherRecordDistances() {
  QString text;
  GetPrivateProfileString(kSection, kDistancesKey, QString(), text, 1024, kIniFile);
  // Text that does not parse counts as no other distances, without a message to the user.
  return ParseOtherDistances(text.toStdString()).value_or(std::vector<double>{});
}

// Controls are built from top to bottom because Qt's tab order follows the order of creation. Each
// .into names the member that receives the control, so BuildControls has to run before that member
// is used.
void RecordsWindow::createControls() {
  using enum ControlKind;
  const ControlSpec labels[] = {
      {.name = "Label1", .kind = Label, .caption = "Personal &records: the fastest three runs of each distance",
       .place = {120, 120, 7200, 255}, .into = recordsLabel, .navy = true},
  };
  BuildControls(this, labels);
  recordsTable = MakeTable(this, "RecordsTable", "Personal records",
                           {QStringLiteral("Distance"), QStringLiteral("Place"), QStringLiteral("Time"),
                            QStringLiteral("Date"), QStringLiteral("Run"), QStringLiteral("Source")});
  PlaceTw(recordsTable, 120, 420, 9120, 4200);
  // The buddy makes the label's & letter work: Alt+R moves the focus to the table.
  recordsLabel->setBuddy(recordsTable);

  const ControlSpec weeks[] = {
      {.name = "Label2", .kind = Label, .caption = "Predictions from the best run of the last &weeks:",
       .place = {120, 4800, 3600, 255}, .into = weeksLabel, .navy = true},
  };
  BuildControls(this, weeks);
  weeksBox = new QSpinBox(this);
  weeksBox->setObjectName(QStringLiteral("WeeksBox"));
  weeksBox->setAccessibleName(QStringLiteral("Weeks the predictions look back"));
  weeksBox->setRange(1, kMostWeeks);
  // The value is set before valueChanged is connected further down, so it does not start
  // showPredictions while basisLabel is still missing.
  weeksBox->setValue(kDefaultPredictionWeeks);
  PlaceTw(weeksBox, 3780, 4740, 900, 345);
  weeksLabel->setBuddy(weeksBox);

  predictionsTable = MakeTable(this, "PredictionsTable", "Race predictions",
                               {QStringLiteral("Distance"), QStringLiteral("Riegel"), QStringLiteral("VDOT"),
                                QStringLiteral("Cameron")});
  PlaceTw(predictionsTable, 120, 5220, 9120, 1740);

  // Label3 has no caption here; showPredictions writes it each time.
  const ControlSpec rest[] = {
      {.name = "Label3", .kind = Label, .place = {120, 7080, 9120, 420},
       .into = basisLabel, .wordWrap = true},
      {.name = "Label4", .kind = Label,
       .caption = "Riegel's rule stretches a time by the distance to the power 1.06, the VDOT model of Daniels and "
                  "Gilbert finds the time at which the same aerobic fitness lasts the new distance, and Cameron's "
                  "model is a curve fitted to the best runners' times; for runners who have not run a marathon, the "
                  "marathon is usually slower than any of them.",
       .place = {120, 7560, 9120, 720}, .into = modelsLabel, .wordWrap = true},
      {.name = "Label5", .kind = Label, .caption = "Other &distances (miles):", .place = {120, 8460, 1920, 255},
       .into = otherDistancesLabel, .navy = true},
      {.name = "Command1", .kind = Button, .caption = "&Print", .place = {6000, 8400, 1560, 375}, .into = printButton},
      {.name = "Command2", .kind = Button, .caption = "&Close", .place = {7680, 8400, 1560, 375}, .into = closeButton},
  };
  BuildControls(this, rest);
  otherDistancesBox = new QLineEdit(this);
  otherDistancesBox->setObjectName(QStringLiteral("OtherDistances"));
  otherDistancesBox->setAccessibleName(QStringLiteral("Other distances in miles"));
  otherDistancesBox->setPlaceholderText(QStringLiteral("such as 1.5, 15"));
  PlaceTw(otherDistancesBox, 2040, 8415, 2160, 345);
  otherDistancesLabel->setBuddy(otherDistancesBox);
  otherMiles_ = OtherRecordDistances();
  // Written back from the parsed list, so the box shows the list in the program's own form.
  otherDistancesBox->setText(QString::fromStdString(OtherDistancesText(otherMiles_)));
  // editingFinished comes on Enter and when the box loses the focus, not at each key, so a
  // half-typed list is not judged.
  connect(otherDistancesBox, &QLineEdit::editingFinished, this, &RecordsWindow::takeOtherDistances);
  // The box was created after the buttons but stands before them, so its place in the tab order is
  // set by hand.
  setTabOrder(predictionsTable, otherDistancesBox);
  setTabOrder(otherDistancesBox, printButton);

  // Only the predictions depend on the weeks, so the records are not searched again.
  connect(weeksBox, &QSpinBox::valueChanged, this, &RecordsWindow::showPredictions);
  connect(recordsTable, &QTableWidget::cellActivated, this, [this](int row, int) { openRecord(row); });
  connect(printButton, &QPushButton::clicked, this, &RecordsWindow::printTables);
  connect(closeButton, &QPushButton::clicked, this, &RecordsWindow::close);
  // Escape clicks the Close button, so both take the same way out.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, closeButton, &QPushButton::click);
}

// Both tables are refilled at each opening, so they follow the log as it stands now. The inner
// block ends the hourglass before the window appears. A null mainWindow is accepted, and nothing
// is hidden then.
void RecordsWindow::openFromMainWindow(QWidget* mainWindow) {
  {
    HourglassScope hourglass;
    showRecords();
    showPredictions();
  }
  // A maximized or minimized window keeps its place; only one in its normal state is centred.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  ShowWindow(this);
  if (mainWindow) mainWindow->hide();
}

void RecordsWindow::showRecords() {
  recordsTable->setRowCount(0);
  // Cleared together with the table rows. From here on each inserted row must add exactly one
  // entry, or openRecord would pick the wrong run.
  recordRows_.clear();
  for (const DistanceRecords& d : RecordsByDistance(runs_, recordingRecords_, RecordDistances(otherMiles_))) {
    const QString name = Text(d.distance.name);
    if (d.fastest.empty()) {
      // The empty entry stands for the "no record yet" row, so activating that row does nothing.
      recordRows_.emplace_back();
      recordsTable->insertRow(recordsTable->rowCount());
      SetRow(recordsTable, recordsTable->rowCount() - 1, {name, QString(), QStringLiteral("no record yet")});
      continue;
    }
    for (std::size_t k = 0; k < d.fastest.size(); ++k) {
      const PersonalRecord& r = d.fastest[k];
      recordRows_.emplace_back(r);
      recordsTable->insertRow(recordsTable->rowCount());
      SetRow(recordsTable, recordsTable->rowCount() - 1,
             {name, QString::number(k + 1), Text(RaceTimeText(r.seconds)), RunDate(runs_.run(r.slot)),
              QString::number(r.slot), r.source == RecordSource::Log ? QStringLiteral("log") : QStringLiteral("recording")});
    }
  }
}

void RecordsWindow::showPredictions() {
  const QDate today = Today();
  const PredictionTable table = RacePredictions(runs_, DayNumber(today.year(), today.month(), today.day()), weeksBox->value());
  // The table has one row for each standard distance, even with no prediction to show.
  // RacePredictions adds its rows in the same order, so index i means the same distance in both
  // lists.
  predictionsTable->setRowCount(static_cast<int>(StandardRaceDistances().size()));
  for (std::size_t i = 0; i < StandardRaceDistances().size(); ++i) {
    QStringList cells = {Text(StandardRaceDistances()[i].name)};
    if (i < table.rows.size()) {
      const PredictionRow& row = table.rows[i];
      cells << Text(RaceTimeText(row.riegel)) << (row.vdot ? Text(RaceTimeText(*row.vdot)) : QStringLiteral("none"))
            << Text(RaceTimeText(row.cameron));
    } else {
      // Blank cells overwrite the times left from an earlier choice of weeks.
      cells << QString() << QString() << QString();
    }
    SetRow(predictionsTable, static_cast<int>(i), cells);
  }
  if (!table.basis) {
    // The limits in this text are applied by CountsForVdot, so a change there needs a change here.
    basisLabel->setText(QStringLiteral("No run of at least 3 K and 12 minutes in the last %1 weeks, so there is nothing "
                                       "to predict from.")
                            .arg(weeksBox->value()));
    return;
  }
  const RunEffort& e = *table.basis;
  const RunRecord& run = runs_.run(e.slot);
  // The effort's metres are turned back into miles with the factor LogRunMeters used: 4988.97 /
  // 1609.344 gives 3.1. The last placeholder becomes empty for a run that is not a race.
  basisLabel->setText(QStringLiteral("Every prediction stands on run %1 of %2: %3 miles in %4, VDOT %5%6.")
                          .arg(e.slot)
                          .arg(RunDate(run))
                          .arg(e.meters / 1609.344, 0, 'f', 1)
                          .arg(Text(RaceTimeText(e.seconds)))
                          .arg(e.vdot, 0, 'f', 1)
                          .arg(e.race ? QStringLiteral(", a race") : QString()));
}

RecordsWindow::~RecordsWindow() {
  // The line edit is a child that QWidget's destructor deletes after this class's own members are
  // gone. If it lost the focus then and emitted editingFinished, takeOtherDistances would work on
  // destroyed members.
  if (otherDistancesBox) otherDistancesBox->disconnect(this);
}

void RecordsWindow::takeOtherDistances() {
  const std::optional<std::vector<double>> miles = ParseOtherDistances(otherDistancesBox->text().toStdString());
  if (!miles) {
    MsgBox(this, QStringLiteral("Type each distance in miles, above 0 and up to 200, between commas: 1.5, 15."));
    // A refused entry is replaced by the last accepted list, so the box and otherMiles_ agree
    // again.
    otherDistancesBox->setText(QString::fromStdString(OtherDistancesText(otherMiles_)));
    return;
  }
  // Leaving the box without a change also ends the editing; this spares the file and a new search.
  if (*miles == otherMiles_) return;
  otherMiles_ = *miles;
  const QString text = QString::fromStdString(OtherDistancesText(otherMiles_));
  otherDistancesBox->setText(text);
  // A failed write is only reported: otherMiles_ already holds the new list, and the records are
  // still refilled from it.
  if (!WritePrivateProfileString(kSection, kDistancesKey, text, kIniFile))
    MsgBox(this, QStringLiteral("The distances could not be kept in %1; they count until the program ends.")
                     .arg(PrivateProfilePath(kIniFile)));
  HourglassScope hourglass;
  // The predictions use the standard distances alone and need no refill.
  showRecords();
}

void RecordsWindow::openRecord(int row) {
  // Guards the index into recordRows_, which holds one entry for each table row.
  if (row < 0 || row >= static_cast<int>(recordRows_.size())) return;
  const std::optional<PersonalRecord>& record = recordRows_[static_cast<std::size_t>(row)];
  // Only a record from a recording asks for the run's details; rows from the log and empty rows do
  // nothing.
  if (record && record->source == RecordSource::Recording) Q_EMIT runDetailsRequested(record->slot);
}

void RecordsWindow::printTables() {
  // Without a printer this asks for a PDF file, so it comes before the hourglass.
  PrintJob job(this, QStringLiteral("Records and Predictions.pdf"));
  // When there is no printer and no problem text either, the method ends without a message.
  QString problem = job.problem();
  if (QPagedPaintDevice* printer = job.printer()) {
    HourglassScope hourglass;
    job.setDocumentName(QStringLiteral("Stridewise Records and Predictions"));
    QPainter painter;
    if (painter.begin(printer)) {
      // Resolves the window's font for the printer's resolution, so its point size holds on paper.
      painter.setFont(QFont(font(), printer));
      painter.setPen(Qt::black);
      // top passes from one table to the next, so the second starts below the first on the same
      // sheet. A negative value means a new page was refused, and the remaining parts are skipped.
      qreal top = PrintTable(painter, *printer, QStringLiteral("Personal records"), *recordsTable, 0);
      if (top >= 0)
        top = PrintTable(painter, *printer, QStringLiteral("Race predictions. ") + basisLabel->text(), *predictionsTable, top);
      if (top >= 0) painter.drawText(QRectF(0, top, printer->width(), printer->height() - top), Qt::TextWordWrap,
                                     modelsLabel->text());
      // Ending the painter finishes the document, so it comes before job.failed() is asked.
      painter.end();
      if (top < 0 || job.failed()) problem = QStringLiteral("The printer stopped before both tables were printed.");
    } else {
      problem = QStringLiteral("The records could not be printed: the printer did not accept the document.");
    }
  }
  if (!problem.isEmpty()) MsgBox(this, problem, BoxStyle::Exclamation);
}

void RecordsWindow::closeEvent(QCloseEvent* event) {
  // Emitted while this window is still open, before the close is accepted.
  Q_EMIT returnedToMainWindow();
  event->accept();
}

}  // namespace stw
