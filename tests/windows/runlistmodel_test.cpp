// The main list's model of the run log: after each change it tells its views
// just the rows that went in or out and the lines that now read differently,
// and what it tells agrees with what it then gives them.

#include "../support/run_changes.h"
#include "platform/text.h"
#include "runlog/runlistmodel.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace stw::test {
namespace {

// Exercises the log and the list model together without a window. The fixture passes log changes
// to the model through Watch, and Heard turns the model's signals into short strings. A case loads
// five runs, calls ShowLoaded, prepares the log, empties Heard with Take, makes one change and
// compares the strings; lines built afresh from the log must then equal the model's. Log slots
// count from 1 and model rows from 0, so slot 3 is row 2. Dated varies only date and kind, the
// parts of a run these lines show.
RunRecord Dated(const char* month, int day, int year, const char* kind = "T") {
  RunRecord run;
  run.month = month;
  run.day = static_cast<std::int16_t>(day);
  run.year = static_cast<std::int16_t>(year);
  run.minutes = 30;
  run.miles = 4;
  run.kind = kind;
  return run;
}

// January to May of 1995, the first of each month.
std::vector<RunRecord> FiveRuns() {
  // Already in date order, so slot n holds month n after loading.
  return {Dated("January ", 1, 1995), Dated("February ", 1, 1995), Dated("March ", 1, 1995), Dated("April ", 1, 1995),
          Dated("May ", 1, 1995)};
}

// What the views heard, one entry a signal: "insert 0-0", "remove 2-2", "move 0-0 before 3",
// "change 1-5", "reset"; and whether the model counted its rows as a view counts on, before and
// after the rows came or went.
class Heard {
 public:
  explicit Heard(RunListModel& model) {
    const auto counted = [this, &model] { before_ = model.rowCount(); };
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &model, counted);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model, counted);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [this, &model](const QModelIndex&, int first, int last) {
                       EXPECT_EQ(model.rowCount(), before_ + (last - first + 1));
                       note("insert", first, last);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                     [this, &model](const QModelIndex&, int first, int last) {
                       EXPECT_EQ(model.rowCount(), before_ - (last - first + 1));
                       note("remove", first, last);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                       note("move", first, last);
                       signals_.back() += " before " + std::to_string(before);
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [this](const QModelIndex& from, const QModelIndex& to) { note("change", from.row(), to.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { signals_.push_back("reset"); });
  }
  std::vector<std::string> take() { return std::exchange(signals_, {}); }

 private:
  void note(const char* what, int first, int last) {
    signals_.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
  }
  std::vector<std::string> signals_;
  int before_ = 0;
};

// Lines a line each, so that a failure reads as text.
std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// A view that keeps each line as it read it and reads a line again only when
// the model says it changed, as a view that caches its rows' texts does: it
// shows the log only if the model told it every row that went in, came out,
// moved or reads differently.
class CachingView {
 public:
  explicit CachingView(const RunListModel& model) {
    const auto read = [&model](int row) { return model.index(row).data().toString(); };
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this, &model, read] {
      lines_.clear();
      for (int row = 0; row < model.rowCount(); ++row) lines_ << read(row);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [this, read](const QModelIndex&, int first, int last) {
                       ASSERT_LE(first, lines_.size());
                       for (int row = first; row <= last; ++row) lines_.insert(row, read(row));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                     [this](const QModelIndex&, int first, int last) {
                       ASSERT_LT(last, lines_.size());
                       lines_.remove(first, last - first + 1);
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                       ASSERT_LT(last, lines_.size());
                       ASSERT_LE(before, lines_.size());
                       const QStringList moved = lines_.mid(first, last - first + 1);
                       lines_.remove(first, last - first + 1);
                       const int at = before > last ? before - static_cast<int>(moved.size()) : before;
                       for (int i = 0; i < moved.size(); ++i) lines_.insert(at + i, moved[i]);
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [this, read](const QModelIndex& from, const QModelIndex& to) {
                       ASSERT_LT(to.row(), lines_.size());
                       for (int row = from.row(); row <= to.row(); ++row) lines_[row] = read(row);
                     });
  }
  std::string lines() const { return Text(lines_); }

 private:
  QStringList lines_;
};

std::string ModelLines(const RunListModel& model) {
  QStringList lines;
  for (int row = 0; row < model.rowCount(); ++row) lines << model.index(row).data().toString();
  return Text(lines);
}

std::string LogLines(const RunLog& log, LineForm form) {
  QStringList lines;
  for (int slot = 1; slot <= log.runCount(); ++slot) lines << FromCp1252(RunListLine(log.run(slot), slot, form));
  return Text(lines);
}


class RunListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.setStore([](RunLog&) { return true; });
    log_.load(FiveRuns());
    model_.showLoaded();
    log_.watch([this](const RunLogChange& change) {
      told_.push_back(Told(change));
      model_.follow(change);
    });
  }
  RunLog log_;
  RunListModel model_{log_, nullptr};
  Heard heard_{model_};
  CachingView view_{model_};
  std::vector<std::string> told_;
};

TEST_F(RunListModelTest, EachChangeTellsTheRowsItChanged) {
  struct Case {
    const char* name;
    std::function<void(RunLog&)> before;  // what it tells is not what the case checks
    std::function<void(RunLog&)> change;
    std::string told;  // by the log
    std::vector<std::string> heard;  // by the views
    LineForm form;
  };
  const auto none = [](RunLog&) {};
  // The first change after the start numbers the lines by slot, which tells every line.
  const auto anyChange = [](RunLog& log) { log.replace(5, log.run(5)); };
  const Case cases[] = {
      {"saved dated first: a row in front, every line after it renumbered", anyChange,
       [](RunLog& log) { log.add(Dated("December ", 1, 1994)); }, "added 1, changed 2-6", {"insert 0-0", "change 1-5"},
       LineForm::Long},
      {"saved dated last: a row at the end, nothing else", anyChange,
       [](RunLog& log) { log.add(Dated("June ", 1, 1995)); }, "added 6", {"insert 5-5"}, LineForm::Long},
      {"saved in between", anyChange, [](RunLog& log) { log.add(Dated("March ", 15, 1995)); }, "added 4, changed 5-6",
       {"insert 3-3", "change 4-5"}, LineForm::Long},
      {"replaced where it was: its line alone", anyChange,
       [](RunLog& log) { log.replace(3, Dated("March ", 1, 1995, "R")); }, "replaced 3 to 3, changed 3-3",
       {"change 2-2"}, LineForm::Long},
      {"replaced and moved down: the row moved, the lines it passed", anyChange,
       [](RunLog& log) { log.replace(1, Dated("March ", 15, 1995)); }, "replaced 1 to 3, changed 1-3",
       {"move 0-0 before 3", "change 0-2"}, LineForm::Long},
      {"replaced and moved up", anyChange, [](RunLog& log) { log.replace(4, Dated("January ", 15, 1995)); },
       "replaced 4 to 2, changed 2-4", {"move 3-3 before 1", "change 1-3"}, LineForm::Long},
      {"replaced by the same run: nothing", anyChange, [](RunLog& log) { log.replace(2, log.run(2)); },
       "replaced 2 to 2", {}, LineForm::Long},
      {"deleted: the row, and every line in the short form", anyChange, [](RunLog& log) { log.remove(3); },
       "removed 3, changed 3-4", {"remove 2-2", "change 0-3"}, LineForm::Short},
      {"deleted after a delete: the lines after it renumbered", [](RunLog& log) { log.remove(5); },
       [](RunLog& log) { log.remove(2); }, "removed 2, changed 2-3", {"remove 1-1", "change 1-2"}, LineForm::Short},
      {"the first deleted after a delete", [](RunLog& log) { log.remove(5); }, [](RunLog& log) { log.remove(1); },
       "removed 1, changed 1-3", {"remove 0-0", "change 0-2"}, LineForm::Short},
      {"the last deleted after a delete: the row alone", [](RunLog& log) { log.remove(1); },
       [](RunLog& log) { log.remove(4); }, "removed 4", {"remove 3-3"}, LineForm::Short},
      {"saved after a delete: every line in the long form again", [](RunLog& log) { log.remove(5); },
       [](RunLog& log) { log.add(Dated("June ", 1, 1995)); }, "added 5", {"insert 4-4", "change 0-4"}, LineForm::Long},
      {"imported, spread through the log: a row for each, the lines between renumbered", anyChange,
       [](RunLog& log) {
         log.addMany({Dated("June ", 1, 1995), Dated("December ", 1, 1994), Dated("March ", 15, 1995),
                       Dated("March ", 20, 1995)});
       },
       "added 1 5 6 9, changed 2-8", {"insert 0-0", "insert 4-5", "insert 8-8", "change 1-7"}, LineForm::Long},
      {"the first change after the start: every line", none, [](RunLog& log) { log.add(Dated("June ", 1, 1995)); },
       "added 6", {"insert 5-5", "change 0-5"}, LineForm::Long},
      {"cleared", anyChange, [](RunLog& log) { log.clear(); }, "cleared", {"reset"}, LineForm::Long},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.load(FiveRuns());
    model_.showLoaded();
    c.before(log_);
    (void)heard_.take();
    told_.clear();
    c.change(log_);
    EXPECT_EQ(told_, std::vector<std::string>{c.told});
    EXPECT_EQ(heard_.take(), c.heard);
    EXPECT_EQ(view_.lines(), LogLines(log_, c.form));
  }
}

// A file need not be in date order, and a run with no calendar date (30
// February) ends each sort after one pass over the runs before it: each save
// then moves some of those, and their lines read differently.
TEST_F(RunListModelTest, ASaveIntoALogOutOfOrderTellsTheLinesTheSortMoved) {
  log_.load({Dated("March ", 4, 1995), Dated("March ", 3, 1995), Dated("March ", 2, 1995),
             Dated("February ", 30, 1995)});
  model_.showLoaded();
  log_.add(Dated("May ", 1, 1995));
  EXPECT_EQ(view_.lines(), LogLines(log_, LineForm::Long));
  (void)heard_.take();
  told_.clear();
  log_.add(Dated("June ", 1, 1995));
  EXPECT_EQ(told_, std::vector<std::string>{"added 6, changed 1-2"});
  EXPECT_EQ(heard_.take(), (std::vector<std::string>{"insert 5-5", "change 0-1"}));
  EXPECT_EQ(view_.lines(), LogLines(log_, LineForm::Long));
}

// A load tells nobody. A change after one the list did not follow names rows of
// a log the views never saw, so they start again from the log.
TEST_F(RunListModelTest, AChangeAfterALoadTheListDidNotHearOfStartsTheViewsAgain) {
  (void)heard_.take();
  log_.load({Dated("March ", 1, 1995), Dated("January ", 1, 1995)});
  log_.add(Dated("June ", 1, 1995));
  EXPECT_EQ(heard_.take(), std::vector<std::string>{"reset"});
  EXPECT_EQ(view_.lines(), LogLines(log_, LineForm::Long));
}

TEST_F(RunListModelTest, TheStartShowsTheFilesNumbersUntilTheFirstChange) {
  ParsedRunLog parsed;
  parsed.runs = {Dated("January ", 15, 1995), Dated("March ", 3, 1995, "R")};
  parsed.numbers = {7, 2};
  log_.load(std::move(parsed));
  model_.showLoaded();
  EXPECT_EQ(ModelLines(model_), " 7,January , 15, 1995,T\n 2,March , 3, 1995,R");
  log_.add(Dated("February ", 1, 1995));
  EXPECT_EQ(ModelLines(model_), LogLines(log_, LineForm::Long));
  EXPECT_EQ(view_.lines(), LogLines(log_, LineForm::Long));
}

}  // namespace
}  // namespace stw::test
