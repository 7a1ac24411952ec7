// The main list's model of the run log: after each change it tells its views
// just the rows that went in or out and the lines that now read differently,
// and what it tells agrees with what it then gives them.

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
  return {Dated("January ", 1, 1995), Dated("February ", 1, 1995), Dated("March ", 1, 1995), Dated("April ", 1, 1995),
          Dated("May ", 1, 1995)};
}

// What the views heard, one entry a signal: "insert 0-0", "remove 2-2", "change 1-5", "reset";
// and whether the model counted its rows as a view counts on, before and after the rows came or went.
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

QStringList ModelLines(const RunListModel& model) {
  QStringList lines;
  for (int row = 0; row < model.rowCount(); ++row) lines << model.index(row).data().toString();
  return lines;
}

QStringList LogLines(const RunLog& log, LineForm form) {
  QStringList lines;
  for (int slot = 1; slot <= log.runCount(); ++slot) lines << FromCp1252(RunListLine(log.run(slot), slot, form));
  return lines;
}

class RunListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.setStore([](RunLog&) { return true; });
    log_.load(FiveRuns());
    model_.showLoaded();
    log_.watch([this](RunLogChange change) { model_.follow(change); });
  }
  RunLog log_;
  RunListModel model_{log_, nullptr};
  Heard heard_{model_};
};

TEST_F(RunListModelTest, EachChangeTellsTheRowsItChanged) {
  struct Case {
    const char* name;
    std::function<void(RunLog&)> before;  // what it tells is not what the case checks
    std::function<void(RunLog&)> change;
    std::vector<std::string> heard;
    LineForm form;
  };
  const auto none = [](RunLog&) {};
  // The first change after the start numbers the lines by slot, which tells every line.
  const auto anyChange = [](RunLog& log) { log.replace(5, log.run(5)); };
  const Case cases[] = {
      {"saved dated first: a row in front, every line after it renumbered", anyChange,
       [](RunLog& log) { log.add(Dated("December ", 1, 1994)); }, {"insert 0-0", "change 1-5"}, LineForm::Long},
      {"saved dated last: a row at the end, nothing else", anyChange,
       [](RunLog& log) { log.add(Dated("June ", 1, 1995)); }, {"insert 5-5"}, LineForm::Long},
      {"saved in between", anyChange, [](RunLog& log) { log.add(Dated("March ", 15, 1995)); },
       {"insert 3-3", "change 4-5"}, LineForm::Long},
      {"replaced where it was: its line alone", anyChange,
       [](RunLog& log) { log.replace(3, Dated("March ", 1, 1995, "R")); }, {"change 2-2"}, LineForm::Long},
      {"replaced and moved: the lines it passed", anyChange,
       [](RunLog& log) { log.replace(1, Dated("March ", 15, 1995)); }, {"change 0-2"}, LineForm::Long},
      {"replaced by the same run: nothing", anyChange, [](RunLog& log) { log.replace(2, log.run(2)); }, {},
       LineForm::Long},
      {"deleted: the row, and every line in the short form", anyChange, [](RunLog& log) { log.remove(3); },
       {"remove 2-2", "change 0-3"}, LineForm::Short},
      {"deleted after a delete: the lines after it renumbered", [](RunLog& log) { log.remove(5); },
       [](RunLog& log) { log.remove(2); }, {"remove 1-1", "change 1-2"}, LineForm::Short},
      {"the last deleted after a delete: the row alone", [](RunLog& log) { log.remove(1); },
       [](RunLog& log) { log.remove(4); }, {"remove 3-3"}, LineForm::Short},
      {"saved after a delete: every line in the long form again", [](RunLog& log) { log.remove(5); },
       [](RunLog& log) { log.add(Dated("June ", 1, 1995)); }, {"insert 4-4", "change 0-4"}, LineForm::Long},
      {"imported: the rows in front, every line after them", anyChange,
       [](RunLog& log) { log.addMany({Dated("June ", 1, 1995), Dated("December ", 1, 1994)}); },
       {"insert 0-1", "change 2-6"}, LineForm::Long},
      {"the first change after the start: every line", none, [](RunLog& log) { log.add(Dated("June ", 1, 1995)); },
       {"insert 5-5", "change 0-5"}, LineForm::Long},
      {"cleared", anyChange, [](RunLog& log) { log.clear(); }, {"reset"}, LineForm::Long},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.load(FiveRuns());
    model_.showLoaded();
    c.before(log_);
    (void)heard_.take();
    c.change(log_);
    EXPECT_EQ(heard_.take(), c.heard);
    EXPECT_EQ(ModelLines(model_), LogLines(log_, c.form));
  }
}

TEST_F(RunListModelTest, TheStartShowsTheFilesNumbersUntilTheFirstChange) {
  ParsedRunLog parsed;
  parsed.runs = {Dated("January ", 15, 1995), Dated("March ", 3, 1995, "R")};
  parsed.numbers = {7, 2};
  log_.load(std::move(parsed));
  model_.showLoaded();
  EXPECT_EQ(ModelLines(model_), QStringList({QStringLiteral(" 7,January , 15, 1995,T"),
                                             QStringLiteral(" 2,March , 3, 1995,R")}));
  log_.add(Dated("February ", 1, 1995));
  EXPECT_EQ(ModelLines(model_), LogLines(log_, LineForm::Long));
}

}  // namespace
}  // namespace stw::test
