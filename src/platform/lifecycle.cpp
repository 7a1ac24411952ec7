/*
 * Fixes the numeric locale and routes the program's end through one replaceable hook.
 */
#include "platform/lifecycle.h"

#include <QCoreApplication>

#include <clocale>

namespace stw {

namespace {
// Built on first use, so static initialisation order does not matter.
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void UseClassicNumbers() { std::setlocale(LC_NUMERIC, "C"); }

void EndProgram() {
  if (Hook()) Hook()();
  else QCoreApplication::exit(0);
}

void SetEndProgramHook(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace stw
