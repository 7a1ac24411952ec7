// The current printer, and print setup on it.

#include "drawing/parts.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <memory>

namespace stw::drawing {
namespace {

// Holds the one printer that the functions below share: empty until Current() fills it, and again
// after dropPrinter.
std::unique_ptr<QPrinter>& Printer() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// Makes the printer on first need, so even a question such as Facts() creates one. The reference
// must not be kept across dropPrinter, which destroys the printer.
QPrinter& Current() {
  auto& printer = Printer();
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

PrinterFacts Facts() {
  const QPrinter& printer = Current();
  PrinterFacts facts;
  facts.name = printer.printerName();
  if (printer.outputFormat() == QPrinter::PdfFormat) facts.pdfFile = printer.outputFileName();
  facts.valid = printer.isValid();
  return facts;
}

void PrintToPdf(const QString& file) {
  QPrinter& printer = Current();
  if (file.isEmpty()) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  } else {
    // Qt switches to PDF by itself only for a file name ending in .pdf; setting the format covers
    // other names too.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  }
}

bool ShowPrintSetup(QWidget* parent) {
  // The dialog works on the shared printer itself, so an accepted choice holds for later printing.
  QPrintDialog dialog(&Current(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // The dialog only chooses the printer: a confirm button reading "Print" would
  // make the user wait for a printout that never comes.
  for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok)) confirm->setText(QStringLiteral("OK"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void FillPrinterPart(Api& api) {
  api.printer = []() -> QPagedPaintDevice* { return &Current(); };
  api.printerFacts = &Facts;
  api.anyPrinterInstalled = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
  api.printToPdf = &PrintToPdf;
  api.setDocumentName = [](const QString& name) { Current().setDocName(name); };
  api.printFailed = [] {
    // After dropPrinter this asks a new printer, which knows nothing of the job before.
    const QPrinter::PrinterState state = Current().printerState();
    return state == QPrinter::Error || state == QPrinter::Aborted;
  };
  api.showPrintSetup = &ShowPrintSetup;
  // The PDF target and document name go with the printer; the next use starts from a new one's
  // defaults.
  api.dropPrinter = [] { Printer().reset(); };
}

}  // namespace stw::drawing
