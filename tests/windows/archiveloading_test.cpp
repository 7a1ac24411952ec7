// libarchive: not loaded while the program starts and makes its windows,
// loaded by the first archive read. This test program does not link it (the
// others that write archives do), so what is mapped is what the program loaded.

#include "exchange/runfile.h"
#include "platform/archiveloader.h"
#include "../support/mapped.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFile>

#include <zlib.h>

namespace stw::test {
namespace {

using test::Mapped;

// A gzip stream of bytes, written with zlib, as libarchive is not here to write it.
std::string Gzip(const std::string& bytes) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

const std::string kTwoRuns =
    "1,\"March \",1,1995,30,0,3,0,\"\",\"T\"\r\n"
    "2,\"March \",2,1995,40,0,5,5,\"Hills\",\"T\"\r\n";

// A track of 28 minutes.
const std::string kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"by hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>1995-03-05T12:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.05\"><time>1995-03-05T12:28:00Z</time></trkpt></trkseg></trk></gpx>\n";

using ArchiveLoadingTest = ProgramFixture;

TEST_F(ArchiveLoadingTest, TheStartLoadsNoLibarchiveAndTheFirstArchiveReadLoadsIt) {
  startWithRunLog(kTwoRuns);
  for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
  ASSERT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(ArchiveLibraryOpened());
  EXPECT_FALSE(Mapped("libarchive.so")) << "with the main window up";

  // A file that is no archive needs no libarchive either.
  writeFile(QStringLiteral("run.gpx"), kGpx);
  writeFile(QStringLiteral("run.gpx.gz"), Gzip(kGpx));
  for (const char* name : {"run.gpx", "run.gpx.gz"}) {
    RunFileReading reading(dir_.filePath(QString::fromLatin1(name)));
    while (reading.step()) {
    }
    std::vector<FileOutcome> out = reading.takeAll();
    ASSERT_EQ(out.size(), 1u) << name;
    EXPECT_TRUE(out[0].error.isEmpty()) << name << ": " << out[0].error.toStdString();
    ASSERT_EQ(out[0].runs.size(), 1u) << name;
    EXPECT_EQ(out[0].runs[0].run.minutes, 28) << name;
    const bool archive = QByteArray(name).endsWith(".gz");
    EXPECT_EQ(ArchiveLibraryOpened(), archive) << name;
    EXPECT_EQ(Mapped("libarchive.so.13"), archive) << name;
  }
}

}  // namespace
}  // namespace stw::test
