// Data files the program must not read: one far larger than any log (sparse, so
// no disk is used), one written in UTF-16, and one whose load runs out of
// memory. Each is told of in a sentence that names it, the program goes on
// without it, and nothing is saved over it.

#include "health/healthfile.h"
#include "runlog/datafiles.h"
#include "support/fixture.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

// While armed, the given allocation of at least a megabyte (counted from 1)
// fails as it would with the address space used up.
int g_failBigAllocation = 0;
int g_bigAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (g_failBigAllocation > 0 && size >= 1024 * 1024 && ++g_bigAllocations == g_failBigAllocation)
    throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace stw::test {
namespace {

struct LogCase {
  const char* file;
  const char* fullLog;  // as the message puts it
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.file; }

class LimitsTest : public ProgramFixture, public ::testing::WithParamInterface<LogCase> {
 protected:
  bool runLog() const { return std::string(GetParam().file) == "Rezured.dat"; }
  QString file() const { return QString::fromLatin1(GetParam().file); }

  // Loads the file as the program does, and gives what the user is told.
  QString load() {
    if (runLog()) {
      startProgram();
      EXPECT_EQ(program_->runs.runCount(), 0);
      EXPECT_TRUE(program_->runs.fileHoldsUnloadedRuns);
      QString all;
      for (const ShownBox& box : dialogs_.shown) all += box.text;
      return all;
    }
    HealthFileLoad load = LoadHealthLogFile(program_->health);
    EXPECT_EQ(load.count, 0);
    EXPECT_TRUE(program_->health.fileHoldsUnloadedReadings);
    return load.summary.error;
  }
  // A save after the load leaves the file as it was.
  void expectNoSaveOver() {
    dialogs_.shown.clear();
    if (runLog()) {
      program_->runs.add({"June ", 21, 1995, 41, 7.5f, 6, 2, "new", "R"});
      EXPECT_FALSE(SaveRunLog(nullptr, program_->runs));
    } else {
      int count = 0;
      ASSERT_TRUE(AppendHealthReading(program_->health, count, {"June ", 21, 1995, 168, 52}));
      EXPECT_FALSE(SaveHealthLog(nullptr, program_->health, count));
    }
    ASSERT_FALSE(dialogs_.shown.empty());
    EXPECT_TRUE(dialogs_.shown.back().text.contains(QStringLiteral("was not saved"))) << dialogs_.shown.back().text.toStdString();
  }
  void makeSparse(qint64 size) {
    const std::string path = QFile::encodeName(dir_.filePath(file())).toStdString();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    ::close(fd);
  }
  qint64 sizeOnDisk() const { return QFileInfo(dir_.filePath(file())).size(); }
};

TEST_P(LimitsTest, AFileFarLargerThanAnyLogIsToldOfAndKept) {
  const LogCase& c = GetParam();
  struct Size {
    qint64 bytes;
    const char* shown;
  };
  for (const Size& size : {Size{65LL << 20, "65"}, Size{(64LL << 20) + 1, "65"}, Size{2048LL << 20, "2,048"}}) {
    makeSparse(size.bytes);
    makeProgramAgain();
    dialogs_.shown.clear();
    const QString told = load();
    EXPECT_TRUE(told.startsWith(QStringLiteral("%1 is %2 MB; %3 is under 1 MB. The program has not read it, and will "
                                               "not save over it.")
                                    .arg(file(), QString::fromLatin1(size.shown), QString::fromLatin1(c.fullLog))))
        << told.toStdString();
    expectNoSaveOver();
    EXPECT_EQ(sizeOnDisk(), size.bytes);
  }
}

TEST_P(LimitsTest, AFileInUtf16IsToldOfAndKept) {
  const std::string line = runLog() ? "1,\"May \",1,2024,30,0,3,0,\"\",\"T\"\r\n" : "\"May \",1,2024,170,60\r\n";
  std::string le, be;
  for (char ch : line) le += std::string{ch, '\0'}, be += std::string{'\0', ch};
  const std::string files[] = {"\xFF\xFE" + le, "\xFE\xFF" + be, le, be};
  for (const std::string& bytes : files) {
    writeFile(file(), bytes);
    makeProgramAgain();
    dialogs_.shown.clear();
    const QString told = load();
    EXPECT_TRUE(told.startsWith(QStringLiteral("%1 is written in UTF-16; the program reads it as Windows text only. "
                                               "The program has not read it, and will not save over it.")
                                    .arg(file())))
        << told.toStdString();
    expectNoSaveOver();
    EXPECT_EQ(readFile(file()), bytes);
  }
}

TEST_P(LimitsTest, ALoadThatRunsOutOfMemoryIsToldOfAndKept) {
  // Two megabytes of an unreadable line: the first large allocation is the
  // file's bytes, the second the list of its lines.
  const std::string bytes(2 << 20, 'x');
  for (int failing : {1, 2}) {
    writeFile(file(), bytes);
    makeProgramAgain();
    dialogs_.shown.clear();
    g_bigAllocations = 0;
    g_failBigAllocation = failing;
    const QString told = load();
    g_failBigAllocation = 0;
    EXPECT_GE(g_bigAllocations, failing) << "the load never made the allocation that fails";
    EXPECT_TRUE(told.startsWith(QStringLiteral("%1 is 2 MB, more than the memory the program could get to read it; %2 "
                                               "is under 1 MB. The program has not read it, and will not save over it.")
                                    .arg(file(), QString::fromLatin1(GetParam().fullLog))))
        << failing << ": " << told.toStdString();
    expectNoSaveOver();
    EXPECT_EQ(readFile(file()), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(logs, LimitsTest,
                         ::testing::Values(LogCase{"Rezured.dat", "a run log of 5000 runs"},
                                           LogCase{"Health.dat", "a health log of 5000 readings"}),
                         [](const ::testing::TestParamInfo<LogCase>& info) {
                           return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

}  // namespace
}  // namespace stw::test
