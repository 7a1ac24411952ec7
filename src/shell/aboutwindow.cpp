/*
 * Shows the modal About window and slides its shoe picture to the left before closing. The
 * constructor builds the controls from a table, fixes the size and centres the window. A click on
 * the button starts a time line whose frames move the shoe and report each position through
 * shoeMoved; after its last frame a short pause leads to accept, which ends the exec in ShowAbout.
 */
#include "shell/aboutwindow.h"

#include "platform/controltable.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeLine>
#include <QTimer>

#include <memory>

namespace stw {

namespace {

// Shared by the control table and the slide, so the first frame finds the shoe already in place.
constexpr int kShoeTop = 3330;
constexpr int kShoeWidth = 960;
constexpr int kShoeHeight = 540;
constexpr int kSlideStart = 2640;
constexpr int kSlideStep = 50;
// Counts positions, not moves: the starting place is the first, so 42 moves of 50 cover the 2100
// between the ends.
constexpr int kSlideSteps = 43;  // 2640 down to 540
constexpr int kStepMs = 6;
// A moment to see the shoe arrive before the window goes.
constexpr int kArrivalPauseMs = 150;

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Logo"));
  setWindowTitle(QStringLiteral("About Stridewise"));
  setWindowIcon(ProgramIcon());
  SetGreyBackground(this);
  GiveKeyboardBackOnHide(this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  setPalette(palette);

  using enum ControlKind;
  const ControlFont body = {"MS Sans Serif", 8.25};
  const ControlSpec controls[] = {
      {.name = "Image1", .kind = Image, .accessibleName = "A runner breaking the finishing tape",
       .place = {240, 240, 1800, 1800}, .into = runnerPicture, .alignment = Qt::AlignCenter, .image = &AboutPicture},
      {.name = "Label2", .kind = Label, .caption = "Stridewise v1.0", .accessibleName = "Stridewise v1.0",
       .place = {2280, 240, 3360, 525}, .into = titleLabel, .font = {"Times New Roman", 18, true}, .navy = true},
      {.name = "Label3", .kind = Label, .caption = "has been brought to you by:",
       .accessibleName = "has been brought to you by:", .place = {2280, 900, 3360, 255}, .into = broughtByLabel,
       .font = body, .navy = true},
      {.name = "Label1", .kind = Label, .caption = "Copyright (c) 1995", .accessibleName = "Copyright (c) 1995",
       .place = {2520, 1260, 3120, 240}, .into = copyrightLabel, .font = body, .navy = true},
      {.name = "Label4", .kind = Label, .caption = "Long Road Software", .accessibleName = "Long Road Software",
       .place = {2520, 1500, 3120, 240}, .into = companyLabel, .font = body, .navy = true},
      {.name = "Label5", .kind = Label, .caption = "P.O. Box 26", .accessibleName = "P.O. Box 26",
       .place = {2520, 1740, 3120, 240}, .into = postBoxLabel, .font = body, .navy = true},
      {.name = "Label6", .kind = Label, .caption = "Marathon Falls, Anystate 01026",
       .accessibleName = "Marathon Falls, Anystate 01026", .place = {2520, 1980, 3120, 240}, .into = townLabel,
       .font = body, .navy = true},
      {.name = "Label7", .kind = Label, .caption = "Telephone (555) 555-0126",
       .accessibleName = "Telephone (555) 555-0126", .place = {2520, 2220, 3120, 240}, .into = telephoneLabel,
       .font = body, .navy = true},
      {.name = "Picture3", .kind = Image, .accessibleName = "A stopwatch", .place = {840, 2280, 600, 600},
       .into = stopwatchPicture, .alignment = Qt::AlignCenter, .image = &StopwatchPicture},
      {.name = "Picture2", .kind = Image, .accessibleName = "A running shoe",
       .place = {kSlideStart, kShoeTop, kShoeWidth, kShoeHeight}, .into = shoePicture,
       .alignment = Qt::AlignCenter, .image = &ShoePicture},
      {.name = "Command2", .kind = Button, .caption = "Thanks!!!", .place = {4380, 3360, 1215, 495},
       .into = thanksButton,
       .font = body, .isDefault = true},
  };
  // Fills the pointers given as .into, so thanksButton can be connected only after this.
  BuildControls(this, controls);
  connect(thanksButton, &QPushButton::clicked, this, &AboutWindow::slideOutAndClose);

  SizeWindowTw(this, this, 6000, 4650, false);
  FixWindowSize(this);
  // Comes last because centring needs the final size.
  load();
}

void AboutWindow::load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void AboutWindow::slideOutAndClose() {
  // A second click would start another slide with its own count, throwing the shoe back to the
  // start.
  thanksButton->setEnabled(false);
  // 43 frames of 6 ms make 258 ms.
  auto* slide = new QTimeLine(kSlideSteps * kStepMs, this);
  // The default curve eases in and out; a linear one gives the frames equal time.
  slide->setEasingCurve(QEasingCurve::Linear);
  slide->setUpdateInterval(kStepMs);
  slide->setFrameRange(0, kSlideSteps - 1);
  // A busy event loop may skip frames; the shoe still passes every position, so
  // the slide looks the same however late the ticks come.
  auto shown = std::make_shared<int>(-1);
  // A jump from frame 3 to 6 runs the loop for 4, 5 and 6, ending at x = 2640 - 300 = 2340.
  // Counting from -1 gets frame 0 placed and reported too, and the shared pointer keeps the count
  // alive after this method returns.
  connect(slide, &QTimeLine::frameChanged, this, [this, shown](int frame) {
    while (*shown < frame) {
      ++*shown;
      const int x = kSlideStart - kSlideStep * *shown;
      PlaceTw(shoePicture, x, kShoeTop, kShoeWidth, kShoeHeight);
      Q_EMIT shoeMoved(x);
    }
  });
  // With this as its context, the pending call is dropped if the window is destroyed during the
  // pause.
  connect(slide, &QTimeLine::finished, this, [this] { QTimer::singleShot(kArrivalPauseMs, this, &QDialog::accept); });
  slide->start();
}

void ShowAbout(QWidget* mainWindow) {
  // Lives on the stack until exec returns; a slide still running then goes with it, as its child.
  AboutWindow logo(mainWindow);
  logo.exec();
}

}  // namespace stw
