/*
 * Builds a window of 24 read-only fields from one table of sections and fills them with texts
 * worked out by FillRunStatistics. The same table rows drive the creation, event filtering and
 * filling of the fields. The constructor creates the controls before load() centres and colours
 * the window. Both public entries then go through showFor, which either shows a message and leaves
 * the window as it was, or writes every field and brings the window to the front.
 */
#include "stats/statisticswindow.h"

#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pointer.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "stats/noruns.h"
#include "stats/statistics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <optional>
#include <vector>

namespace stw {

namespace {

// Ties a field to its text through pointers to members, so the table can be constant and needs no
// window or statistics object. All fields share one type and all texts another, so a row that
// pairs the wrong two still compiles.
struct Figure {
  QLineEdit* StatisticsWindow::*member;
  std::string RunStatistics::*text;
  // Used twice: as the field's own name and as the buddy of its caption label.
  const char* name;
  const char* caption;     // beside the field; empty for the run's date
  const char* accessible;  // what a screen reader says for the field
};

// block and column index the layout arrays below unchecked. All four figures must be given,
// because a shorter list would leave null pointers that the loops follow.
struct Section {
  const char* heading;
  int block;   // 0 upper, 1 lower
  int column;  // 0..2
  Figure figures[4];
};

// A figure's place in its list picks its row: the third figure of a lower section sits at
// kRowTop[1][2], 3840 twips.
const Section kSections[] = {
    {"FOR THIS RUN:", 0, 0,
     {{&StatisticsWindow::runDateBox, &RunStatistics::rundate, "Rundate", "", "Run date"},
      {&StatisticsWindow::runTimeBox, &RunStatistics::runtime, "Runtime", "Time", "Run time"},
      {&StatisticsWindow::runDistanceBox, &RunStatistics::rundistance, "Rundistance", "Distance", "Run distance"},
      {&StatisticsWindow::runNumberBox, &RunStatistics::runnum, "Runnum", "Run Number", "Run Number"}}},
    {"PACE (Min/Mile Ave.)", 0, 1,
     {{&StatisticsWindow::runPaceBox, &RunStatistics::runpace, "Runpace", "This Run", "This Run pace"},
      {&StatisticsWindow::monthPaceBox, &RunStatistics::monthpace, "Monthpace", "This Month", "This Month pace"},
      {&StatisticsWindow::yearPaceBox, &RunStatistics::yearpace, "Yearpace", "This Year", "This Year pace"},
      {&StatisticsWindow::totalPaceBox, &RunStatistics::totalpace, "Totalpace", "Grand Total", "Grand Total pace"}}},
    {"DISTANCE", 0, 2,
     {{&StatisticsWindow::monthDistanceBox, &RunStatistics::monthdist, "Monthdist", "This Month", "This Month distance"},
      {&StatisticsWindow::yearDistanceBox, &RunStatistics::yeardist, "Yeardist", "This Year", "This Year distance"},
      {&StatisticsWindow::totalDistanceBox, &RunStatistics::totaldist, "Totaldist", "Total", "Total distance"},
      {&StatisticsWindow::averageDistanceBox, &RunStatistics::avedist, "Avedist", "Ave/Run", "Average distance per run"}}},
    {"TIME", 1, 0,
     {{&StatisticsWindow::monthTimeBox, &RunStatistics::monthtime, "Monthtime", "This Month", "This Month time"},
      {&StatisticsWindow::yearTimeBox, &RunStatistics::yeartime, "Yeartime", "This Year", "This Year time"},
      {&StatisticsWindow::totalTimeBox, &RunStatistics::totaltime, "Totaltime", "Total", "Total time"},
      {&StatisticsWindow::averageTimeBox, &RunStatistics::avetime, "Avetime", "Ave/Run", "Average time per run"}}},
    {"PROJECTED TIMES", 1, 1,
     {{&StatisticsWindow::projected5kBox, &RunStatistics::proj5k, "Proj5k", "For a 5K", "Projected time for a 5K"},
      {&StatisticsWindow::projected10kBox, &RunStatistics::proj10k, "Proj10k", "For a 10K", "Projected time for a 10K"},
      {&StatisticsWindow::projectedHalfBox, &RunStatistics::projhalf, "Projhalf", "1/2 Marathon",
       "Projected time for a half marathon"},
      {&StatisticsWindow::projectedFullBox, &RunStatistics::projfull, "Projfull", "Full Marathon",
       "Projected time for a full marathon"}}},
    {"CALORIES", 1, 2,
     {{&StatisticsWindow::runCaloriesBox, &RunStatistics::runcalor, "Runcalor", "This Run", "This Run calories"},
      {&StatisticsWindow::monthCaloriesBox, &RunStatistics::monthcalor, "Monthcalor", "This Month", "This Month calories"},
      {&StatisticsWindow::yearCaloriesBox, &RunStatistics::yearcalor, "Yearcalor", "This Year", "This Year calories"},
      {&StatisticsWindow::averageCaloriesBox, &RunStatistics::avecalor, "Avecalor", "Ave/Run", "Average calories per run"}}},
};

// Twips. The third column is wider than the others because an unrounded
// distance such as " 3.14285714285714 mi." must show whole.
constexpr int kHeadingTop[] = {150, 2500};
constexpr int kRowTop[2][4] = {{528, 1008, 1500, 1968}, {2880, 3360, 3840, 4320}};
constexpr int kCaptionLeft[] = {200, 2880, 5040};
// Each caption ends just short of its value field: 200 + 1080 = 1280 against 1320, 3960 against
// 3990, 5940 against 5985.
constexpr int kCaptionWidth[] = {1080, 1080, 900};
constexpr int kValueLeft[] = {1320, 3990, 5985};
// Left plus width puts the right edges at 2760, 4920 and 7920, clear of the next captions at 2880
// and 5040 and of the window's 8160.
constexpr int kValueWidth[] = {1440, 930, 1935};
constexpr int kRowHeight = 330;
constexpr int kWindowWidth = 8160;
constexpr int kWindowHeight = 5175;

}  // namespace

// There is no parent to delete this window, and the log is held by reference, so it must outlive
// the window.
StatisticsWindow::StatisticsWindow(const RunLog& runs) : QWidget(nullptr), runs_(runs) {
  setObjectName(QStringLiteral("Stats"));
  setWindowTitle(QStringLiteral("Run Statistics"));
  createControls();
  GiveKeyboardBackOnHide(this);
  load();
}

void StatisticsWindow::createControls() {
  setFont(ClassicFont("MS Sans Serif", 8.25));
  // Each section is a heading and four figures, each a value field with its
  // caption beside it; the run's date has no caption and takes its room.
  std::vector<ControlSpec> controls;
  for (const Section& section : kSections) {
    const int col = section.column;
    controls.push_back({.kind = ControlKind::Label, .caption = section.heading,
                        .place = {kCaptionLeft[col], kHeadingTop[section.block], 2300, 300},
                        .font = {"MS Sans Serif", 8.25, true}});
    for (int row = 0; row < 4; ++row) {
      const Figure& f = section.figures[row];
      const int top = kRowTop[section.block][row];
      const bool captioned = *f.caption != '\0';
      const int fieldLeft = captioned ? kValueLeft[col] : kCaptionLeft[col];
      // The right edge stays the same with or without a caption. In the first column a captioned
      // field runs from 1320 for 1440 twips, the date from 200 for 2560, and both end at 2760.
      const TwipsRect field = {fieldLeft, top, kValueLeft[col] + kValueWidth[col] - fieldLeft, kRowHeight};
      controls.push_back({.name = f.name, .kind = ControlKind::Box, .accessibleName = f.accessible, .place = field,
                          .into = this->*f.member, .readOnly = true});
      if (captioned)
        controls.push_back({.kind = ControlKind::Label, .caption = f.caption,
                            .place = {kCaptionLeft[col], top, kCaptionWidth[col], kRowHeight}, .buddy = f.name});
    }
  }
  controls.push_back({.name = "Command1", .kind = ControlKind::Button, .caption = "More",
                      .place = {300, 4740, 1332, 372}, .into = moreButton});
  controls.push_back({.name = "Command2", .kind = ControlKind::Button, .caption = "Continue",
                      .place = {kWindowWidth - 120 - 300 - 1332, 4740, 1332, 372}, .into = continueButton});
  // The member pointers are null until this call has made the controls, so the filters and
  // connections below must come after it.
  BuildControls(this, controls);
  // Double clicks go to the fields, not to the window around them, so the window must filter their
  // events to see them.
  for (const Section& section : kSections)
    for (const Figure& f : section.figures) (this->*f.member)->installEventFilter(this);

  connect(moreButton, &QPushButton::clicked, this, &StatisticsWindow::frequencyRequested);
  // Hiding is not closing: closeEvent does not run, and returnedToMainWindow is not emitted on
  // this way out.
  connect(continueButton, &QPushButton::clicked, this, &StatisticsWindow::hide);
  // Escape clicks Continue instead of hiding the window itself, so both share one path.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, continueButton, &QPushButton::click);

  SizeWindowTw(this, this, kWindowWidth, kWindowHeight, false);
}

void StatisticsWindow::load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  // The value fields and buttons share the window's grey.
  SetGreyBackground(this);
  // Copied after SetGreyBackground, so what that call put in the palette is kept and just two
  // roles change. Line edits paint their background with Base.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, kClassicGrey);
  palette.setColor(QPalette::Button, kClassicGrey);
  setPalette(palette);
}

void StatisticsWindow::fromMainWindow(int n, QWidget* mainWindow) { showFor(mainWindow, n, nullptr, TotalTimeForm::WithHours); }

// The active window is the caller a refusal is shown over, so it is asked for before this window
// takes the focus. The record is read during the call and not kept.
void StatisticsWindow::fromRunWindow(int n, const RunRecord& shown) {
  showFor(QApplication::activeWindow(), n, &shown, TotalTimeForm::MinutesAndSeconds);
}

// A null shown means that slot n is read from the log itself; it also marks the request as the
// main window's.
void StatisticsWindow::showFor(QWidget* caller, int n, const RunRecord* shown, TotalTimeForm form) {
  if (n < 1) {
    MsgBox(caller, QString::fromLatin1(kNoRunsYetText), BoxStyle::Information);
    return;
  }
  {
    // Only the main window's request shows the hourglass.
    std::optional<HourglassScope> hourglass;
    // The optional makes the scope for one caller only, yet still ends it with the block, before
    // the window is shown.
    if (!shown) hourglass.emplace();
    // n is passed twice: as the last run counted and as the reference run.
    auto figures = FillRunStatistics(runs_, n, n, shown, form);
    if (!figures) {
      MsgBox(caller, QString::fromLatin1(kNoRunsYetText), BoxStyle::Information);
      return;
    }
    // Every field is set, so a figure left empty also clears the text of an earlier showing.
    for (const Section& section : kSections)
      for (const Figure& f : section.figures) (this->*f.member)->setText(FromCp1252((*figures).*f.text));
  }
  ShowWindow(this);
  // A window already open behind others is not brought forward by showing it again.
  raise();
  activateWindow();
}

// The signal goes out before the event is accepted, so a directly connected slot runs while the
// window is still visible.
void StatisticsWindow::closeEvent(QCloseEvent* event) {
  Q_EMIT returnedToMainWindow();
  event->accept();
}

// Returning true keeps the double click from the field, which would otherwise select a word; the
// focus goes to Continue instead. Other events take the usual way.
bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(watched)) {
    continueButton->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace stw
