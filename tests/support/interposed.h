#pragma once
// For the tests that stand in for calls of the C library: the library's own
// entry behind the stand-in, and the mode argument an open passes only when it
// may create the file.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>

namespace stw::test {

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Call between va_start and va_end, with the open's flags.
inline mode_t OpenMode(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace stw::test
