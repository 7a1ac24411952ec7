/*
 * Shows four run figures, each in a read-only box inside a sentence. The constructor builds the
 * four sentences from the table kRows and stores the widgets through member pointers.
 * ComputeRunFrequency then finds the reference run, has the free function of the same name work
 * out the figures, fills the boxes and opens the dialog. When there is no run or a date cannot be
 * read, a message appears instead and the dialog stays closed.
 */
#include "stats/more.h"

#include "platform/commandbutton.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "stats/frequency.h"
#include "stats/stats.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stw {

namespace {

// One sentence of the window: a label, the box with the figure and a closing label. The pointers
// to members let a constant table say which field of More each widget goes to before any More
// exists.
struct Row {
  QLabel* More::*leading;
  const char* leadingName;
  const char* leadingText;
  QLineEdit* More::*field;
  const char* fieldName;
  const char* accessible;
  QLabel* More::*trailing;
  const char* trailingName;
  const char* trailingText;
  int top;
};

const Row kRows[] = {
    {&More::Label1, "Label1", "You have run", &More::Text1, "Text1", "Runs in the past 7 days", &More::Label2,
     "Label2", "of the past 7 days!", 105},
    {&More::Label3, "Label3", "You have run", &More::Text2, "Text2", "Days run this month", &More::Label4, "Label4",
     "days this month!", 735},
    {&More::Label5, "Label5", "You have run", &More::Text3, "Text3", "Days run this year", &More::Label6, "Label6",
     "days this year!", 1260},
    {&More::Label7, "Label7", "You have run on the average every ", &More::Text4, "Text4",
     "Average days between runs", &More::Label8, "Label8", "days!", 1785},
};

// Twips. The average needs room for fifteen digits, so its field is wider
// than the counts'.
constexpr int kLeadingLeft = 120;
constexpr int kCountLeft = 1260;
constexpr int kCountWidth = 540;
constexpr int kAverageLeft = 2820;
constexpr int kAverageWidth = 1680;
constexpr int kFieldHeight = 330;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

More::More(QWidget* parent, const RunTable& runs) : QDialog(parent), runs_(runs) {
  setObjectName(QStringLiteral("More"));
  setWindowTitle(QStringLiteral("Run Frequency"));
  setModal(true);
  GiveKeyboardBackOnHide(this);
  // Set on the dialog, the font passes down to child widgets that have none of their own.
  setFont(ClassicFont("MS Sans Serif", 8.25));
  for (const Row& row : kRows) {
    QLabel* leading = MakeLabel(this, row.leadingName, row.leadingText);
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(row.fieldName));
    field->setAccessibleName(QString::fromLatin1(row.accessible));
    field->setReadOnly(true);
    QLabel* trailing = MakeLabel(this, row.trailingName, row.trailingText);
    leading->setBuddy(field);
    this->*row.leading = leading;
    this->*row.field = field;
    this->*row.trailing = trailing;
    // The row is known by the member it fills, so the order of kRows can change without upsetting
    // the widths.
    const bool average = row.field == &More::Text4;
    const int fieldLeft = average ? kAverageLeft : kCountLeft;
    const int fieldWidth = average ? kAverageWidth : kCountWidth;
    // Ends the label 60 twips before the box: 1260 - 120 - 60 = 1080 wide for a count, 2820 - 120
    // - 60 = 2640 for the average.
    PlaceTw(leading, kLeadingLeft, row.top, fieldLeft - kLeadingLeft - 60, kFieldHeight);
    PlaceTw(field, fieldLeft, row.top, fieldWidth, kFieldHeight);
    // Starts 90 twips after the box: at 1260 + 540 + 90 = 1890 for a count and 2820 + 1680 + 90 =
    // 4590 for the average.
    PlaceTw(trailing, fieldLeft + fieldWidth + 90, row.top, 1800, kFieldHeight);
  }
  Command1 = new CommandButton(QStringLiteral("Continue"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  PlaceTw(Command1, 4320, 4800, 1812, 732);
  connect(Command1, &QPushButton::clicked, this, &More::accept);

  SizeWindowTw(this, this, 6540, 6060, false);
  Load();
}

// Called at the end of the constructor, once the window has its size, since centring depends on
// it.
void More::Load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
}

void More::ComputeRunFrequency(int selectedSlot, int entryCount) {
  // The messages belong to the parent window, because this dialog is not on screen when they
  // appear.
  QWidget* caller = parentWidget();
  const int n = ReferenceRun(selectedSlot, entryCount);
  if (n < 1) {
    MsgBox(caller, NoRunsYetText(), BoxStyle::Information);
    return;
  }
  // The stw:: is needed: inside the class the plain name finds this method, which hides the free
  // function.
  FrequencyOutcome outcome = stw::ComputeRunFrequency(runs_, n);
  if (!outcome.figures) {
    MsgBox(caller,
           QStringLiteral("Run %1 is dated \"%2\", which cannot be read as a date, so how often you run cannot be "
                          "worked out. Correct the run's date in the edit window and try again.")
               .arg(outcome.unreadableSlot)
               .arg(FromCp1252(outcome.unreadableDate)),
           BoxStyle::Exclamation);
    return;
  }
  Text1->setText(FromCp1252(outcome.figures->Text1));
  Text2->setText(FromCp1252(outcome.figures->Text2));
  Text3->setText(FromCp1252(outcome.figures->Text3));
  Text4->setText(FromCp1252(outcome.figures->Text4));
  // Blocks until the window is closed, so the boxes must be filled before it.
  exec();
}

}  // namespace stw
