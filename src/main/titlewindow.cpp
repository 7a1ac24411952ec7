#include "main/titlewindow.h"

#include "platform/controltable.h"
#include "platform/faceahead.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/screendraw.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "shell/reveal.h"

#include <QApplication>
#include <QLabel>

#include <future>

namespace stw {

TitleWindow::TitleWindow(RunLog& runs, PickLists& picks, StartupWindows& windows)
    : QWidget(nullptr), runs_(runs), picks_(picks), windows_(windows) {
  setObjectName(QStringLiteral("Form1"));
  MakeSplashWindow(this);
  setWindowTitle(QStringLiteral("Stridewise"));
  setWindowIcon(ProgramIcon());
  SetGreyBackground(this);

  using enum ControlKind;
  const ControlSpec controls[] = {
      {.name = "Label1", .kind = Label, .caption = "Stridewise", .place = {1920, 180, 6240, 1140}, .into = titleLabel,
       .font = {"Times New Roman", 49.5, true}, .alignment = Qt::AlignCenter, .navy = true},
      {.name = "Label2", .kind = Label, .caption = "The Runner's Database for Windows", .place = {120, 2520, 8040, 600},
       .into = subtitleLabel, .font = {"Times New Roman", 24}, .alignment = Qt::AlignCenter, .navy = true},
      {.name = "Image1", .kind = Image, .accessibleName = "A runner on a road at sunrise",
       .place = {240, 240, 1500, 2055}, .into = picture, .image = &TitlePicture},
      {.name = "Label3", .kind = Label, .caption = "By:", .place = {2280, 1380, 600, 240}, .into = byLabel,
       .font = {"Arial", 8.25}, .navy = true},
      {.name = "Label4", .kind = Label, .caption = "The Stridewise developers", .place = {2280, 1620, 5400, 360},
       .into = authorLabel, .font = {"Arial", 12, true}, .navy = true},
      {.name = "Label5", .kind = Label, .caption = "Written for runners who keep a log of every mile.",
       .place = {2280, 1980, 5400, 240}, .into = dedicationLabel, .font = {"MS Sans Serif", 8.25}, .navy = true},
      {.name = "Label6", .kind = Label, .caption = "Version 1.0", .place = {2280, 2200, 5400, 240},
       .into = versionLabel, .font = {"MS Sans Serif", 8.25}, .navy = true},
      // The doubled ampersand of the classic caption shows as one "&".
      {.name = "Label7", .kind = Label, .caption = "Windows 95 Tested & Ready!", .place = {5280, 3540, 2880, 240},
       .into = testedLabel, .font = {"MS Sans Serif", 8.25}, .alignment = Qt::AlignRight | Qt::AlignVCenter,
       .navy = true},
  };
  BuildControls(this, controls);

  SizeWindowTw(this, this, 8340, 4425, false);
  FixWindowSize(this);
  // Its first paint, fonts and all, is done on a thread while it goes on the
  // screen, or kept from the last start.
  new FaceAhead(this, TitleFaceStore());
}

void TitleWindow::revealSelf() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  // The title window shows the hourglass as its own pointer from the start:
  // set before the window is made, it is the only pointer the window loads.
  setCursor(Qt::WaitCursor);
  // Its window on the screen's side is made before the reveal: that is a few
  // round trips to the window system, answered at once while the reveal has not
  // given it anything to draw yet.
  winId();
  RevealWindow(this, true);
}

void TitleWindow::load() {
  revealSelf();
  // The run log is read while the title window goes on the screen; the log
  // takes the runs only once it is there. The main list makes its lines from the
  // log as it draws them, so none are made ahead.
  std::future<RunLogRead> reading = std::async(std::launch::async | std::launch::deferred, &ReadRunLog);
  // While the window manager puts the title window on the screen, the main
  // window is made (hidden, and empty until the run log is in), its window on
  // the screen's side included: that is a round of requests to the window
  // system, best made while waiting on it anyway.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  windows_.mainWindowWidget()->winId();
  // The load holds the event loop; unless the window is on the screen and drawn
  // first, the user sees an empty frame for as long as it takes. Once there, it
  // has been drawn.
  if (!WaitUntilOnScreen(this, 1000)) repaint();
  // Nothing may reach the log while it is being filled, so the read is over
  // before the event loop takes any input.
  RunLogRead read = reading.get();
  QApplication::processEvents();
  int savedPointer = MousePointer();
  SetMousePointer(kHourglass);

  LoadSummary summary = KeepRunLog(runs_, std::move(read));
  windows_.listStartupRuns();

  FillPickLists(picks_);

  SetMousePointer(savedPointer);
  handOverToMainWindow(summary);
}

void TitleWindow::handOverToMainWindow(const LoadSummary& summary) {
  // The main window is on its way to the screen before the title window leaves
  // it, in the same pass: the window manager puts the main window up first and
  // sees to the title window's going after.
  RevealWindow(windows_.mainWindowWidget(), true);
  hide();
  // There is no way back to the title window: its window on the screen's side
  // and its screen buffer go, once the main window is on its way (freeing them
  // waits for the window system).
  destroy();
  ReportLoadProblems(windows_.mainWindowWidget(), summary);
}

}  // namespace stw
