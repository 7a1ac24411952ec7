/*
 * Creates each window on first request, keeps it for reuse, and wires the main window to the
 * importer and exporter. The graph window is the exception: a new one replaces the old, which
 * waits in discarded_ until the event loop deletes it. Destruction takes the windows down one by
 * one in a fixed order.
 */
#include "runlog/forms.h"

#include "entry/add.h"
#include "entry/delwarn.h"
#include "entry/edit.h"
#include "entry/emptywarn.h"
#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "graphs/ctrl.h"
#include "graphs/graph2.h"
#include "graphs/health.h"
#include "runlog/list.h"
#include "runlog/title.h"
#include "stats/more.h"
#include "stats/prtform.h"
#include "stats/stats.h"

#include <algorithm>

namespace stw {

namespace {
template <typename W>
W& Ensure(std::unique_ptr<W>& slot, Forms& forms) {
  if (!slot) slot = std::make_unique<W>(forms);
  return *slot;
}
}  // namespace

Forms::Forms(Program& program) : program_(program) {}

Forms::~Forms() {
  // Windows may reach one another while they close, so each goes while the
  // others still exist, the main window last.
  for (QPointer<Graph2>& window : discarded_) delete window.data();
  // The importer was given the main window, so it goes while that window still exists.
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

void Forms::Start() { form1().Load(); }

Form1& Forms::form1() { return Ensure(form1_, *this); }
List& Forms::list() {
  if (list_) return *list_;
  List& window = Ensure(list_, *this);
  // The importer is made and connected once, together with the window; later calls return above,
  // so no signal is connected twice.
  importer_ = std::make_unique<Importer>(program_, &window);
  QObject::connect(&window, &List::importRequested, importer_.get(), &Importer::Begin);
  QObject::connect(importer_.get(), &Importer::runsImported, &window, [&window] { window.RebuildRunList(true); });
  QObject::connect(&window, &List::exportRequested, &window, [this, &window] { ExportRuns(&window, program_.runs); });
  return window;
}

// Calling list() first makes sure that the importer exists.
Importer& Forms::importer() { return (list(), *importer_); }
Add& Forms::add() { return Ensure(add_, *this); }
EditFrm& Forms::editFrm() { return Ensure(editFrm_, *this); }
DelWarn& Forms::delWarn() { return Ensure(delWarn_, *this); }
EmptyWarn& Forms::emptyWarn() { return Ensure(emptyWarn_, *this); }
Stats& Forms::stats() { return Ensure(stats_, *this); }
More& Forms::more() { return Ensure(more_, *this); }
PrtForm& Forms::prtForm() { return Ensure(prtForm_, *this); }
Health& Forms::health() { return Ensure(health_, *this); }
Ctrl& Forms::ctrl() { return Ensure(ctrl_, *this); }

Graph2& Forms::openGraph2() {
  discardGraph2();
  graph2_ = std::make_unique<Graph2>(*this);
  return *graph2_;
}

void Forms::discardGraph2() {
  if (!graph2_) return;
  // The caller may be one of this window's own handlers, so it cannot be deleted here. Releasing
  // it makes graph2() return null at once.
  Graph2* window = graph2_.release();
  // Windows the event loop has deleted leave null pointers; dropping them keeps the list from
  // growing with each graph opened.
  discarded_.erase(std::remove_if(discarded_.begin(), discarded_.end(), [](const QPointer<Graph2>& w) { return w.isNull(); }),
                   discarded_.end());
  discarded_.emplace_back(window);
  window->deleteLater();
}

void Forms::UnloadAll() {
  // The members are read directly, as the accessors would create a window only to hide it. Nothing
  // is destroyed here, so references handed out earlier stay valid.
  QWidget* windows[] = {graph2_.get(), ctrl_.get(),   prtForm_.get(), more_.get(),    stats_.get(),
                        emptyWarn_.get(), delWarn_.get(), health_.get(), editFrm_.get(), add_.get(),
                        form1_.get()};
  for (QWidget* w : windows)
    if (w) w->hide();
  if (list_) list_->hide();
}

}  // namespace stw
