#include "runlog/list.h"

#include "platform/accessibility.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/lifecycle.h"
#include "platform/look.h"
#include "platform/picturebutton.h"
#include "platform/pictures.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "runlog/datafiles.h"
#include "runlog/maintenance.h"
#include "shell/logo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace stw {

namespace {

QPushButton* MakeBigButton(QWidget* parent, const char* name, const QString& caption, Picture picture) {
  auto* button = new PictureButton(ButtonPicture(picture), caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIconSize(QSize(32, 32));
  return button;
}

}  // namespace

List::List(RunTable& runs, std::function<bool()> confirmDelete)
    : QMainWindow(nullptr), runs_(runs), confirmDelete_(std::move(confirmDelete)) {
  setObjectName(QStringLiteral("List"));
  setWindowTitle(QStringLiteral("Stridewise - Run Log"));
  setWindowIcon(ProgramIcon());
  createMenus();
  createControls();
  GiveMenuLettersToMenuBar(this, menuBar());
  Load();
}

void List::createMenus() {
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  ClearMenu = FileMenu->addAction(QStringLiteral("&Clear Sample Data"));
  ClearMenu->setObjectName(QStringLiteral("ClearMenu"));
  BackupMenu = FileMenu->addAction(QStringLiteral("&Back Up Data Files"));
  BackupMenu->setObjectName(QStringLiteral("BackupMenu"));
  Sep2 = FileMenu->addSeparator();
  Sep2->setObjectName(QStringLiteral("Sep2"));
  ImportMenu = FileMenu->addAction(QStringLiteral("&Import Runs\u2026"));
  ImportMenu->setObjectName(QStringLiteral("ImportMenu"));
  ExportMenu = FileMenu->addAction(QStringLiteral("&Export Runs\u2026"));
  ExportMenu->setObjectName(QStringLiteral("ExportMenu"));
  Sep1 = FileMenu->addSeparator();
  Sep1->setObjectName(QStringLiteral("Sep1"));
  ExitProg = FileMenu->addAction(QStringLiteral("E&xit"));
  ExitProg->setObjectName(QStringLiteral("ExitProg"));
  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  ManualMenu = HelpMenu->addAction(QStringLiteral("&Manual"));
  ManualMenu->setObjectName(QStringLiteral("ManualMenu"));
  About = HelpMenu->addAction(QStringLiteral("&About"));
  About->setObjectName(QStringLiteral("About"));

  connect(ClearMenu, &QAction::triggered, this, [this] { ClearSampleData(this, runs_, List1, ClearMenu); });
  connect(BackupMenu, &QAction::triggered, this, [this] { BackUpDataFiles(this); });
  connect(ImportMenu, &QAction::triggered, this, &List::importRequested);
  connect(ExportMenu, &QAction::triggered, this, &List::exportRequested);
  connect(ExitProg, &QAction::triggered, this, &EndProgram);
  connect(ManualMenu, &QAction::triggered, this, [this] { OpenManual(this); });
  connect(About, &QAction::triggered, this, [this] { ShowAbout(this); });
}

void List::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ListClient"));
  setCentralWidget(client);

  SSPanel1 = MakePanel(client, "SSPanel1", QStringLiteral("  Existing Entries  "), Bevel::Raised);
  PlaceTw(SSPanel1, 180, 240, 1245, 285);
  FitCaptionWidth(SSPanel1);
  SSCommand1 = new CommandButton(QStringLiteral("Undo Selection"), client);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  PlaceTw(SSCommand1, 2940, 255, 1275, 270);
  FitCaptionWidth(SSCommand1);
  List1 = new PickList(client);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setAccessibleName(QStringLiteral("Existing Entries"));
  List1->setUniformItemSizes(true);
  PlaceTw(List1, 168, 588, 4125, 3630);

  struct Big {
    QPushButton** member;
    const char* name;
    const char* caption;
    Picture picture;
    int left, top;
  };
  const Big buttons[] = {
      {&SSCommand2, "SSCommand2", "&Add", Picture::Add, 4440, 240},
      {&SSCommand7, "SSCommand7", "&Edit", Picture::Edit, 5700, 240},
      {&SSCommand3, "SSCommand3", "&Delete", Picture::Delete, 4440, 1260},
      {&SSCommand8, "SSCommand8", "&Statistics", Picture::Statistics, 5700, 1260},
      {&SSCommand4, "SSCommand4", "&Graphs", Picture::Graphs, 4440, 2280},
      {&SSCommand9, "SSCommand9", "&View File", Picture::ViewFile, 5700, 2280},
      {&SSCommand10, "SSCommand10", "&Health", Picture::Health, 4440, 3300},
      {&SSCommand6, "SSCommand6", "&Exit", Picture::Exit, 5700, 3300},
  };
  for (const Big& b : buttons) {
    *b.member = MakeBigButton(client, b.name, QString::fromLatin1(b.caption), b.picture);
    PlaceTw(*b.member, b.left, b.top, 1215, 915);
  }
  SSPanel2 = MakePanel(client, "SSPanel2", QStringLiteral(" Select a run, then choose a command."), Bevel::Sunken);
  SSPanel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  MarkAsValue(SSPanel2, QStringLiteral("Status"));
  PlaceTw(SSPanel2, 180, 4320, 6795, 390);

  // A line picked with the mouse or the keyboard enables Undo Selection.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    if (!List1->selectedItems().isEmpty()) SSCommand1->setEnabled(true);
  });
  connect(SSCommand1, &QPushButton::clicked, this, [this] {
    List1->setCurrentRow(-1);
    List1->clearSelection();
    SSCommand1->setEnabled(false);
  });
  connect(SSCommand2, &QPushButton::clicked, this, &List::addRequested);
  connect(SSCommand7, &QPushButton::clicked, this, [this] {
    if (int slot = SelectedSlot()) Q_EMIT editRequested(slot);
  });
  connect(SSCommand3, &QPushButton::clicked, this, &List::DeleteSelectedRun);
  connect(SSCommand8, &QPushButton::clicked, this, &List::ShowStatistics);
  connect(SSCommand4, &QPushButton::clicked, this, [this] {
    Q_EMIT graphsRequested();
    hide();
  });
  connect(SSCommand9, &QPushButton::clicked, this, &List::ViewFile);
  connect(SSCommand10, &QPushButton::clicked, this, &List::healthRequested);
  connect(SSCommand6, &QPushButton::clicked, this, &EndProgram);

  SizeWindowTw(this, client, 7155, 4815, true);
}

void List::Load() {
  if (SampleDataCleared()) ClearMenu->setEnabled(false);
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  SSCommand1->setEnabled(false);
  // The window itself, not only its client area: the reveal fills in its colour.
  SetGreyBackground(this);
}

int List::SelectedSlot() const {
  int row = List1->currentRow();
  if (row < 0 || !List1->item(row) || !List1->item(row)->isSelected()) return 0;
  return row + 1;
}

void List::RebuildRunList(bool longForm) {
  const RunTable& runs = runs_;
  List1->setUpdatesEnabled(false);
  List1->clear();
  QStringList lines;
  lines.reserve(runs.RunCount);
  for (int i = 1; i <= runs.RunCount && !runs.RunMonth[i].empty(); ++i)
    lines.append(FromCp1252(RunListLine(runs, i, i, longForm ? LineForm::Long : LineForm::Short)));
  List1->addItems(lines);
  List1->setCurrentRow(-1);
  List1->setUpdatesEnabled(true);
}

void List::DeleteSelectedRun() {
  int slot = SelectedSlot();
  if (slot == 0) return;
  if (!confirmDelete_()) return;
  DeleteRun(runs_, slot);
  RebuildRunList(false);
  SaveRunLog(this, runs_);
}

void List::ShowStatistics() {
  Q_EMIT statisticsRequested(ReferenceRun(SelectedSlot(), List1->count()));
}

void List::ViewFile() { Q_EMIT runListRequested(SelectedSlot(), List1->count()); }

void List::closeEvent(QCloseEvent* event) {
  Q_EMIT closing();
  event->accept();
  EndProgram();
}

}  // namespace stw
