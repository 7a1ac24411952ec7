/*
 * Builds the main window, sends its commands out as signals, and keeps its list of runs in step
 * with the run log. The constructor makes the model, the menus and the controls before it calls
 * load, since the list needs the model and load touches both a menu action and a button. Delete
 * changes the log, not the list: the log's change comes back through RunLogWatch to listRuns,
 * which updates the model. Rows count from 0 and slots from 1, which leaves slot 0 to mean that no
 * run is selected. Exit and closing the window both have to pass mayEnd.
 */
#include "main/mainwindow.h"

#include "platform/accessibility.h"
#include "platform/commandbutton.h"
#include "platform/controltable.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "main/maintenance.h"
#include "runlog/runlistmodel.h"
#include "runlog/runlogwatch.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace stw {

namespace {

// The local files and folders a drag carries; links to elsewhere are not ours to read.
QStringList LocalPaths(const QMimeData* data) {
  QStringList paths;
  // Null data or a drag without URLs gives an empty list, which both drag handlers take as nothing
  // to accept. A mixed drag keeps just its local entries.
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.append(url.toLocalFile());
  return paths;
}

}  // namespace

MainWindow::MainWindow(RunLog& runs, std::function<bool()> confirmDelete)
    : QMainWindow(nullptr), runs_(runs), confirmDelete_(std::move(confirmDelete)) {
  setObjectName(QStringLiteral("List"));
  setWindowTitle(QStringLiteral("Stridewise - Run Log"));
  setWindowIcon(ProgramIcon());
  runLines = new RunListModel(runs_, this);
  createMenus();
  createControls();
  GiveMenuLettersToMenuBar(this, menuBar());
  setAcceptDrops(true);
  // Connected only after createControls, because listRuns works on runList. The watch is a child
  // of the window and is deleted with it.
  connect(new RunLogWatch(runs_, this), &RunLogWatch::changed, this,
          &MainWindow::listRuns);
  load();
}

void MainWindow::createMenus() {
  fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  fileMenu->setObjectName(QStringLiteral("FileMenu"));
  clearAction = fileMenu->addAction(QStringLiteral("&Clear Sample Data"));
  clearAction->setObjectName(QStringLiteral("ClearMenu"));
  backUpAction = fileMenu->addAction(QStringLiteral("&Back Up Data Files"));
  backUpAction->setObjectName(QStringLiteral("BackupMenu"));
  exchangeSeparator = fileMenu->addSeparator();
  exchangeSeparator->setObjectName(QStringLiteral("Sep2"));
  importAction = fileMenu->addAction(QStringLiteral("&Import Runs\u2026"));
  importAction->setObjectName(QStringLiteral("ImportMenu"));
  importFoldersAction = fileMenu->addAction(QStringLiteral("Import &Folders\u2026"));
  importFoldersAction->setObjectName(QStringLiteral("ImportFoldersMenu"));
  exportAction = fileMenu->addAction(QStringLiteral("&Export Runs\u2026"));
  exportAction->setObjectName(QStringLiteral("ExportMenu"));
  recordsAction = fileMenu->addAction(QStringLiteral("&Records and Predictions\u2026"));
  recordsAction->setObjectName(QStringLiteral("RecordsMenu"));
  recordsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  detailsAction = fileMenu->addAction(QStringLiteral("Run &Details\u2026"));
  detailsAction->setObjectName(QStringLiteral("DetailsMenu"));
  detailsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  shoesAction = fileMenu->addAction(QStringLiteral("S&hoes\u2026"));
  shoesAction->setObjectName(QStringLiteral("ShoesMenu"));
  shoesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  exitSeparator = fileMenu->addSeparator();
  exitSeparator->setObjectName(QStringLiteral("Sep1"));
  exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
  exitAction->setObjectName(QStringLiteral("ExitProg"));
  helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu->setObjectName(QStringLiteral("HelpMenu"));
  manualAction = helpMenu->addAction(QStringLiteral("&Manual"));
  manualAction->setObjectName(QStringLiteral("ManualMenu"));
  aboutAction = helpMenu->addAction(QStringLiteral("&About"));
  aboutAction->setObjectName(QStringLiteral("About"));

  // ClearSampleData gets the action itself, to grey it out once both data files are emptied. When
  // the user cancels or a file cannot be written it returns early, and the command stays
  // available.
  connect(clearAction, &QAction::triggered, this, [this] { ClearSampleData(this, runs_, clearAction); });
  connect(backUpAction, &QAction::triggered, this, &MainWindow::backUpRequested);
  connect(importAction, &QAction::triggered, this, &MainWindow::importRequested);
  connect(importFoldersAction, &QAction::triggered, this, &MainWindow::importFoldersRequested);
  connect(exportAction, &QAction::triggered, this, &MainWindow::exportRequested);
  connect(recordsAction, &QAction::triggered, this, &MainWindow::recordsRequested);
  // The slot is read when the command is chosen, and 0 goes out too: unlike Edit, this command
  // leaves the case of no selection to the receiver.
  connect(detailsAction, &QAction::triggered, this, [this] { Q_EMIT detailsRequested(selectedSlot()); });
  connect(shoesAction, &QAction::triggered, this, &MainWindow::shoesRequested);
  connect(exitAction, &QAction::triggered, this, &MainWindow::exit);
  connect(manualAction, &QAction::triggered, this, [this] { OpenManual(this); });
  connect(aboutAction, &QAction::triggered, this, &MainWindow::aboutRequested);
}

void MainWindow::showStatus(const QString& text) {
  // The leading space sets the text in from the panel's edge, as in its opening caption; an empty
  // text clears the panel completely.
  statusPanel->setText(text.isEmpty() ? QString() : QLatin1Char(' ') + text);
}

void MainWindow::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ListClient"));
  setCentralWidget(client);

  {
    // In this block the kinds' names hide the window's own (List).
    using enum ControlKind;
    // The run list is a view of the log, made between the rows before it and
    // those after it, so that Tab still reaches it in its place.
    const ControlSpec before[] = {
        {.name = "SSPanel1", .kind = Panel, .caption = "  Existing Entries  ", .place = {180, 240, 1245, 285},
         .into = existingEntriesPanel, .fitCaption = true},
        {.name = "SSCommand1", .kind = Button, .caption = "Undo Selection", .place = {2940, 255, 1275, 270},
         .into = undoSelectionButton, .fitCaption = true},
    };
    // Each control made here is stored in the pointer its entry names under into, so a button can
    // be used only after its table has been built.
    BuildControls(client, before);
    runList = new PickView(client);
    runList->setObjectName(QStringLiteral("List1"));
    runList->setAccessibleName(QStringLiteral("Existing Entries"));
    runList->setModel(runLines);
    // Places and sizes are in twips, 1440 to the inch, so the list is 4125 / 1440, or about 2.9
    // inches, wide.
    PlaceTw(runList, 168, 588, 4125, 3630);
    const ControlSpec after[] = {
        {.name = "SSCommand2", .kind = PictureButton, .caption = "&Add", .place = {4440, 240, 1215, 915},
         .into = addButton, .icon = Picture::Add},
        {.name = "SSCommand7", .kind = PictureButton, .caption = "&Edit", .place = {5700, 240, 1215, 915},
         .into = editButton, .icon = Picture::Edit},
        {.name = "SSCommand3", .kind = PictureButton, .caption = "&Delete", .place = {4440, 1260, 1215, 915},
         .into = deleteButton, .icon = Picture::Delete},
        {.name = "SSCommand8", .kind = PictureButton, .caption = "&Statistics", .place = {5700, 1260, 1215, 915},
         .into = statisticsButton, .icon = Picture::Statistics},
        {.name = "SSCommand4", .kind = PictureButton, .caption = "&Graphs", .place = {4440, 2280, 1215, 915},
         .into = graphsButton, .icon = Picture::Graphs},
        {.name = "SSCommand9", .kind = PictureButton, .caption = "&View File", .place = {5700, 2280, 1215, 915},
         .into = viewFileButton, .icon = Picture::ViewFile},
        {.name = "SSCommand10", .kind = PictureButton, .caption = "&Health", .place = {4440, 3300, 1215, 915},
         .into = healthButton, .icon = Picture::Health},
        {.name = "SSCommand6", .kind = PictureButton, .caption = "&Exit", .place = {5700, 3300, 1215, 915},
         .into = exitButton, .icon = Picture::Exit},
        {.name = "SSPanel2", .kind = Panel, .caption = " Select a run, then choose a command.",
         .accessibleName = "Status", .place = {180, 4320, 6795, 390}, .into = statusPanel,
         .alignment = Qt::AlignLeft | Qt::AlignVCenter, .bevel = Bevel::Sunken, .value = true},
    };
    BuildControls(client, after);
  }
  // Has to follow both tables and setModel: the buttons must exist, and setModel gives the view a
  // new selection model, so a connection made to an earlier one would hear nothing.
  connectControls();
  // The client area must reach past the right-hand buttons, which end at 5700 + 1215 = 6915, and
  // the status panel, which ends at 4320 + 390 = 4710. A control moved beyond 7155 by 4815 would
  // be cut off, as the user cannot enlarge the window.
  SizeWindowTw(this, client, 7155, 4815, true);
  FixWindowSize(this);
}

void MainWindow::connectControls() {
  // A line picked with the mouse or the keyboard enables Undo Selection.
  connect(runList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // The signal also comes when a selection is cleared, so the row is checked before the button
    // is enabled.
    if (runList->selectedRow() >= 0) undoSelectionButton->setEnabled(true);
  });
  connect(undoSelectionButton, &QPushButton::clicked, this, [this] {
    // The current row and the selection are separate in Qt, so both are dropped; otherwise the
    // keyboard would carry on from the old row.
    runList->setCurrentRow(-1);
    runList->clearSelection();
    undoSelectionButton->setEnabled(false);
  });
  connect(addButton, &QPushButton::clicked, this, &MainWindow::addRequested);
  connect(editButton, &QPushButton::clicked, this, [this] {
    // With nothing selected the slot is 0 and no signal goes out. Enter and double click press
    // this same button, so they share the check.
    if (int slot = selectedSlot()) Q_EMIT editRequested(slot);
  });
  // Enter or a double click on a run edits it, as Edit does.
  connect(runList, &QAbstractItemView::doubleClicked, editButton, &QPushButton::click);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(key, runList);
    // The shortcut works only while the list itself has the focus, which leaves Enter to the other
    // controls. Return and the keypad's Enter are different keys to Qt, hence the loop.
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, editButton, &QPushButton::click);
  }
  connect(deleteButton, &QPushButton::clicked, this, &MainWindow::deleteSelectedRun);
  connect(statisticsButton, &QPushButton::clicked, this, &MainWindow::showStatistics);
  connect(graphsButton, &QPushButton::clicked, this, [this] {
    // The signal goes out before the window hides, so directly connected receivers have already
    // run by then.
    Q_EMIT graphsRequested();
    hide();
  });
  connect(viewFileButton, &QPushButton::clicked, this, &MainWindow::viewFile);
  connect(healthButton, &QPushButton::clicked, this, &MainWindow::healthRequested);
  connect(exitButton, &QPushButton::clicked, this, &MainWindow::exit);
}

void MainWindow::load() {
  if (SampleDataCleared()) clearAction->setEnabled(false);
  // A maximized or minimized window is left where it is. The size was settled in createControls,
  // so the centring works from the final one.
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  undoSelectionButton->setEnabled(false);
  // The window itself, not only its client area: the reveal fills in its colour.
  SetGreyBackground(this);
}

int MainWindow::selectedSlot() const {
  const QModelIndex current = runList->currentIndex();
  // A current index can outlive its selection, so being current is not enough: the row must be
  // selected as well. Row 0 gives slot 1.
  if (!current.isValid() || !runList->selectionModel()->isSelected(current)) return 0;
  return current.row() + 1;
}

void MainWindow::showImported(int runCount, int fileCount, int firstSlot) {
  const auto counted = [](int n, const char* one, const char* many) {
    return n == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one)) : QStringLiteral("%1 %2").arg(n).arg(QLatin1String(many));
  };
  statusPanel->setText(QStringLiteral(" %1 imported from %2.")
                           .arg(counted(runCount, "run", "runs"), counted(fileCount, "file", "files")));
  // For example, 3 runs from 1 file with firstSlot 41 show as 3 runs imported from 1 file, and row
  // 40 is selected. A firstSlot of 0 gives row -1, an invalid index, and the selection stays as it
  // was.
  const QModelIndex first = runLines->index(firstSlot - 1);
  if (first.isValid()) {
    runList->setCurrentRow(first.row());
    runList->scrollTo(first, QAbstractItemView::PositionAtTop);
  }
}

// Must be called after showImported, whose text it may extend. When linked is greater than
// attached, as with 3 and 1, some recordings belong to runs just added, and the new text is
// appended. With 2 and 2 it replaces the line. With 2, 0 and no problem the text is empty and the
// line keeps what it said.
void MainWindow::showRecordingsKept(int linked, int attached, const QString& problem) {
  QString text;
  if (attached > 0)
    text = attached == 1 ? QStringLiteral(" 1 recording kept with its run already in the log.")
                         : QStringLiteral(" %1 recordings kept with their runs already in the log.").arg(attached);
  if (!problem.isEmpty()) text += QLatin1Char(' ') + problem;
  else if (linked == 0 && attached == 0) return;
  // After the runs the import added, or alone.
  const bool afterImported = linked > attached;
  statusPanel->setText(afterImported ? statusPanel->text() + text : text);
}

void MainWindow::showStartupRuns() { runLines->showLoaded(); }

void MainWindow::listRuns(const RunLogChange& change) {
  // The selection goes before the model changes. After slot 3 is removed, row 2 holds the run that
  // followed it, and a selection left there would point Edit or Delete at the wrong run.
  runList->clearSelection();
  runList->setCurrentRow(-1);
  runLines->follow(change);
  // A view lays out rows that came or went on a timer, after the paint their
  // signals asked for: laid out now, the list paints once, with its final lines.
  runList->doItemsLayout();
}

void MainWindow::deleteSelectedRun() {
  int slot = selectedSlot();
  // Checked before the question, so that the user is never asked to confirm deleting nothing. The
  // list is not touched here: removing the run from the log makes it follow.
  if (slot == 0) return;
  if (!confirmDelete_()) return;
  runs_.remove(slot);
}

void MainWindow::showStatistics() {
  // A selected slot of 0 is passed on as it is, together with the number of lines, and
  // ReferenceRun settles which run the statistics end with.
  Q_EMIT statisticsRequested(ReferenceRun(selectedSlot(), runLines->rowCount()));
}

void MainWindow::viewFile() { Q_EMIT runListRequested(selectedSlot(), runLines->rowCount()); }

void MainWindow::exit() {
  if (mayEnd()) EndProgram();
}

bool MainWindow::mayEnd() {
  // With nothing unsaved the loop is never entered and the answer is yes at once. After a
  // successful retry unsavedChanges turns false and the loop ends the same way, without a further
  // question.
  while (runs_.unsavedChanges()) {
    const int answer = MsgBox(
        this,
        QStringLiteral("Your latest changes to the run log are not on disk: %1 could not be saved, and they are "
                       "kept only while the program runs.\n\nTry to save them again before the program ends?\n\n"
                       "Yes tries the save again. No ends the program, and the changes are lost. Cancel goes back "
                       "to the program.")
            .arg(DataFilePath(QStringLiteral("Rezured.dat"))),
        BoxStyle::YesNoCancel | BoxStyle::Exclamation);
    if (answer == kNo) return true;
    // Cancel, or any answer other than Yes or No, keeps the program running.
    if (answer != kYes) return false;
    // A save that fails again says why, and the question comes back.
    runs_.storeLog();
  }
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here is refused by Qt, and no drop follows from it.
  if (LocalPaths(event->mimeData()).isEmpty()) return;
  event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  Q_EMIT filesDropped(paths);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open, so the user can go on working with the unsaved
  // changes.
  if (!mayEnd()) {
    event->ignore();
    return;
  }
  // Sent before EndProgram, so that directly connected receivers do their work while the program
  // is still running.
  Q_EMIT closing();
  event->accept();
  EndProgram();
}

}  // namespace stw
