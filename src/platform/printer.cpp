#include "platform/printer.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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

QString PrinterProblem() {
  QPrinter& printer = CurrentPrinter();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) return {};
  if (QPrinterInfo::availablePrinters().isEmpty())
    return QStringLiteral("No printer is available. Install or connect a printer and try again.");
  if (!printer.isValid()) return QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName());
  return {};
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
  return dialog.exec() == QDialog::Accepted;
}

void PrintToPdfFile(const QString& path) {
  g_pdfPath = path;
  if (path.isEmpty()) Printer().reset();
}

void ScriptPrintSetup(bool accept) { ScriptPrintSetup(accept, {}); }

void ScriptPrintSetup(bool accept, const QString& chosenPdfFile) {
  g_scriptedSetup = accept;
  g_scriptedChoice = chosenPdfFile;
}

}  // namespace stw
