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
#include "../support/interposed.h"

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

bool g_armed = false;
bool g_noLocks = false;
long g_killAt = -1;
long g_points = 0;

void Point() {
  if (!g_armed) return;
  if (g_points++ == g_killAt) kill(getpid(), SIGKILL);
}

using stw::test::Real;

// A write in two halves with a kill point between them.
template <typename F, typename... Rest>
ssize_t SplitWrite(F real, int fd, const void* data, size_t size, Rest... offset) {
  if (!g_armed || size < 2) {
    Point();
    ssize_t n = real(fd, data, size, offset...);
    Point();
    return n;
  }
  Point();
  const size_t half = size / 2;
  const ssize_t first = real(fd, data, half, offset...);
  if (first != static_cast<ssize_t>(half)) return first;
  Point();
  const ssize_t second = real(fd, static_cast<const char*>(data) + half, size - half, (offset + half)...);
  Point();
  return second < 0 ? first : first + second;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = stw::test::OpenMode(flags, args);
  va_end(args);
  static auto real = Real<int (*)(const char*, int, ...)>("open");
  Point();
  const int fd = real(path, flags, mode);
  Point();
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = stw::test::OpenMode(flags, args);
  va_end(args);
  static auto real = Real<int (*)(const char*, int, ...)>("open64");
  Point();
  const int fd = real(path, flags, mode);
  Point();
  return fd;
}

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

#define STW_HOOK(ret, name, params, args)          \
  ret name params {                                \
    static auto real = Real<ret(*) params>(#name); \
    Point();                                       \
    ret result = real args;                        \
    Point();                                       \
    return result;                                 \
  }

STW_HOOK(int, close, (int fd), (fd))
STW_HOOK(int, ftruncate, (int fd, off_t length), (fd, length))
STW_HOOK(int, ftruncate64, (int fd, off64_t length), (fd, length))
STW_HOOK(int, unlink, (const char* path), (path))
STW_HOOK(int, rename, (const char* from, const char* to), (from, to))
STW_HOOK(int, link, (const char* from, const char* to), (from, to))
STW_HOOK(int, chmod, (const char* path, mode_t mode), (path, mode))
STW_HOOK(int, bind, (int fd, const struct sockaddr* address, socklen_t size), (fd, address, size))
STW_HOOK(int, connect, (int fd, const struct sockaddr* address, socklen_t size), (fd, address, size))
STW_HOOK(int, listen, (int fd, int backlog), (fd, backlog))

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
