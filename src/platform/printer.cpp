#include "platform/printer.h"

#include "platform/dialogs.h"
#include "platform/drawingloader.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace stw {

namespace {
QString g_pdfPath;
std::optional<bool> g_scriptedSetup;
QString g_scriptedChoice;

// The library, or nullptr after a message saying why there is none.
const drawing::Api* DrawingOrSay(QWidget* parent) {
  const drawing::Api* api = DrawingLibrary();
  if (!api) MsgBox(parent, DrawingLibraryProblem(), BoxStyle::Exclamation);
  return api;
}
}  // namespace

PrintJob::PrintJob(QWidget* parent, const QString& suggestedPdfName) : drawing_(DrawingLibrary()) {
  const drawing::Api* api = drawing_;
  if (!api) {
    problem_ = DrawingLibraryProblem();
    return;
  }
  if (!g_pdfPath.isEmpty()) {
    api->printToPdf(g_pdfPath);
    printer_ = api->printer();
    return;
  }
  const drawing::PrinterFacts facts = api->printerFacts();
  if (!facts.pdfFile.isEmpty()) {
    // Print setup chose to print to a file. The name typed there only says which
    // folder to offer: each printout asks for its own file, and the save dialog
    // asks before it replaces one.
    const QString start = QFileInfo(facts.pdfFile).dir().filePath(suggestedPdfName);
    const QString file =
        SaveFileName(parent, QStringLiteral("Print to File"), start, QStringLiteral("PDF files"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    setupFile_ = facts.pdfFile;
    api->printToPdf(file);
    printer_ = api->printer();
    return;
  }
  if (!api->anyPrinterInstalled()) {
    // Qt writes PDF without any printer; a dead end here would lose the printout.
    const QString file = SaveFileName(parent, QStringLiteral("No Printer: Save the Printout as a PDF File"),
                                      suggestedPdfName, QStringLiteral("PDF files"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    api->printToPdf(file);
    toOwnPdf_ = true;
    printer_ = api->printer();
    return;
  }
  if (!facts.valid) {
    problem_ = QStringLiteral("The printer \"%1\" cannot be used.").arg(facts.name);
    return;
  }
  printer_ = api->printer();
}

PrintJob::~PrintJob() {
  // The file took this one document; the next print asks again.
  if (toOwnPdf_) drawing_->printToPdf(QString());
  // Print setup's choice of a file stands for the next print, which asks again.
  if (!setupFile_.isEmpty()) drawing_->printToPdf(setupFile_);
}

QString PrintJob::printerName() const { return printer_ ? drawing_->printerFacts().name : QString(); }

void PrintJob::setDocumentName(const QString& name) {
  if (printer_) drawing_->setDocumentName(name);
}

bool PrintJob::failed() const { return printer_ && drawing_->printFailed(); }

bool ShowPrintSetup(QWidget* parent) {
  if (g_scriptedSetup) {
    if (*g_scriptedSetup && !g_scriptedChoice.isEmpty()) {
      const drawing::Api* api = DrawingOrSay(parent);
      if (!api) return false;
      api->printToPdf(g_scriptedChoice);
    }
    return *g_scriptedSetup;
  }
  const drawing::Api* api = DrawingOrSay(parent);
  return api && api->showPrintSetup(parent);
}

QString PrintoutPdfFile() {
  // Asking the library would open it; until it is open, the file a test named is the answer.
  if (!DrawingLibraryOpened()) return g_pdfPath;
  const drawing::Api* api = DrawingLibrary();
  return api ? api->printerFacts().pdfFile : g_pdfPath;
}

void PrintToPdfFile(const QString& path) {
  g_pdfPath = path;
  if (!DrawingLibraryOpened()) return;
  if (const drawing::Api* api = DrawingLibrary()) {
    if (path.isEmpty())
      api->dropPrinter();
    else
      api->printToPdf(path);
  }
}

void ScriptPrintSetup(bool accept) { ScriptPrintSetup(accept, {}); }

void EndPrintSetupScript() {
  g_scriptedSetup.reset();
  g_scriptedChoice.clear();
}

void ScriptPrintSetup(bool accept, const QString& chosenPdfFile) {
  g_scriptedSetup = accept;
  g_scriptedChoice = chosenPdfFile;
}

}  // namespace stw
