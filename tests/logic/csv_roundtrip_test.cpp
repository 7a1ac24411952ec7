// Export and import as a round trip: any run log the program can hold, written
// as CSV in either form (commas, or semicolons and decimal commas) and read back into an empty log in the same order, gives the same
// Rezured.dat bytes. Its times and distances are those a run may have (none
// negative, seconds and tenths past a minute and a mile now and then), and its
// texts include ones a spreadsheet would take for formulas. Prepared for the
// preview, every run read back comes checked, however fast it was typed. Each
// run's shoe goes out by name and, read back into an empty store, gives the
// same shoes and the same run on each.

#include "exchange/csv.h"
#include "runlog/picklists.h"
#include "store/shoetotals.h"
#include "store/store.h"

#include "run_records.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

namespace stw {
namespace {

// Month texts as the pick list gives them and as people type them.
const char* const kMonths[] = {"January ", "February ", "March ",    "April ", "May ",   "June ",  "July ",
                               "August ",  "September ", "October ", "November ", "December ", "March", "march",
                               "Apr",      "Sept",     "sept",       "APRIL",  "Mrach",  " May",   "Febuary ",
                               "Jna",      "M\xE4rz ", "Dec, ",      "Sep.",   "  oct  ", "=May",
                               "+June",    "-Jul",     "@Aug",       "'=Sep",  "\tOct"};

// Comment pieces: commas, apostrophes, blanks at the ends, Windows-1252
// letters and the code page's unassigned bytes.
const char* const kCommentPieces[] = {"",         "hills, then flat", "it's cold",          " caf\xE9 ",
                                      "\x80 5\xB0", "\x81\x8D\x8F\x90\x9D", ",",                  "  ",
                                      "na\xEFve",  "\x93quoted\x94",   "tab\there",          "\xFF"};
// Comments that begin as formulas, and apostrophes before them.
const char* const kFormulaStarts[] = {"=cmd|' /C calc'!A0", "@SUM(A1:A9)", "+1+1", "-1+1", "\tindented",
                                      "'=already marked",   "''+two",      "'",    "'tis", "=",
                                      "'@"};

float Fraction(std::mt19937& random, int whole) {
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: return static_cast<float>(whole);
    case 1: return static_cast<float>(whole) + 0.5f;
    case 2:
      return static_cast<float>(whole) + static_cast<float>(std::uniform_int_distribution<int>(1, 9)(random)) / 10;
    default: return std::uniform_real_distribution<float>(0, 60)(random);
  }
}

std::string Comment(std::mt19937& random) {
  std::string comment;
  if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
    comment = kFormulaStarts[std::uniform_int_distribution<std::size_t>(0, std::size(kFormulaStarts) - 1)(random)];
  int pieces = std::uniform_int_distribution<int>(0, 4)(random);
  for (int p = 0; p < pieces; ++p) {
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
      // Any byte the log can carry: everything but a double quote, a line break and NUL.
      int n = std::uniform_int_distribution<int>(1, 12)(random);
      for (int k = 0; k < n; ++k) {
        char c;
        do c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        while (c == '"' || c == '\r' || c == '\n');
        comment += c;
      }
    } else {
      comment += kCommentPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kCommentPieces) - 1)(random)];
    }
  }
  return comment;
}

RunRecord RandomRun(std::mt19937& random) {
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  RunRecord run;
  run.month = kMonths[static_cast<std::size_t>(pick(0, static_cast<int>(std::size(kMonths)) - 1))];
  // The day list offers 1 to 31 for every month (April 31, 30 February); a
  // file may hold any whole number.
  run.day = static_cast<std::int16_t>(pick(0, 20) ? pick(1, 31) : pick(-40, 400));
  run.year = static_cast<std::int16_t>(pick(0, 20) ? pick(1990, 2090) : pick(-5, 12345));
  run.minutes = static_cast<std::int16_t>(pick(0, 20) ? pick(0, 300) : pick(0, 32767));
  // Typed seconds and tenths may pass a minute and a mile, up to the most a run may have.
  run.seconds = pick(0, 20) ? Fraction(random, pick(0, 59)) : static_cast<float>(pick(0, 30) ? pick(60, 9999) : 9999999);
  run.miles = static_cast<std::int16_t>(pick(0, 20) ? pick(0, 30) : pick(0, 32767));
  run.tenths = pick(0, 3)    ? static_cast<float>(pick(0, 9))
               : pick(0, 10) ? Fraction(random, pick(0, 9))
                             : static_cast<float>(pick(10, 9999999));
  run.comment = Comment(random);
  run.kind = pick(0, 1) ? "R" : pick(0, 20) ? "T" : pick(0, 1) ? "X" : "=X";
  return run;
}

// Shoe names as people give them: commas, quotes, a formula start, letters outside ASCII.
const char* const kShoeNames[] = {"Pegasus 40", "Clifton 9, wide", "\"Speed\" 4", "=trail", "'=marked", "Sch\xC3\xBChe",
                                  " blank ends ", "-1", "Cloud;X"};

// The shoe name of each run key, as a store holds it.
std::map<std::string, std::string> ShoesByRun(const Store& store) {
  std::map<std::int64_t, std::string> names;
  for (const Shoe& shoe : store.shoes()) names[shoe.id] = shoe.name;
  std::map<std::string, std::string> byRun;
  for (const RunShoe& link : store.runShoes()) byRun[link.runKey] = names[link.shoe];
  return byRun;
}

TEST(CsvRoundTripTest, ExportedLogsImportToTheSameRunLogFile) {
  std::mt19937 random(20260422);
  for (int round = 0; round < 300; ++round) {
    std::vector<RunRecord> runs;
    int count = std::uniform_int_distribution<int>(1, 30)(random);
    for (int i = 0; i < count; ++i) runs.push_back(RandomRun(random));
    const RunLog original = test::TableOf(runs);
    const std::string file = FormatRunLog(original);
    // Only logs the run log file itself carries whole are ones the program can hold.
    RunLog loaded;
    ParseRunLog(file, loaded);
    ASSERT_EQ(FormatRunLog(loaded), file) << "round " << round;

    // A store of shoes, some runs on none; twins share a key and so a shoe.
    Store from;
    ASSERT_EQ(from.open(":memory:").problem, StoreProblem::None);
    std::vector<std::int64_t> shoeIds;
    const int shoeCount = std::uniform_int_distribution<int>(0, 4)(random);
    for (int k = 0; k < shoeCount; ++k) {
      Shoe shoe;
      shoe.name = kShoeNames[std::uniform_int_distribution<std::size_t>(0, std::size(kShoeNames) - 1)(random)];
      shoe.name += " " + std::to_string(k);  // a name per shoe, as the import finds shoes by name
      shoeIds.push_back(*from.addShoe(shoe));
    }
    std::vector<RunShoe> links;
    for (const RunRecord& run : runs)
      if (!shoeIds.empty() && std::uniform_int_distribution<int>(0, 3)(random))
        links.push_back({RunKeyOf(run), shoeIds[std::uniform_int_distribution<std::size_t>(0, shoeIds.size() - 1)(random)]});
    ASSERT_TRUE(from.setShoes(links));
    const std::vector<std::string> shoeNames = ShoeNamesOfRuns(original.runs(), from.shoes(), from.runShoes());

    for (CsvForm form : {CsvForm::Commas, CsvForm::SemicolonsAndDecimalCommas}) {
    const std::string csv = FormatRunsCsv(original, form, shoeNames);
    CsvRunReader reader;
    std::size_t chunk = std::uniform_int_distribution<std::size_t>(1, 4096)(random);
    for (std::size_t at = 0; at < csv.size(); at += chunk) reader.feed(std::string_view(csv).substr(at, chunk));
    reader.finish();
    ASSERT_FALSE(reader.failed()) << "round " << round << ": " << reader.error();

    std::vector<RunRecord> read;
    for (const FoundRun& found : reader.runs()) {
      EXPECT_FALSE(found.commentChanged) << "round " << round;
      read.push_back(found.run);
    }
    RunLog imported;
    imported.load(std::move(read));
    ASSERT_EQ(FormatRunLog(imported), file) << "round " << round;

    // The shoes read back into an empty store: the same names, the same runs on each.
    Store to;
    ASSERT_EQ(to.open(":memory:").problem, StoreProblem::None);
    std::vector<std::string> names;
    for (const FoundRun& found : reader.runs()) names.push_back(found.shoe);
    const auto ids = ShoesNamed(to, names);
    ASSERT_TRUE(ids) << to.error();
    std::vector<RunShoe> readLinks;
    for (std::size_t r = 0; r < ids->size(); ++r)
      if ((*ids)[r]) readLinks.push_back({RunKeyOf(reader.runs()[r].run), (*ids)[r]});
    ASSERT_TRUE(to.setShoes(readLinks));
    EXPECT_EQ(ShoesByRun(to), ShoesByRun(from)) << "round " << round;
    std::set<std::string> used, made;
    for (const auto& [key, name] : ShoesByRun(from)) used.insert(name);
    for (const Shoe& shoe : to.shoes()) made.insert(shoe.name);
    EXPECT_EQ(made, used) << "round " << round << ": a shoe made for each name used, and no other";

    // As the preview has them: a row is a run the user logged, at any pace,
    // and comes checked unless its year is one the log's year list lacks.
    std::vector<FoundRun> found = reader.runs();
    for (FoundRun& f : found) f.file = 1;
    PrepareFound(RunLog{}, found);
    for (const FoundRun& f : found)
      EXPECT_EQ(f.checked, kYearPicks.holds(f.run.year))
          << "round " << round << ": " << FoundDateText(f.run) << ", " << f.run.minutes << " minutes, " << f.run.miles
          << " miles: " << FoundNote(f, "");
    }
  }
}

}  // namespace
}  // namespace stw
