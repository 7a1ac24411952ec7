#pragma once
// TitleWindow (object name Form1), the title window. Its load() is the whole start-up: read the run log file into
// the log and show it in the main list, fill the shared pick-list tables, then
// show the main window.

#include "platform/datafile.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"

#include <QWidget>

class QLabel;

namespace stw {

// The main window the start-up shows, created by the first call while the
// title window goes on the screen, and the one who shows the run log in its
// list; Forms provides both. The windows behind the main window come later, each
// with its pick lists filled as it is made.
class StartupWindows {
 public:
  virtual QWidget* mainWindowWidget() = 0;
  // The main list shows the run log as the start-up took it in.
  virtual void listStartupRuns() = 0;

 protected:
  ~StartupWindows() = default;
};

class TitleWindow : public QWidget {
  Q_OBJECT
 public:
  TitleWindow(RunLog& runs, PickLists& picks, StartupWindows& windows);
  void load();

  QLabel* titleLabel = nullptr;
  QLabel* subtitleLabel = nullptr;
  QLabel* picture = nullptr;
  QLabel* byLabel = nullptr;
  QLabel* authorLabel = nullptr;
  QLabel* dedicationLabel = nullptr;
  QLabel* versionLabel = nullptr;
  QLabel* testedLabel = nullptr;

 private:
  // Centred, with its hourglass, and on its way to the screen.
  void revealSelf();
  // Shows the main window, leaves the screen for good and tells what the load
  // could not read.
  void handOverToMainWindow(const LoadSummary& summary);

  RunLog& runs_;
  PickLists& picks_;
  StartupWindows& windows_;
};

}  // namespace stw
