/*
 * Builds the graph options dialog in code and turns a click on a graph button into a computed
 * series. The constructor makes the controls, then Load colours and centres the window. A click
 * runs DrawGraph, which works from the health log, read again from its file, or from the runs with
 * the check boxes as options. A series goes out through graphChosen and the dialog closes; a
 * failure is told in a message and leaves it open for another choice.
 */
#include "graphs/ctrl.h"

#include "graphs/healthfile.h"
#include "graphs/series.h"
#include "platform/commandbutton.h"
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

namespace stw {

// Only references to the runs, the health table and the pick lists are kept, so all three must
// outlive the dialog. It has no Qt parent to delete it.
Ctrl::Ctrl(const RunTable& runs, HealthTable& health, const PickLists& picks)
    : QDialog(nullptr), runs_(runs), health_(health), picks_(picks) {
  setObjectName(QStringLiteral("CTRL"));
  setWindowTitle(QStringLiteral("Graph Options"));
  setWindowIcon(ProgramIcon());
  createControls();
  GiveKeyboardBackOnHide(this);
  Load();
}

void Ctrl::createControls() {
  setFont(ClassicFont("MS Sans Serif", 8.25));
  struct Button {
    QPushButton** member;
    const char* name;
    const char* caption;
    int top;
    GraphKind kind;
  };
  // Tops are 480 twips apart and the height is 492, so neighbours overlap by 12: Distance ends at
  // 612 and Time starts at 600.
  const Button buttons[] = {
      {&CmdDist, "CmdDist", "Distance", 120, GraphKind::Distance},
      {&CmdTime, "CmdTime", "Time", 600, GraphKind::Time},
      {&CmdPace, "CmdPace", "Pace", 1080, GraphKind::Pace},
      {&TimePace, "TimePace", "Time && Pace", 1560, GraphKind::TimePace},
      {&CmdProj, "CmdProj", "Projected Times", 2040, GraphKind::Projected},
      {&CmdCal, "CmdCal", "Calories", 2520, GraphKind::Distance},
      {&CmdFreq, "CmdFreq", "Run Frequency", 3000, GraphKind::Frequency},
      {&CmdWeight, "CmdWeight", "Weight", 3480, GraphKind::Weight},
      {&CmdPulse, "CmdPulse", "Pulse", 3960, GraphKind::Pulse},
  };
  for (const Button& b : buttons) {
    auto* button = new CommandButton(QString::fromLatin1(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    // QDialog makes its push buttons auto-default, which would let Enter click one of them.
    button->setAutoDefault(false);
    PlaceTw(button, 300, b.top, 1692, 492);
    *b.member = button;
    // The store just above has to come first: on the Calories row it makes button equal CmdCal, so
    // the row is skipped here and its kind goes unused.
    if (button != CmdCal) {
      // A copy for the lambda to keep, since b is gone by the time of a click.
      GraphKind kind = b.kind;
      connect(button, &QPushButton::clicked, this, [this, kind] { DrawGraph(kind); });
    }
  }
  // "Calories" draws nothing: the graph on screen stays.
  connect(CmdCal, &QPushButton::clicked, this, &QDialog::reject);

  SSPanel1 = new QLabel(QStringLiteral(" Change the options of your graph here"), this);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setLineWidth(2);
  SSPanel1->setWordWrap(true);
  SSPanel1->setAlignment(Qt::AlignCenter);
  SSPanel1->setTextFormat(Qt::PlainText);
  PlaceTw(SSPanel1, 2220, 180, 2325, 795);

  Check1 = new QCheckBox(QStringLiteral("Plot Races Only"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  PlaceTw(Check1, 2640, 1200, 1635, 375);

  SSFrame1 = new QGroupBox(QStringLiteral("For Projected Times"), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  PlaceTw(SSFrame1, 2340, 1740, 2295, 1935);
  Label1 = new QLabel(QStringLiteral("Plot only these:"), SSFrame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  PlaceTw(Label1, 240, 300, 1455, 255);
  struct Box {
    QCheckBox** member;
    const char* name;
    const char* caption;
    int top, width;
  };
  // Places count from the frame's corner: Marathon at 420, 540 in a frame at 2340, 1740 lies at
  // 2760, 2280 in the window.
  const Box boxes[] = {
      {&SSCheck1, "SSCheck1", "Marathon", 540, 1452},   {&SSCheck2, "SSCheck2", "Half Marathon", 780, 1692},
      {&SSCheck3, "SSCheck3", "10K", 1020, 972},        {&SSCheck4, "SSCheck4", "5K", 1260, 1092},
      {&SSCheck5, "SSCheck5", "1 Mile", 1500, 1092},
  };
  for (const Box& b : boxes) {
    auto* box = new QCheckBox(QString::fromLatin1(b.caption), SSFrame1);
    box->setObjectName(QString::fromLatin1(b.name));
    box->setChecked(true);
    PlaceTw(box, 420, b.top, b.width, 252);
    *b.member = box;
  }

  Command1 = new CommandButton(QStringLiteral("Cancel"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  PlaceTw(Command1, 2460, 3840, 1692, 612);
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

  // The size must be set first, because the next line freezes whatever size() gives.
  SizeWindowTw(this, this, 4935, 4695, false);
  setFixedSize(size());
}

void Ctrl::Load() {
  SetGreyBackground(this);
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void Ctrl::DrawGraph(GraphKind kind) {
  GraphResult result;
  if (kind == GraphKind::Weight || kind == GraphKind::Pulse) {
    HealthFileLoad load = LoadHealthLogFile(health_);
    ReportLoadProblems(this, load.summary);
    // Only an error text ends the attempt; other problems in the summary do not stop the graph.
    if (!load.summary.error.isEmpty()) return;
    result = HealthGraph(kind, health_, load.count, picks_);
  } else {
    GraphOptions options;
    // "Plot Races Only" has no bearing on the days between runs.
    options.racesOnly = Check1->isChecked() && kind != GraphKind::Frequency;
    // Shortest distance first, the reverse of the boxes on screen: with only Marathon and 5K
    // checked this is false, true, false, false, true.
    options.projected = {SSCheck5->isChecked(), SSCheck4->isChecked(), SSCheck3->isChecked(),
                         SSCheck2->isChecked(), SSCheck1->isChecked()};
    result = RunGraph(kind, runs_, picks_, options);
  }
  if (!result.series) {
    MsgBox(this, QString::fromStdString(result.message), BoxStyle::Exclamation);
    return;
  }
  // Sent before accept hides the dialog. The series belongs to the local result, so a directly
  // connected receiver must copy what it wants to keep.
  Q_EMIT graphChosen(*result.series);
  accept();
}

}  // namespace stw
