#pragma once
// Forms, the composition root: the one object that knows every window. It makes
// each window on first use (the graph window anew on each opening), hands it the
// parts of Program it works on, and connects its signals here, so no window
// includes the main window, a sibling window or this file.
//
// The house, top down; a folder includes only its own files and lower floors,
// no window's files include another window's, and no two units include each
// other (scripts/check-layers.sh fails the tests otherwise):
//   app       Program (the run log, health table, pick lists, DeleteConfirmed,
//             paging), Forms, the start-up (start.h), main.cpp
//   details   Run Details of a kept recording; best efforts inside recordings
//   exchange  the import: one RunReader per format in one table (formats.h),
//             the Importer and its ImportPreview, the keeper of the originals,
//             watched folders and watches; the CSV export
//   main      TitleWindow (the start-up), MainWindow (the run list and the
//             commands), the File and Help menu services (maintenance.h)
//   entry     AddRunWindow, EditRunWindow (both a RunWindow), ConfirmDeleteWindow,
//             IncompleteDateWindow; reading the boxes into a run (boxes.h)
//   stats     StatisticsWindow, MoreStatisticsWindow, RunListPageWindow,
//             RecordsWindow and their figures
//   graphs    GraphOptionsWindow, GraphWindow, the graph series
//   health    the health log, its file and HealthWindow
//   store     the SQLite store beside the legacy files: recordings kept and
//             their links to runs (RunLinks follows the log), shoes, files seen
//   runlog    RunLog (the one owner of the runs), RunRecord and its value
//             limits, RunLogWatch, the date sort and the date rules, the run log
//             file, the main list's model, the pick lists
//   shell     the reveal, AboutWindow
//   platform  dialogs, files, the data-file save rule, INI, printer, chart and
//             its accessible table, clock, screen; calendar and classic text
//   drawing   the library the program opens on the first graph or print: the
//             chart engine and the printer behind platform's chart and printer
//
// Words used across the code:
//   face      what a window of fixed captions and pictures (the title window)
//             looks like, painted ahead on a thread (platform/faceahead.h)
//   reveal    the opening animation: 25 rectangles growing to the window's
//             place before it shows (shell/reveal.h, shell/revealsteps.h)
//   seams     the places where tests and benchmarks answer for the user:
//             message boxes, today's date, the program's end, print setup
//             (platform/seams.h, ScriptedSeams)
//   stand-in  a face or run that takes another's place for a while: a Liberation
//             font for a classic face, the run a statistics window computes for
//   slot      a run's place in the log, from 1, as the main list numbers it
//
// The runs change only through RunLog: each change is one call that keeps the
// date order and the limit, tells its watchers once which rows it touched
// (MainWindow's list model turns that into Qt's row signals through
// RunLogWatch; RunLinks keeps the store's links with their runs) and then
// writes Rezured.dat through the store set here.
//
// A window's handler reads its controls, calls the Qt-free logic, writes the
// result back and signals; Forms opens, shows or fills the next window:
//   TitleWindow::load  ReadRunLog and RunListLine on a thread while it is drawn
//                 (its face painted on another: FaceAhead), then KeepRunLog,
//                 the lines to Forms for MainWindow (StartupWindows),
//                 FillPickLists; then reveals MainWindow. The other windows are
//                 made once MainWindow is painted, one per pass of the event
//                 loop, or on first use if that comes sooner; AddRunWindow,
//                 EditRunWindow and HealthWindow get their pick lists
//                 (PickListEntries) as they are made
//   MainWindow    addRequested, editRequested, aboutRequested ... ; a delete
//                 asks ConfirmDeleteWindow, then RunLog::remove
//   AddRunWindow, EditRunWindow  ReadRunBoxes, then RunLog::add or
//                 RunLog::replace; View Statistics -> StatisticsWindow::fromRunWindow
//   StatisticsWindow  FillRunStatistics; More -> MoreStatisticsWindow:
//                 ComputeRunFrequency
//   RunListPageWindow  FirstRunListPage, NextRunListPage, PreviousRunListPage,
//                 and RunListPrintout to the printer
//   HealthWindow  ReadHealthPanels, LoadHealthLogFile, AppendHealthReading,
//                 SaveHealthLog
//   GraphOptionsWindow, GraphWindow  DefaultGraph; the options' RunGraph /
//                 HealthGraph -> graphChosen -> GraphWindow::drawGraph
//                 ; Options > VDOT Over Time: VdotOverTime, handed in by Forms
//   RecordsWindow RecordsByDistance (the log's runs and the provider's best
//                 efforts in recordings), RacePredictions for Today()
//   Importer      RunFileReading (the format table's readers) on workers;
//                 ImportPreview: PrepareFound, then RunLog::addMany
//   Export        FormatRunsCsv
// Going back is returnedToMainWindow(), which shows MainWindow again.
// Before any of this, main claims the data folder (platform/oneprogram): a later
// start on it hands its files here, to takeHandOver, and ends. Files dropped on
// MainWindow take the same way in, takeDroppedFiles.

#include "app/program.h"
#include "main/titlewindow.h"
#include "store/storefile.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <future>
#include <map>
#include <memory>
#include <vector>

namespace stw {

class MainWindow;
class AddRunWindow;
class EditRunWindow;
class RunWindow;
class ConfirmDeleteWindow;
class IncompleteDateWindow;
class StatisticsWindow;
class MoreStatisticsWindow;
class RunListPageWindow;
class HealthWindow;
class GraphOptionsWindow;
class GraphWindow;
class RecordsWindow;
class ShoesWindow;
class Importer;
class RunDetailsWindow;
class RecordingKeeper;
class RunWatch;
class ImportFoldersWindow;

class Forms : public QObject, private StartupWindows {
  Q_OBJECT
 public:
  explicit Forms(Program& program);
  ~Forms() override;
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  // Runs the start-up sequence, the title window's Load, and leaves the windows
  // behind the main window to be made once the main window has been painted.
  void start();

  TitleWindow& titleWindow();
  MainWindow& mainWindow();
  AddRunWindow& addRunWindow();
  EditRunWindow& editRunWindow();
  ConfirmDeleteWindow& confirmDeleteWindow();
  IncompleteDateWindow& incompleteDateWindow();
  StatisticsWindow& statisticsWindow();
  MoreStatisticsWindow& moreStatisticsWindow();
  RunListPageWindow& runListPageWindow();
  HealthWindow& healthWindow();
  GraphOptionsWindow& graphOptionsWindow();
  RecordsWindow& recordsWindow();
  ShoesWindow& shoesWindow();

  // The open graph window, or nullptr.
  GraphWindow* graphWindow() { return graphWindow_.get(); }
  // Creates the graph window anew; its Load draws the default graph.
  GraphWindow& openGraphWindow();
  // Discards the graph window (later, from the event loop, when it is the caller).
  void discardGraphWindow();

  // File > Import Runs, made on first use.
  Importer& importer();
  // Keeps the originals of imported recordings, on a thread of its own.
  RecordingKeeper& recordingKeeper();

  // Closes every window, the main window last.
  void unloadAll();

  // Files another start of the program handed over, or this start was given:
  // the window the user is in comes to the front, and the files open in the
  // import preview once the main window is up and showing. While an import is
  // open the files wait for it to close, then open in a preview of their own.
  void takeHandOver(const QStringList& files);
  // Files and folders dropped on the main window: as handed-over files, each
  // folder standing for the files in it that the import reads.
  void takeDroppedFiles(const QStringList& paths);

  // Runs that came in by themselves (a watch plugged in, a watched folder):
  // they wait as handed-over files do, then open in a preview titled with
  // where they came from. The watch starts once the main window is up.
  void takeOffer(const QStringList& paths, const QString& title);
  RunWatch* runWatch() { return runWatch_.get(); }
  // File > Import Folders, made on first use.
  ImportFoldersWindow& importFoldersWindow();

 private:
  QWidget* mainWindowWidget() override;
  void listStartupRuns() override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Makes the next window not made yet, then leaves the rest to the next pass.
  void buildNextWindow();

  void bringToFront();
  void readHandedFiles();
  void readOffers();
  void startWatching();

  void connectRunWindow(RunWindow& window);
  void showMainWindow();
  // As the start-up shows it, drawn open from the centre.
  void revealMainWindow();

  Program& program_;
  std::unique_ptr<TitleWindow> titleWindow_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<AddRunWindow> addRunWindow_;
  std::unique_ptr<EditRunWindow> editRunWindow_;
  std::unique_ptr<ConfirmDeleteWindow> confirmDeleteWindow_;
  std::unique_ptr<IncompleteDateWindow> incompleteDateWindow_;
  std::unique_ptr<StatisticsWindow> statisticsWindow_;
  std::unique_ptr<MoreStatisticsWindow> moreStatisticsWindow_;
  std::unique_ptr<RunListPageWindow> runListPageWindow_;
  std::unique_ptr<HealthWindow> healthWindow_;
  std::unique_ptr<GraphOptionsWindow> graphOptionsWindow_;
  std::unique_ptr<GraphWindow> graphWindow_;
  std::unique_ptr<RecordsWindow> recordsWindow_;
  std::unique_ptr<ShoesWindow> shoesWindow_;
  std::unique_ptr<Importer> importer_;
  // Graph windows left by their own handlers go later, from the event loop;
  // whatever has not gone by the time the program closes goes with it.
  std::vector<QPointer<GraphWindow>> discarded_;
  std::size_t nextToBuild_ = 0;
  bool mainWindowUp_ = false;
  QStringList handedFiles_;
  // Run Details of a run of the log, one window for each run's recording.
  void openRunDetails(int slot);
  std::map<std::pair<std::int64_t, int>, QPointer<RunDetailsWindow>> detailsWindows_;
  std::unique_ptr<RunWatch> runWatch_;
  std::unique_ptr<ImportFoldersWindow> importFoldersWindow_;
  std::vector<std::pair<QStringList, QString>> offers_;
  // The store, opened on a thread of its own while the title window goes on the
  // screen; taken when the runs are listed.
  std::future<StoreOpening> storeOpening_;
  // What was wrong with the store at start, told once the main window is up.
  QString storeReport_;
  bool keepPendingAtStart_ = false;
  std::unique_ptr<RecordingKeeper> recordingKeeper_;
};

}  // namespace stw
