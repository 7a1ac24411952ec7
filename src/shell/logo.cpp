/*
 * Builds a dialog of labels and pictures at fixed places and plays a short slide when its button
 * is pressed. The constructor sets the dialog's palette before it makes the labels, since
 * MakeLabel hands that palette on to each one. The button runs a timeline whose frames move
 * Picture2 and emit Picture2Moved. The end of the timeline starts a pause timer, and that timer
 * accepts the dialog, which lets exec() in ShowAbout return.
 */
#include "shell/logo.h"

#include "platform/commandbutton.h"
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

constexpr int kPicture2Top = 3330;
constexpr int kPicture2Width = 960;
constexpr int kPicture2Height = 540;
constexpr int kSlideStart = 2640;
constexpr int kSlideStep = 50;
// Counts positions, not moves: the first is the start itself, so 43 positions make 42 moves of 50,
// 2100 twips in all.
constexpr int kSlideSteps = 43;  // 2640 down to 540
constexpr int kStepMs = 6;
// A moment to see the shoe arrive before the window goes.
constexpr int kArrivalPauseMs = 150;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text stops Qt from guessing at rich text, so a character such as < is shown as it is.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setAccessibleName(text);
  label->setPalette(parent->palette());
  return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QPixmap& pixmap, const QString& description) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setPixmap(pixmap);
  picture->setAlignment(Qt::AlignCenter);
  picture->setAccessibleName(description);
  return picture;
}

}  // namespace

Logo::Logo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Logo"));
  setWindowTitle(QStringLiteral("About Stridewise"));
  setWindowIcon(ProgramIcon());
  SetGreyBackground(this);
  GiveKeyboardBackOnHide(this);
  // Changes a copy of the current palette, so the roles other than the text colour keep what they
  // had.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  setPalette(palette);

  const QFont body = ClassicFont("MS Sans Serif", 8.25);
  Image1 = MakePicture(this, "Image1", AboutPicture(), QStringLiteral("A runner breaking the finishing tape"));
  PlaceTw(Image1, 240, 240, 1800, 1800);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Stridewise v1.0"), ClassicFont("Times New Roman", 18, true));
  PlaceTw(Label2, 2280, 240, 3360, 525);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("has been brought to you by:"), body);
  PlaceTw(Label3, 2280, 900, 3360, 255);

  // member points at the dialog's own pointer, so the loop below can store each new label where it
  // belongs.
  struct Credit {
    QLabel** member;
    const char* name;
    const char* text;
    int top;
  };
  const Credit credits[] = {
      {&Label1, "Label1", "Copyright (c) 1995", 1260},
      {&Label4, "Label4", "Long Road Software", 1500},
      {&Label5, "Label5", "P.O. Box 26", 1740},
      {&Label6, "Label6", "Marathon Falls, Anystate 01026", 1980},
      {&Label7, "Label7", "Telephone (555) 555-0126", 2220},
  };
  for (const Credit& c : credits) {
    *c.member = MakeLabel(this, c.name, QString::fromLatin1(c.text), body);
    PlaceTw(*c.member, 2520, c.top, 3120, 240);
  }

  Picture3 = MakePicture(this, "Picture3", StopwatchPicture(), QStringLiteral("A stopwatch"));
  PlaceTw(Picture3, 840, 2280, 600, 600);
  Picture2 = MakePicture(this, "Picture2", ShoePicture(), QStringLiteral("A running shoe"));
  PlaceTw(Picture2, kSlideStart, kPicture2Top, kPicture2Width, kPicture2Height);

  Command2 = new CommandButton(QStringLiteral("Thanks!!!"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setFont(body);
  Command2->setDefault(true);
  PlaceTw(Command2, 4380, 3360, 1215, 495);
  connect(Command2, &QPushButton::clicked, this, &Logo::SlideOutAndClose);

  SizeWindowTw(this, this, 6000, 4650, false);
  // Freezes the size just set, so it has to follow SizeWindowTw.
  setFixedSize(size());
  Load();
}

// Centres only a window in its normal state; a minimized, maximized or full-screen one is left
// where it is.
void Logo::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void Logo::SlideOutAndClose() {
  // Stops a second click from starting another timeline while the first still runs.
  Command2->setEnabled(false);
  // 43 frames of 6 ms make a slide of 258 ms. The dialog owns the timeline, which is destroyed
  // with it.
  auto* slide = new QTimeLine(kSlideSteps * kStepMs, this);
  slide->setEasingCurve(QEasingCurve::Linear);
  slide->setUpdateInterval(kStepMs);
  slide->setFrameRange(0, kSlideSteps - 1);
  // A busy event loop may skip frames; the shoe still passes every position, so
  // the slide looks the same however late the ticks come.
  auto shown = std::make_shared<int>(-1);
  // shown holds the last position drawn and lives as long as the connection. If it is 4 when frame
  // 7 arrives, the loop takes 5, 6 and 7 and puts the left edge at 2390, 2340 and 2290. Starting
  // from -1 brings position 0 into the count.
  connect(slide, &QTimeLine::frameChanged, this, [this, shown](int frame) {
    while (*shown < frame) {
      ++*shown;
      const int x = kSlideStart - kSlideStep * *shown;
      PlaceTw(Picture2, x, kPicture2Top, kPicture2Width, kPicture2Height);
      Q_EMIT Picture2Moved(x);
    }
  });
  // With this as the timer's context, the call is dropped if the dialog is destroyed before the
  // pause ends.
  connect(slide, &QTimeLine::finished, this, [this] { QTimer::singleShot(kArrivalPauseMs, this, &QDialog::accept); });
  slide->start();
}

// exec() runs an event loop of its own, so the timeline and the timer go on while this call waits.
void ShowAbout(QWidget* mainWindow) {
  Logo logo(mainWindow);
  logo.exec();
}

}  // namespace stw
