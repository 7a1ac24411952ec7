#pragma once
// The current printer: the system's default printer until the user picks another
// in a print setup dialog, which then serves every later print of this run.
// Tests send the output to a PDF file instead.

#include <QString>

class QPrinter;
class QWidget;

namespace stw {

QPrinter& CurrentPrinter();

// Empty when the current printer can take a document, otherwise a message for the user.
QString PrinterProblem();

// Shows the standard print dialog in its setup mode; the printer chosen becomes current.
// Returns false when the user cancelled.
bool ShowPrintSetup(QWidget* parent);

// Tests: every print goes to this PDF file (empty returns to the real printer),
// and print setup is answered without a dialog.
void PrintToPdfFile(const QString& path);
void ScriptPrintSetup(bool accept);
// Print setup answered as though the user chose to print to this PDF file.
void ScriptPrintSetup(bool accept, const QString& chosenPdfFile);

}  // namespace stw
