#include "app/forms.h"

#include "entry/add.h"
#include "entry/delwarn.h"
#include "entry/edit.h"
#include "entry/emptywarn.h"
#include "exchange/exporter.h"
#include "exchange/formats.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "graphs/ctrl.h"
#include "graphs/graph2.h"
#include "graphs/health.h"
#include "platform/look.h"
#include "runlog/datafiles.h"
#include "runlog/list.h"
#include "runlog/runlistmodel.h"
#include "shell/logo.h"
#include "shell/reveal.h"
#include "stats/more.h"
#include "stats/prtform.h"
#include "stats/stats.h"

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
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) {
      files.append(path);
      continue;
    }
    QStringList inside;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files, QDir::Name))
      if (FormatOfSuffix(entry.suffix())) inside.append(entry.absoluteFilePath());
    if (inside.isEmpty()) inside.append(path);
    files.append(inside);
  }
  return files;
}

}  // namespace

Forms::Forms(Program& program) : program_(program) {
  // A failed save is told over the window the user acted in.
  StoreRunLogInFile(program_.runs, [this]() -> QWidget* {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return &list();
  });
}

Forms::~Forms() {
  // Windows may reach one another while they close, so each goes while the
  // others still exist, the main window last. A dialog goes before the window
  // it stands over, which would otherwise delete it a second time as its child.
  for (QPointer<Graph2>& window : discarded_) delete window.data();
  importer_.reset();
  graph2_.reset();
  ctrl_.reset();
  prtForm_.reset();
  more_.reset();
  stats_.reset();
  emptyWarn_.reset();
  delWarn_.reset();
  health_.reset();
  editFrm_.reset();
  add_.reset();
  form1_.reset();
  list_.reset();
}

void Forms::Start() {
  form1().Load();
  // The user waits for the main window, not for the windows behind it.
  list().installEventFilter(this);
}

bool Forms::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_.get()) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::Paint && !mainWindowUp_) {
    mainWindowUp_ = true;
    QTimer::singleShot(0, this, &Forms::BuildNextWindow);
    if (!handedFiles_.isEmpty()) QTimer::singleShot(0, this, &Forms::ReadHandedFiles);
  } else if (event->type() == QEvent::Show && !handedFiles_.isEmpty()) {
    // Files that came while another window had taken the main window's place.
    QTimer::singleShot(0, this, &Forms::ReadHandedFiles);
  }
  return QObject::eventFilter(watched, event);
}

void Forms::TakeHandOver(const QStringList& files) {
  handedFiles_.append(files);
  if (!mainWindowUp_) return;
  BringToFront();
  ReadHandedFiles();
}

void Forms::TakeDroppedFiles(const QStringList& paths) {
  handedFiles_.append(DroppedFiles(paths));
  ReadHandedFiles();
}

void Forms::BringToFront() {
  // The window the user is in: a dialog over the others, the main window, or the
  // window that has taken its place.
  QWidget* front = QApplication::activeModalWidget();
  if (!front && list().isVisible()) front = &list();
  if (!front) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
        front = w;
        break;
      }
    }
  }
  if (!front) return;
  if (front->isMinimized()) front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
  front->raise();
  front->activateWindow();
}

void Forms::ReadHandedFiles() {
  // Runs come in only from the main window: an edit window holds a slot that an
  // import would move.
  if (handedFiles_.isEmpty() || !mainWindowUp_ || !list().isVisible()) return;
  Importer& import = importer();
  if (ImportPreview* open = import.preview()) {
    connect(open, &QDialog::finished, this, &Forms::ReadHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  if (import.reading()) {
    // The reading ends in a preview, which the files then wait for, or in
    // nothing when it is cancelled.
    connect(&import, &Importer::readingEnded, this, &Forms::ReadHandedFiles,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    return;
  }
  import.Read(std::exchange(handedFiles_, {}));
}

void Forms::BuildNextWindow() {
  // The windows the main window's buttons open; the graph window is made anew
  // on each opening, so only its options window is made ahead.
  static constexpr void (*kBuild[])(Forms&) = {
      [](Forms& f) { f.add(); },   [](Forms& f) { f.editFrm(); }, [](Forms& f) { f.health(); },
      [](Forms& f) { f.stats(); }, [](Forms& f) { f.prtForm(); }, [](Forms& f) { f.ctrl(); },
  };
  if (nextToBuild_ >= std::size(kBuild)) return;
  kBuild[nextToBuild_++](*this);
  // One window a pass, so a click waiting in the queue is not held up by all of them.
  QTimer::singleShot(0, this, &Forms::BuildNextWindow);
}

Form1& Forms::form1() {
  if (!form1_) form1_ = std::make_unique<Form1>(program_.runs, program_.picks, static_cast<StartupWindows&>(*this));
  return *form1_;
}

List& Forms::list() {
  if (list_) return *list_;
  list_ = std::make_unique<List>(program_.runs, [this] {
    delWarn().Ask();
    return program_.DeleteConfirmed == 1;
  });
  List* w = list_.get();
  connect(w, &List::addRequested, this, [this] { add().OpenForNewRun(&list()); });
  connect(w, &List::editRequested, this, [this](int slot) { editFrm().OpenForRun(slot, &list()); });
  connect(w, &List::statisticsRequested, this, [this](int n) { stats().FromMainWindow(n, &list()); });
  connect(w, &List::graphsRequested, this, [this] { ShowWindow(&openGraph2()); });
  connect(w, &List::runListRequested, this,
          [this](int selectedSlot, int entryCount) { prtForm().ShowRunListPreview(&list(), selectedSlot, entryCount); });
  connect(w, &List::healthRequested, this, [this] { health().OpenFromMainWindow(&list()); });
  connect(w, &List::closing, this, &Forms::UnloadAll);
  connect(w, &List::importRequested, this, [this] { importer().Begin(); });
  connect(w, &List::filesDropped, this, &Forms::TakeDroppedFiles);
  connect(w, &List::exportRequested, w, [this, w] { ExportRuns(w, program_.runs); });
  connect(w, &List::aboutRequested, w, [w] { ShowAbout(w); });
  return *list_;
}

Importer& Forms::importer() {
  if (!importer_) {
    importer_ = std::make_unique<Importer>(program_.runs, &list());
    connect(importer_.get(), &Importer::imported, &list(), &List::ShowImported);
  }
  return *importer_;
}

Add& Forms::add() {
  if (add_) return *add_;
  add_ = std::make_unique<Add>(program_.runs, program_.picks, [this] { emptyWarn().Warn(add_.get()); });
  FillRunWindowLists(*add_);
  connectRunWindow(*add_);
  return *add_;
}

EditFrm& Forms::editFrm() {
  if (editFrm_) return *editFrm_;
  editFrm_ = std::make_unique<EditFrm>(program_.runs, program_.picks, [this] { emptyWarn().Warn(editFrm_.get()); });
  FillRunWindowLists(*editFrm_);
  connectRunWindow(*editFrm_);
  return *editFrm_;
}

void Forms::connectRunWindow(RunWindow& window) {
  connect(&window, &RunWindow::statisticsRequested, this,
          [this](int n, const RunRecord& shown) { stats().FromRunWindow(n, shown); });
  connect(&window, &RunWindow::returnedToMainWindow, this, &Forms::showMainWindow);
}

DelWarn& Forms::delWarn() {
  if (!delWarn_) delWarn_ = std::make_unique<DelWarn>(&list(), program_.DeleteConfirmed);
  return *delWarn_;
}

EmptyWarn& Forms::emptyWarn() {
  if (!emptyWarn_) emptyWarn_ = std::make_unique<EmptyWarn>();
  return *emptyWarn_;
}

Stats& Forms::stats() {
  if (stats_) return *stats_;
  stats_ = std::make_unique<Stats>(program_.runs);
  connect(stats_.get(), &Stats::frequencyRequested, this,
          [this] { more().ComputeRunFrequency(list().SelectedSlot(), list().runLines->rowCount()); });
  connect(stats_.get(), &Stats::returnedToMainWindow, this, &Forms::showMainWindow);
  return *stats_;
}

More& Forms::more() {
  if (!more_) more_ = std::make_unique<More>(&stats(), program_.runs);
  return *more_;
}

PrtForm& Forms::prtForm() {
  if (prtForm_) return *prtForm_;
  prtForm_ = std::make_unique<PrtForm>(program_.runs, program_.paging);
  connect(prtForm_.get(), &PrtForm::returnedToMainWindow, this, &Forms::showMainWindow);
  return *prtForm_;
}

Health& Forms::health() {
  if (health_) return *health_;
  health_ = std::make_unique<Health>(program_.health);
  FillWindowLists({{health_->monthList, PickRange::Month},
                   {health_->dayList, PickRange::Day},
                   {health_->yearList, PickRange::Year},
                   {health_->weightList, PickRange::Weight},
                   {health_->pulseList, PickRange::Pulse}});
  connect(health_.get(), &Health::returnedToMainWindow, this, &Forms::revealMainWindow);
  connect(health_.get(), &Health::closing, this, &Forms::showMainWindow);
  connect(health_.get(), &Health::graphsRequested, this, [this] { RevealWindow(&openGraph2(), true); });
  return *health_;
}

Ctrl& Forms::ctrl() {
  if (ctrl_) return *ctrl_;
  ctrl_ = std::make_unique<Ctrl>(program_.runs, program_.health, program_.picks);
  connect(ctrl_.get(), &Ctrl::graphChosen, this, [this](const GraphSeries& series) {
    if (graph2_) graph2_->DrawGraph(series);
  });
  return *ctrl_;
}

Graph2& Forms::openGraph2() {
  discardGraph2();
  graph2_ = std::make_unique<Graph2>(program_.runs);
  connect(graph2_.get(), &Graph2::graphTypeRequested, this, [this] { ctrl().exec(); });
  // The next opening starts again from the default graph.
  connect(graph2_.get(), &Graph2::returnedToMainWindow, this, [this] {
    showMainWindow();
    discardGraph2();
  });
  return *graph2_;
}

void Forms::discardGraph2() {
  if (!graph2_) return;
  Graph2* window = graph2_.release();
  discarded_.erase(std::remove_if(discarded_.begin(), discarded_.end(), [](const QPointer<Graph2>& w) { return w.isNull(); }),
                   discarded_.end());
  discarded_.emplace_back(window);
  window->deleteLater();
}

void Forms::showMainWindow() { ShowWindow(&list()); }

void Forms::revealMainWindow() { RevealWindow(&list(), true); }

QWidget* Forms::MainWindow() { return &list(); }

void Forms::ListStartupRuns() { list().ShowStartupRuns(); }

void Forms::UnloadAll() {
  QWidget* windows[] = {graph2_.get(), ctrl_.get(),   prtForm_.get(), more_.get(),    stats_.get(),
                        emptyWarn_.get(), delWarn_.get(), health_.get(), editFrm_.get(), add_.get(),
                        form1_.get()};
  for (QWidget* w : windows)
    if (w) w->hide();
  if (list_) list_->hide();
}

}  // namespace stw
