/*
 * Asks where to save the run log and in which CSV form, writes it, and tells the user how it went.
 * The folder used last comes from the settings and goes back there once a path is picked, before
 * the write, so a failed write still leaves it remembered. The filter the dialog ends with decides
 * the form.
 */
#include "exchange/exporter.h"

#include "exchange/csv.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "store/shoetotals.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace stw {

namespace {
const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Settings");
const QString kFolderKey = QStringLiteral("ExportFolder");
const QString kCommaFilter = QStringLiteral("CSV files (*.csv)");
const QString kSemicolonFilter = QStringLiteral("CSV files, semicolons and decimal commas (*.csv)");
}  // namespace

bool ExportRuns(QWidget* parent, const RunLog& runs, const Store* store) {
  QString folder;
  GetPrivateProfileString(kSection, kFolderKey, QString(), folder, 4096, kIniFile);
  // The remembered folder may have been removed since; the home folder then takes its place.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  // A spreadsheet set to a language that writes a decimal comma reads the
  // semicolon form into its columns; the desktop's language says which to offer.
  QString filter = QLocale::system().decimalPoint() == QStringLiteral(",") ? kSemicolonFilter : kCommaFilter;
  QString path = SaveFileDialog(parent, QStringLiteral("Export Runs"), QDir(folder).filePath(QStringLiteral("Runs.csv")),
                                kCommaFilter + QStringLiteral(";;") + kSemicolonFilter +
                                    QStringLiteral(";;All files (*)"),
                                QStringLiteral("csv"), filter);
  if (path.isEmpty()) return false;
  WritePrivateProfileString(kSection, kFolderKey, QFileInfo(path).absolutePath(), kIniFile);
  // "All files" also gives commas, even where the desktop writes a decimal comma.
  const CsvForm form = filter == kSemicolonFilter ? CsvForm::SemicolonsAndDecimalCommas : CsvForm::Commas;
  std::vector<std::string> shoeNames;
  // Without an open store the names stay empty, and so does the Shoe column.
  if (store && store->isOpen()) shoeNames = ShoeNamesOfRuns(runs.runs(), store->shoes(), store->runShoes());
  QString error = WriteFileAtomically(path, FormatRunsCsv(runs, form, shoeNames));
  if (!error.isEmpty()) {
    MsgBox(parent, error, BoxStyle::Critical);
    return false;
  }
  // The path is filled in last, so that a "%1" within it is not taken for a place to fill.
  MsgBox(parent,
         runs.runCount() == 1 ? QStringLiteral("1 run was exported to %1.").arg(QDir::toNativeSeparators(path))
                            : QStringLiteral("%1 runs were exported to %2.").arg(runs.runCount()).arg(QDir::toNativeSeparators(path)),
         BoxStyle::Information);
  return true;
}

}  // namespace stw
