// The store beside the legacy files: its round trip, its links through every
// change of the run log, the files it must not write over, and the gzip of the
// kept recordings.

#include "runlog/runlog.h"
#include "store/gzip.h"
#include "store/runlinks.h"
#include "store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace stw {
namespace {

namespace fs = std::filesystem;

// Drives the store against real SQLite files in a folder made for each test, and the gzip
// functions in memory. Recordings are kept together with links from run keys; RunLinks joins a
// RunLog to a Store, so the link tests change the log and then read the links back from the store.
// The tests of refused and locked files prepare the database with raw bytes or plain SQLite calls
// first, then check which problem open reports.
RunRecord MakeRun(const char* month, std::int16_t day, std::int16_t minutes, std::int16_t miles, const char* comment = "") {
  RunRecord run;
  run.month = month;
  run.day = day;
  run.year = 2024;
  run.minutes = minutes;
  run.miles = miles;
  run.comment = comment;
  return run;
}

// One file name fills two fields, and the size is the fixed 1234 that the reopen test reads back.
KeptRecording Recording(const char* digest, const char* file) { return {0, digest, file, file, "FIT", 1234}; }

// Gives each test an empty folder of its own, named after the test, and removes it with all its
// databases at the end.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("store_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown leaves its folder behind; its database would otherwise be
    // opened by this one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const char* name = "Stridewise.db") const { return (folder_ / name).string(); }
  void write(const char* name, const std::string& bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST_F(StoreTest, KeepsRecordingsAndLinksAcrossAReopen) {
  {
    Store store;
    ASSERT_EQ(store.open(path()).problem, StoreProblem::None);
    // Each link is a run's key and a part of the recording: k2 goes to part 1, which is read back
    // after the reopen.
    const auto id = store.keep(Recording("aa", "2024-05-01 run.fit.gz"), {{"k1", 0}, {"k2", 1}});
    ASSERT_TRUE(id) << store.error();
    // The same bytes kept again are the same recording, and a new link joins it.
    EXPECT_EQ(store.keep(Recording("aa", "other name.gz"), {{"k3", 0}}), id);
  }
  Store store;
  ASSERT_EQ(store.open(path()).problem, StoreProblem::None);
  ASSERT_EQ(store.recordings().size(), 1u);
  // The first name stays, although the second keep of the same digest came with another.
  EXPECT_EQ(store.recordings()[0].file, "2024-05-01 run.fit.gz");
  EXPECT_EQ(store.recordings()[0].bytes, 1234);
  const auto link = store.linkOf("k2");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->part, 1);
  EXPECT_EQ(link->recording.digest, "aa");
  EXPECT_EQ(store.linkedKeys(), (std::vector<std::string>{"k1", "k2", "k3"}));
  EXPECT_FALSE(store.linkOf("k4"));
  EXPECT_TRUE(store.recordingWithDigest("aa"));
  EXPECT_FALSE(store.recordingWithDigest("bb"));
}

TEST_F(StoreTest, RunKeyIsTheLineToTheSecondAndTheTenth) {
  // In the key 30 minutes become 1800 seconds and 5 miles become 50 tenths. The expected literals
  // are split after each \x1f because a hex escape takes in every hex digit that follows, such as
  // the 1 of the day or the e of "easy".
  RunRecord a = MakeRun("May ", 1, 30, 5, "easy");
  // Stores on disk hold keys as these bytes.
  EXPECT_EQ(RunKeyOf(a), std::string("May \x1f" "1\x1f" "2024\x1f" "1800\x1f" "50\x1f" "easy"));
  RunRecord largest = MakeRun("September ", 31, 32767, 32767, "twenty-one characters");
  // Large values must come out as plain whole digits: 32767 * 60 + 9999999 = 11966019 seconds, and
  // 32767 * 10 + 9999999 = 10327669 tenths.
  largest.seconds = largest.tenths = 9999999;
  EXPECT_EQ(RunKeyOf(largest),
            std::string("September \x1f" "31\x1f" "2024\x1f" "11966019\x1f" "10327669\x1f" "twenty-one characters"));
  RunRecord b = a;
  b.seconds = 0.4f;  // still 30:00 to the second
  b.tenths = 0.4f;   // still 5.0 miles to the tenth
  EXPECT_EQ(RunKeyOf(a), RunKeyOf(b));
  b.kind = "R";  // the kind is not what the line is known by
  EXPECT_EQ(RunKeyOf(a), RunKeyOf(b));
  // Each change alone must give another key. 0.6 counts where 0.4 did not, so seconds and tenths
  // are rounded, not cut off; a trailing space in the comment or the month counts too.
  for (const auto& change : std::vector<std::function<void(RunRecord&)>>{
           [](RunRecord& r) { r.seconds = 0.6f; }, [](RunRecord& r) { r.tenths = 0.6f; },
           [](RunRecord& r) { r.comment = "easy "; }, [](RunRecord& r) { r.month = "May"; },
           [](RunRecord& r) { r.day = 2; }, [](RunRecord& r) { r.year = 2023; }}) {
    RunRecord c = a;
    change(c);
    EXPECT_NE(RunKeyOf(a), RunKeyOf(c));
  }
}

// Each step changes the log through RunLog as the windows do; afterwards the
// links are those of the runs named, and nothing else.
TEST_F(StoreTest, LinksFollowEveryChangeOfTheLog) {
  Store store;
  ASSERT_EQ(store.open(path()).problem, StoreProblem::None);
  RunLog log;
  const RunRecord a = MakeRun("May ", 1, 30, 5, "a"), c = MakeRun("May ", 3, 50, 7, "c");
  const RunRecord b = MakeRun("May ", 2, 40, 6, "b");
  log.load(std::vector<RunRecord>{a, b, c});
  RunLinks links(log, store);
  ASSERT_TRUE(store.keep(Recording("ra", "a.gz"), {{RunKeyOf(a), 0}}));
  ASSERT_TRUE(store.keep(Recording("rb", "b.gz"), {{RunKeyOf(b), 0}}));

  // Reads the links from the store itself, so a change that never reached the database shows. The
  // map makes the comparison independent of the order of the keys.
  const auto linked = [&] {
    std::map<std::string, std::string> byRecording;
    for (const std::string& key : store.linkedKeys()) byRecording[key] = store.linkOf(key)->recording.digest;
    return byRecording;
  };
  RunRecord a2 = a;
  a2.comment = "a, edited";
  RunRecord bLater = b;
  bLater.day = 30;
  bLater.month = "June ";
  RunRecord early = MakeRun("April ", 9, 20, 3, "early");

  struct Step {
    const char* name;
    std::function<bool()> change;
    std::map<std::string, std::string> expected;
  };
  // The steps share one log, so each slot, counted from 1, depends on the steps before. After the
  // added run the order is early, a2, b, c, which puts b in slot 3; moved to June it sorts behind
  // c.
  const Step steps[] = {
      {"an edit takes the link along", [&] { return log.replace(1, a2); },
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(b), "rb"}}},
      {"a run added before the others moves every slot, no link", [&] { return log.add(early); },
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(b), "rb"}}},
      {"an edit that sorts the run elsewhere", [&] { return log.replace(3, bLater); },  // b, after early and a2
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(bLater), "rb"}}},
      {"an edit of an unlinked run links nothing", [&] { return log.replace(1, MakeRun("April ", 9, 21, 3, "early")); },
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(bLater), "rb"}}},
      {"a twin added, then one of the twins deleted: the other keeps the link", [&] {
         // Twins have the same key, so the link fits either. They stand in slots 2 and 3; with one
         // gone the other is in slot 2, where the next step deletes it and the link with it.
         return log.add(a2) && log.remove(2);
       },
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(bLater), "rb"}}},
      {"a delete loses the link", [&] { return log.remove(2); }, {{RunKeyOf(bLater), "rb"}}},
      {"a clear loses them all", [&] {
         log.clear();
         return true;
       },
       {}},
  };
  for (const Step& step : steps) {
    // Names the step in any failure below, since all steps share the same checks.
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.change());
    EXPECT_EQ(linked(), step.expected);
  }
  // Both recordings stay kept.
  EXPECT_EQ(store.recordings().size(), 2u);
}

// The links take the runs' keys only when the first change comes: whichever
// change that is, it finds them as they stood before it.
TEST_F(StoreTest, LinksFollowWhicheverChangeComesFirst) {
  const RunRecord a = MakeRun("May ", 1, 30, 5, "a"), b = MakeRun("May ", 2, 40, 6, "b");
  RunRecord a2 = a;
  a2.comment = "a, edited";
  const RunRecord early = MakeRun("April ", 9, 20, 3, "early"), late = MakeRun("June ", 9, 20, 3, "late");
  // Unlike the steps above, each case starts from a fresh store and log, so its change really is
  // the first that RunLinks sees.
  struct Case {
    const char* name;
    std::function<bool(RunLog&)> change;
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {"an edit", [&](RunLog& log) { return log.replace(1, a2); }, {{RunKeyOf(a2), "ra"}, {RunKeyOf(b), "rb"}}},
      {"a delete", [&](RunLog& log) { return log.remove(1); }, {{RunKeyOf(b), "rb"}}},
      {"a run added, then the linked run after it edited",
       [&](RunLog& log) { return log.add(early) && log.replace(2, a2); },
       {{RunKeyOf(a2), "ra"}, {RunKeyOf(b), "rb"}}},
      {"runs imported, then the linked run deleted",
       [&](RunLog& log) { return log.addMany({early, late}) && log.remove(3); }, {{RunKeyOf(a), "ra"}}},
      {"a clear", [&](RunLog& log) {
         log.clear();
         return true;
       },
       {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store store;
    // A database for each case, first1.db and so on, so no link carries over from the case before.
    ASSERT_EQ(store.open(path(("first" + std::to_string(++n) + ".db").c_str())).problem, StoreProblem::None);
    RunLog log;
    RunLinks links(log, store);  // made before the load, as a start may
    log.load(std::vector<RunRecord>{a, b});
    ASSERT_TRUE(store.keep(Recording("ra", "a.gz"), {{RunKeyOf(a), 0}}));
    ASSERT_TRUE(store.keep(Recording("rb", "b.gz"), {{RunKeyOf(b), 0}}));
    ASSERT_TRUE(c.change(log));
    std::map<std::string, std::string> linked;
    for (const std::string& key : store.linkedKeys()) linked[key] = store.linkOf(key)->recording.digest;
    EXPECT_EQ(linked, c.expected);
  }
}

// Each case makes a file, and its bytes are read before and after open. A refusal must name the
// right problem, carry a message, leave the store closed and leave every byte as it was.
TEST_F(StoreTest, FilesItMustNotWriteAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void()> make;
    StoreProblem expected;
  };
  const Case cases[] = {
      {"not a database", [&] { write("Stridewise.db", std::string(4096, 'x')); }, StoreProblem::NotAStore},
      {"another program's database", [&] {
         sqlite3* db = nullptr;
         sqlite3_open(path().c_str(), &db);
         // This is a valid SQLite database, so only what it contains can tell that it is not a
         // store.
         sqlite3_exec(db, "CREATE TABLE theirs(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       StoreProblem::NotAStore},
      {"a newer version", [&] {
         { Store store; store.open(path()); }
         sqlite3* db = nullptr;
         sqlite3_open(path().c_str(), &db);
         // SQLite keeps user_version in the database header for the application's own use; 99
         // marks a layout newer than this program knows.
         sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       StoreProblem::Newer},
      {"damaged pages", [&] {
         {
           Store store;
           store.open(path());
           std::vector<Store::LinkRequest> many;
           // Two thousand links spread the database over many pages, so the bytes overwritten
           // below hit pages in use.
           for (int i = 0; i < 2000; ++i) many.push_back({"key " + std::to_string(i), 0});
           store.keep(Recording("aa", "a.gz"), many);
         }
         // Opening for both reading and writing keeps the content; for writing alone it would
         // empty the file.
         std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
         // With SQLite's default page of 4096 bytes the first page, and the header in it, is
         // spared, so the file still looks like a database. The 8192 bytes from offset 4196 reach
         // into pages 2, 3 and 4.
         file.seekp(4096 + 100);
         file << std::string(8192, '\xA5');
       },
       StoreProblem::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path());
    // SQLite's side files from an earlier case must not be taken for those of the new database.
    fs::remove(path() + "-wal");
    fs::remove(path() + "-shm");
    c.make();
    std::ifstream in(path(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    Store store;
    const Store::Opened opened = store.open(path());
    EXPECT_EQ(opened.problem, c.expected) << opened.message;
    EXPECT_FALSE(opened.message.empty());
    EXPECT_FALSE(store.isOpen());
    std::ifstream again(path(), std::ios::binary);
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), {}) == before) << "the file was written";
  }
}

TEST_F(StoreTest, AStoreAnotherProgramHoldsIsLocked) {
  { Store store; ASSERT_EQ(store.open(path()).problem, StoreProblem::None); }
  // A second connection in this process can stand for another program, because SQLite keeps the
  // locks of its connections apart.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode keeps
  // them out as well. The open transaction holds the lock until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  Store store;
  const Store::Opened opened = store.open(path());
  EXPECT_EQ(opened.problem, StoreProblem::Locked) << opened.message;
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(StoreTest, BackUpIsAWholeStore) {
  Store store;
  ASSERT_EQ(store.open(path()).problem, StoreProblem::None);
  ASSERT_TRUE(store.keep(Recording("aa", "a.gz"), {{"k1", 2}}));
  // The copy is taken while the store is open, then opened as a store in its own right, links and
  // parts included.
  ASSERT_TRUE(store.backUpTo(path("Stridewise.db.bak"))) << store.error();
  Store copy;
  ASSERT_EQ(copy.open(path("Stridewise.db.bak")).problem, StoreProblem::None);
  ASSERT_TRUE(copy.linkOf("k1"));
  EXPECT_EQ(copy.linkOf("k1")->part, 2);
}

TEST(GzipTest, RoundTripsAndRefusesWhatIsNotWhole) {
  std::string bytes;
  // The pattern repeats every 251 bytes and runs through all values from 0 to 250, zero bytes
  // included.
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7 % 251);
  const auto packed = GzipBytes(bytes);
  ASSERT_TRUE(packed);
  // A gzip file has at least a 10-byte header and an 8-byte trailer; the check also guards the
  // indexing below.
  ASSERT_GE(packed->size(), 18u);
  EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1F);  // a gzip file any tool opens
  EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8B);
  // The limit may equal the size exactly; one byte less is refused further down.
  EXPECT_EQ(GunzipBytes(*packed, bytes.size()), bytes);
  EXPECT_EQ(GunzipBytes(*GzipBytes(""), 0), std::string());
  // Five bytes less leave only 3 of the 8 trailer bytes, which hold the checksum and the length.
  EXPECT_FALSE(GunzipBytes(packed->substr(0, packed->size() - 5), bytes.size())) << "cut short";
  EXPECT_FALSE(GunzipBytes(*packed + "x", bytes.size())) << "bytes after its end";
  EXPECT_FALSE(GunzipBytes(*packed, bytes.size() - 1)) << "larger than the limit";
  EXPECT_FALSE(GunzipBytes("not gzip at all", 100));
}

}  // namespace
}  // namespace stw
