#pragma once
// For the children the crash tests kill part-way: the points where a child may
// be killed (just before and just after each C-library call it stands in for,
// and half-way through each write), counted while armed, and the stand-ins'
// common forms. Each child includes this once, in its one file.

#include "interposed.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace stw::test {

inline bool g_armed = false;
inline long g_killAt = -1;
inline long g_points = 0;

inline void Point() {
  if (!g_armed) return;
  if (g_points++ == g_killAt) kill(getpid(), SIGKILL);
}

// A write in two halves with a kill point between them: a crash in the middle of the write.
template <typename F, typename... Offset>
ssize_t SplitWrite(F real, int fd, const void* data, size_t size, Offset... offset) {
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

}  // namespace stw::test

// A stand-in with a kill point on either side of the library's own call.
#define STW_KILL_POINT_HOOK(ret, name, params, args)                   \
  ret name params {                                                   \
    static auto real = stw::test::Real<ret(*) params>(#name);         \
    stw::test::Point();                                               \
    ret result = real args;                                           \
    stw::test::Point();                                               \
    return result;                                                    \
  }

// An open, whose mode is there only when it may create the file.
#define STW_KILL_POINT_OPEN(name)                                     \
  int name(const char* path, int flags, ...) {                        \
    va_list args;                                                     \
    va_start(args, flags);                                            \
    const mode_t mode = stw::test::OpenMode(flags, args);             \
    va_end(args);                                                     \
    static auto real = stw::test::Real<int (*)(const char*, int, ...)>(#name); \
    stw::test::Point();                                               \
    const int fd = real(path, flags, mode);                           \
    stw::test::Point();                                               \
    return fd;                                                        \
  }
