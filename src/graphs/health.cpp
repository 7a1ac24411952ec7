/*
 * Builds the health log window and runs its two jobs, storing a picked reading and timing a pulse
 * count. The five sunken panels are the shared state: a pick in a list writes its panel, a
 * finished count writes the pulse panel, and saving reads the panels, not the lists. START runs a
 * single-shot timer whose timeout shows the count controls; Enter in the edit box turns the count
 * into a rate and folds the window up. Saving checks the panels, loads the file afresh, appends
 * and rewrites it. The window emits its signal before it hides, so the receiver can act first.
 */
#include "graphs/health.h"

#include "graphs/healthfile.h"
#include "platform/accessibility.h"
#include "platform/classic_text.h"
#include "platform/commandbutton.h"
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
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace stw {

namespace {

constexpr int kWidthTw = 7230;
constexpr int kCollapsedHeightTw = 4128;
constexpr int kExpandedHeightTw = 5412;
// CountEntered multiplies by 6, which is 60 divided by these seconds, so the two must change
// together.
constexpr int kCountSeconds = 10;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new CommandButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

Health::Health(HealthTable& health) : QWidget(nullptr), health_(health) {
  setObjectName(QStringLiteral("Health"));
  setWindowTitle(QStringLiteral("Stridewise - Health Log"));
  setWindowIcon(ProgramIcon());
  setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(this);
  createControls();
  Load();
}

void Health::createControls() {
  SSFrame1 = new QGroupBox(QStringLiteral("Enter Your Weight and Resting Heart Rate"), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  PlaceTw(SSFrame1, 240, 120, 6732, 2772);

  // Each list's prompt sits between the list and the panel that shows its pick,
  // so it reads as the question the panel answers.
  struct Column {
    // The table holds the addresses of the window's own pointer fields, so the loop below can
    // create a widget and store it in its field. The fields have no initial value, so nothing may
    // use them before that loop has run.
    PickList** list;
    const char* listName;
    QLabel** panel;
    const char* panelName;
    const char* prompt;
    const char* what;
    int listLeft, listWidth, panelLeft, panelWidth;
  };
  const Column columns[] = {
      {&SSList1, "SSList1", &SSPanel1, "SSPanel1", "Month?", "Month", 240, 1335, 240, 1308},
      {&SSList2, "SSList2", &SSPanel2, "SSPanel2", "Day?", "Day", 1800, 855, 1800, 852},
      {&SSList3, "SSList3", &SSPanel3, "SSPanel3", "Year?", "Year", 2880, 855, 2880, 852},
      {&SSlist4, "SSlist4", &SSPanel4, "SSPanel4", "Weight?", "Weight", 4080, 975, 4080, 972},
      {&SSList5, "SSList5", &SSPanel5, "SSPanel5", "Pulse?", "Pulse", 5280, 1215, 5280, 1212},
  };
  for (const Column& c : columns) {
    auto* list = new PickList(SSFrame1);
    list->setObjectName(QString::fromLatin1(c.listName));
    list->setAccessibleName(QString::fromLatin1(c.prompt));
    list->setUniformItemSizes(true);
    PlaceTw(list, c.listLeft, 360, c.listWidth, 1590);
    *c.list = list;

    auto* prompt = new QLabel(QString::fromLatin1(c.prompt), SSFrame1);
    prompt->setObjectName(QString::fromLatin1(c.listName) + QStringLiteral("Prompt"));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setAlignment(Qt::AlignCenter);
    PlaceTw(prompt, c.panelLeft, 1995, c.panelWidth, 270);

    QLabel* panel = MakePanel(SSFrame1, c.panelName, QString(), Bevel::Sunken);
    MarkAsValue(panel, QString::fromLatin1(c.what));
    PlaceTw(panel, c.panelLeft, 2280, c.panelWidth, 372);
    *c.panel = panel;

    // A pick by mouse or keyboard shows at once in the panel beneath, also a
    // click on the entry already selected after a pulse count wrote its panel.
    connect(list, &PickList::picked, panel, [panel](QListWidgetItem* item) { panel->setText(item->text()); });
  }

  SSCommand2 = MakeButton(this, "SSCommand2", QStringLiteral("Cancel"));
  PlaceTw(SSCommand2, 240, 3120, 972, 492);
  SSCommand4 = MakeButton(this, "SSCommand4", QStringLiteral("Check Your Pulse Now"));
  PlaceTw(SSCommand4, 1320, 3120, 2172, 492);
  SSCommand3 = MakeButton(this, "SSCommand3", QStringLiteral("Graphs"));
  PlaceTw(SSCommand3, 3600, 3120, 1212, 492);
  SSCommand1 = MakeButton(this, "SSCommand1", QStringLiteral("Save"));
  PlaceTw(SSCommand1, 4920, 3120, 2052, 492);

  Label1 = MakeLabel(this, "Label1",
                     QStringLiteral("Place your left hand on the left side of your neck then click on the START "
                                    "button and begin counting your heartbeats."));
  PlaceTw(Label1, 240, 3960, 3495, 855);
  SSCommand5 = MakeButton(this, "SSCommand5", QStringLiteral("START"));
  PlaceTw(SSCommand5, 3840, 3900, 972, 492);
  SSPanel6 = MakePanel(this, "SSPanel6", QStringLiteral("STOP"), Bevel::Sunken);
  SSPanel6->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel6->setLineWidth(2);
  SSPanel6->setFont(ClassicFont("MS Sans Serif", 12, true));
  PlaceTw(SSPanel6, 4920, 3720, 2052, 492);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("How many beats did you count?"));
  PlaceTw(Label2, 4440, 4440, 1575, 495);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAccessibleName(QStringLiteral("How many beats did you count?"));
  PlaceTw(Text1, 6120, 4440, 732, 372);
  Label2->setBuddy(Text1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kCountSeconds * 1000);
  Timer1->setSingleShot(true);

  connect(SSCommand1, &QPushButton::clicked, this, &Health::SaveReading);
  connect(SSCommand2, &QPushButton::clicked, this, &Health::ReturnToList);
  connect(SSCommand3, &QPushButton::clicked, this, &Health::OpenGraphs);
  connect(SSCommand4, &QPushButton::clicked, this, [this] { SetExpanded(true); });
  // QTimer has several start functions, so the one without arguments is picked by type; it uses
  // the interval set above. Another click on START during a count begins the 10 seconds again.
  connect(SSCommand5, &QPushButton::clicked, Timer1, qOverload<>(&QTimer::start));
  connect(Timer1, &QTimer::timeout, this, &Health::Timer1Timer);
  connect(Text1, &QLineEdit::returnPressed, this, &Health::CountEntered);
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
    QString folded = text.toUpper();
    if (folded == text) return;
    // setText leaves the cursor at the end, so its place is kept and put back, limited to the
    // length of the folded text. setText does not emit textEdited, so this handler does not call
    // itself.
    int cursor = Text1->cursorPosition();
    Text1->setText(folded);
    Text1->setCursorPosition(std::min(cursor, static_cast<int>(folded.size())));
  });

  // The window's width and its expanded height, with every control inside;
  // collapsing takes the difference of the two heights off the bottom.
  SizeWindowTw(this, this, kWidthTw, kExpandedHeightTw, false);
  // Both heights are in pixels, taken from the sized window, and must be set before SetExpanded,
  // which fixes the window to one of them; they start at 0.
  expandedHeight_ = height();
  collapsedHeight_ = expandedHeight_ - Twips(kExpandedHeightTw - kCollapsedHeightTw);
  ShowCountControls(false);
  SetExpanded(false);
}

// Empties the panels but not the picks in the lists. Only the constructor calls it, so a window
// opened again still shows its last panel texts. A maximized or minimized window is not moved.
void Health::Load() {
  for (QLabel* panel : {SSPanel1, SSPanel2, SSPanel3, SSPanel4, SSPanel5}) panel->clear();
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

// The fixed size keeps the user from dragging the lower area into view. The count controls are not
// touched here, so a caller that folds the window must also call ShowCountControls(false).
void Health::SetExpanded(bool expanded) {
  expanded_ = expanded;
  setFixedSize(width(), expanded ? expandedHeight_ : collapsedHeight_);
  // Out of view, the lower area must not be reachable with the keyboard either.
  Label1->setVisible(expanded);
  SSCommand5->setVisible(expanded);
}

void Health::ShowCountControls(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{SSPanel6, Label2, Text1}) {
    control->setVisible(shown);
    control->setEnabled(shown);
  }
}

// The timer is stopped before the window is revealed, since the timeout of an abandoned count
// would show the count controls and move the focus in the folded window. The main window is hidden
// last, after this one has been revealed.
void Health::OpenFromMainWindow(QWidget* mainWindow) {
  ShowCountControls(false);
  Timer1->stop();
  SetExpanded(false);
  RevealWindow(this, true);
  mainWindow->hide();
}

void Health::Timer1Timer() {
  Timer1->stop();
  ShowCountControls(true);
  Text1->setFocus();
}

void Health::CountEntered() {
  // With 12 beats typed, 12 * 6 puts 72 in the pulse panel. SSList5 keeps its own pick, but
  // SaveReading takes the panel's text, so the count is what gets saved.
  double beats = LeadingNumber(Text1->text().toStdString());
  SSPanel5->setText(QString::fromStdString(NumToText(beats * 6)));
  SetExpanded(false);
  Timer1->stop();
  ShowCountControls(false);
}

void Health::SaveReading() {
  HealthPanelTexts panels;
  panels.month = ToCp1252(SSPanel1->text());
  panels.day = SSPanel2->text().toStdString();
  panels.year = SSPanel3->text().toStdString();
  panels.weight = SSPanel4->text().toStdString();
  panels.pulse = SSPanel5->text().toStdString();
  // The panels are read before the file, so a refused reading leaves the file
  // and the window exactly as they were.
  const HealthReading reading = ReadHealthPanels(panels);
  if (reading.problem != ReadingProblem::None) {
    MsgBox(this, QString::fromStdString(reading.message), BoxStyle::Exclamation);
    return;
  }

  // Loading at each save puts the new reading after what is on disk now, and drops from the count
  // a reading that an earlier failed save had left in the table.
  HealthFileLoad load = LoadHealthLogFile(health_);
  if (!load.summary.error.isEmpty()) {
    // Rewriting a log that could not be read whole would lose readings.
    MsgBox(this, load.summary.error + QStringLiteral("\n\nThe reading was not saved; Health.dat is unchanged."),
           BoxStyle::Critical);
    return;
  }
  ReportLoadProblems(this, load.summary);

  // SaveHealthLog writes slots 1..count, so count must take in the new reading by then. Without a
  // record nothing is appended, yet the log is still written and the window left.
  int count = load.count;
  if (reading.record && !AppendHealthReading(health_, count, *reading.record)) {
    MsgBox(this,
           QStringLiteral("The health log already holds %1 readings, the most it can keep. The reading was not "
                          "saved.")
               .arg(kMaxReadings),
           BoxStyle::Exclamation);
    return;
  }
  if (!SaveHealthLog(this, health_, count)) return;
  ReturnToList();
}

void Health::ReturnToList() {
  Q_EMIT returnedToMainWindow();
  hide();
}

void Health::OpenGraphs() {
  Q_EMIT graphsRequested();
  hide();
}

// A close that comes while the window is already hidden sends no signal, so it does not bring the
// main window back.
void Health::closeEvent(QCloseEvent* event) {
  // The window is only hidden, so its lists, picks and count survive; the main
  // window comes back before this one goes, so the program never lacks a window.
  if (isVisible()) Q_EMIT closing();
  event->accept();
}

}  // namespace stw
