/*
 * Runs the health log window, in which picks from five lists are copied into panels and the panels
 * are what gets saved. A pulse count takes a second path to the pulse panel: START runs a timer,
 * its end shows a box for the beats, and Enter in that box writes the rate per minute. Saving
 * checks the panels, reads the log afresh into the shared table, appends the reading and rewrites
 * the file, and any failure on the way leaves the window open. Leaving emits a signal before
 * hiding, so whoever listens can show another window first.
 */
#include "health/healthwindow.h"

#include "health/healthfile.h"
#include "platform/accessibility.h"
#include "platform/classic_text.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "shell/reveal.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace stw {

namespace {

constexpr int kWidthTw = 7230;
// In twips, like the places of the controls. The two heights differ by 1284, the strip that holds
// the pulse count.
constexpr int kCollapsedHeightTw = 4128;
constexpr int kExpandedHeightTw = 5412;
constexpr int kCountSeconds = 10;

}  // namespace

// The table is held by reference and must outlive the window. The controls are created before
// load(), which clears the panels and centres the window at its collapsed size.
HealthWindow::HealthWindow(HealthTable& health) : QWidget(nullptr), health_(health) {
  setObjectName(QStringLiteral("Health"));
  setWindowTitle(QStringLiteral("Stridewise - Health Log"));
  setWindowIcon(ProgramIcon());
  setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(this);
  createControls();
  load();
}

void HealthWindow::createControls() {
  using enum ControlKind;
  // Each list's prompt sits between the list and the panel that shows its pick,
  // so it reads as the question the panel answers.
  const ControlSpec controls[] = {
      {.name = "SSFrame1", .kind = Frame, .caption = "Enter Your Weight and Resting Heart Rate",
       .place = {240, 120, 6732, 2772}, .into = readingFrame},
      {.name = "SSList1", .kind = List, .accessibleName = "Month?", .place = {240, 360, 1335, 1590}, .into = monthList,
       .parent = "SSFrame1"},
      {.name = "SSList1Prompt", .kind = Label, .caption = "Month?", .place = {240, 1995, 1308, 270},
       .parent = "SSFrame1", .alignment = Qt::AlignCenter},
      {.name = "SSPanel1", .kind = Panel, .accessibleName = "Month", .place = {240, 2280, 1308, 372},
       .into = monthPanel, .parent = "SSFrame1", .bevel = Bevel::Sunken, .value = true},
      {.name = "SSList2", .kind = List, .accessibleName = "Day?", .place = {1800, 360, 855, 1590}, .into = dayList,
       .parent = "SSFrame1"},
      {.name = "SSList2Prompt", .kind = Label, .caption = "Day?", .place = {1800, 1995, 852, 270},
       .parent = "SSFrame1", .alignment = Qt::AlignCenter},
      {.name = "SSPanel2", .kind = Panel, .accessibleName = "Day", .place = {1800, 2280, 852, 372},
       .into = dayPanel, .parent = "SSFrame1", .bevel = Bevel::Sunken, .value = true},
      {.name = "SSList3", .kind = List, .accessibleName = "Year?", .place = {2880, 360, 855, 1590}, .into = yearList,
       .parent = "SSFrame1"},
      {.name = "SSList3Prompt", .kind = Label, .caption = "Year?", .place = {2880, 1995, 852, 270},
       .parent = "SSFrame1", .alignment = Qt::AlignCenter},
      {.name = "SSPanel3", .kind = Panel, .accessibleName = "Year", .place = {2880, 2280, 852, 372},
       .into = yearPanel, .parent = "SSFrame1", .bevel = Bevel::Sunken, .value = true},
      {.name = "SSlist4", .kind = List, .accessibleName = "Weight?", .place = {4080, 360, 975, 1590},
       .into = weightList, .parent = "SSFrame1"},
      {.name = "SSlist4Prompt", .kind = Label, .caption = "Weight?", .place = {4080, 1995, 972, 270},
       .parent = "SSFrame1", .alignment = Qt::AlignCenter},
      {.name = "SSPanel4", .kind = Panel, .accessibleName = "Weight", .place = {4080, 2280, 972, 372},
       .into = weightPanel, .parent = "SSFrame1", .bevel = Bevel::Sunken, .value = true},
      {.name = "SSList5", .kind = List, .accessibleName = "Pulse?", .place = {5280, 360, 1215, 1590},
       .into = pulseList, .parent = "SSFrame1"},
      {.name = "SSList5Prompt", .kind = Label, .caption = "Pulse?", .place = {5280, 1995, 1212, 270},
       .parent = "SSFrame1", .alignment = Qt::AlignCenter},
      {.name = "SSPanel5", .kind = Panel, .accessibleName = "Pulse", .place = {5280, 2280, 1212, 372},
       .into = pulsePanel, .parent = "SSFrame1", .bevel = Bevel::Sunken, .value = true},
      {.name = "SSCommand2", .kind = Button, .caption = "Cancel", .place = {240, 3120, 972, 492}, .into = cancelButton},
      {.name = "SSCommand4", .kind = Button, .caption = "Check Your Pulse Now", .place = {1320, 3120, 2172, 492},
       .into = checkPulseButton},
      {.name = "SSCommand3", .kind = Button, .caption = "Graphs", .place = {3600, 3120, 1212, 492},
       .into = graphsButton},
      {.name = "SSCommand1", .kind = Button, .caption = "Save", .place = {4920, 3120, 2052, 492}, .into = saveButton},
      {.name = "Label1", .kind = Label,
       .caption = "Place your left hand on the left side of your neck then click on the START button and begin "
                  "counting your heartbeats.",
       .place = {240, 3960, 3495, 855}, .into = pulseHowToLabel, .wordWrap = true},
      {.name = "SSCommand5", .kind = Button, .caption = "START", .place = {3840, 3900, 972, 492}, .into = startButton},
      {.name = "SSPanel6", .kind = Panel, .caption = "STOP", .place = {4920, 3720, 2052, 492}, .into = stopPanel,
       .font = {"MS Sans Serif", 12, true}, .lineWidth = 2},
      {.name = "Label2", .kind = Label, .caption = "How many beats did you count?", .place = {4440, 4440, 1575, 495},
       .into = beatsLabel, .wordWrap = true, .buddy = "Text1"},
      {.name = "Text1", .kind = Box, .accessibleName = "How many beats did you count?",
       .place = {6120, 4440, 732, 372}, .into = pulseBox},
  };
  // The member pointers named by .into are filled here, so nothing may use them, connectControls()
  // included, before this call.
  BuildControls(this, controls);
  connectControls();

  // The window's width and its expanded height, with every control inside;
  // collapsing takes the difference of the two heights off the bottom.
  SizeWindowTw(this, this, kWidthTw, kExpandedHeightTw, false);
  DropMaximiseButton(this);
  // Taken from the real height after sizing. Both heights must be set before setExpanded(), which
  // fixes the window to one of them.
  expandedHeight_ = height();
  collapsedHeight_ = expandedHeight_ - Twips(kExpandedHeightTw - kCollapsedHeightTw);
  showCountControls(false);
  setExpanded(false);
}

void HealthWindow::connectControls() {
  // A pick by mouse or keyboard shows at once in the panel beneath, also a
  // click on the entry already selected after a pulse count wrote its panel.
  const std::pair<PickList*, QLabel*> picks[] = {
      {monthList, monthPanel}, {dayList, dayPanel}, {yearList, yearPanel}, {weightList, weightPanel},
      {pulseList, pulsePanel}};
  // The panel is also the connection's context object, so the connection ends with it. Its pointer
  // is captured by value because the loop variable is gone when a pick arrives.
  for (auto [list, panel] : picks)
    connect(list, &PickList::picked, panel, [panel = panel](QListWidgetItem* item) { panel->setText(item->text()); });

  pulseTimer = new QTimer(this);
  pulseTimer->setObjectName(QStringLiteral("Timer1"));
  pulseTimer->setInterval(kCountSeconds * 1000);
  // One timeout for each START. Pressing START again during a count restarts the full 10 seconds,
  // as QTimer::start does on a running timer.
  pulseTimer->setSingleShot(true);

  connect(saveButton, &QPushButton::clicked, this, &HealthWindow::saveReading);
  connect(cancelButton, &QPushButton::clicked, this, &HealthWindow::returnToList);
  // Escape goes through the button's own click, so it follows the same path as Cancel.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, cancelButton, &QPushButton::click);
  connect(graphsButton, &QPushButton::clicked, this, &HealthWindow::openGraphs);
  connect(checkPulseButton, &QPushButton::clicked, this, [this] { setExpanded(true); });
  connect(startButton, &QPushButton::clicked, pulseTimer, qOverload<>(&QTimer::start));
  connect(pulseTimer, &QTimer::timeout, this, &HealthWindow::pulseTimeUp);
  connect(pulseBox, &QLineEdit::returnPressed, this, &HealthWindow::countEntered);
  // textEdited fires for the user's typing only, so the setText below does not call this handler
  // again.
  connect(pulseBox, &QLineEdit::textEdited, this, [this](const QString& text) {
    QString folded = text.toUpper();
    if (folded == text) return;
    // setText moves the cursor to the end, so its place is saved and put back. It is capped at the
    // new length as a guard for the case where folding changes the number of characters.
    int cursor = pulseBox->cursorPosition();
    pulseBox->setText(folded);
    pulseBox->setCursorPosition(std::min(cursor, static_cast<int>(folded.size())));
  });
}

// With the month panel empty there is no reading to append, so Save adds nothing until a month is
// picked.
void HealthWindow::load() {
  for (QLabel* panel : {monthPanel, dayPanel, yearPanel, weightPanel, pulsePanel}) panel->clear();
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

// The size is fixed in both directions, so the user cannot drag the lower area into view. The stop
// panel, the question and the beats box are not touched here; showCountControls() handles them.
void HealthWindow::setExpanded(bool expanded) {
  expanded_ = expanded;
  setFixedSize(width(), expanded ? expandedHeight_ : collapsedHeight_);
  // Out of view, the lower area must not be reachable with the keyboard either.
  pulseHowToLabel->setVisible(expanded);
  startButton->setVisible(expanded);
}

// These three appear only between the end of the timed count and the entry of the beats. They are
// hidden apart from the rest of the lower area, because expanding the window must not show them
// yet.
void HealthWindow::showCountControls(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{stopPanel, beatsLabel, pulseBox}) {
    control->setVisible(shown);
    control->setEnabled(shown);
  }
}

// Resets whatever an earlier visit left behind: a timer still running would otherwise bring up the
// beats box in the collapsed window. The panels keep their texts. This window is revealed before
// the main one is hidden, so one of them is on screen throughout.
void HealthWindow::openFromMainWindow(QWidget* mainWindow) {
  showCountControls(false);
  pulseTimer->stop();
  setExpanded(false);
  RevealWindow(this, true);
  mainWindow->hide();
}

void HealthWindow::pulseTimeUp() {
  pulseTimer->stop();
  showCountControls(true);
  pulseBox->setFocus();
}

// Turns the beats counted in 10 seconds into a rate per minute, hence the factor 6: 12 beats give
// 72, and "12,5" is read as 12.5 and gives 75. The result goes to the panel only, leaving the
// pulse list's selection as it was, and the window folds back to its collapsed state.
void HealthWindow::countEntered() {
  // A decimal comma is typed as a decimal point, whatever the desktop's language.
  std::string typed = pulseBox->text().toStdString();
  std::replace(typed.begin(), typed.end(), ',', '.');
  double beats = LeadingNumber(typed);
  pulsePanel->setText(QString::fromStdString(NumToText(beats * 6)));
  setExpanded(false);
  pulseTimer->stop();
  showCountControls(false);
}

// Each step returns early on failure, before the window is left, so the user can correct the
// panels and try again. Only a successful write reaches returnToList().
void HealthWindow::saveReading() {
  HealthPanelTexts panels;
  // Yields nothing for a month the code page cannot carry, which ReadHealthPanels then refuses.
  panels.month = ToCp1252(monthPanel->text());
  panels.day = dayPanel->text().toStdString();
  panels.year = yearPanel->text().toStdString();
  panels.weight = weightPanel->text().toStdString();
  panels.pulse = pulsePanel->text().toStdString();
  // The panels are read before the file, so a refused reading leaves the file
  // and the window exactly as they were.
  const HealthReading reading = ReadHealthPanels(panels);
  if (reading.problem != ReadingProblem::None) {
    MsgBox(this, QString::fromStdString(reading.message), BoxStyle::Exclamation);
    return;
  }

  // Read anew at each save, because the count is not kept between saves and the append needs the
  // slot after the last reading in the file. This also sets the flag that SaveHealthLog checks.
  HealthFileLoad load = LoadHealthLogFile(health_);
  if (!load.summary.error.isEmpty()) {
    // Rewriting a log that could not be read whole would lose readings.
    MsgBox(this, load.summary.error + QStringLiteral("\n\nThe reading was not saved; Health.dat is unchanged."),
           BoxStyle::Critical);
    return;
  }
  ReportLoadProblems(this, load.summary);

  int count = load.count;
  // Without a month there is no record, so the append is skipped and the log is written back with
  // the readings just loaded.
  if (reading.record && !AppendHealthReading(health_, count, *reading.record)) {
    MsgBox(this,
           QStringLiteral("The health log already holds %1 readings, the most it can keep. The reading was not "
                          "saved.")
               .arg(kMaxReadings),
           BoxStyle::Exclamation);
    return;
  }
  if (!SaveHealthLog(this, health_, count)) return;
  returnToList();
}

// Uses hide() rather than close(), so closeEvent() does not run and closing() is not emitted as
// well.
void HealthWindow::returnToList() {
  Q_EMIT returnedToMainWindow();
  hide();
}

void HealthWindow::openGraphs() {
  Q_EMIT graphsRequested();
  hide();
}

void HealthWindow::closeEvent(QCloseEvent* event) {
  // The window is only hidden, so its lists, picks and count survive; the main
  // window comes back before this one goes, so the program never lacks a window.
  if (isVisible()) Q_EMIT closing();
  event->accept();
}

}  // namespace stw
