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

template <class Format>
std::unique_ptr<XmlFormat> MakeXml(XmlRunReader& reader) {
  return std::make_unique<Format>(reader);
}

std::unique_ptr<RunReader> MakeArchiveReader() { return std::make_unique<ArchiveRunReader>(TableForArchives()); }

// The suffixes gpx and tcx give "*.gpx *.tcx", the space-separated form that Qt's file filters
// take.
QString Patterns(const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns << QStringLiteral("*.") + suffix;
  return patterns.join(QLatin1Char(' '));
}

// Names as a sentence lists them: "A", "A or B", "A, B or C".
QString Listed(QStringList names, const QString& last) {
  if (names.isEmpty()) return {};
  const QString lastName = names.takeLast();
  return names.isEmpty() ? lastName : names.join(QStringLiteral(", ")) + last + lastName;
}

}  // namespace

bool RunFormat::claims(std::string_view head) const {
  if (!xmlRoot.empty()) return XmlRootName(head) == xmlRoot;
  return beginsAs && beginsAs(head);
}

const FormatTable& RunFormats() {
  // GPX and TCX share the XML stream, whose root element picks the format
  // whatever the file is called, as it always has. The desktop opens only the
  // watch formats with the program: claiming CSV or an archive type would make
  // it the default program of every zip on a desktop without an archive
  // manager, so those open with it through "Open With" alone.
  static const FormatTable formats = {
      {.name = QStringLiteral("GPX"), .title = QStringLiteral("GPX tracks"), .suffixes = {QStringLiteral("gpx")},
       .mimeTypes = {QStringLiteral("application/gpx+xml")}, .xmlRoot = "gpx", .makeXmlFormat = MakeXml<GpxTracks>,
       .makeReader = Make<XmlRunReader>},
      {.name = QStringLiteral("TCX"), .title = QStringLiteral("TCX activities"), .suffixes = {QStringLiteral("tcx")},
       .mimeTypes = {QStringLiteral("application/vnd.garmin.tcx+xml")}, .xmlRoot = "TrainingCenterDatabase",
       .makeXmlFormat = MakeXml<TcxActivities>, .makeReader = Make<XmlRunReader>},
      {.name = QStringLiteral("FIT"), .title = QStringLiteral("FIT activities"), .suffixes = {QStringLiteral("fit")},
       .mimeTypes = {QStringLiteral("application/vnd.ant.fit")}, .beginsAs = BeginsWithFitHeader,
       .makeReader = Make<FitRunReader>},
      {.name = QStringLiteral("exported CSV runs"), .title = QStringLiteral("Exported runs"),
       .suffixes = {QStringLiteral("csv")}, .mimeTypes = {},
       .beginsAs = BeginsWithCsvHeader, .makeReader = Make<CsvFileReader>, .kind = FormatKind::Export},
      {.name = QStringLiteral("zip archive"), .title = QStringLiteral("Zip archives"), .suffixes = {QStringLiteral("zip")},
       .mimeTypes = {}, .beginsAs = BeginsLikeZip, .makeReader = MakeArchiveReader,
       .kind = FormatKind::Archive},
      {.name = QStringLiteral("gzip file"), .title = QStringLiteral("Gzip-compressed files"),
       .suffixes = {QStringLiteral("gz")}, .mimeTypes = {},
       .beginsAs = BeginsLikeGzip, .makeReader = MakeArchiveReader, .kind = FormatKind::Archive},
  };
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

QString ImportFilter(const FormatTable& formats) {
  QStringList all, lines;
  for (const RunFormat& format : formats) {
    all += format.suffixes;
    lines << format.title + QStringLiteral(" (") + Patterns(format.suffixes) + QLatin1Char(')');
  }
  lines.prepend(QStringLiteral("Runs (") + Patterns(all) + QLatin1Char(')'));
  lines << QStringLiteral("All files (*)");
  return lines.join(QStringLiteral(";;"));
}

namespace {
// The names of the formats of the given kinds, as a sentence lists them.
QString KindsList(const FormatTable& formats, bool withExport) {
  QStringList names;
  for (const RunFormat& format : formats)
    if (format.kind == FormatKind::Recording || (withExport && format.kind == FormatKind::Export))
      names << format.name;
  return Listed(names, QStringLiteral(" or "));
}
}  // namespace

// The archives are left out: they are what holds these kinds, not a kind of their own.
QString NotAKindReadReason(const FormatTable& formats) {
  return QStringLiteral("It is not a file of a kind the program reads (%1).").arg(KindsList(formats, true));
}

QString NotAnXmlKindReadReason(QStringView root, const FormatTable& formats) {
  QStringList names;
  for (const RunFormat& format : formats)
    if (!format.xmlRoot.empty()) names << format.name;
  const QString kinds = names.size() == 1 ? QStringLiteral("not ") + names[0]
                                          : QStringLiteral("neither ") + Listed(names, QStringLiteral(" nor "));
  return QStringLiteral("This XML file is %1: it begins with <%2>.").arg(kinds, root);
}

QString RecordingKinds(const FormatTable& formats) { return KindsList(formats, false); }

// The XML stream's questions, answered from the program's table.
std::unique_ptr<XmlFormat> FormatOfRoot(std::string_view root, XmlRunReader& reader) {
  for (const RunFormat& format : RunFormats())
    if (!format.xmlRoot.empty() && format.xmlRoot == root) return format.makeXmlFormat(reader);
  return nullptr;
}

QString NotAnXmlKindReadReason(QStringView root) { return NotAnXmlKindReadReason(root, RunFormats()); }

namespace {
// Null for csv, zip and gz too: their suffixes are in the table, but not as recordings.
const RunFormat* RecordingNamed(const QString& name) {
  const RunFormat* format = FormatOfSuffix(QFileInfo(name).suffix());
  return format && format->kind == FormatKind::Recording ? format : nullptr;
}

bool NamesRecording(const QString& name) { return RecordingNamed(name) != nullptr; }

std::unique_ptr<RunReader> RecordingReader(const QString& name, std::string_view head, bool nameDecides) {
  const RunFormat* byName = RecordingNamed(name);
  if (byName && (nameDecides || byName->claims(head))) return byName->makeReader();
  for (const RunFormat& format : RunFormats())
    if (format.kind == FormatKind::Recording && format.claims(head)) return format.makeReader();
  return nullptr;
}

QString ProgramRecordingKinds() { return RecordingKinds(); }
}  // namespace

const ArchiveTable& TableForArchives() {
  static const ArchiveTable table{NamesRecording, RecordingReader, ProgramRecordingKinds};
  return table;
}

}  // namespace stw
