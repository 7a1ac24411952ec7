// Started by the lock tests: claims a data folder as the program does at start,
// and kills itself with SIGKILL at the chosen point of the claim. The points are
// the calls the claim makes into the C library for file work (open, flock, write,
// truncate, bind, unlink, close ...): just before each, just after each, and
// half-way through each write.
//
//   lock_child <folder> <point> [nolocks] [hold]
//     nolocks: flock fails as on a file system without locks
//     hold:    a folder taken is kept, and later starts heard, until the child is killed
//   exit 0: the folder is this child's; 1: in use; 4: handed over; 3: usage.
//   Prints the points passed.

#include "platform/oneprogram.h"
#include "../support/kill_points.h"

#include <QCoreApplication>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_noLocks = false;

using stw::test::g_armed;
using stw::test::g_killAt;
using stw::test::g_points;
using stw::test::Point;
using stw::test::Real;
using stw::test::SplitWrite;

}  // namespace

extern "C" {

STW_KILL_POINT_OPEN(open)
STW_KILL_POINT_OPEN(open64)

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return SplitWrite(real, fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return SplitWrite(real, fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return SplitWrite(real, fd, data, size, offset);
}

int flock(int fd, int operation) {
  static auto real = Real<int (*)(int, int)>("flock");
  Point();
  if (g_noLocks) {
    errno = ENOLCK;
    return -1;
  }
  const int result = real(fd, operation);
  Point();
  return result;
}

STW_KILL_POINT_HOOK(int, close, (int fd), (fd))
STW_KILL_POINT_HOOK(int, ftruncate, (int fd, off_t length), (fd, length))
STW_KILL_POINT_HOOK(int, ftruncate64, (int fd, off64_t length), (fd, length))
STW_KILL_POINT_HOOK(int, unlink, (const char* path), (path))
STW_KILL_POINT_HOOK(int, rename, (const char* from, const char* to), (from, to))
STW_KILL_POINT_HOOK(int, link, (const char* from, const char* to), (from, to))
STW_KILL_POINT_HOOK(int, chmod, (const char* path, mode_t mode), (path, mode))
STW_KILL_POINT_HOOK(int, bind, (int fd, const struct sockaddr* address, socklen_t size), (fd, address, size))
STW_KILL_POINT_HOOK(int, connect, (int fd, const struct sockaddr* address, socklen_t size), (fd, address, size))
STW_KILL_POINT_HOOK(int, listen, (int fd, int backlog), (fd, backlog))

}  // extern "C"

int main(int argc, char** argv) {
  if (argc < 3) return 3;
  bool hold = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "nolocks") == 0) g_noLocks = true;
    else if (std::strcmp(argv[i], "hold") == 0) hold = true;
    else return 3;
  }
  QCoreApplication app(argc, argv);
  stw::OneProgram one(QString::fromLocal8Bit(argv[1]));
  g_killAt = std::atol(argv[2]);
  g_armed = true;
  const stw::OneProgram::Claim claim = one.claimFolder({});
  g_armed = false;
  std::printf("%ld\n", g_points);
  std::fflush(stdout);
  switch (claim) {
    case stw::OneProgram::Claim::Ours:
      if (hold) return QCoreApplication::exec();
      return 0;
    case stw::OneProgram::Claim::InUse:
      return 1;
    case stw::OneProgram::Claim::HandedOver:
      return 4;
  }
  return 3;
}
