#pragma once
// The current printer: the system's default printer until the user picks another
// in a print setup dialog, which then serves every later print of this run.
// Tests send the output to a PDF file instead.
//
// The printer itself lives in the drawing library, opened by the first print or
// print setup; what is asked of the user (the PDF file when there is no
// printer) and what tests script stays here.

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace stw {

namespace drawing {
struct Api;
}

// Readies the current printer for one document. With no printer installed, or
// when print setup chose to print to a file, the user is offered a standard save
// dialog for a PDF file, which takes this document only; with a printer nothing
// is asked.
class PrintJob {
 public:
  PrintJob(QWidget* parent, const QString& suggestedPdfName);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The printer to paint on, or nullptr when there is nothing to print on: then
  // problem() says why, or is empty when the user cancelled the save dialog.
  QPagedPaintDevice* printer() const { return printer_; }
  const QString& problem() const { return problem_; }

  QString printerName() const;
  // The name the print queue shows; set before painting begins.
  void setDocumentName(const QString& name);
  // Whether the printer failed or aborted the document since it began.
  bool failed() const;

 private:
  const drawing::Api* drawing_ = nullptr;
  QPagedPaintDevice* printer_ = nullptr;
  QString problem_;
  bool toOwnPdf_ = false;
  QString setupFile_;  // print setup's file, put back once this document is done
};

// Shows the standard print dialog in its setup mode; the printer chosen becomes current.
// Returns false when the user cancelled, or when there is no print setup to show
// (after a message saying why).
bool ShowPrintSetup(QWidget* parent);

// The PDF file the next print goes to, or empty when it goes to a printer (or
// to a file the user is asked for then).
QString PrintoutPdfFile();

// Tests: every print goes to this PDF file (empty returns to the real printer),
// and print setup is answered without a dialog.
void PrintToPdfFile(const QString& path);
void ScriptPrintSetup(bool accept);
// Print setup answered as though the user chose to print to this PDF file.
void ScriptPrintSetup(bool accept, const QString& chosenPdfFile);
// Print setup shows the real dialog again.
void EndPrintSetupScript();

}  // namespace stw
