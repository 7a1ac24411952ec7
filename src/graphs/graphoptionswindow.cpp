/*
 * Lays out the graph options dialog from a table of controls and answers its buttons.
 * BuildControls fills the member pointers, and only then are the buttons paired with graph kinds
 * and connected. A click reaches drawGraph, which computes from the health file or from the runs,
 * depending on the kind. Success emits graphChosen and accepts the dialog, while failure shows a
 * message and returns with the dialog still up. Calories and Cancel just reject it.
 */
#include "graphs/graphoptionswindow.h"

#include "graphs/series.h"
#include "health/healthfile.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace stw {

// The runs, health table and pick lists are borrowed by reference and must live as long as the
// dialog, which itself has no Qt parent to delete it.
GraphOptionsWindow::GraphOptionsWindow(const RunLog& runs, HealthTable& health, const PickLists& picks)
    : QDialog(nullptr), runs_(runs), health_(health), picks_(picks) {
  setObjectName(QStringLiteral("CTRL"));
  setWindowTitle(QStringLiteral("Graph Options"));
  setWindowIcon(ProgramIcon());
  createControls();
  GiveKeyboardBackOnHide(this);
  load();
}

void GraphOptionsWindow::createControls() {
  setFont(ClassicFont("MS Sans Serif", 8.25));
  using enum ControlKind;
  // Each place is left, top, width, height. Rows with a parent are placed inside that frame, so
  // Label1 at 240, 300 in SSFrame1 at 2340, 1740 lies at 2580, 2040 in the window. The doubled
  // ampersand in a caption shows as a single one. The names differ from the members they fill, so
  // code that looks a control up by object name depends on the names here.
  const ControlSpec controls[] = {
      {.name = "CmdDist", .kind = Button, .caption = "Distance", .place = {300, 120, 1692, 492}, .into = distanceButton,
       .autoDefault = false},
      {.name = "CmdTime", .kind = Button, .caption = "Time", .place = {300, 600, 1692, 492}, .into = timeButton,
       .autoDefault = false},
      {.name = "CmdPace", .kind = Button, .caption = "Pace", .place = {300, 1080, 1692, 492}, .into = paceButton,
       .autoDefault = false},
      {.name = "TimePace", .kind = Button, .caption = "Time && Pace", .place = {300, 1560, 1692, 492},
       .into = timeAndPaceButton, .autoDefault = false},
      {.name = "CmdProj", .kind = Button, .caption = "Projected Times", .place = {300, 2040, 1692, 492},
       .into = projectedButton, .autoDefault = false},
      {.name = "CmdCal", .kind = Button, .caption = "Calories", .place = {300, 2520, 1692, 492}, .into = caloriesButton,
       .autoDefault = false},
      {.name = "CmdFreq", .kind = Button, .caption = "Run Frequency", .place = {300, 3000, 1692, 492},
       .into = frequencyButton, .autoDefault = false},
      {.name = "CmdWeight", .kind = Button, .caption = "Weight", .place = {300, 3480, 1692, 492}, .into = weightButton,
       .autoDefault = false},
      {.name = "CmdPulse", .kind = Button, .caption = "Pulse", .place = {300, 3960, 1692, 492}, .into = pulseButton,
       .autoDefault = false},
      {.name = "SSPanel1", .kind = Panel, .caption = " Change the options of your graph here",
       .place = {2220, 180, 2325, 795}, .into = hintPanel, .lineWidth = 2, .wordWrap = true},
      {.name = "Check1", .kind = Check, .caption = "Plot Races Only", .place = {2640, 1200, 1635, 375},
       .into = racesOnlyCheck},
      {.name = "SSFrame1", .kind = Frame, .caption = "For Projected Times", .place = {2340, 1740, 2295, 1935},
       .into = projectedFrame},
      {.name = "Label1", .kind = Label, .caption = "Plot only these:", .place = {240, 300, 1455, 255},
       .into = plotOnlyLabel,
       .parent = "SSFrame1"},
      {.name = "SSCheck1", .kind = Check, .caption = "Marathon", .place = {420, 540, 1452, 252}, .into = marathonCheck,
       .parent = "SSFrame1", .checked = true},
      {.name = "SSCheck2", .kind = Check, .caption = "Half Marathon", .place = {420, 780, 1692, 252},
       .into = halfMarathonCheck, .parent = "SSFrame1", .checked = true},
      {.name = "SSCheck3", .kind = Check, .caption = "10K", .place = {420, 1020, 972, 252}, .into = tenKCheck,
       .parent = "SSFrame1", .checked = true},
      {.name = "SSCheck4", .kind = Check, .caption = "5K", .place = {420, 1260, 1092, 252}, .into = fiveKCheck,
       .parent = "SSFrame1", .checked = true},
      {.name = "SSCheck5", .kind = Check, .caption = "1 Mile", .place = {420, 1500, 1092, 252}, .into = mileCheck,
       .parent = "SSFrame1", .checked = true},
      {.name = "Command1", .kind = Button, .caption = "Cancel", .place = {2460, 3840, 1692, 612}, .into = cancelButton,
       .autoDefault = false},
  };
  // Until this call the member pointers are null, so nothing above it may use them.
  BuildControls(this, controls);

  // This table copies the pointers' values, so it has to follow BuildControls; made earlier it
  // would hold nulls. Calories is left out because it has no graph kind to draw.
  const std::pair<QPushButton*, GraphKind> graphs[] = {
      {distanceButton, GraphKind::Distance},     {timeButton, GraphKind::Time},
      {paceButton, GraphKind::Pace},             {timeAndPaceButton, GraphKind::TimePace},
      {projectedButton, GraphKind::Projected},   {frequencyButton, GraphKind::Frequency},
      {weightButton, GraphKind::Weight},         {pulseButton, GraphKind::Pulse},
  };
  // Each lambda holds its own copy of kind, which outlasts the loop variable.
  for (auto [button, kind] : graphs)
    connect(button, &QPushButton::clicked, this, [this, kind = kind] { drawGraph(kind); });
  // "Calories" draws nothing: the graph on screen stays.
  connect(caloriesButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // At 96 dots per inch a pixel is 15 twips, so 4935 by 4695 comes to 329 by 313 pixels. The size
  // is set before it is fixed.
  SizeWindowTw(this, this, 4935, 4695, false);
  FixWindowSize(this);
}

// Runs once, at the end of the constructor, when the window has its final size. A maximized,
// minimized or full-screen window is not moved.
void GraphOptionsWindow::load() {
  SetGreyBackground(this);
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void GraphOptionsWindow::drawGraph(GraphKind kind) {
  GraphResult result;
  if (kind == GraphKind::Weight || kind == GraphKind::Pulse) {
    // The file is read anew at each Weight or Pulse click, so entries saved since the last one are
    // seen. The count it returns goes to HealthGraph along with the table.
    HealthFileLoad load = LoadHealthLogFile(health_);
    ReportLoadProblems(this, load.summary);
    // An error leaves before any graph is computed; the user has been told by the call above, and
    // the dialog stays open.
    if (!load.summary.error.isEmpty()) return;
    result = HealthGraph(kind, health_, load.count, picks_);
  } else {
    GraphOptions options;
    // "Plot Races Only" has no bearing on the days between runs.
    options.racesOnly = racesOnlyCheck->isChecked() && kind != GraphKind::Frequency;
    // The order is by distance, mile to marathon, and not that of the boxes on screen. Swapping
    // two entries would still compile but plot the wrong distances: with only 10K checked, just
    // the third is true.
    options.projected = {mileCheck->isChecked(), fiveKCheck->isChecked(), tenKCheck->isChecked(),
                         halfMarathonCheck->isChecked(), marathonCheck->isChecked()};
    result = RunGraph(kind, runs_, picks_, options);
  }
  // Without a series the message says why, and returning before accept lets the user choose again.
  if (!result.series) {
    MsgBox(this, QString::fromStdString(result.message), BoxStyle::Exclamation);
    return;
  }
  // Receivers connected directly run here, before the dialog hides, and the reference they get is
  // to a local that ends with this call.
  Q_EMIT graphChosen(*result.series);
  accept();
}

}  // namespace stw
