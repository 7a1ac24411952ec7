// The table of formats: which format a file's name or, failing that, its first
// bytes choose, the refusal of a file no format claims, and the open dialog's
// filter made from the table. Reading whole files through it: runfile_test.cpp.

#include "exchange/filehead.h"
#include "exchange/formats.h"

#include <gtest/gtest.h>

#include <string>

namespace stw {
namespace {

QString NameOf(const RunFormat* format) { return format ? format->name : QStringLiteral("none"); }

TEST(FormatTableTest, TheSuffixChoosesInAnyCase) {
  struct Case {
    const char* suffix;
    const char* format;
  } cases[] = {
      {"gpx", "GPX"}, {"GPX", "GPX"}, {"tcx", "TCX"}, {"Tcx", "TCX"}, {"csv", "exported CSV runs"}, {"fit", "FIT"}, {"FIT", "FIT"},
      {"zip", "zip archive"}, {"ZIP", "zip archive"}, {"gz", "gzip file"},
      {"xml", "none"}, {"txt", "none"}, {"", "none"}, {"tgz", "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameOf(FormatOfSuffix(QString::fromLatin1(c.suffix))), QString::fromLatin1(c.format)) << c.suffix;
}

TEST(FormatTableTest, TheFirstBytesChooseWhenTheNameDoesNot) {
  struct Case {
    const char* name;
    std::string head;
    const char* format;
  } cases[] = {
      {"gpx root", "<gpx version=\"1.1\">", "GPX"},
      {"gpx after mark, declaration, comment and doctype",
       "\xEF\xBB\xBF  <?xml version=\"1.0\"?>\r\n<!-- <TrainingCenterDatabase> -->\n<!DOCTYPE gpx>\n<gpx>", "GPX"},
      {"doctype with an internal subset", "<!DOCTYPE gpx [ <!ENTITY a \"b\"> ]><gpx/>", "GPX"},
      {"namespace prefix", "<?xml version=\"1.0\"?><g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\">", "GPX"},
      {"tcx root", "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase\n  xmlns=\"x\">", "TCX"},
      {"csv header", "Run,Date,Minutes", "exported CSV runs"},
      {"csv header after mark", "\xEF\xBB\xBFRun,Date", "exported CSV runs"},
      {"quoted csv header", "\"Run\",\"Date\"", "exported CSV runs"},
      {"another kind of XML", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", "none"},
      {"root name cut off", "<?xml version=\"1.0\"?><gp", "none"},
      {"declaration never closed", "<?xml version=\"1.0\"", "none"},
      {"a word that begins like the header", "Runner,Date\r\n", "none"},
      {"the header's first field cut off", "Run", "none"},
      {"someone else's CSV", "Date,Time\r\n1995-01-01,35:00\r\n", "none"},
      {"text before the root", "hello <gpx>", "none"},
      {"FIT header", std::string("\x0E\x20\x54\x08\x10\x00\x00\x00.FIT\x00\x00", 14), "FIT"},
      {"12-byte FIT header", std::string("\x0C\x10\x00\x00\x10\x00\x00\x00.FIT", 12), "FIT"},
      {"FIT header cut off", std::string("\x0E\x20\x54\x08\x10\x00\x00\x00.FI", 11), "none"},
      {"FIT mark at another size", std::string("\x10\x20\x54\x08\x10\x00\x00\x00.FIT", 12), "none"},
      {"picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "none"},
      {"zip", std::string("PK\x03\x04\x14\0", 6), "zip archive"},
      {"empty zip", std::string("PK\x05\x06\0\0", 6), "zip archive"},
      {"zip mark cut off", "PK\x03", "none"},
      {"gzip", std::string("\x1F\x8B\x08\0", 4), "gzip file"},
      {"nothing", "", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(FormatClaiming(c.head)), QString::fromLatin1(c.format)) << c.name;
}

// The one copy of the words the user sees, so that a change of them is seen;
// every other test takes them from the table.
TEST(FormatTableTest, TheFilterAndTheRefusalNameTheKindsOfTheTable) {
  EXPECT_EQ(ImportFilter(),
            QStringLiteral("Runs (*.gpx *.tcx *.fit *.csv *.zip *.gz);;GPX tracks (*.gpx);;TCX activities (*.tcx);;"
                           "FIT activities (*.fit);;Exported runs (*.csv);;Zip archives (*.zip);;"
                           "Gzip-compressed files (*.gz);;All files (*)"));
  EXPECT_EQ(NotAKindReadReason(),
            QStringLiteral("It is not a file of a kind the program reads (GPX, TCX, FIT or exported CSV runs)."));
  EXPECT_EQ(NotAnXmlKindReadReason(u"svg", RunFormats()),
            QStringLiteral("This XML file is neither GPX nor TCX: it begins with <svg>."));
  EXPECT_EQ(RecordingKinds(), QStringLiteral("GPX, TCX or FIT"));
}

// A table of one or two kinds is listed as a sentence lists them too.
TEST(FormatTableTest, FewKindsAreListedAsASentenceListsThem) {
  auto only = [](std::initializer_list<const char*> names) {
    FormatTable table;
    for (const char* name : names)
      for (const RunFormat& format : RunFormats())
        if (format.name == QLatin1StringView(name)) table.push_back(format);
    return table;
  };
  struct Case {
    FormatTable table;
    const char* kinds;     // in the refusal of a file no format claims
    const char* xmlKinds;  // in the refusal of an XML file no format reads
  } cases[] = {
      {only({"GPX"}), "(GPX).", "is not GPX:"},
      {only({"GPX", "exported CSV runs"}), "(GPX or exported CSV runs).", "is not GPX:"},
      {only({"TCX", "GPX", "zip archive"}), "(TCX or GPX).", "is neither TCX nor GPX:"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(NotAKindReadReason(c.table).contains(QLatin1StringView(c.kinds)))
        << NotAKindReadReason(c.table).toStdString();
    EXPECT_TRUE(NotAnXmlKindReadReason(u"svg", c.table).contains(QLatin1StringView(c.xmlKinds)))
        << NotAnXmlKindReadReason(u"svg", c.table).toStdString();
  }
}

}  // namespace
}  // namespace stw
