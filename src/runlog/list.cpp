/*
 * Shows the run log with one line per run and turns the user's choices into changes to the log or
 * into signals. The constructor builds the menus and controls and then follows the log through a
 * RunLogWatch, whose reports make ListRuns refill the list. Commands on a run go through
 * SelectedSlot, so the rows must stay in slot order. Deleting acts on the log directly, while
 * other windows are asked for by signal. Closing the window ends the program.
 */
#include "runlog/list.h"

#include "platform/accessibility.h"
#include "platform/commandbutton.h"
#include "platform/controltable.h"
#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "runlog/maintenance.h"
#include "runlog/runlogwatch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace stw {

List::List(RunLog& runs, std::function<bool()> confirmDelete)
    : QMainWindow(nullptr), runs_(runs), confirmDelete_(std::move(confirmDelete)) {
  setObjectName(QStringLiteral("List"));
  setWindowTitle(QStringLiteral("Stridewise - Run Log"));
  setWindowIcon(ProgramIcon());
  createMenus();
  createControls();
  GiveMenuLettersToMenuBar(this, menuBar());
  // The watch is a child of this window and goes with it. A removal lists the runs in the short
  // form, any other change in the long one.
  connect(new RunLogWatch(runs_, this), &RunLogWatch::changed, this,
          [this](RunLogChange change) { ListRuns(change == RunLogChange::Removed ? LineForm::Short : LineForm::Long); });
  // Has to follow createMenus and createControls, since it uses ClearMenu and SSCommand1.
  Load();
}

void List::createMenus() {
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  ClearMenu = FileMenu->addAction(QStringLiteral("&Clear Sample Data"));
  ClearMenu->setObjectName(QStringLiteral("ClearMenu"));
  BackupMenu = FileMenu->addAction(QStringLiteral("&Back Up Data Files"));
  BackupMenu->setObjectName(QStringLiteral("BackupMenu"));
  Sep2 = FileMenu->addSeparator();
  Sep2->setObjectName(QStringLiteral("Sep2"));
  ImportMenu = FileMenu->addAction(QStringLiteral("&Import Runs\u2026"));
  ImportMenu->setObjectName(QStringLiteral("ImportMenu"));
  ExportMenu = FileMenu->addAction(QStringLiteral("&Export Runs\u2026"));
  ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
  Sep1 = FileMenu->addSeparator();
  Sep1->setObjectName(QStringLiteral("Sep1"));
  ExitProg = FileMenu->addAction(QStringLiteral("E&xit"));
  ExitProg->setObjectName(QStringLiteral("ExitProg"));
  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  ManualMenu = HelpMenu->addAction(QStringLiteral("&Manual"));
  ManualMenu->setObjectName(QStringLiteral("ManualMenu"));
  About = HelpMenu->addAction(QStringLiteral("&About"));
  About->setObjectName(QStringLiteral("About"));

  connect(ClearMenu, &QAction::triggered, this, [this] { ClearSampleData(this, runs_, ClearMenu); });
  connect(BackupMenu, &QAction::triggered, this, [this] { BackUpDataFiles(this); });
  connect(ImportMenu, &QAction::triggered, this, &List::importRequested);
  connect(ExportMenu, &QAction::triggered, this, &List::exportRequested);
  connect(ExitProg, &QAction::triggered, this, &EndProgram);
  connect(ManualMenu, &QAction::triggered, this, [this] { OpenManual(this); });
  connect(About, &QAction::triggered, this, &List::aboutRequested);
}

void List::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ListClient"));
  setCentralWidget(client);

  {
    // In this block the kinds' names hide the window's own (List).
    using enum ControlKind;
    // Places are left, top, width and height in twips, 15 to a pixel. The picture buttons form a
    // grid with columns at 4440 and 5700 and rows 1020 apart: a button 1215 wide and 915 high
    // leaves gaps of 45 and 105 twips, or 3 and 7 pixels. Designated initialisers must keep the
    // order in which ControlSpec declares its fields.
    const ControlSpec controls[] = {
        {.name = "SSPanel1", .kind = Panel, .caption = "  Existing Entries  ", .place = {180, 240, 1245, 285},
         .into = SSPanel1, .fitCaption = true},
        {.name = "SSCommand1", .kind = Button, .caption = "Undo Selection", .place = {2940, 255, 1275, 270},
         .into = SSCommand1, .fitCaption = true},
        {.name = "List1", .kind = List, .accessibleName = "Existing Entries", .place = {168, 588, 4125, 3630},
         .into = List1},
        {.name = "SSCommand2", .kind = PictureButton, .caption = "&Add", .place = {4440, 240, 1215, 915},
         .into = SSCommand2, .icon = Picture::Add},
        {.name = "SSCommand7", .kind = PictureButton, .caption = "&Edit", .place = {5700, 240, 1215, 915},
         .into = SSCommand7, .icon = Picture::Edit},
        {.name = "SSCommand3", .kind = PictureButton, .caption = "&Delete", .place = {4440, 1260, 1215, 915},
         .into = SSCommand3, .icon = Picture::Delete},
        {.name = "SSCommand8", .kind = PictureButton, .caption = "&Statistics", .place = {5700, 1260, 1215, 915},
         .into = SSCommand8, .icon = Picture::Statistics},
        {.name = "SSCommand4", .kind = PictureButton, .caption = "&Graphs", .place = {4440, 2280, 1215, 915},
         .into = SSCommand4, .icon = Picture::Graphs},
        {.name = "SSCommand9", .kind = PictureButton, .caption = "&View File", .place = {5700, 2280, 1215, 915},
         .into = SSCommand9, .icon = Picture::ViewFile},
        {.name = "SSCommand10", .kind = PictureButton, .caption = "&Health", .place = {4440, 3300, 1215, 915},
         .into = SSCommand10, .icon = Picture::Health},
        {.name = "SSCommand6", .kind = PictureButton, .caption = "&Exit", .place = {5700, 3300, 1215, 915},
         .into = SSCommand6, .icon = Picture::Exit},
        {.name = "SSPanel2", .kind = Panel, .caption = " Select a run, then choose a command.",
         .accessibleName = "Status", .place = {180, 4320, 6795, 390}, .into = SSPanel2,
         .alignment = Qt::AlignLeft | Qt::AlignVCenter, .bevel = Bevel::Sunken, .value = true},
    };
    // The members named by the into fields are used from here on, so the connections below must
    // come after this call.
    BuildControls(client, controls);
  }

  // A line picked with the mouse or the keyboard enables Undo Selection.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // Clearing the selection raises this signal too, hence the test; the button is disabled
    // elsewhere, by its own click and by Load.
    if (!List1->selectedItems().isEmpty()) SSCommand1->setEnabled(true);
  });
  connect(SSCommand1, &QPushButton::clicked, this, [this] {
    // Both the current row and the selection go, so that SelectedSlot gives 0 afterwards.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    SSCommand1->setEnabled(false);
  });
  connect(SSCommand2, &QPushButton::clicked, this, &List::addRequested);
  connect(SSCommand7, &QPushButton::clicked, this, [this] {
    // Slot 0 means that no run is selected, and then nothing is asked for.
    if (int slot = SelectedSlot()) Q_EMIT editRequested(slot);
  });
  connect(SSCommand3, &QPushButton::clicked, this, &List::DeleteSelectedRun);
  connect(SSCommand8, &QPushButton::clicked, this, &List::ShowStatistics);
  connect(SSCommand4, &QPushButton::clicked, this, [this] {
    // The request goes out before this window hides, so directly connected handlers run while it
    // is still showing.
    Q_EMIT graphsRequested();
    hide();
  });
  connect(SSCommand9, &QPushButton::clicked, this, &List::ViewFile);
  connect(SSCommand10, &QPushButton::clicked, this, &List::healthRequested);
  connect(SSCommand6, &QPushButton::clicked, this, &EndProgram);

  // Done once the controls exist, because the client area is kept large enough for them. The outer
  // size comes to 477 by 321 pixels, menu bar included.
  SizeWindowTw(this, client, 7155, 4815, true);
}

void List::Load() {
  if (SampleDataCleared()) ClearMenu->setEnabled(false);
  // A maximised, minimised or full-screen window is left where it is.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  SSCommand1->setEnabled(false);
  // The window itself, not only its client area: the reveal fills in its colour.
  SetGreyBackground(this);
}

// The selected run's slot, or 0 for none. Slots count from 1 and rows from 0, so the first row
// gives slot 1 and row 4 gives slot 5. A row can be current without being selected, so both are
// checked.
int List::SelectedSlot() const {
  int row = List1->currentRow();
  if (row < 0 || !List1->item(row) || !List1->item(row)->isSelected()) return 0;
  return row + 1;
}

// Adds to whatever the list holds. The lines must be in slot order from slot 1, since SelectedSlot
// works out the slot from the row alone.
void List::ShowStartupLines(const QStringList& lines) {
  // One insertion for all the lines: item by item costs a model update each.
  if (!lines.isEmpty()) List1->addItems(lines);
}

void List::ListRuns(LineForm form) {
  // Painting is held back so that the emptied list does not flicker; it has to be turned on again
  // at the end.
  List1->setUpdatesEnabled(false);
  List1->clear();
  QStringList lines;
  lines.reserve(runs_.RunCount());
  // Slots run from 1 up to and including RunCount. The line comes as Windows-1252 bytes and is
  // decoded for display.
  for (int slot = 1; slot <= runs_.RunCount(); ++slot) lines.append(FromCp1252(RunListLine(runs_.Run(slot), slot, form)));
  List1->addItems(lines);
  // No run is chosen after a refill: a row kept from before could now stand for a different run.
  List1->setCurrentRow(-1);
  List1->setUpdatesEnabled(true);
}

// Asks for confirmation only when a run is selected. The list is not touched here: it is refilled
// when the watch reports the removal.
void List::DeleteSelectedRun() {
  int slot = SelectedSlot();
  if (slot == 0) return;
  if (!confirmDelete_()) return;
  runs_.remove(slot);
}

void List::ShowStatistics() {
  // ReferenceRun gets slot 0 when nothing is selected, along with the number of lines listed, and
  // its result goes out with the signal.
  Q_EMIT statisticsRequested(ReferenceRun(SelectedSlot(), List1->count()));
}

// Passes the slot on as it is, so a receiver must expect 0 for no selection.
void List::ViewFile() { Q_EMIT runListRequested(SelectedSlot(), List1->count()); }

void List::closeEvent(QCloseEvent* event) {
  // Sent first, so that receivers can act before the program is told to end.
  Q_EMIT closing();
  event->accept();
  EndProgram();
}

}  // namespace stw
