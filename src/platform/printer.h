#pragma once
// The current printer: the system's default printer until the user picks another
// in a print setup dialog, which then serves every later print of this run.
// Tests send the output to a PDF file instead.

#include <QString>

class QPrinter;
class QWidget;

namespace stw {

QPrinter& CurrentPrinter();

// Readies the current printer for one document. With no printer installed the
// user is offered a standard save dialog for a PDF file instead, which takes this
// document only; with a printer nothing is asked.
class PrintJob {
 public:
  PrintJob(QWidget* parent, const QString& suggestedPdfName);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The printer to paint on, or nullptr when there is nothing to print on: then
  // problem() says why, or is empty when the user cancelled the save dialog.
  QPrinter* printer() const { return printer_; }
  const QString& problem() const { return problem_; }

 private:
  QPrinter* printer_ = nullptr;
  QString problem_;
  bool toOwnPdf_ = false;
};

// Shows the standard print dialog in its setup mode; the printer chosen becomes current.
// Returns false when the user cancelled.
bool ShowPrintSetup(QWidget* parent);

// Tests: every print goes to this PDF file (empty returns to the real printer),
// and print setup is answered without a dialog.
void PrintToPdfFile(const QString& path);
void ScriptPrintSetup(bool accept);
// Print setup answered as though the user chose to print to this PDF file.
void ScriptPrintSetup(bool accept, const QString& chosenPdfFile);
// Print setup shows the real dialog again.
void EndPrintSetupScript();

}  // namespace stw
