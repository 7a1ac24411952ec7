// The program's MIME package, compiled by update-mime-database with the
// system's own into a database of their own, as installing the package does,
// and read by QMimeDatabase as a desktop reads it: TCX and FIT files are known
// by their names and, without a telling name, by their contents, and every type
// the desktop entry offers to open is one the database knows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

namespace {

const QString kSource = QStringLiteral(STW_SOURCE_DIR);
const QString kSystemPackage = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");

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
  QFile entry(kSource + QStringLiteral("/data/stridewise.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  const QRegularExpressionMatch line =
      QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(entry.readAll()));
  ASSERT_TRUE(line.hasMatch());
  const QStringList types = line.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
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

}  // namespace
