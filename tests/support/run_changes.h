/*
 * Turns one change of the run log into a line of text that a test can compare with a literal: the
 * kind with its slots first, then the range of changed slots if it is not empty.
 */
#pragma once
// A change of the run log as the tests' tables write it: "added 4, changed 5-6".

#include "runlog/runlog.h"

#include <string>

namespace stw::test {

inline std::string Told(const RunLogChange& change) {
  using Kind = RunLogChange::Kind;
  std::string told;
  switch (change.kind) {
    case Kind::Added: told = "added " + std::to_string(change.slot); break;
    case Kind::AddedMany:
      told = "added";
      for (int slot : change.addedSlots) told += " " + std::to_string(slot);
      break;
    case Kind::Removed: told = "removed " + std::to_string(change.slot); break;
    case Kind::Replaced:
      told = "replaced " + std::to_string(change.slot) + " to " + std::to_string(change.movedTo);
      break;
    case Kind::Cleared: told = "cleared"; break;
  }
  // Both ends are printed even when they are equal, as in "changed 5-5".
  if (!change.changed.empty())
    told += ", changed " + std::to_string(change.changed.first) + "-" + std::to_string(change.changed.last);
  return told;
}

}  // namespace stw::test
