// Started by the crash-safety test: loads Rezured.dat (or Health.dat) from the
// folder it is given, adds one record and saves, and kills itself with SIGKILL
// at the chosen point of the save. The points are the calls the save makes into
// the C library for file work (open, write, sync, link, rename, close ...):
// just before each, just after each, and half-way through each write.
// "keep" imports the run of run.gpx in the folder as the import's Import does:
// its original kept and linked in the store, then the run written.
//
//   save_child <folder> run|health|keep <point>   exit 0: saved; 2: the save
//                                                 failed; 3: usage. Prints the points passed.

#include "app/program.h"
#include "exchange/keeping.h"
#include "health/healthfile.h"
#include "platform/seams.h"
#include "runlog/datafiles.h"
#include "store/storefile.h"
#include "../support/kill_points.h"

#include <QDir>

#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using stw::test::g_armed;
using stw::test::g_killAt;
using stw::test::g_points;

// These replace the C library's entries for every library in the process, so the
// save inside Qt passes through them.
extern "C" {

STW_KILL_POINT_OPEN(open64)

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = stw::test::Real<ssize_t (*)(int, const void*, size_t)>("write");
  return stw::test::SplitWrite(real, fd, data, size);
}

STW_KILL_POINT_HOOK(int, close, (int fd), (fd))
// The store's own writes and syncs.
STW_KILL_POINT_HOOK(ssize_t, pwrite64, (int fd, const void* data, size_t size, off64_t at), (fd, data, size, at))
STW_KILL_POINT_HOOK(int, fsync, (int fd), (fd))
STW_KILL_POINT_HOOK(int, fdatasync, (int fd), (fd))
STW_KILL_POINT_HOOK(int, fchmod, (int fd, mode_t mode), (fd, mode))
STW_KILL_POINT_HOOK(int, ftruncate, (int fd, off_t length), (fd, length))
STW_KILL_POINT_HOOK(int, ftruncate64, (int fd, off64_t length), (fd, length))
STW_KILL_POINT_HOOK(int, link, (const char* from, const char* to), (from, to))
STW_KILL_POINT_HOOK(int, linkat, (int fromDir, const char* from, int toDir, const char* to, int flags),
         (fromDir, from, toDir, to, flags))
STW_KILL_POINT_HOOK(int, rename, (const char* from, const char* to), (from, to))
STW_KILL_POINT_HOOK(int, renameat2, (int fromDir, const char* from, int toDir, const char* to, unsigned flags),
         (fromDir, from, toDir, to, flags))
STW_KILL_POINT_HOOK(int, unlink, (const char* path), (path))

}  // extern "C"

int main(int argc, char** argv) {
  if (argc != 4) return 3;
  if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) return 3;
  const bool health = std::strcmp(argv[2], "health") == 0;
  const bool keep = std::strcmp(argv[2], "keep") == 0;
  g_killAt = std::atol(argv[3]);
  stw::ScriptedSeams seams;  // a failed save is answered here, not on a screen

  stw::Program program;
  bool saved = false;
  if (health) {
    int count = stw::LoadHealthLogFile(program.health).count;
    if (!stw::AppendHealthReading(program.health, count, {"June ", 21, 1995, 168, 52})) return 3;
    g_armed = true;
    saved = stw::SaveHealthLog(nullptr, program.health, count);
  } else if (keep) {
    stw::LoadRunLogFile(program.runs);
    // As a start does: pending keeps of runs an earlier import never wrote are dropped.
    if (stw::OpenProgramStore(program.store, stw::StoreUse::IfThere).open)
      stw::DropPendingOfRunsNotLogged(program.store, program.runs);
    program.links = std::make_unique<stw::RunLinks>(program.runs, program.store);
    const stw::RunRecord run{"May ", 1, 2024, 30, 0, 3, 1, "kept", "T"};
    stw::FileOutcome outcome;
    outcome.path = QStringLiteral("run.gpx");
    g_armed = true;
    // As Import does: what is to be kept, then the run, then the keeping.
    if (!stw::OpenProgramStore(program.store).open) return 2;
    if (!program.store.addPending(stw::PendingKeepsOf({outcome}, {{0, 0, run, stw::RecordedIn::Gpx}}))) return 2;
    if (!program.runs.addMany({run}) || !stw::SaveRunLog(nullptr, program.runs)) return 2;
    saved = stw::KeepPendingNow(program.store).linked == 1;
  } else {
    stw::LoadRunLogFile(program.runs);
    // A log without windows has no store: the save below is the one that is killed.
    if (!program.runs.add({"June ", 21, 1995, 41, 7.5f, 6, 2, "after the crash", "R"})) return 3;
    g_armed = true;
    saved = stw::SaveRunLog(nullptr, program.runs);
  }
  g_armed = false;
  std::printf("%ld\n", g_points);
  return saved ? 0 : 2;
}
