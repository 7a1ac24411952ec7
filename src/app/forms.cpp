/*
 * Creates the program's windows and services on demand, wires their signals to one another and
 * destroys them in a fixed order. Each accessor builds its object on the first call, keeps it in a
 * member and returns the same one afterwards; openGraphWindow() instead replaces its window each
 * time. start() opens the store on a thread while the title window loads, listStartupRuns() waits
 * for that result, and the main window's first paint releases the work held back until then.
 * Handed-over files and offers wait in two queues, which empty into the importer only while the
 * main window is showing.
 */
#include "app/forms.h"

#include "details/besteffort.h"
#include "details/opening.h"
#include "details/rundetailswindow.h"
#include "entry/addrunwindow.h"
#include "entry/confirmdeletewindow.h"
#include "entry/editrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "exchange/exporter.h"
#include "exchange/formats.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "exchange/keeping.h"
#include "exchange/recordingkeeper.h"
#include "exchange/runwatch.h"
#include "graphs/graphoptionswindow.h"
#include "graphs/graphwindow.h"
#include "health/healthwindow.h"
#include "main/importfolderswindow.h"
#include "main/maintenance.h"
#include "main/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/text.h"
#include "runlog/datafiles.h"
#include "runlog/runlistmodel.h"
#include "shell/aboutwindow.h"
#include "shell/reveal.h"
#include "stats/morestatisticswindow.h"
#include "stats/recordswindow.h"
#include "stats/shoeswindow.h"
#include "stats/runlistpagewindow.h"
#include "stats/statisticswindow.h"
#include "store/storefile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QListWidget>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace stw {

namespace {

using PickListRanges = std::initializer_list<std::pair<QListWidget*, PickRange>>;

// Appends to whatever a list already holds, so a second call would show every entry twice. Callers
// therefore run it once, right after making the window.
void FillWindowLists(PickListRanges lists) {
  for (const auto& [list, range] : lists) {
    QStringList entries;
    for (const std::string& entry : PickListEntries(range)) entries.append(QString::fromLatin1(entry.c_str()));
    // One insertion for the whole list: item by item costs a model update each.
    list->addItems(entries);
  }
}

void FillRunWindowLists(RunWindow& w) {
  FillWindowLists({{w.monthList, PickRange::Month},
                   {w.dayList, PickRange::Day},
                   {w.yearList, PickRange::Year},
                   {w.minutesList, PickRange::Minutes},
                   {w.secondsList, PickRange::Seconds},
                   {w.milesList, PickRange::Miles},
                   {w.tenthsList, PickRange::Tenths}});
}

// A dropped folder stands for the files in it of the kinds the import reads,
// by their names, not those in its subfolders. A folder that holds none goes on
// as it is, so the preview says why nothing came of it.
QStringList DroppedFiles(const QStringList& paths) {
  // A dropped file and a folder holding three readable files and one of another kind give 1 + 3 =
  // 4 paths; a folder with nothing readable gives one path, its own.
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      files.append(path);
      continue;
    }
    QStringList inside;
    // QDir::Files without QDir::Hidden also leaves hidden files out.
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files, QDir::Name))
      if (FormatOfSuffix(entry.suffix())) inside.append(entry.absoluteFilePath());
    if (inside.isEmpty()) inside.append(path);
    files.append(inside);
  }
  return files;
}

}  // namespace

// The lambda looks for the parent window when it is called, not here, so constructing Forms makes
// no window.
Forms::Forms(Program& program) : program_(program) {
  // A failed save is told over the window the user acted in.
  StoreRunLogInFile(program_.runs, [this]() -> QWidget* {
    // A modal dialog blocks input to the windows under it, so it must be the parent while one is
    // open. No window is active while the user is in another program; the main window then serves,
    // and is made if need be.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return &mainWindow();
  });
}

Forms::~Forms() {
  // Windows may reach one another while they close, so each goes while the
  // others still exist, the main window last. A dialog goes before the window
  // it stands over, which would otherwise delete it a second time as its child.
  for (QPointer<GraphWindow>& window : discarded_) delete window.data();
  // Closed details windows have deleted themselves and left a null QPointer, on which delete does
  // nothing.
  for (auto& [recording, window] : detailsWindows_) delete window.data();
  // The watch goes before the importer, so no offer can arrive and make the importer anew during
  // the teardown. The importer in turn goes before recordingKeeper_, whose address it was given
  // and which is destroyed only after this body, with the other members.
  runWatch_.reset();
  importFoldersWindow_.reset();
  importer_.reset();
  recordsWindow_.reset();
  shoesWindow_.reset();
  graphWindow_.reset();
  graphOptionsWindow_.reset();
  runListPageWindow_.reset();
  // Goes before the statistics window, which it was made over.
  moreStatisticsWindow_.reset();
  statisticsWindow_.reset();
  incompleteDateWindow_.reset();
  confirmDeleteWindow_.reset();
  healthWindow_.reset();
  editRunWindow_.reset();
  addRunWindow_.reset();
  titleWindow_.reset();
  mainWindow_.reset();
}

// Must run before listStartupRuns(), which collects the result of storeOpening_. Until then the
// thread works on program_.store by reference, and no other code may touch it.
void Forms::start() {
  // Opening the store reads and checks its file; that is done while the window
  // system puts the title window up. Nothing reaches the store before the runs
  // are listed, which wait for it.
  storeOpening_ = std::async(std::launch::async, [&store = program_.store] { return OpenProgramStore(store, StoreUse::IfThere); });
  titleWindow().load();
  // The user waits for the main window, not for the windows behind it.
  mainWindow().installEventFilter(this);
}

// Installed on the main window by start(). The comparison uses the pointer and not mainWindow(),
// which would make a window: while the destructor's reset deletes the main window the pointer is
// already null, and events from that deletion pass through here.
bool Forms::eventFilter(QObject* watched, QEvent* event) {
  if (watched != mainWindow_.get()) return QObject::eventFilter(watched, event);
  // True for the first paint only, as mainWindowUp_ is never cleared. The zero timers put each
  // task off until this paint event has been handled; a message box or a window built right here
  // would run inside the painting.
  if (event->type() == QEvent::Paint && !mainWindowUp_) {
    mainWindowUp_ = true;
    if (keepPendingAtStart_) QTimer::singleShot(0, this, [this] { recordingKeeper().keepPending(); });
    if (!storeReport_.isEmpty())
      QTimer::singleShot(0, this, [this] { MsgBox(&mainWindow(), std::exchange(storeReport_, QString())); });
    QTimer::singleShot(0, this, &Forms::buildNextWindow);
    if (!handedFiles_.isEmpty()) QTimer::singleShot(0, this, &Forms::readHandedFiles);
    QTimer::singleShot(0, this, &Forms::startWatching);
  } else if (event->type() == QEvent::Show && (!handedFiles_.isEmpty() || !offers_.empty())) {
    // Files that came while another window had taken the main window's place.
    QTimer::singleShot(0, this, &Forms::readHandedFiles);
  }
  // The base class returns false, so the main window still gets each event that was looked at
  // here.
  return QObject::eventFilter(watched, event);
}

// Files that come before the first paint only join the queue; eventFilter() reads them once the
// window is up. Later ones bring the program forward and are read at once if the main window is
// free to take them.
void Forms::takeHandOver(const QStringList& files) {
  handedFiles_.append(files);
  if (!mainWindowUp_) return;
  bringToFront();
  readHandedFiles();
}

void Forms::takeDroppedFiles(const QStringList& paths) {
  handedFiles_.append(DroppedFiles(paths));
  readHandedFiles();
}

// Leaves everything as it is when no window qualifies.
void Forms::bringToFront() {
  // The window the user is in: a dialog over the others, the main window, or the
  // window that has taken its place.
  QWidget* front = QApplication::activeModalWidget();
  if (!front && mainWindow().isVisible()) front = &mainWindow();
  if (!front) {
    // Top-level widgets also include menus, tooltips and other popups, so only real windows and
    // dialogs count. Qt gives the list in no set order, and the first visible match is taken.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
        front = w;
        break;
      }
    }
  }
  if (!front) return;
  // Clears the minimized bit alone, so a window that was maximized before comes back maximized.
  if (front->isMinimized()) front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
  front->raise();
  front->activateWindow();
}

// Safe to call at any time: whenever the files can't be read now they stay queued, and something
// calls again later, be it the main window's Show event, the end of the open preview or the end of
// a reading. With no files waiting it passes on to the offers.
void Forms::readHandedFiles() {
  // Runs come in only from the main window: an edit window holds a slot that an
  // import would move.
  if (handedFiles_.isEmpty()) return readOffers();
  if (!mainWindowUp_ || !mainWindow().isVisible()) return;
  Importer& import = importer();
  if (ImportPreview* open = import.preview()) {
    // Unique, so several hand-overs during one preview leave a single connection: batches of 2 and
    // 3 files become one read of 5. Qt can check uniqueness only for member functions, hence no
    // lambda here. Queued, so the slot runs from the event loop after the dialog has finished
    // emitting.
    connect(open, &QDialog::finished, this, &Forms::readHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  if (import.reading()) {
    // The reading ends in a preview, which the files then wait for, or in
    // nothing when it is cancelled.
    connect(&import, &Importer::readingEnded, this, &Forms::readHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  import.read(std::exchange(handedFiles_, {}));
}

void Forms::takeOffer(const QStringList& paths, const QString& title) {
  offers_.emplace_back(paths, title);
  readHandedFiles();
}

// Takes one offer a call, because each has a title of its own, whereas handed-over files are
// merged into one read. The waits lead back to readHandedFiles(), not here, so files that came in
// meanwhile still go first.
void Forms::readOffers() {
  // Files handed over go first; an offer waits as they do.
  if (offers_.empty() || !mainWindowUp_ || !mainWindow().isVisible()) return;
  Importer& import = importer();
  if (ImportPreview* open = import.preview()) {
    connect(open, &QDialog::finished, this, &Forms::readHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  if (import.reading()) {
    connect(&import, &Importer::readingEnded, this, &Forms::readHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  // Copies the pair out before erase destroys the original.
  auto [paths, title] = offers_.front();
  offers_.erase(offers_.begin());
  import.readOffer(paths, title);
}

// Makes the watch once; later calls return at the guard.
void Forms::startWatching() {
  if (runWatch_) return;
  // Gives the watch the store when it is open and nullptr when it is not. With make set, a missing
  // store file is created first; without it, merely looking never creates one.
  runWatch_ = std::make_unique<RunWatch>([this](bool make) -> Store* {
    if (!program_.store.isOpen() && make) OpenProgramStore(program_.store, StoreUse::MakeIfMissing);
    return program_.store.isOpen() ? &program_.store : nullptr;
  });
  // Both connections are made before start(), so an offer that comes out of starting is not lost.
  connect(runWatch_.get(), &RunWatch::offered, this, &Forms::takeOffer);
  connect(&importer(), &Importer::offerAnswered, runWatch_.get(), &RunWatch::answer);
  runWatch_->start(ReadWatchFolders());
}

ImportFoldersWindow& Forms::importFoldersWindow() {
  if (importFoldersWindow_) return *importFoldersWindow_;
  importFoldersWindow_ = std::make_unique<ImportFoldersWindow>(&mainWindow());
  ImportFoldersWindow* w = importFoldersWindow_.get();
  connect(w, &ImportFoldersWindow::foldersChanged, this, [this](const QStringList& folders) {
    WriteWatchFolders(folders);
    // The watch exists only after the main window's first paint. Folders changed without it are
    // still written, and startWatching() reads them from there.
    if (runWatch_) runWatch_->setFolders(folders);
  });
  connect(w, &ImportFoldersWindow::offerAgainRequested, this, [this] {
    if (runWatch_) runWatch_->offerPassedOverAgain();
  });
  return *importFoldersWindow_;
}

void Forms::buildNextWindow() {
  // The windows the main window's buttons open; the graph window is made anew
  // on each opening, so only its options window is made ahead.
  static constexpr void (*kBuild[])(Forms&) = {
      [](Forms& f) { f.addRunWindow(); },   [](Forms& f) { f.editRunWindow(); }, [](Forms& f) { f.healthWindow(); },
      [](Forms& f) { f.statisticsWindow(); }, [](Forms& f) { f.runListPageWindow(); }, [](Forms& f) { f.graphOptionsWindow(); },
  };
  // With six builders, the indexes 0 to 5 each build one and the seventh call ends the chain. A
  // window the user has opened in the meantime costs nothing, as its accessor just returns it.
  if (nextToBuild_ >= std::size(kBuild)) return;
  kBuild[nextToBuild_++](*this);
  // One window a pass, so a click waiting in the queue is not held up by all of them.
  QTimer::singleShot(0, this, &Forms::buildNextWindow);
}

TitleWindow& Forms::titleWindow() {
  // The cast is needed because StartupWindows is a private base: the conversion is allowed in this
  // member, but not inside make_unique.
  if (!titleWindow_) titleWindow_ = std::make_unique<TitleWindow>(program_.runs, program_.picks, static_cast<StartupWindows&>(*this));
  return *titleWindow_;
}

// The delete callback must not run while MainWindow is being constructed: confirmDeleteWindow()
// calls mainWindow(), and with mainWindow_ still null that would start a second one. The answer is
// read from program_.deleteConfirmed only after ask() returns, and 1 alone means delete.
MainWindow& Forms::mainWindow() {
  if (mainWindow_) return *mainWindow_;
  mainWindow_ = std::make_unique<MainWindow>(program_.runs, [this] {
    confirmDeleteWindow().ask();
    return program_.deleteConfirmed == 1;
  });
  MainWindow* w = mainWindow_.get();
  // The lambdas call the accessors when the signal arrives, so connecting makes none of the target
  // windows.
  connect(w, &MainWindow::addRequested, this, [this] { addRunWindow().openForNewRun(&mainWindow()); });
  connect(w, &MainWindow::editRequested, this, [this](int slot) { editRunWindow().openForRun(slot, &mainWindow()); });
  connect(w, &MainWindow::statisticsRequested, this, [this](int n) { statisticsWindow().fromMainWindow(n, &mainWindow()); });
  connect(w, &MainWindow::graphsRequested, this, [this] { ShowWindow(&openGraphWindow()); });
  connect(w, &MainWindow::runListRequested, this,
          [this](int selectedSlot, int entryCount) { runListPageWindow().showRunListPreview(&mainWindow(), selectedSlot, entryCount); });
  connect(w, &MainWindow::healthRequested, this, [this] { healthWindow().openFromMainWindow(&mainWindow()); });
  connect(w, &MainWindow::closing, this, &Forms::unloadAll);
  connect(w, &MainWindow::importRequested, this, [this] { importer().begin(); });
  connect(w, &MainWindow::importFoldersRequested, this, [this] {
    ImportFoldersWindow& folders = importFoldersWindow();
    // The window is kept between openings, so its list is set from the stored folders each time.
    folders.setFolders(ReadWatchFolders());
    folders.exec();
  });
  connect(w, &MainWindow::filesDropped, this, &Forms::takeDroppedFiles);
  connect(w, &MainWindow::recordsRequested, this, [this] { recordsWindow().openFromMainWindow(&mainWindow()); });
  connect(w, &MainWindow::shoesRequested, this, [this] { shoesWindow().openFromMainWindow(&mainWindow()); });
  connect(w, &MainWindow::exportRequested, w, [this, w] { ExportRuns(w, program_.runs, &program_.store); });
  connect(w, &MainWindow::aboutRequested, w, [w] { ShowAbout(w); });
  connect(w, &MainWindow::backUpRequested, w, [this, w] { BackUpDataFiles(w, &program_.store); });
  connect(w, &MainWindow::detailsRequested, this, &Forms::openRunDetails);
  return *mainWindow_;
}

// Making the importer also makes the main window and the recording keeper if they don't exist yet.
// It gets the store's address whether or not the store is open.
Importer& Forms::importer() {
  if (!importer_) {
    importer_ = std::make_unique<Importer>(program_.runs, &mainWindow(), &recordingKeeper());
    importer_->useStore(&program_.store);
    connect(importer_.get(), &Importer::imported, &mainWindow(), &MainWindow::showImported);
    connect(importer_.get(), &Importer::recordingsKept, &mainWindow(), &MainWindow::showRecordingsKept);
  }
  return *importer_;
}

AddRunWindow& Forms::addRunWindow() {
  if (addRunWindow_) return *addRunWindow_;
  // The lambda reads addRunWindow_ when it is called; during make_unique the member is still null,
  // so the pointer could not be captured by value here.
  addRunWindow_ = std::make_unique<AddRunWindow>(program_.runs, program_.picks, [this] { incompleteDateWindow().warn(addRunWindow_.get()); });
  FillRunWindowLists(*addRunWindow_);
  connectRunWindow(*addRunWindow_);
  return *addRunWindow_;
}

EditRunWindow& Forms::editRunWindow() {
  if (editRunWindow_) return *editRunWindow_;
  editRunWindow_ = std::make_unique<EditRunWindow>(program_.runs, program_.picks, [this] { incompleteDateWindow().warn(editRunWindow_.get()); });
  FillRunWindowLists(*editRunWindow_);
  connectRunWindow(*editRunWindow_);
  connect(editRunWindow_.get(), &EditRunWindow::detailsRequested, this, &Forms::openRunDetails);
  return *editRunWindow_;
}

// The wiring that the add and edit windows share. Call it once for each window, as a second call
// would deliver every signal twice.
void Forms::connectRunWindow(RunWindow& window) {
  window.useStore(&program_.store);
  connect(&window, &RunWindow::shoeNotice, this,
          [this](const QString& text) { mainWindow().showStatus(text); });
  // Passes the run as a record and not as a slot, so the statistics can be asked for a run that
  // has no slot in the log.
  connect(&window, &RunWindow::statisticsRequested, this,
          [this](int n, const RunRecord& shown) { statisticsWindow().fromRunWindow(n, shown); });
  connect(&window, &RunWindow::returnedToMainWindow, this, &Forms::showMainWindow);
}

ConfirmDeleteWindow& Forms::confirmDeleteWindow() {
  if (!confirmDeleteWindow_) confirmDeleteWindow_ = std::make_unique<ConfirmDeleteWindow>(&mainWindow(), program_.deleteConfirmed);
  return *confirmDeleteWindow_;
}

IncompleteDateWindow& Forms::incompleteDateWindow() {
  if (!incompleteDateWindow_) incompleteDateWindow_ = std::make_unique<IncompleteDateWindow>();
  return *incompleteDateWindow_;
}

StatisticsWindow& Forms::statisticsWindow() {
  if (statisticsWindow_) return *statisticsWindow_;
  statisticsWindow_ = std::make_unique<StatisticsWindow>(program_.runs);
  // Selection and row count are taken from the main list at the moment of the request, not when
  // the window is made.
  connect(statisticsWindow_.get(), &StatisticsWindow::frequencyRequested, this,
          [this] { moreStatisticsWindow().computeRunFrequency(mainWindow().selectedSlot(), mainWindow().runLines->rowCount()); });
  connect(statisticsWindow_.get(), &StatisticsWindow::returnedToMainWindow, this, &Forms::showMainWindow);
  return *statisticsWindow_;
}

MoreStatisticsWindow& Forms::moreStatisticsWindow() {
  if (!moreStatisticsWindow_) moreStatisticsWindow_ = std::make_unique<MoreStatisticsWindow>(&statisticsWindow(), program_.runs);
  return *moreStatisticsWindow_;
}

RunListPageWindow& Forms::runListPageWindow() {
  if (runListPageWindow_) return *runListPageWindow_;
  runListPageWindow_ = std::make_unique<RunListPageWindow>(program_.runs, program_.paging);
  connect(runListPageWindow_.get(), &RunListPageWindow::returnedToMainWindow, this, &Forms::showMainWindow);
  return *runListPageWindow_;
}

HealthWindow& Forms::healthWindow() {
  if (healthWindow_) return *healthWindow_;
  healthWindow_ = std::make_unique<HealthWindow>(program_.health);
  FillWindowLists({{healthWindow_->monthList, PickRange::Month},
                   {healthWindow_->dayList, PickRange::Day},
                   {healthWindow_->yearList, PickRange::Year},
                   {healthWindow_->weightList, PickRange::Weight},
                   {healthWindow_->pulseList, PickRange::Pulse}});
  // The two ways out differ: returnedToMainWindow brings the main window back with the opening
  // animation, closing shows it plainly.
  connect(healthWindow_.get(), &HealthWindow::returnedToMainWindow, this, &Forms::revealMainWindow);
  connect(healthWindow_.get(), &HealthWindow::closing, this, &Forms::showMainWindow);
  connect(healthWindow_.get(), &HealthWindow::graphsRequested, this, [this] { RevealWindow(&openGraphWindow(), true); });
  return *healthWindow_;
}

GraphOptionsWindow& Forms::graphOptionsWindow() {
  if (graphOptionsWindow_) return *graphOptionsWindow_;
  graphOptionsWindow_ = std::make_unique<GraphOptionsWindow>(program_.runs, program_.health, program_.picks);
  connect(graphOptionsWindow_.get(), &GraphOptionsWindow::graphChosen, this, [this](const GraphSeries& series) {
    // Looks the graph window up at each choice, since this options window outlives the graph
    // windows it serves.
    if (graphWindow_) graphWindow_->drawGraph(series);
  });
  return *graphOptionsWindow_;
}

RecordsWindow& Forms::recordsWindow() {
  if (recordsWindow_) return *recordsWindow_;
  // The best efforts inside kept recordings join the log's records: worked out
  // for the recordings that have none yet, then read from the store.
  recordsWindow_ = std::make_unique<RecordsWindow>(program_.runs, [this](const StandardDistance& distance) {
    FillBestEfforts(program_.store, RecordDistances(OtherRecordDistances()));
    return RecordingRecords(program_.store, program_.runs, distance.meters);
  });
  connect(recordsWindow_.get(), &RecordsWindow::returnedToMainWindow, this, &Forms::showMainWindow);
  connect(recordsWindow_.get(), &RecordsWindow::runDetailsRequested, this, &Forms::openRunDetails);
  return *recordsWindow_;
}

ShoesWindow& Forms::shoesWindow() {
  if (shoesWindow_) return *shoesWindow_;
  shoesWindow_ = std::make_unique<ShoesWindow>(program_.runs, program_.store);
  connect(shoesWindow_.get(), &ShoesWindow::returnedToMainWindow, this, &Forms::showMainWindow);
  return *shoesWindow_;
}

// The old window must be discarded before the assignment below, which would otherwise delete it on
// the spot, perhaps while one of its own handlers is still running. Both callbacks compute from
// the log and the store when called, so they reflect later changes to the runs and shoes.
GraphWindow& Forms::openGraphWindow() {
  discardGraphWindow();
  graphWindow_ = std::make_unique<GraphWindow>(program_.runs, [this] {
    std::vector<VdotRun> runs;
    for (const VdotPoint& p : VdotOverTime(program_.runs).runs) runs.push_back({p.vdot, p.race, p.monthBest});
    return runs;
  });
  graphWindow_->useShoeMonths([this] {
    return ShoeMilesByMonth(program_.runs.runs(), program_.store.shoes(), program_.store.runShoes());
  });
  connect(graphWindow_.get(), &GraphWindow::graphTypeRequested, this, [this] { graphOptionsWindow().exec(); });
  // The next opening starts again from the default graph.
  connect(graphWindow_.get(), &GraphWindow::returnedToMainWindow, this, [this] {
    showMainWindow();
    discardGraphWindow();
  });
  return *graphWindow_;
}

// graphWindow_ turns null at once, while the window itself lives until the event loop deletes it,
// so a handler of that window may call this. QPointers of windows already gone are dropped first:
// when the loop runs between openings, discarded_ holds one entry and doesn't grow. The destructor
// deletes any that are left.
void Forms::discardGraphWindow() {
  if (!graphWindow_) return;
  GraphWindow* window = graphWindow_.release();
  discarded_.erase(std::remove_if(discarded_.begin(), discarded_.end(), [](const QPointer<GraphWindow>& w) { return w.isNull(); }),
                   discarded_.end());
  discarded_.emplace_back(window);
  window->deleteLater();
}

void Forms::showMainWindow() { ShowWindow(&mainWindow()); }

void Forms::revealMainWindow() { RevealWindow(&mainWindow(), true); }

QWidget* Forms::mainWindowWidget() { return &mainWindow(); }

// Has to finish before the main window's first paint, because eventFilter() reads storeReport_ and
// keepPendingAtStart_ only then. get() blocks until the opening thread is done and leaves the
// future invalid; if start() never ran, the store is opened here instead.
void Forms::listStartupRuns() {
  mainWindow().showStartupRuns();
  // The store opens with the log, before the user can change a run, so that
  // what belongs to each run follows it from the first change on.
  const StoreOpening opening =
      storeOpening_.valid() ? storeOpening_.get() : OpenProgramStore(program_.store, StoreUse::IfThere);
  storeReport_ = opening.report;
  program_.links = std::make_unique<RunLinks>(program_.runs, program_.store);
  // Recordings an import had still to keep when the program ended are kept now.
  if (program_.store.isOpen()) {
    // Dropped before the check, so entries whose runs are no longer in the log don't set the flag
    // by themselves.
    DropPendingOfRunsNotLogged(program_.store, program_.runs);
    keepPendingAtStart_ = !program_.store.pending().empty();
  }
}

RecordingKeeper& Forms::recordingKeeper() {
  if (!recordingKeeper_) {
    recordingKeeper_ = std::make_unique<RecordingKeeper>(program_.store);
    connect(recordingKeeper_.get(), &RecordingKeeper::kept, this, [this](int, const QString& problem) {
      if (!problem.isEmpty()) mainWindow().showStatus(problem);
    });
  }
  return *recordingKeeper_;
}

// Slots count from 1: in a log of 12 runs, 0 and 13 get the hint in the status line and 1 to 12 go
// on. A run without a track shows the message that came with the lookup.
void Forms::openRunDetails(int slot) {
  if (slot < 1 || slot > program_.runs.runCount()) {
    mainWindow().showStatus(QStringLiteral("Select a run, then choose Run Details."));
    return;
  }
  const RunRecord& run = program_.runs.run(slot);
  RunRecording recording = RecordingOfRun(program_.store, run);
  if (!recording.track) {
    mainWindow().showStatus(recording.message);
    return;
  }
  // The key is the recording and its part, so asking again for the same one raises the open
  // window. operator[] adds a null entry for a new key, and closing a window turns its entry null
  // again; either way a new window is made.
  QPointer<RunDetailsWindow>& window = detailsWindows_[{recording.recording, recording.part}];
  if (!window) {
    window = new RunDetailsWindow(std::move(*recording.track), FromCp1252(FoundDateText(run)), FromCp1252(run.comment));
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

// Reads the members and not the accessors, so closing the program makes no window. Most windows
// are only hidden and are destroyed with Forms; the details windows are closed, which deletes them
// and nulls their map entries without removing any, so the loop stays valid.
void Forms::unloadAll() {
  QWidget* windows[] = {recordsWindow_.get(), graphWindow_.get(), graphOptionsWindow_.get(),   runListPageWindow_.get(), moreStatisticsWindow_.get(),    statisticsWindow_.get(),
                        incompleteDateWindow_.get(), confirmDeleteWindow_.get(), healthWindow_.get(), editRunWindow_.get(), addRunWindow_.get(),
                        titleWindow_.get()};
  for (QWidget* w : windows)
    if (w) w->hide();
  for (auto& [recording, window] : detailsWindows_)
    if (window) window->close();
  if (shoesWindow_) shoesWindow_->hide();
  if (mainWindow_) mainWindow_->hide();
}

}  // namespace stw
