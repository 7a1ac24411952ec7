/*
 * One static table describes the kinds of file the import reads, and the functions here search it
 * or turn it into text. A format is found by a name's suffix or by a test on a file's first bytes,
 * and the table's order decides when more than one could match. The two archive entries share a
 * reader that is handed a second table, of functions, which lets only recordings through, so
 * choosing a reader for something inside an archive comes back here.
 */
#include "exchange/formats.h"

#include "exchange/csvruns.h"
#include "exchange/filehead.h"
#include "exchange/fit.h"
#include "exchange/fitruns.h"
#include "exchange/gpxruns.h"
#include "exchange/tcxruns.h"
#include "exchange/xmlruns.h"

#include <QFileInfo>

namespace stw {

namespace {

template <class Reader>
std::unique_ptr<RunReader> Make() {
  return std::make_unique<Reader>();
}

// The root name is a template argument so that each instance is a plain function, as the claims
// pointer of RunFormat needs; a capturing lambda would not convert.
template <const char* root>
bool HasXmlRoot(std::string_view head) {
  return XmlRootName(head) == root;
}

std::unique_ptr<RunReader> MakeArchiveReader() { return std::make_unique<ArchiveRunReader>(TableForArchives()); }

// The suffixes gpx and tcx give "*.gpx *.tcx", the space-separated form that Qt's file filters
// take.
QString Patterns(const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns << QStringLiteral("*.") + suffix;
  return patterns.join(QLatin1Char(' '));
}

}  // namespace

const std::vector<RunFormat>& RunFormats() {
  // GPX and TCX share the XML stream, whose root element picks the format
  // whatever the file is called, as it always has.
  static const std::vector<RunFormat> formats = {
      {QStringLiteral("GPX"), QStringLiteral("GPX tracks"), {QStringLiteral("gpx")}, HasXmlRoot<kGpxRoot>,
       Make<XmlRunReader>},
      {QStringLiteral("TCX"), QStringLiteral("TCX activities"), {QStringLiteral("tcx")}, HasXmlRoot<kTcxRoot>,
       Make<XmlRunReader>},
      {QStringLiteral("FIT"), QStringLiteral("FIT activities"), {QStringLiteral("fit")}, BeginsWithFitHeader,
       Make<FitRunReader>},
      {QStringLiteral("exported CSV runs"), QStringLiteral("Exported runs"), {QStringLiteral("csv")},
       BeginsWithCsvHeader, Make<CsvFileReader>, FormatKind::Export},
      {QStringLiteral("zip archive"), QStringLiteral("Zip archives"), {QStringLiteral("zip")}, BeginsLikeZip,
       MakeArchiveReader, FormatKind::Archive},
      {QStringLiteral("gzip file"), QStringLiteral("Gzip-compressed files"), {QStringLiteral("gz")}, BeginsLikeGzip,
       MakeArchiveReader, FormatKind::Archive},
  };
  // Built on the first call and constant from then on, so the pointers the searches below hand out
  // stay valid.
  return formats;
}

const RunFormat* FormatOfSuffix(QStringView suffix) {
  for (const RunFormat& format : RunFormats())
    for (const QString& own : format.suffixes)
      if (suffix.compare(own, Qt::CaseInsensitive) == 0) return &format;
  return nullptr;
}

const RunFormat* FormatClaiming(std::string_view head) {
  for (const RunFormat& format : RunFormats())
    if (format.claims(head)) return &format;
  return nullptr;
}

QString ImportFilter() {
  QStringList all, lines;
  for (const RunFormat& format : RunFormats()) {
    all += format.suffixes;
    lines << format.title + QStringLiteral(" (") + Patterns(format.suffixes) + QLatin1Char(')');
  }
  lines.prepend(QStringLiteral("Runs (") + Patterns(all) + QLatin1Char(')'));
  lines << QStringLiteral("All files (*)");
  return lines.join(QStringLiteral(";;"));
}

namespace {
// The names of the formats of the given kinds, as a sentence lists them.
QString KindsList(bool withExport) {
  QStringList names;
  for (const RunFormat& format : RunFormats())
    if (format.kind == FormatKind::Recording || (withExport && format.kind == FormatKind::Export))
      names << format.name;
  // With GPX, TCX and FIT listed, FIT is taken off and the rest joined, giving "GPX, TCX or FIT".
  // The table must hold a recording, as takeLast needs a list that is not empty.
  QString last = names.takeLast();
  return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}
}  // namespace

// The archives are left out: they are what holds these kinds, not a kind of their own.
QString NotAKindReadReason() {
  return QStringLiteral("It is not a file of a kind the program reads (%1).").arg(KindsList(true));
}

QString RecordingKinds() { return KindsList(false); }

namespace {
// Null for csv, zip and gz too: their suffixes are in the table, but not as recordings.
const RunFormat* RecordingNamed(const QString& name) {
  const RunFormat* format = FormatOfSuffix(QFileInfo(name).suffix());
  return format && format->kind == FormatKind::Recording ? format : nullptr;
}

bool NamesRecording(const QString& name) { return RecordingNamed(name) != nullptr; }

std::unique_ptr<RunReader> RecordingReader(const QString& name, std::string_view head, bool nameDecides) {
  const RunFormat* byName = RecordingNamed(name);
  // With nameDecides the suffix settles it and head is not looked at. Otherwise a .gpx name on TCX
  // content fails the GPX test, and the loop below finds TCX by its root element.
  if (byName && (nameDecides || byName->claims(head))) return byName->makeReader();
  for (const RunFormat& format : RunFormats())
    if (format.kind == FormatKind::Recording && format.claims(head)) return format.makeReader();
  return nullptr;
}
}  // namespace

const ArchiveTable& TableForArchives() {
  static const ArchiveTable table{NamesRecording, RecordingReader, RecordingKinds};
  return table;
}

}  // namespace stw
