/*
 * Turns the parsed manual into one HTML string, shows it in a read-only browser, and lets the user
 * search and print it. The constructor converts the blocks once and sets the result as the
 * browser's document; searching and printing then work on that document, not on the blocks.
 * Buttons and shortcuts lead to the same methods. The label at the foot is shared: it carries the
 * reason for showing this window until a search message replaces it.
 */
#include "main/manualwindow.h"

#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace stw {

namespace {

QString Escaped(const std::string& text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

// Consecutive bullets share one list and consecutive rows one table, so the loop remembers what
// the previous block was. A paragraph, two bullets and a row give a p, a ul with two li, the
// closing ul, then a table with its first tr.
QString ManualHtml(const ManualText& manual) {
  QString html;
  bool inList = false, inTable = false;
  for (const ManualBlock& block : manual.blocks) {
    const bool bullet = block.kind == ManualBlock::Kind::Bullet;
    const bool row = block.kind == ManualBlock::Kind::TableRow;
    // Closing comes before opening, so a row right after a bullet ends the list before its table
    // starts and the two never nest.
    if (inList && !bullet) html += QStringLiteral("</ul>");
    if (inTable && !row) html += QStringLiteral("</table>");
    if (bullet && !inList) html += QStringLiteral("<ul>");
    if (row && !inTable) html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    inList = bullet;
    inTable = row;
    switch (block.kind) {
      case ManualBlock::Kind::Heading: {
        // The level goes straight into the tag name: 1 gives h1, 2 gives h2.
        const QString tag = QStringLiteral("h%1").arg(block.level);
        html += QLatin1Char('<') + tag + QLatin1Char('>') + Escaped(block.text) + QStringLiteral("</") + tag +
                QLatin1Char('>');
        break;
      }
      case ManualBlock::Kind::Paragraph:
        // Escaping must come before the line breaks go in, or the br tags would be escaped too and
        // show as text.
        html += QStringLiteral("<p>") + Escaped(block.text).replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                QStringLiteral("</p>");
        break;
      case ManualBlock::Kind::Bullet:
        html += QStringLiteral("<li>") + Escaped(block.text) + QStringLiteral("</li>");
        break;
      case ManualBlock::Kind::TableRow: {
        const QString cell = block.header ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<tr>");
        for (const std::string& text : block.cells)
          html += QLatin1Char('<') + cell + QLatin1Char('>') +
                  Escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</") + cell +
                  QLatin1Char('>');
        html += QStringLiteral("</tr>");
        break;
      }
    }
  }
  // A list or table that ends the manual has no following block to close it.
  if (inList) html += QStringLiteral("</ul>");
  if (inTable) html += QStringLiteral("</table>");
  return html;
}

ManualWindow::ManualWindow(const ManualText& manual, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ManualWindow"));
  setWindowTitle(QStringLiteral("Stridewise Manual"));
  // Closing deletes the window, so it must be created with new, and a pointer kept to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 620);

  text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("ManualText"));
  text->setAccessibleName(QStringLiteral("Manual"));
  text->setOpenLinks(false);
  text->setHtml(ManualHtml(manual));

  auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
  findBox = new QLineEdit(this);
  findBox->setObjectName(QStringLiteral("FindBox"));
  findBox->setAccessibleName(QStringLiteral("Find"));
  findLabel->setBuddy(findBox);
  findButton = new QPushButton(QStringLiteral("Find &Next"), this);
  findButton->setObjectName(QStringLiteral("FindNext"));
  // Outside a dialog this is what lets Enter press the button that has the focus.
  findButton->setAutoDefault(true);
  printButton = new QPushButton(QStringLiteral("&Print..."), this);
  printButton->setObjectName(QStringLiteral("PrintManual"));
  printButton->setAutoDefault(true);
  closeButton = new QPushButton(QStringLiteral("&Close"), this);
  closeButton->setObjectName(QStringLiteral("CloseManual"));
  closeButton->setAutoDefault(true);
  status = new QLabel(this);
  status->setObjectName(QStringLiteral("ManualStatus"));
  status->setAccessibleName(QStringLiteral("Status"));
  status->setWordWrap(true);
  status->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

  auto* bar = new QHBoxLayout;
  bar->addWidget(findLabel);
  bar->addWidget(findBox, 1);
  bar->addWidget(findButton);
  bar->addSpacing(12);
  bar->addWidget(printButton);
  bar->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(text, 1);
  layout->addWidget(status);
  setTabOrder(findBox, findButton);
  setTabOrder(findButton, printButton);
  setTabOrder(printButton, closeButton);
  setTabOrder(closeButton, text);

  connect(findBox, &QLineEdit::returnPressed, this, [this] { findNext(); });
  connect(findButton, &QPushButton::clicked, this, [this] { findNext(); });
  connect(printButton, &QPushButton::clicked, this, [this] { print(); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // The keys a reader of any document expects.
  auto addKeys = [this](const QList<QKeySequence>& keys, auto&& what) {
    // The action appears in no menu; adding it to the window is what makes its shortcuts work,
    // whichever child has the focus.
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, what);
    addAction(action);
  };
  addKeys(QKeySequence::keyBindings(QKeySequence::Find), [this] {
    findBox->setFocus(Qt::ShortcutFocusReason);
    findBox->selectAll();
  });
  addKeys(QKeySequence::keyBindings(QKeySequence::FindNext), [this] { findNext(); });
  addKeys(QKeySequence::keyBindings(QKeySequence::Print), [this] { print(); });
  addKeys({QKeySequence(Qt::Key_Escape)}, [this] { close(); });
  text->setFocus();
}

void ManualWindow::setReason(const QString& reason) {
  // Kept apart from the label because search messages overwrite the label; findNext() puts the
  // reason back from here.
  reason_ = reason;
  status->setText(reason.isEmpty() ? QString() : reason + QStringLiteral(" The manual is shown here instead."));
}

bool ManualWindow::findNext() {
  const QString wanted = findBox->text();
  if (wanted.isEmpty()) return false;
  // The search starts at the text cursor and selects its match, so the next call carries on after
  // it.
  if (text->find(wanted)) {
    setReason(reason_);
    return true;
  }
  // Round again from the top.
  QTextCursor top = text->textCursor();
  // textCursor() returns a copy, so the move counts only once it is set back. With a single match,
  // a second search fails below it, restarts here and finds the same place again.
  top.movePosition(QTextCursor::Start);
  text->setTextCursor(top);
  if (text->find(wanted)) {
    status->setText(QStringLiteral("\u201C%1\u201D: found again from the top.").arg(wanted));
    return true;
  }
  status->setText(QStringLiteral("\u201C%1\u201D is not in the manual.").arg(wanted));
  return false;
}

void ManualWindow::print() {
  PrintJob job(this, QStringLiteral("Stridewise Manual.pdf"));
  // Taken first, so that it is still reported when there is no printer to print on.
  QString problem = job.problem();
  if (QPagedPaintDevice* printer = job.printer()) {
    job.setDocumentName(QStringLiteral("Stridewise Manual"));
    text->document()->print(printer);
    // print() returns nothing, so a failure can only be asked of the job afterwards.
    if (job.failed()) problem = QStringLiteral("The printer stopped before the whole manual was printed.");
  }
  if (!problem.isEmpty()) MsgBox(this, problem, BoxStyle::Exclamation);
}

}  // namespace stw
