// The program's MIME package, compiled by update-mime-database with the
// system's own into a database of their own, as installing the package does,
// and read by QMimeDatabase as a desktop reads it: TCX and FIT files are known
// by their names and, without a telling name, by their contents, every type
// the desktop entry offers to open is one the database knows, and every suffix
// of the table of formats is known as its format's type. The desktop entry,
// the package and the README's import section name the kinds of that table,
// and a format added to a copy of the table shows where they fall behind.
// Then the desktop's own tools, xdg-mime (File::MimeInfo) and gio, read the
// same database and the installed entry, as a file manager asks them, and
// find the program for watch files and never for an archive or a CSV file.

#include "exchange/formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using stw::FormatTable;
using stw::RunFormat;
using stw::RunFormats;

const QString kSource = QStringLiteral(STW_SOURCE_DIR);
const QString kSystemPackage = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");

QString SourceText(const QString& path) {
  QFile file(kSource + QLatin1Char('/') + path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

QString RootOf(const RunFormat& format) {
  return QString::fromUtf8(format.xmlRoot.data(), static_cast<qsizetype>(format.xmlRoot.size()));
}

// The types the desktop entry's MimeType line offers to open.
QStringList DesktopEntryTypes(const QString& entry) {
  const QRegularExpressionMatch line =
      QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption).match(entry);
  return line.hasMatch() ? line.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
}

// Where the desktop entry's types and the table's part: a format's type the
// entry does not offer (the file manager would not open such files with the
// program), or a type it offers that no format reads.
QStringList DesktopEntryMismatches(const QStringList& offered, const FormatTable& formats = RunFormats()) {
  QStringList problems;
  std::set<QString> ofTable;
  for (const RunFormat& format : formats)
    for (const QString& type : format.mimeTypes) {
      ofTable.insert(type);
      if (!offered.contains(type))
        problems << QStringLiteral("%1 (%2) is not in the desktop entry's MimeType line").arg(type, format.name);
    }
  for (const QString& type : offered)
    if (!ofTable.contains(type)) problems << QStringLiteral("%1 is offered, but no format reads it").arg(type);
  return problems;
}

// Where the MIME package and the table part: every type the package defines is
// a format's, known by that format's suffixes and, for XML, by its root element.
QStringList MimePackageMismatches(const QString& package, const FormatTable& formats = RunFormats()) {
  QStringList problems;
  QXmlStreamReader xml(package);
  const RunFormat* format = nullptr;
  QString type;
  QStringList globs;
  auto endType = [&] {
    if (!format) return;
    QStringList own;
    for (const QString& suffix : format->suffixes) own << QStringLiteral("*.") + suffix;
    if (globs != own)
      problems << QStringLiteral("%1 has the globs %2, its format the suffixes %3")
                      .arg(type, globs.join(QLatin1Char(' ')), own.join(QLatin1Char(' ')));
  };
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"mime-type") {
      type = xml.attributes().value(QLatin1StringView("type")).toString();
      globs.clear();
      format = nullptr;
      for (const RunFormat& candidate : formats)
        if (candidate.mimeTypes.contains(type)) format = &candidate;
      if (!format) problems << QStringLiteral("the package defines %1, which no format reads").arg(type);
    } else if (xml.isStartElement() && xml.name() == u"glob") {
      globs << xml.attributes().value(QLatin1StringView("pattern")).toString();
    } else if (xml.isStartElement() && xml.name() == u"root-XML" && format) {
      const QString root = xml.attributes().value(QLatin1StringView("localName")).toString();
      if (root != RootOf(*format))
        problems << QStringLiteral("%1 is known by the root %2, which is not its format's").arg(type, root);
    } else if (xml.isEndElement() && xml.name() == u"mime-type") {
      endType();
    }
  }
  if (xml.hasError()) problems << QStringLiteral("the package is not XML: ") + xml.errorString();
  return problems;
}

// Where the README's import section and the table part: every suffix and XML
// root of the table is named there, every suffix it names is one of the table
// (a "*.tar.gz" by its last), and it quotes the refusal as the program words it.
QStringList ReadmeMismatches(const QString& readme, const FormatTable& formats = RunFormats()) {
  const qsizetype from = readme.indexOf(QStringLiteral("### Runs in"));
  if (from < 0) return {QStringLiteral("the README has no section \"Runs in\"")};
  const qsizetype to = readme.indexOf(QStringLiteral("\n### "), from + 1);
  QString section = readme.mid(from, to < 0 ? -1 : to - from);
  QStringList problems;
  std::set<QString> suffixes;
  for (const RunFormat& format : formats) {
    for (const QString& suffix : format.suffixes) {
      suffixes.insert(suffix);
      if (!section.contains(QStringLiteral("`*.") + suffix + QLatin1Char('`')))
        problems << QStringLiteral("*.%1 (%2) is not named").arg(suffix, format.name);
    }
    const QString root = RootOf(format);
    if (!root.isEmpty() && !section.contains(QLatin1Char('`') + root + QLatin1Char('`')))
      problems << QStringLiteral("the root %1 (%2) is not named").arg(root, format.name);
  }
  QRegularExpressionMatchIterator named =
      QRegularExpression(QStringLiteral("`\\*\\.([A-Za-z0-9.]+)`")).globalMatch(section);
  while (named.hasNext()) {
    const QString pattern = named.next().captured(1);
    if (!suffixes.contains(pattern.section(QLatin1Char('.'), -1)))
      problems << QStringLiteral("*.%1 is named, but no format has its suffix").arg(pattern);
  }
  const QString refusal = stw::NotAKindReadReason(formats);
  if (!section.simplified().contains(refusal)) problems << QStringLiteral("it does not quote \"%1\"").arg(refusal);
  return problems;
}

std::string Lines(const QStringList& problems) { return problems.join(QLatin1Char('\n')).toStdString(); }

TEST(FormatsOnTheDesktopTest, TheDesktopEntryThePackageAndTheReadmeNameTheKindsOfTheTable) {
  const QStringList offered = DesktopEntryTypes(SourceText(QStringLiteral("data/stridewise.desktop")));
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(Lines(DesktopEntryMismatches(offered)), "");
  EXPECT_EQ(Lines(MimePackageMismatches(SourceText(QStringLiteral("data/stridewise-mime.xml")))), "");
  EXPECT_EQ(Lines(ReadmeMismatches(SourceText(QStringLiteral("README.md")))), "");
  // Claimed in the table and the entry at once, a general type would pass the
  // checks above and make the program the default for every such file.
  for (const RunFormat& format : RunFormats()) {
    if (format.kind == stw::FormatKind::Recording) continue;
    EXPECT_EQ(format.mimeTypes.join(QLatin1Char(' ')).toStdString(), "") << format.name.toStdString();
  }
}

// A new format is one line of the table: the dialog, the refusals and the
// checks above follow it without another word written.
TEST(FormatsOnTheDesktopTest, AFormatAddedToACopyOfTheTableReachesTheFilterTheRefusalsAndTheChecks) {
  const RunFormat kml{.name = QStringLiteral("KML"), .title = QStringLiteral("KML places"),
                      .suffixes = {QStringLiteral("kml")},
                      .mimeTypes = {QStringLiteral("application/vnd.google-earth.kml+xml")}, .xmlRoot = "kml"};
  FormatTable table = RunFormats();
  // Among the recordings, after FIT and before the export.
  auto exported = std::find_if(table.begin(), table.end(),
                               [](const RunFormat& f) { return f.kind != stw::FormatKind::Recording; });
  table.insert(exported, kml);

  QString filter = stw::ImportFilter();
  filter.replace(QStringLiteral("*.fit *.csv"), QStringLiteral("*.fit *.kml *.csv"))
      .replace(QStringLiteral(";;Exported runs"), QStringLiteral(";;KML places (*.kml);;Exported runs"));
  EXPECT_EQ(stw::ImportFilter(table).toStdString(), filter.toStdString());
  EXPECT_EQ(stw::NotAKindReadReason(table).toStdString(),
            stw::NotAKindReadReason().replace(QStringLiteral("FIT or"), QStringLiteral("FIT, KML or")).toStdString());
  EXPECT_EQ(stw::NotAnXmlKindReadReason(u"svg", table).toStdString(),
            stw::NotAnXmlKindReadReason(u"svg", RunFormats())
                .replace(QStringLiteral("GPX nor TCX"), QStringLiteral("GPX, TCX nor KML"))
                .toStdString());
  EXPECT_EQ(stw::RecordingKinds(table).toStdString(),
            stw::RecordingKinds().replace(QStringLiteral(" or FIT"), QStringLiteral(", FIT or KML")).toStdString());

  // The desktop entry falls behind until its line offers the new type.
  QStringList offered = DesktopEntryTypes(SourceText(QStringLiteral("data/stridewise.desktop")));
  EXPECT_EQ(Lines(DesktopEntryMismatches(offered, table)),
            "application/vnd.google-earth.kml+xml (KML) is not in the desktop entry's MimeType line");
  offered << QStringLiteral("application/vnd.google-earth.kml+xml");
  EXPECT_EQ(Lines(DesktopEntryMismatches(offered, table)), "");

  // So does the README until it names the new kind.
  const std::string readme = Lines(ReadmeMismatches(SourceText(QStringLiteral("README.md")), table));
  EXPECT_NE(readme.find("*.kml (KML) is not named"), std::string::npos) << readme;
  EXPECT_NE(readme.find("the root kml (KML) is not named"), std::string::npos) << readme;
  EXPECT_NE(readme.find("it does not quote \"" + stw::NotAKindReadReason(table).toStdString()), std::string::npos)
      << readme;
}

// The other way round: what the files name that the table no longer holds.
TEST(FormatsOnTheDesktopTest, AFormatGoneOrChangedInACopyOfTheTableIsSeen) {
  const QStringList offered = DesktopEntryTypes(SourceText(QStringLiteral("data/stridewise.desktop")));
  FormatTable withoutFit = RunFormats();
  std::erase_if(withoutFit, [](const RunFormat& f) { return f.name == u"FIT"; });
  EXPECT_EQ(Lines(DesktopEntryMismatches(offered, withoutFit)),
            "application/vnd.ant.fit is offered, but no format reads it");
  FormatTable zipOnTheDesktop = RunFormats();
  for (RunFormat& format : zipOnTheDesktop)
    if (format.suffixes.contains(u"zip")) format.mimeTypes = {QStringLiteral("application/zip")};
  EXPECT_EQ(Lines(DesktopEntryMismatches(offered, zipOnTheDesktop)),
            "application/zip (zip archive) is not in the desktop entry's MimeType line");

  FormatTable withoutCsv = RunFormats();
  std::erase_if(withoutCsv, [](const RunFormat& f) { return f.kind == stw::FormatKind::Export; });
  const std::string readme = Lines(ReadmeMismatches(SourceText(QStringLiteral("README.md")), withoutCsv));
  EXPECT_NE(readme.find("*.csv is named, but no format has its suffix"), std::string::npos) << readme;

  FormatTable fitRenamed = RunFormats();
  for (RunFormat& format : fitRenamed)
    if (format.name == u"FIT") format.suffixes = {QStringLiteral("fits")};
  EXPECT_EQ(Lines(MimePackageMismatches(SourceText(QStringLiteral("data/stridewise-mime.xml")), fitRenamed)),
            "application/vnd.ant.fit has the globs *.fit, its format the suffixes *.fits");
}

const std::string kTcx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
    "<Activities><Activity Sport=\"Running\"><Id>2024-05-03T06:00:00Z</Id></Activity></Activities>"
    "</TrainingCenterDatabase>\n";

// A FIT file's header (its size, protocol 2.0, profile 21.40, the data's size,
// ".FIT", the header's check) and a little of what follows.
const std::string kFit("\x0e\x20\x5c\x08\x10\x00\x00\x00.FIT\x00\x00\x40\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 26);

const std::string kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk/></gpx>\n";

// The heads of an empty zip entry and of a gzip stream, and an exported CSV.
const std::string kZip("PK\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14);
const std::string kGzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00", 12);
const std::string kCsv = "Month,Day,Year,Minutes,Seconds,Miles,Comment\n5,3,2024,30,0,4.0,Easy\n";

class MimePackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty() || !QFile::exists(kSystemPackage)) {
      skipWhy_ = "update-mime-database or the system's MIME package is missing (Debian: shared-mime-info)";
      return;
    }
    folder_ = new QTemporaryDir;
    const QString mime = folder_->filePath(QStringLiteral("share/mime"));
    ASSERT_TRUE(QDir().mkpath(mime + QStringLiteral("/packages")));
    ASSERT_TRUE(QDir().mkpath(folder_->filePath(QStringLiteral("home"))));
    ASSERT_TRUE(QFile::copy(kSource + QStringLiteral("/data/stridewise-mime.xml"),
                            mime + QStringLiteral("/packages/stridewise-mime.xml")));
    // In one database with the system's types, as installed: a reader may take
    // the content match of each database it reads, the last one it reads winning.
    ASSERT_TRUE(QFile::copy(kSystemPackage, mime + QStringLiteral("/packages/freedesktop.org.xml")));
    // Set before any QMimeDatabase is made, which reads its folders once; the
    // tool, which inherits them, checks that they will find what it writes.
    qputenv("XDG_DATA_HOME", folder_->filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", folder_->filePath(QStringLiteral("share")).toLocal8Bit());
    QProcess update;
    update.start(tool, {mime});
    ASSERT_TRUE(update.waitForFinished(60000));
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    // It warns of what it does not understand in a package, and goes on.
    ASSERT_EQ(update.readAllStandardError().toStdString(), "");

    // The entry as installed, and in a folder of its own an archive manager
    // whose entry sorts after the program's, as xarchiver's does.
    const QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (desktopTool.isEmpty()) return;
    const QString own = folder_->filePath(QStringLiteral("share/applications"));
    const QString archiver = folder_->filePath(QStringLiteral("archiver/applications"));
    ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(archiver));
    ASSERT_TRUE(QFile::copy(kSource + QStringLiteral("/data/stridewise.desktop"), own + QStringLiteral("/stridewise.desktop")));
    QFile entry(archiver + QStringLiteral("/xarchiver.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Xarchiver\nExec=true %F\n"
                "MimeType=application/zip;application/gzip;application/x-compressed-tar;\n");
    entry.close();
    for (const QString& applications : {own, archiver}) {
      QProcess cache;
      cache.start(desktopTool, {applications});
      ASSERT_TRUE(cache.waitForFinished(60000));
      ASSERT_EQ(cache.exitCode(), 0) << cache.readAllStandardError().toStdString();
    }
    applications_ = true;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    if (skipWhy_) GTEST_SKIP() << skipWhy_;
  }
  QString write(const QString& name, const std::string& bytes) {
    const QString path = files_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

  static inline QTemporaryDir* folder_ = nullptr;
  static inline const char* skipWhy_ = nullptr;
  static inline bool applications_ = false;
  QTemporaryDir files_;
};

TEST_F(MimePackageTest, WatchFilesAreKnownByNameAndByContent) {
  struct Case {
    const char* name;
    const char* file;
    const std::string& bytes;
    const char* type;
  };
  const Case cases[] = {
      {"TCX by its name", "run.tcx", kTcx, "application/vnd.garmin.tcx+xml"},
      {"TCX by its root element", "download", kTcx, "application/vnd.garmin.tcx+xml"},
      {"FIT by its name", "run.fit", kFit, "application/vnd.ant.fit"},
      {"FIT by its name in capitals, as a watch writes it", "B3GD0612.FIT", kFit, "application/vnd.ant.fit"},
      {"FIT by its header alone", "activity", kFit, "application/vnd.ant.fit"},
      {"GPX, which the system knows", "run.gpx", kGpx, "application/gpx+xml"},
  };
  const QMimeDatabase db;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QString::fromLatin1(c.file), c.bytes);
    EXPECT_EQ(db.mimeTypeForFile(path).name().toStdString(), c.type);
  }
  EXPECT_TRUE(db.mimeTypeForName(QStringLiteral("application/vnd.garmin.tcx+xml")).inherits(QStringLiteral("application/xml")));
  // Not every file with ".FIT" somewhere in it.
  EXPECT_NE(db.mimeTypeForFile(write(QStringLiteral("notes"), "A .FIT file.\n")).name(),
            QStringLiteral("application/vnd.ant.fit"));
}

TEST_F(MimePackageTest, EveryTypeTheDesktopEntryOpensIsKnown) {
  const QStringList types = DesktopEntryTypes(SourceText(QStringLiteral("data/stridewise.desktop")));
  EXPECT_TRUE(types.contains(QStringLiteral("application/vnd.ant.fit")));
  const QMimeDatabase db;
  for (const QString& type : types) {
    SCOPED_TRACE(type.toStdString());
    const QMimeType known = db.mimeTypeForName(type);
    ASSERT_TRUE(known.isValid());
    // A name the database knows only as another's alias would not match the files.
    EXPECT_EQ(known.name(), type);
  }
}

// So that the file manager offers the program for every file it reads by
// name. A name may fit several types (*.fit is an astronomer's FITS image too),
// which the contents then tell apart, as the FIT cases above show.
TEST_F(MimePackageTest, EverySuffixOfTheTableIsKnownAsItsFormatsType) {
  const QMimeDatabase db;
  for (const RunFormat& format : RunFormats())
    for (const QString& suffix : format.suffixes) {
      if (format.mimeTypes.isEmpty()) continue;  // not the desktop's to open with the program
      QStringList types;
      for (const QMimeType& type : db.mimeTypesForFileName(QStringLiteral("run.") + suffix)) types << type.name();
      bool known = false;
      for (const QString& type : format.mimeTypes) known = known || types.contains(type);
      EXPECT_TRUE(known) << "*." << suffix.toStdString() << " is " << Lines(types);
    }
}

}  // namespace

namespace {

// A desktop tool's answer, run as a file manager runs it: in a session of no
// named desktop (xdg-mime's own lookup, not gio's), with the test's MIME
// database and entries alone, and the launcher the entry runs on PATH (GLib
// passes over an entry whose program it cannot find).
class DesktopToolsTest : public MimePackageTest {
 protected:
  void SetUp() override {
    MimePackageTest::SetUp();
    if (IsSkipped()) return;
    if (!applications_) GTEST_SKIP() << "update-desktop-database is missing (Debian: desktop-file-utils)";
    for (const char* tool : {"xdg-mime", "mimetype", "gio"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is missing (Debian: xdg-utils, libfile-mimeinfo-perl, libglib2.0-bin)";
  }
  QString run(const QString& tool, const QStringList& arguments, bool withArchiver) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LC_ALL", "LANGUAGE"})
      env.remove(QString::fromLatin1(name));
    QString dirs = folder_->filePath(QStringLiteral("share"));
    if (withArchiver) dirs += QLatin1Char(':') + folder_->filePath(QStringLiteral("archiver"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), dirs);
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder_->filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_->filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder_->filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("HOME"), folder_->filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("PATH"), kSource + QStringLiteral("/scripts:") + env.value(QStringLiteral("PATH")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
  // gio mime's "Default application for “type”: entry", or "" for none.
  static QString GioDefault(const QString& answer) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Default application for .*: (\\S+)$"), QRegularExpression::MultilineOption)
            .match(answer);
    return match.hasMatch() ? match.captured(1) : QString();
  }
};

TEST_F(DesktopToolsTest, WatchFilesOpenWithTheProgramAndArchivesNever) {
  struct Case {
    const char* name;
    const char* file;
    const std::string& bytes;
    const char* type;
    bool withArchiver;
    const char* opener;  // "" for none
  };
  const Case cases[] = {
      {"a FIT, not an astronomer's FITS image", "run.fit", kFit, "application/vnd.ant.fit", false,
       "stridewise.desktop"},
      {"a FIT in capitals, as a watch names it", "B3GD0612.FIT", kFit, "application/vnd.ant.fit", false,
       "stridewise.desktop"},
      {"a GPX without its suffix, not any XML", "download", kGpx, "application/gpx+xml", false, "stridewise.desktop"},
      {"a TCX", "run.tcx", kTcx, "application/vnd.garmin.tcx+xml", false, "stridewise.desktop"},
      {"a zip where an archive manager is installed", "runs.zip", kZip, "application/zip", true,
       "xarchiver.desktop"},
      {"a zip where none is", "runs.zip", kZip, "application/zip", false, ""},
      {"a gzip file where none is", "run.gpx.gz", kGzip, "application/gzip", false, ""},
      {"an exported CSV", "runs.csv", kCsv, "text/csv", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QString::fromLatin1(c.file), c.bytes);
    const QString type = QString::fromLatin1(c.type);
    EXPECT_EQ(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path}, c.withArchiver)
                  .toStdString(),
              c.type);
    EXPECT_EQ(run(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                          QStringLiteral("standard::content-type"), path}, c.withArchiver)
                  .section(QStringLiteral("standard::content-type: "), 1)
                  .toStdString(),
              c.type);
    EXPECT_EQ(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type}, c.withArchiver)
                  .toStdString(),
              c.opener);
    const QString gio = run(QStringLiteral("gio"), {QStringLiteral("mime"), type}, c.withArchiver);
    EXPECT_EQ(GioDefault(gio).toStdString(), c.opener) << gio.toStdString();
    // Not even among the programs offered beside the default.
    if (std::string_view(c.opener) != "stridewise.desktop") {
      EXPECT_FALSE(gio.contains(QStringLiteral("stridewise"))) << gio.toStdString();
    }
  }
}

}  // namespace
