/*
 * Construction installs overrides that point into the object itself, its dialogs and its counter,
 * so the destructor must clear them before the object goes, along with whatever a test has added.
 */
#include "platform/seams.h"

#include "platform/clock.h"
#include "platform/drawingloader.h"
#include "platform/lifecycle.h"
#include "platform/printer.h"
#include "platform/screendraw.h"

namespace stw {

ScriptedSeams::ScriptedSeams(QDate today) {
  SetDialogScript(&dialogs);
  SetEndProgramHook([this] { ++endedPrograms; });
  FixToday(today);
  ScriptPrintSetup(false);
}

ScriptedSeams::~ScriptedSeams() {
  OpenDrawingLibraryFrom({});
  ScriptScreenReleaseFailure(false);
  PrintToPdfFile({});
  EndPrintSetupScript();
  FixToday(QDate());
  SetEndProgramHook({});
  SetDialogScript(nullptr);
}

}  // namespace stw
