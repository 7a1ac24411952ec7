#include "runlog/title.h"

#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/screendraw.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "shell/reveal.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace stw {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  label->setPalette(palette);
  return label;
}

}  // namespace

Form1::Form1(RunTable& runs, PickLists& picks, StartupWindows& windows)
    : QWidget(nullptr), runs_(runs), picks_(picks), windows_(windows) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Stridewise"));
  setWindowIcon(ProgramIcon());
  SetGreyBackground(this);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Stridewise"), ClassicFont("Times New Roman", 49.5, true));
  PlaceTw(Label1, 1920, 180, 6240, 1140);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("The Runner's Database for Windows"),
                     ClassicFont("Times New Roman", 24));
  PlaceTw(Label2, 120, 2520, 8040, 600);
  Label2->setAlignment(Qt::AlignCenter);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(TitlePicture());
  Image1->setAccessibleName(QStringLiteral("A runner on a road at sunrise"));
  PlaceTw(Image1, 240, 240, 1500, 2055);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("By:"), ClassicFont("Arial", 8.25));
  PlaceTw(Label3, 2280, 1380, 600, 240);
  Label4 = MakeLabel(this, "Label4", QStringLiteral("The Stridewise developers"), ClassicFont("Arial", 12, true));
  PlaceTw(Label4, 2280, 1620, 5400, 360);
  Label5 = MakeLabel(this, "Label5", QStringLiteral("Written for runners who keep a log of every mile."),
                     ClassicFont("MS Sans Serif", 8.25));
  PlaceTw(Label5, 2280, 1980, 5400, 240);
  Label6 = MakeLabel(this, "Label6", QStringLiteral("Version 1.0"), ClassicFont("MS Sans Serif", 8.25));
  PlaceTw(Label6, 2280, 2200, 5400, 240);
  // The doubled ampersand of the classic caption shows as one "&".
  Label7 = MakeLabel(this, "Label7", QStringLiteral("Windows 95 Tested & Ready!"), ClassicFont("MS Sans Serif", 8.25));
  PlaceTw(Label7, 5280, 3540, 2880, 240);
  Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  SizeWindowTw(this, this, 8340, 4425, false);
  setFixedSize(size());
}

void Form1::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  RevealWindow(this, true);
  // While the window manager puts the title window on the screen, the main
  // window is made (hidden, and empty until the run log is read), and the
  // hourglass is made ready: the title window shows it as its own pointer.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  setCursor(Qt::WaitCursor);
  windows_.MainWindow();
  // The load holds the event loop; unless the window is on the screen and drawn
  // first, the user sees an empty frame for as long as it takes. Once there, it
  // has been drawn.
  if (!WaitUntilOnScreen(this, 1000)) repaint();
  QApplication::processEvents();
  int savedPointer = MousePointer();
  SetMousePointer(kHourglass);

  // The run log, one main-list line per run.
  LoadSummary summary = LoadRunLogFile(runs_);
  QStringList lines;
  lines.reserve(runs_.RunCount);
  for (int i = 1; i <= runs_.RunCount; ++i)
    lines.append(FromCp1252(RunListLine(runs_, i, runs_.RunNumber[i], LineForm::Long)));
  // One insertion for all the lines: item by item costs a model update each.
  if (!lines.isEmpty()) windows_.MainRunList()->addItems(lines);

  FillPickLists(picks_);

  SetMousePointer(savedPointer);
  hide();
  // There is no way back to the title window: its screen buffer goes now, so it
  // does not weigh on the main window's start.
  destroy();
  RevealWindow(windows_.MainWindow(), true);
  ReportLoadProblems(windows_.MainWindow(), summary);
}

}  // namespace stw
