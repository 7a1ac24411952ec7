#include "platform/printer.h"

#include "platform/dialogs.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <memory>
#include <optional>

namespace stw {

namespace {
std::unique_ptr<QPrinter>& Printer() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}
QString g_pdfPath;
std::optional<bool> g_scriptedSetup;
QString g_scriptedChoice;

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}
}  // namespace

QPrinter& CurrentPrinter() {
  auto& printer = Printer();
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!g_pdfPath.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(g_pdfPath);
  }
  return *printer;
}

PrintJob::PrintJob(QWidget* parent, const QString& suggestedPdfName) {
  QPrinter& printer = CurrentPrinter();
  if (PrintsToFile(printer)) {
    printer_ = &printer;
    return;
  }
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // Qt writes PDF without any printer; a dead end here would lose the printout.
    const QString file = SaveFileName(parent, QStringLiteral("No Printer: Save the Printout as a PDF File"),
                                      suggestedPdfName, QStringLiteral("PDF files"), QStringLiteral("pdf"));
    if (file.isEmpty()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    toOwnPdf_ = true;
    printer_ = &printer;
    return;
  }
  if (!printer.isValid()) {
    problem_ = QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName());
    return;
  }
  printer_ = &printer;
}

PrintJob::~PrintJob() {
  // The file took this one document; the next print asks again.
  if (toOwnPdf_) {
    CurrentPrinter().setOutputFileName(QString());
    CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
  }
}

bool ShowPrintSetup(QWidget* parent) {
  if (g_scriptedSetup) {
    if (*g_scriptedSetup && !g_scriptedChoice.isEmpty()) {
      CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
      CurrentPrinter().setOutputFileName(g_scriptedChoice);
    }
    return *g_scriptedSetup;
  }
  QPrintDialog dialog(&CurrentPrinter(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // The dialog only chooses the printer: a confirm button reading "Print" would
  // make the user wait for a printout that never comes.
  for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok)) confirm->setText(QStringLiteral("OK"));
  return dialog.exec() == QDialog::Accepted;
}

void PrintToPdfFile(const QString& path) {
  g_pdfPath = path;
  if (path.isEmpty()) Printer().reset();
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
