// Every window as a screen reader meets it: only through QAccessible, every text
// a sighted user reads must be there to be heard, values under names that say
// what they are, the run list page line by line and the graph as a table.

#include "entry/addrunwindow.h"
#include "entry/editrunwindow.h"
#include "graphs/graphoptionswindow.h"
#include "graphs/graphwindow.h"
#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "main/titlewindow.h"
#include "platform/accessibility.h"
#include "platform/chart.h"
#include "platform/text.h"
#include "stats/recordswindow.h"
#include "stats/shoeswindow.h"
#include "stats/runlistpagewindow.h"
#include "stats/statisticswindow.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace stw::test {
namespace {

// 21 runs in March 1995: run i on day i, 20 + i minutes and 5 seconds, 3 miles
// and i mod 10 tenths, comment "Run i".
std::string TwentyOneRuns() {
  // Run 12, for example, is 12,"March ",12,1995,32,5,3,2,"Run 12","T". Runs 10 and 20 have 0
  // tenths, and the month keeps its trailing blank.
  std::string log;
  for (int i = 1; i <= 21; ++i)
    log += std::to_string(i) + ",\"March \"," + std::to_string(i) + ",1995," + std::to_string(20 + i) + ",5,3," +
           std::to_string(i % 10) + ",\"Run " + std::to_string(i) + "\",\"T\"\r\n";
  return log;
}

// A caption as it reads once its mnemonic marks are gone ("&&" is one "&").
QString WithoutMnemonics(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A doubled mark is consumed as a pair and leaves one "&"; a single one is dropped, also at
    // the end of the text. "Save && E&xit" becomes "Save & Exit".
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += text[++i];
      continue;
    }
    out += text[i];
  }
  return out;
}

// Blanks do not read aloud: only the words are compared.
QString Heard(const QString& text) { return text.simplified(); }

// Everything an accessible object and its descendants give a screen reader:
// names, values, descriptions, and their text line by line.
void Listen(QAccessibleInterface* iface, QStringList& heard, int depth = 0) {
  // A missing child ends its branch, and the depth limit keeps the walk finite should the tree be
  // very deep or lead back into itself.
  if (!iface || depth > 16) return;
  for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
    if (QString said = Heard(iface->text(t)); !said.isEmpty()) heard << said;
  // Split into lines before Heard, which would otherwise turn the line breaks into blanks and run
  // a whole page together as one entry. Blank lines are added too; they do no harm, as Seen drops
  // its own empty texts.
  if (QAccessibleTextInterface* text = iface->textInterface())
    for (const QString& line : text->text(0, text->characterCount()).split(QLatin1Char('\n'))) heard << Heard(line);
  for (int i = 0; i < iface->childCount(); ++i) Listen(iface->child(i), heard, depth + 1);
}

// Searches depth first and returns the first object whose name matches exactly, blanks included.
// If two objects share a name, the one earlier in the tree wins; nullptr means there is none.
QAccessibleInterface* FindNamed(QAccessibleInterface* iface, const QString& name, int depth = 0) {
  if (!iface || depth > 16) return nullptr;
  if (iface->text(QAccessible::Name) == name) return iface;
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* found = FindNamed(iface->child(i), name, depth + 1)) return found;
  return nullptr;
}

// What a sighted user reads on a window: its title, captions, box and list
// contents, button and menu texts, of the controls that are shown.
QStringList Seen(QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Visibility is asked relative to the window, so a control counts as shown even if the window
    // itself is not on the screen, while hidden controls and those in hidden parents are left out.
    if (!w->isVisibleTo(window)) continue;
    // A QLabel treats "&" as a mnemonic mark just when it has a buddy; without one the character
    // is shown, and so must be read as it stands.
    if (auto* label = qobject_cast<QLabel*>(w))
      texts << (label->buddy() ? WithoutMnemonics(label->text()) : label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << WithoutMnemonics(button->text());
    if (auto* box = qobject_cast<QLineEdit*>(w)) texts << box->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) texts << WithoutMnemonics(frame->title());
    if (auto* list = qobject_cast<QListView*>(w)) texts << Lines(list);
    // Menu entries are actions, not widgets, so findChildren does not give their texts. One level
    // below the bar is read.
    if (auto* bar = qobject_cast<QMenuBar*>(w))
      for (QAction* menu : bar->actions()) {
        texts << WithoutMnemonics(menu->text());
        if (menu->menu())
          for (QAction* item : menu->menu()->actions()) texts << WithoutMnemonics(item->text());
      }
  }
  // The texts go through Heard as in Listen, so that both sides are compared in the same form;
  // texts with nothing but blanks need not be read.
  QStringList seen;
  for (const QString& text : texts)
    if (QString plain = Heard(text); !plain.isEmpty()) seen << plain;
  return seen;
}

// Starts the program with 21 runs and two health records. The helpers that the window table uses
// are public, because its lambdas are not members and reach the fixture from outside.
class Accessibility : public ProgramFixture {
 public:
  Forms& forms() { return *forms_; }
  void select(int slot) { selectRun(slot); }

 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Written before the program starts, so that the records are there whenever it reads them.
    writeFile(QStringLiteral("Health.dat"), "\"January \",2,1995,180,62\r\n\"February \",9,1995,178,60\r\n");
    startWithRunLog(TwentyOneRuns());
  }

  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

 public:
  // Runs inspect on the modal window that the action opens, then closes it.
  static void onModal(QObject* context, const std::function<void()>& action,
                      const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    // Queued ahead of the action, which does not return while the modal window is up; the timer
    // runs in that window's event loop. The locals captured by reference are still alive then.
    QTimer::singleShot(0, context, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      seen = true;
      // A failed ASSERT inside inspect returns from inspect alone, so the close below still
      // happens and the action can return instead of hanging the test.
      inspect(modal);
      modal->close();
    });
    action();
    // Fails if the action showed no modal window, in which case inspect was never called.
    EXPECT_TRUE(seen);
  }

  static void pick(QListWidget* list, const char* text) {
    // The match takes in the padding of the entries: "April " has a trailing blank, " 2" a leading
    // one. Exactly one row must match, which also makes items[0] valid.
    const QList<QListWidgetItem*> items = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text;
    clickRow(list, static_cast<int>(list->row(items[0])));
  }

  HealthWindow& openHealthAndPick() {
    click(forms_->mainWindow().healthButton);
    HealthWindow& h = forms_->healthWindow();
    // One pick in each of the five lists, made by clicking rows as a user would, so that the boxes
    // hold values the tests know.
    const std::pair<QListWidget*, const char*> picks[] = {
        {h.monthList, "April "}, {h.dayList, " 2"}, {h.yearList, " 1996"}, {h.weightList, " 170"},
        {h.pulseList, " 60"}};
    for (const auto& [list, text] : picks) pick(list, text);
    return h;
  }

 protected:
  // nullptr when the surface has no accessible object or one without text; callers assert on it
  // before use.
  static QAccessibleTextInterface* pageText(RunListPageWindow& page) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page.pageSurface);
    return iface ? iface->textInterface() : nullptr;
  }

  // The lines the surface draws, as the characters of each drawn line.
  static QStringList drawnLines(RunListPageWindow& page) {
    // The piece after the last line break is dropped, so that an index in the list is the number
    // of a line on the page, counted from 0.
    QStringList lines = FromCp1252(PlainText(page.pageSurface->lines())).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
  }

  static QAccessibleTableInterface* chartTable(GraphWindow& graph) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(graph.chart);
    return iface ? iface->tableInterface() : nullptr;
  }

  // Redraws the graph through the options window, choosing the button by its object name. The
  // click is queued first, because the trigger holds the caller while the options are up.
  void drawFromOptions(GraphWindow& graph, const char* button) {
    GraphOptionsWindow& ctrl = forms_->graphOptionsWindow();
    QTimer::singleShot(0, &ctrl, [&] { click(find<QPushButton>(&ctrl, button)); });
    graph.graphTypeAction->trigger();
  }
};

// What one window must give a screen reader beyond the texts it shows:
// values under their names, and the texts it draws.
struct WindowCase {
  // Shown in failure messages and, stripped to letters and digits, used as the name of the test,
  // so two cases must differ in more than blanks and punctuation.
  const char* name;
  // Brings the window up as a user would and hands it to `inspect` while it is up.
  std::function<void(Accessibility&, const std::function<void(QWidget*)>& inspect)> open;
  // Pairs of accessible name and value, compared exactly: the leading blank in " 22" counts.
  std::vector<std::pair<const char*, const char*>> values;
  // Texts that are painted and so are not found by Seen. They are compared with runs of blanks
  // reduced to one.
  std::vector<const char*> drawn;
};

// Without this GoogleTest would print the bytes of the struct as the test's parameter.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowWalk : public Accessibility {
 public:
  // Opens the window and compares the two views of it: what Seen collects from the widgets and
  // what Listen collects through QAccessible. The listed drawn texts and named values are checked
  // on top.
  void walk(const WindowCase& c) {
    bool walked = false;
    c.open(*this, [&](QWidget* window) {
      walked = true;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
      ASSERT_NE(iface, nullptr);
      QStringList heard;
      Listen(iface, heard);
      // A text has to be a whole entry among those heard; being part of a longer one is not
      // enough.
      for (const QString& text : Seen(window)) EXPECT_TRUE(heard.contains(text)) << c.name << ": \"" << text.toStdString() << "\" is shown but not read";
      for (const char* text : c.drawn)
        EXPECT_TRUE(heard.contains(Heard(QString::fromLatin1(text)))) << c.name << ": \"" << text << "\" is drawn but not read";
      for (const auto& [name, value] : c.values) {
        QAccessibleInterface* field = FindNamed(iface, QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << c.name << ": nothing is named " << name;
        EXPECT_EQ(field->text(QAccessible::Value), QString::fromLatin1(value)) << c.name << ": " << name;
        // A field that offers its text as well as its value must give the same through both, since
        // a screen reader may ask for either.
        if (QAccessibleTextInterface* text = field->textInterface()) {
          EXPECT_EQ(text->text(0, text->characterCount()), QString::fromLatin1(value)) << c.name << ": " << name;
        }
      }
    });
    // Catches an open function that returned early on a failed ASSERT or never got its modal
    // window; otherwise the checks inside would be skipped unnoticed.
    EXPECT_TRUE(walked) << c.name;
  }
};

using Inspect = std::function<void(QWidget*)>;

// The open functions differ in how the window is held: modal ones go through onModal, which also
// closes them, while the others are handed to inspect directly after the click that shows them.
const WindowCase kWindows[] = {
    {"title window", [](Accessibility& f, const Inspect& inspect) { inspect(&f.forms().titleWindow()); },
     {}, {}},
    {"main window",
     [](Accessibility& f, const Inspect& inspect) { inspect(&f.forms().mainWindow()); },
     {{"Status", " Select a run, then choose a command."}},
     {}},
    {"entry window",
     [](Accessibility& f, const Inspect& inspect) {
       // The log has 21 runs, so the new one is expected under number 22.
       QTest::mouseClick(f.forms().mainWindow().addButton, Qt::LeftButton);
       inspect(&f.forms().addRunWindow());
     },
     {{"Run Number", " 22"}},
     {}},
    {"edit window",
     [](Accessibility& f, const Inspect& inspect) {
       // Run 3 was written with 20 + 3 minutes and 3 tenths, which gives the values listed below.
       f.select(3);
       QTest::mouseClick(f.forms().mainWindow().editButton, Qt::LeftButton);
       inspect(&f.forms().editRunWindow());
     },
     {{"Month", "March "}, {"Day", " 3"}, {"Minutes", " 23"}, {"Tenths", " 3"}, {"Comment", "Run 3"}},
     {}},
    {"delete confirmation",
     [](Accessibility& f, const Inspect& inspect) {
       // A run is selected first, as the delete button needs one to ask about.
       f.select(2);
       MainWindow& list = f.forms().mainWindow();
       f.onModal(&list, [&] { QTest::mouseClick(list.deleteButton, Qt::LeftButton); }, inspect);
     },
     {}, {}},
    {"empty-date warning",
     [](Accessibility& f, const Inspect& inspect) {
       // Saving at once, with no date chosen, is what brings up the warning.
       QTest::mouseClick(f.forms().mainWindow().addButton, Qt::LeftButton);
       AddRunWindow& add = f.forms().addRunWindow();
       f.onModal(&add, [&] { QTest::mouseClick(add.saveEntryButton, Qt::LeftButton); }, inspect);
     },
     {}, {}},
    {"statistics",
     [](Accessibility& f, const Inspect& inspect) {
       // No run is selected, and the window is expected to show 21, the last one in the log.
       QTest::mouseClick(f.forms().mainWindow().statisticsButton, Qt::LeftButton);
       inspect(&f.forms().statisticsWindow());
     },
     {{"Run Number", " 21"}},
     {}},
    {"run frequency",
     [](Accessibility& f, const Inspect& inspect) {
       // The frequency window is opened modally from the statistics window, which therefore has to
       // be up first and serves as the timer's context.
       QTest::mouseClick(f.forms().mainWindow().statisticsButton, Qt::LeftButton);
       StatisticsWindow& stats = f.forms().statisticsWindow();
       f.onModal(&stats, [&] { QTest::mouseClick(stats.moreButton, Qt::LeftButton); }, inspect);
     },
     {}, {}},
    {"health after picks",
     [](Accessibility& f, const Inspect& inspect) { inspect(&f.openHealthAndPick()); },
     {{"Month", "April "}, {"Day", " 2"}, {"Year", " 1996"}, {"Weight", " 170"}, {"Pulse", " 60"}},
     {}},
    {"health after a pulse count",
     [](Accessibility& f, const Inspect& inspect) {
       // Starts from a picked pulse of 60, so that the counted one visibly replaces it, while the
       // weight of 170 must stay.
       HealthWindow& h = f.openHealthAndPick();
       QTest::mouseClick(h.checkPulseButton, Qt::LeftButton);
       QTest::mouseClick(h.startButton, Qt::LeftButton);
       // Fires the timer's signal by name instead of waiting for the count to run out. The ASSERT
       // makes sure the signal was found.
       ASSERT_TRUE(QMetaObject::invokeMethod(h.pulseTimer, "timeout"));
       // The count is multiplied by six: 7.3 typed here must be read as 43.8.
       QTest::keyClicks(h.pulseBox, QStringLiteral("7.3"));
       QTest::keyClick(h.pulseBox, Qt::Key_Return);
       inspect(&h);
     },
     {{"Pulse", " 43.8"}, {"Weight", " 170"}},
     {}},
    {"graph options",
     [](Accessibility& f, const Inspect& inspect) {
       // The options belong to a graph, so the graph window is opened first; the pointer is null
       // while there is none.
       QTest::mouseClick(f.forms().mainWindow().graphsButton, Qt::LeftButton);
       GraphWindow* graph = f.forms().graphWindow();
       ASSERT_NE(graph, nullptr);
       f.onModal(graph, [&] { graph->graphTypeAction->trigger(); }, inspect);
     },
     {}, {}},
    {"graph",
     [](Accessibility& f, const Inspect& inspect) {
       QTest::mouseClick(f.forms().mainWindow().graphsButton, Qt::LeftButton);
       ASSERT_NE(f.forms().graphWindow(), nullptr);
       // Run 1 is 3 miles and 1 tenth, run 12 has 12 mod 10 = 2 tenths, hence the 3.1 and 3.2
       // below. They are heard from the cells of the chart's table.
       inspect(f.forms().graphWindow());
     },
     {},
     // The title, the axis titles and the legend, and the points of runs 1 and 12.
     {"Runs by Distance", "Vertical axis: Miles. Horizontal axis: Run Number. Line: Distance.", "Run Number",
      "Distance", "3.1", "3.2", "12"}},
    {"records and predictions",
     [](Accessibility& f, const Inspect& inspect) {
       f.forms().mainWindow().recordsAction->trigger();
       inspect(&f.forms().recordsWindow());
     },
     {{"Weeks the predictions look back", "12"}},
     {}},
    {"shoes",
     [](Accessibility& f, const Inspect& inspect) {
       f.forms().mainWindow().shoesAction->trigger();
       inspect(&f.forms().shoesWindow());
     },
     {{"Retirement distance in miles", "400.0"}},
     {}},
    {"run list page",
     [](Accessibility& f, const Inspect& inspect) {
       // The first page holds 19 of the 21 runs, so the drawn lines listed are its first and last:
       // run 19 took 20 + 19 = 39 minutes.
       QTest::mouseClick(f.forms().mainWindow().viewFileButton, Qt::LeftButton);
       inspect(&f.forms().runListPageWindow());
     },
     {},
     {"Runs 1 to 19 of 21", " Number           Date                            Time   Distance  Comments",
      "   1   March       1    1995  21:05   3.1   Run 1", "  19   March       19   1995  39:05   3.9   Run 19"}},
    {"About",
     [](Accessibility& f, const Inspect& inspect) {
       // The About window is modal, so it is inspected from the timer in onModal and closed there.
       MainWindow& list = f.forms().mainWindow();
       f.onModal(&list, [&] { list.aboutAction->trigger(); }, inspect);
     },
     {}, {}},
};

// Each row of the table becomes a test of its own with a freshly started program, so what one case
// picks or opens does not reach the next.
class EveryWindow : public WindowWalk, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, ReadsEveryShownTextAndEveryValueUnderItsName) { walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           // GoogleTest does not accept blanks or hyphens in these names:
                           // "empty-date warning" becomes "emptydatewarning".
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(Accessibility, RunListPageReadsTheLinesDrawnAndFollowsThePaging) {
  QTest::mouseClick(forms_->mainWindow().viewFileButton, Qt::LeftButton);
  RunListPageWindow& page = forms_->runListPageWindow();
  // Asked for once and used through all the steps: the surface's accessible object has to follow
  // the paging.
  QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(page.pageSurface);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->text(QAccessible::Name), QStringLiteral("Run list page"));
  EXPECT_TRUE(surface->state().readOnly);

  struct Step {
    const char* name;
    QPushButton* button;  // nullptr: the page as View File shows it
    const char* summary;
    int lines;
  };
  // The steps build on each other and must keep their order. A page has three lines besides its
  // runs: 19 + 3 = 22 on the first and 2 + 3 = 5 on the last. Paging on at the end must change
  // nothing.
  const Step steps[] = {
      {"first page", nullptr, "Runs 1 to 19 of 21", 22},
      {"next page", page.nextPageButton, "Runs 20 to 21 of 21", 5},
      {"next page at the end", page.nextPageButton, "Runs 20 to 21 of 21", 5},
      {"previous page", page.previousPageButton, "Runs 1 to 19 of 21", 22},
  };
  for (const Step& s : steps) {
    if (s.button) click(s.button);
    QAccessibleTextInterface* text = pageText(page);
    ASSERT_NE(text, nullptr);
    const QStringList read = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    EXPECT_EQ(read, drawnLines(page)) << s.name;
    EXPECT_EQ(read.size(), s.lines) << s.name;
    EXPECT_EQ(surface->text(QAccessible::Description), QString::fromLatin1(s.summary)) << s.name;
  }
  // The later pages' layout, read back line by line as a screen reader asks for it.
  click(page.nextPageButton);
  QAccessibleTextInterface* text = pageText(page);
  int start = 0, end = 0;
  // indexOf gives -1 if the run is missing, which the ASSERT stops before the offset is used.
  const int run20 = static_cast<int>(text->text(0, text->characterCount()).indexOf(QStringLiteral("  20")));
  ASSERT_GE(run20, 0);
  // The offset lies five characters into the line, and the whole line must still come back. Run 20
  // took 20 + 20 = 40 minutes and has 20 mod 10 = 0 tenths. A line break returned with the line is
  // removed before comparing.
  EXPECT_EQ(text->textAtOffset(run20 + 5, QAccessible::LineBoundary, &start, &end).remove(QLatin1Char('\n')),
            QStringLiteral("  20   March       20    1995       40:05       3.0   Run 20"));
}

TEST_F(Accessibility, RunListPageIsReachedWithTabAndReadLineByLineWithTheArrows) {
  QTest::mouseClick(forms_->mainWindow().viewFileButton, Qt::LeftButton);
  RunListPageWindow& page = forms_->runListPageWindow();
  // Key focus needs an active window; without one the Tab presses would have no focus to move.
  QApplication::setActiveWindow(&page);
  // Each Tab goes to the widget that has the focus at that moment, or to the page if none has. The
  // limit of six lets an unreachable surface fail the test instead of looping forever.
  for (int presses = 0; presses < 6 && !page.pageSurface->hasFocus(); ++presses)
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &page, Qt::Key_Tab);
  ASSERT_TRUE(page.pageSurface->hasFocus());

  QAccessibleTextInterface* text = pageText(page);
  ASSERT_NE(text, nullptr);
  const QStringList lines = drawnLines(page);
  // Reads the line as a screen reader does after a caret move: the caret's offset first, then the
  // line around it.
  auto lineAtCaret = [&] {
    int start = 0, end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .remove(QLatin1Char('\n'));
  };
  // Lines are numbered from 0, so the first page's 22 lines end at 21. Each move starts where the
  // last one ended; Down on the last line and Up on the first must stay put.
  const struct {
    Qt::Key key;
    int line;
  } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2},
               {Qt::Key_End, 21}, {Qt::Key_Down, 21}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}};
  for (const auto& m : moves) {
    QTest::keyClick(page.pageSurface, m.key);
    EXPECT_EQ(lineAtCaret(), lines[m.line]) << "after key " << m.key;
  }
  // A new page is read from its top.
  click(page.nextPageButton);
  EXPECT_EQ(text->cursorPosition(), 0);
}

TEST_F(Accessibility, GraphTableIsBuiltOnlyWhenAskedAndFollowsEveryRedraw) {
  // The test counts tables built on request, so it must start with no assistive client active that
  // could ask on its own.
  ASSERT_FALSE(QAccessible::isActive());
  // The counter is not tied to this chart, so just the increase over this value is checked.
  const long long before = ChartTableBuilds();
  QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
  GraphWindow* graph = forms_->graphWindow();
  ASSERT_NE(graph, nullptr);
  drawFromOptions(*graph, "CmdTime");
  drawFromOptions(*graph, "CmdPace");
  // A resize has the chart laid out again and must not build a table either.
  graph->resize(graph->width() + 40, graph->height() + 20);
  EXPECT_EQ(ChartTableBuilds(), before) << "a table was built while nobody asked";

  // Time and pace: a column for the run number and one for each line.
  drawFromOptions(*graph, "TimePace");
  // Role, name and description come from the chart itself; the row count below is the first
  // question that needs the table.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(graph->chart);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Table);
  EXPECT_EQ(ChartTableBuilds(), before) << "naming the chart needs no table";
  QAccessibleTableInterface* table = chartTable(*graph);
  ASSERT_NE(table, nullptr);
  const std::vector<Chart::DrawnLine> drawn = graph->chart->drawnLines();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(iface->text(QAccessible::Name), graph->chart->drawnTitle());
  for (const Chart::DrawnLine& line : drawn) EXPECT_TRUE(iface->text(QAccessible::Description).contains(line.legend));
  // One row for each run in the log.
  ASSERT_EQ(table->rowCount(), 21);
  ASSERT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->columnDescription(0), graph->chart->drawnBottomTitle());
  EXPECT_EQ(table->columnDescription(1), QStringLiteral("Pace Per Mile"));
  EXPECT_EQ(table->columnDescription(2), QStringLiteral("Time Per Run"));
  // Pace, then time. Run 1: 21:05 is 21.08 minutes, over 3.1 miles 6.80 minutes a mile;
  // run 21: 41:05 over 3.1 miles, 13.25 minutes a mile.
  const struct {
    int row, column;
    const char* text;
  } cells[] = {{0, 0, "1"}, {0, 1, "6.8"}, {0, 2, "21.08"}, {20, 0, "21"}, {20, 1, "13.25"}, {20, 2, "41.08"}};
  for (const auto& c : cells) {
    QAccessibleInterface* cell = table->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(c.text)) << c.row << "," << c.column;
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
    // A cell must lead to its one column header, under the same name the table gives for that
    // column.
    const QList<QAccessibleInterface*> header = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0]->text(QAccessible::Name), table->columnDescription(c.column));
    // Navigation must agree in both directions: up from the cell to the chart, and from the chart
    // down to the same cell by its index.
    EXPECT_EQ(cell->parent(), iface);
    EXPECT_EQ(iface->child(iface->indexOfChild(cell)), cell);
  }
  // Row 21 is one past the end and yields nullptr rather than a cell.
  EXPECT_EQ(table->cellAt(21, 0), nullptr);
  EXPECT_EQ(ChartTableBuilds(), before + 1) << "the table is built once for all the questions";

  // A redraw makes the old table stale; the next question builds the new one.
  drawFromOptions(*graph, "CmdDist");
  // The redraw alone builds nothing; the count is still that of the first table.
  EXPECT_EQ(ChartTableBuilds(), before + 1);
  // The interface obtained before the redraw is used again and must answer for the new graph: the
  // run number and one line for distance. This question builds the second table, and the cell
  // below is read from it.
  EXPECT_EQ(table->columnCount(), 2);
  EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("3.1"));
  EXPECT_EQ(ChartTableBuilds(), before + 2);
}

// Offscreen there is no bridge to screen readers, so a start there (every test
// here) must not go looking for a session bus, or start one.
TEST(SessionBusAhead, IsLeftAloneWhereNoBridgeLooksForScreenReaders) {
  // The premise of the test: on another platform a bridge may exist, and the expectation below
  // would not apply.
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  EXPECT_FALSE(ConnectSessionBusAhead().valid());
}

}  // namespace
}  // namespace stw::test
