// The run list page: View File from the main window, paging by the buttons,
// returning, and printing to a PDF file read back with pdftotext.

#include "main/mainwindow.h"
#include "platform/pointer.h"
#include "platform/printer.h"
#include "stats/runlistpagewindow.h"
#include "support/fixture.h"

#include <QDir>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sstream>

namespace stw::test {
namespace {

// Each test writes a run log, starts the program, clicks through to the run list page and compares
// what the page or a printed PDF holds with the rows the log should give. Screen checks read the
// surface's text through pageLines() and runsOnPage(). Print checks run pdftotext and pdfinfo as
// separate processes through printedLines() and pdfPages(), so both tools must be installed. The
// order matters: the log is written before the program starts, and a selected entry or a PDF
// target is set before the button that uses it is clicked.
class PrtFormTest : public ProgramFixture {
 protected:
  // n runs of 5 March 1995, 25:05 over 3.5 miles, comment "Run <i>"; started.
  void startWithRuns(int n) {
    // Time and distance each take two fields: 25,5 is shown as 25:05 and 3,5 as 3.5.
    std::string log;
    for (int i = 1; i <= n; ++i)
      log += std::to_string(i) + ",\"March \",5,1995,25,5,3,5,\"Run " + std::to_string(i) + "\",\"T\"\r\n";
    writeFile(QStringLiteral("Rezured.dat"), log);
    startProgram();
  }

  void click(QWidget* window, const char* name) {
    auto* button = find<QPushButton>(window, name);
    // A failed ASSERT leaves only this helper; the calling test goes on without the click.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  void viewFile() { click(&forms_->mainWindow(), "SSCommand9"); }

  std::vector<std::string> pageLines() {
    auto* surface = find<RunListSurface>(&forms_->runListPageWindow(), "Surface");
    std::vector<std::string> lines;
    // A missing surface gives an empty page, so a comparison of runs or line count fails instead
    // of a null pointer being followed.
    if (!surface) return lines;
    std::istringstream in(PlainText(surface->lines()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<int> runsOnPage() {
    std::vector<std::string> lines = pageLines();
    std::vector<int> runs;
    // Rows start after the blank line, the heading and the rule. stoi skips leading blanks and
    // stops at the first non-digit, so "  20   March" gives 20; a row without a leading number
    // throws.
    for (std::size_t i = 3; i < lines.size(); ++i) runs.push_back(std::stoi(lines[i]));
    return runs;
  }

  // The text pdftotext reads from the printed file, line by line as placed, blanks collapsed.
  QStringList printedLines(const QString& pdf) {
    QProcess pdftotext;
    // -layout keeps the columns of one row on one line, and the final "-" sends the text to
    // standard output, where it is read below.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    QStringList lines;
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      // simplified() also strips the form feed that pdftotext puts between pages, which would
      // otherwise cling to the first row of the next page and spoil an exact match.
      QString simple = line.simplified();
      if (!simple.isEmpty()) lines << simple;
    }
    return lines;
  }

  int pdfPages(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(pdfinfo.waitForFinished(30000));
    auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(pdfinfo.readAll()));
    // Without a page count in the output the result is 0, which fails a minimum-page check.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
  }
};

// Both ends are included: Range(39, 45) holds seven runs.
std::vector<int> Range(int from, int to) {
  std::vector<int> runs;
  for (int i = from; i <= to; ++i) runs.push_back(i);
  return runs;
}

// The two headings differ only in their blanks, which lets a test tell the page drawn by View File
// from one drawn by the paging buttons.
const char* const kFirstHeading = " Number           Date                            Time   Distance  Comments";
const char* const kLaterHeading =
    " Number               Date                              Time              Distance      Comments";

TEST_F(PrtFormTest, ViewFileShowsTheFirstPageAndHidesTheMainWindow) {
  startWithRuns(45);
  // A pointer other than 0 is set first, so the check below shows that View File leaves the
  // caller's pointer as it was.
  SetMousePointer(2);
  viewFile();
  EXPECT_TRUE(forms_->runListPageWindow().isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  EXPECT_EQ(MousePointer(), 2);
  std::vector<std::string> lines = pageLines();
  // Three lines of header and 19 runs make 22. ASSERT stops the test here, because the checks
  // below index into the lines.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "  ");
  EXPECT_EQ(lines[1], kFirstHeading);
  EXPECT_EQ(lines[2], " " + std::string(80, '_'));
  EXPECT_EQ(lines[3], "  1    March       5     1995  25:05    3.5  Run 1");
  EXPECT_EQ(runsOnPage(), Range(1, 19));
}

TEST_F(PrtFormTest, ButtonsPageThroughFortyFiveRuns) {
  startWithRuns(45);
  viewFile();
  RunListPageWindow& prt = forms_->runListPageWindow();
  click(&prt, "Command2");
  EXPECT_EQ(runsOnPage(), Range(20, 38));
  EXPECT_EQ(pageLines()[1], kLaterHeading);
  EXPECT_EQ(pageLines()[3], "  20   March       5     1995       25:05       3.5   Run 20");
  click(&prt, "Command2");
  EXPECT_EQ(runsOnPage(), Range(39, 45));
  // Runs 39 to 45 are the last page, so a further click must leave them in place.
  click(&prt, "Command2");
  EXPECT_EQ(runsOnPage(), Range(39, 45));
  click(&prt, "Command3");
  EXPECT_EQ(runsOnPage(), Range(20, 38));
  // The first click goes back to runs 1 to 19; the second has no earlier page to go to.
  click(&prt, "Command3");
  click(&prt, "Command3");
  EXPECT_EQ(runsOnPage(), Range(1, 19));
  // Run 1 is on top again, but the page was drawn by a button and so keeps the later heading.
  EXPECT_EQ(pageLines()[1], kLaterHeading);
}

TEST_F(PrtFormTest, NextPageDoesNothingWhenTheFirstPageReachesTheLimit) {
  struct Case {
    const char* name;
    int runs;
    int selectedRow;  // -1 for none
    int lastShown;
  };
  // 19 runs fill the first page exactly. Row 6 counts from zero, so it is entry 7, and the list
  // ends there although 45 runs exist.
  const Case cases[] = {{"19 runs, none selected", 19, -1, 19}, {"entry 7 selected", 45, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWithRuns(c.runs);
    setCurrentRunRow(c.selectedRow);
    viewFile();
    EXPECT_EQ(runsOnPage(), Range(1, c.lastShown));
    click(&forms_->runListPageWindow(), "Command2");
    EXPECT_EQ(runsOnPage(), Range(1, c.lastShown));
    // An unchanged first heading shows that the click did not redraw the page, which the run
    // numbers alone could not tell.
    EXPECT_EQ(pageLines()[1], kFirstHeading);
    // The windows go before the Program is replaced, so the next case starts with nothing left
    // from this one.
    forms_.reset();
    program_ = std::make_unique<Program>();
  }
}

TEST_F(PrtFormTest, CancelAndClosingReturnToTheMainWindow) {
  startWithRuns(3);
  viewFile();
  click(&forms_->runListPageWindow(), "Command1");
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(forms_->runListPageWindow().isVisible());
  viewFile();
  forms_->runListPageWindow().close();
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(forms_->runListPageWindow().isVisible());
}

TEST_F(PrtFormTest, CaptionsFitTheirButtons) {
  startWithRuns(1);
  viewFile();
  for (const char* name : {"Command4", "Command3", "Command2", "Command1"}) {
    auto* button = find<QPushButton>(&forms_->runListPageWindow(), name);
    ASSERT_NE(button, nullptr);
    // The ampersand marks the shortcut key and is not drawn, so it is left out of the width; 8
    // pixels are kept for the margins.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) + 8, button->width())
        << name;
    EXPECT_TRUE(forms_->runListPageWindow().centralWidget()->rect().contains(button->geometry())) << name;
  }
}

TEST_F(PrtFormTest, PrintSendsTheHeaderAndEveryRunAsOneDocument) {
  startWithRuns(150);
  const QString pdf = dir_.filePath(QStringLiteral("runs.pdf"));
  PrintToPdfFile(pdf);
  viewFile();
  // Printing starts from the second page, to show that it covers all runs and leaves the page on
  // screen where it was.
  click(&forms_->runListPageWindow(), "Command2");
  const PagingState before = program_->paging;
  click(&forms_->runListPageWindow(), "Command4");
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(program_->paging.nextPageStart, before.nextPageStart);
  EXPECT_EQ(runsOnPage(), Range(20, 38));

  QStringList printed = printedLines(pdf);
  // The heading appears once in the whole document, not once per sheet.
  EXPECT_EQ(printed.count(QStringLiteral("Number Date Time Distance Comments")), 1);
  EXPECT_TRUE(printed.contains(QString(80, QLatin1Char('_'))));
  // Whole lines are compared, so run 10 cannot pass for run 1. One arg() fills both places of %1.
  for (int i = 1; i <= 150; ++i)
    EXPECT_TRUE(printed.contains(QStringLiteral("%1 March 5 1995 25:05 3.5 Run %1").arg(i))) << "run " << i;
  EXPECT_GE(pdfPages(pdf), 2);
}

TEST_F(PrtFormTest, PrintStopsAtTheSelectedEntry) {
  startWithRuns(45);
  const QString pdf = dir_.filePath(QStringLiteral("seven.pdf"));
  PrintToPdfFile(pdf);
  setCurrentRunRow(6);
  viewFile();
  click(&forms_->runListPageWindow(), "Command4");
  QStringList printed = printedLines(pdf);
  for (int i = 1; i <= 7; ++i)
    EXPECT_TRUE(printed.contains(QStringLiteral("%1 March 5 1995 25:05 3.5 Run %1").arg(i))) << "run " << i;
  // With 45 runs, "Run 8" can match only the first entry past the limit.
  EXPECT_FALSE(printed.join(QLatin1Char('\n')).contains(QStringLiteral("Run 8")));
}

TEST_F(PrtFormTest, HalfSecondsCarryOnThePageAndPrintAsStored) {
  // The page rounds to whole seconds and carries: 59.5 becomes 60, so 20:59.5 shows as 21:00, and
  // 20:09.5 as 20:10. The print keeps the half seconds.
  writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",5,1995,20,59.5,3,5,\"Long\",\"T\"\r\n"
                                           "2,\"March \",6,1995,20,9.5,3,5,\"Short\",\"T\"\r\n");
  startProgram();
  const QString pdf = dir_.filePath(QStringLiteral("halves.pdf"));
  PrintToPdfFile(pdf);
  viewFile();
  const std::vector<std::string> page = pageLines();
  ASSERT_EQ(page.size(), 5u);
  EXPECT_NE(page[3].find("21:00"), std::string::npos) << page[3];
  EXPECT_NE(page[4].find("20:10"), std::string::npos) << page[4];
  click(&forms_->runListPageWindow(), "Command4");
  const QStringList printed = printedLines(pdf);
  const std::string all = printed.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("1 March 5 1995 20:59.5 3.5 Long"))) << all;
  EXPECT_TRUE(printed.contains(QStringLiteral("2 March 6 1995 20:09.5 3.5 Short"))) << all;
}

// Each print without a printer asks for a PDF file of its own; a cancel prints
// nothing and says nothing.
TEST_F(PrtFormTest, WithoutAPrinterPrintOffersAPdfFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a real printer is installed";
  startWithRuns(3);
  viewFile();
  struct Case {
    const char* name;
    const char* typed;    // the name typed into the save dialog; empty cancels
    const char* written;  // the file that must hold the run list, if any
  };
  // The ending is recognized in either case, so runs.PDF keeps its name, while log becomes
  // log.pdf.
  const Case cases[] = {
      {"a name ending in .pdf", "runs.PDF", "runs.PDF"},
      {"the ending added", "log", "log.pdf"},
      {"cancelled", "", nullptr},
  };
  QStringList written;
  for (const Case& c : cases) {
    dialogs_.shown.clear();
    if (*c.typed) dialogs_.fileNames = {dir_.filePath(QString::fromLatin1(c.typed))};
    click(&forms_->runListPageWindow(), "Command4");
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.name << ": " << dialogs_.shown.back().text.toStdString();
    EXPECT_TRUE(dialogs_.shown[0].saveFile) << c.name;
    EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("Run List.pdf")) << c.name;
    EXPECT_EQ(MousePointer(), 0) << c.name;
    if (c.written) {
      written << QString::fromLatin1(c.written);
      const QStringList printed = printedLines(dir_.filePath(QString::fromLatin1(c.written)));
      for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(printed.contains(QStringLiteral("%1 March 5 1995 25:05 3.5 Run %1").arg(i)))
            << c.name << " run " << i;
    }
    // The folder is listed by name without regard to case, so the expected names are sorted alike:
    // log.pdf before runs.PDF. After the cancel the same two must remain.
    written.sort(Qt::CaseInsensitive);
    EXPECT_EQ(QDir(dir_.path())
                  .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
                  .join(QLatin1Char('|')),
              written.join(QLatin1Char('|')))
        << c.name;
  }
}

TEST_F(PrtFormTest, PrintFailureIsReportedAndThePointerRestored) {
  startWithRuns(5);
  // The folder does not exist, so the PDF file cannot be created and printing fails.
  PrintToPdfFile(dir_.filePath(QStringLiteral("no-such-folder/runs.pdf")));
  viewFile();
  click(&forms_->runListPageWindow(), "Command4");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("could not be printed"))) << dialogs_.shown[0].text.toStdString();
  EXPECT_EQ(dialogs_.shown[0].code, 48);
  EXPECT_EQ(MousePointer(), 0);
  EXPECT_TRUE(forms_->runListPageWindow().isVisible());
}

}  // namespace
}  // namespace stw::test
