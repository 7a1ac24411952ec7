#pragma once
// Tests and benchmarks run the program without a user: while a ScriptedSeams
// lives, message, input and save boxes are recorded in its DialogScript and
// answered from it, today is the date it was given (or the system's, given
// none), the program's ending is counted instead of performed, and print setup
// is declined without a dialog. Whatever a test scripts on top of that (a PDF
// file for prints, a print setup answer, a failing screen release, a drawing
// library looked for elsewhere) is put back with the rest when it ends, so a
// test that fails half-way cannot leave the next one scripted.

#include "platform/dialogs.h"

#include <QDate>

namespace stw {

class ScriptedSeams {
 public:
  explicit ScriptedSeams(QDate today = {});
  ~ScriptedSeams();
  ScriptedSeams(const ScriptedSeams&) = delete;
  ScriptedSeams& operator=(const ScriptedSeams&) = delete;

  DialogScript dialogs;
  int endedPrograms = 0;
};

}  // namespace stw
