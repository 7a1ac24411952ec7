#pragma once
// Whether a library has been loaded into the test's own process.

#include <QFile>

#include <gtest/gtest.h>

namespace stw::test {

// Whether a file whose name holds `name` is mapped into this process.
inline bool Mapped(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read /proc/self/maps";
    return false;
  }
  return maps.readAll().contains(name);
}

}  // namespace stw::test
