// The FIT decoder on files the test writer (fit_writer.h) makes: every base
// type in both byte orders, arrays and fields of odd sizes, compressed
// timestamps, developer fields, and files that are damaged, cut off or not
// FIT at all. The runs the sessions and records make: readers/fitruns_test.cpp.

#include "exchange/fit.h"
#include "fit_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace stw {
namespace {

using namespace test;
using namespace test::fitbase;

// Builds FIT files with FitWriter, reads them back and compares the outcome with figures worked
// out by hand. The decoder tests go through Decode, which runs DecodeFit and copies what its
// callback receives into a Decoded, so that the checks can be made after the call. Damage is made
// either by changing bytes of a finished file or by adding raw bytes before file() works out the
// CRCs. The later tests call ReadFitActivity on whole files and look at the sessions, the records'
// totals and the sport it settles on.
struct Decoded {
  FitDecoded outcome;
  // Grows by one entry a message, as times and values do, so the same index in the three is the
  // same message.
  std::vector<std::uint16_t> globals;
  std::vector<std::optional<std::uint32_t>> times;
  // Each message's fields, copied as numbers (or a text's length) by field number.
  std::vector<std::vector<std::pair<int, std::optional<double>>>> values;
  // One entry for each field that has text, over all the messages together, so its index does not
  // line up with the message index of the other lists.
  std::vector<std::string> texts;
};

// The callback runs during DecodeFit, so outcome is filled in only after the last message has been
// copied. A field whose value is invalid still gets an entry, holding nullopt; a field the decoder
// passes over gets none, and the ones after it move up.
Decoded Decode(const std::string& file) {
  Decoded d;
  d.outcome = DecodeFit(file, [&d](const FitMessage& message) {
    d.globals.push_back(message.global);
    d.times.push_back(message.timestamp);
    auto& values = d.values.emplace_back();
    for (const FitField& field : message.fields) {
      values.emplace_back(field.number, field.asNumber());
      if (std::optional<std::string_view> text = field.asText()) d.texts.emplace_back(*text);
    }
  });
  return d;
}

// Looks for a part of a note's text, so a test names only the words that tell one note from
// another.
bool HasNote(const FitDecoded& d, const std::string& words) {
  for (const std::string& note : d.notes)
    if (note.find(words) != std::string::npos) return true;
  return false;
}

TEST(FitCrcTest, IsTheProtocolsCrc16) {
  // The check value of this CRC (reflected 0x8005, no final xor) over "123456789".
  EXPECT_EQ(FitCrc(0, "123456789"), 0xBB3D);
  // file() ends with the CRC, low byte first. Carrying this CRC on over its own two bytes cancels
  // it, so the whole file gives 0 and a reader need not cut the CRC off before checking.
  std::string file = FitWriter().file();
  EXPECT_EQ(FitCrc(0, file), 0) << "a file's CRC over itself and its CRC";
}

// All the cases travel as the fields of one message, each a single element, so a wrong size for
// one type would also spoil the fields after it. For sint16, -1234 is the bits 0xFB2E: written 2E
// FB in little-endian order and FB 2E in big-endian, and -1234 must come back from both.
TEST(FitDecoderTest, EveryBaseTypeInBothByteOrdersWithItsInvalidValueAbsent) {
  struct Case {
    const char* name;
    std::uint8_t type;
    std::uint64_t bits;
    std::optional<double> expected;
  } cases[] = {
      {"enum", kEnum, 3, 3},
      {"enum invalid", kEnum, 0xFF, std::nullopt},
      {"sint8", kSint8, 0xFB, -5},
      {"sint8 invalid", kSint8, 0x7F, std::nullopt},
      {"sint8 lowest", kSint8, 0x80, -128},
      {"uint8", kUint8, 200, 200},
      {"uint8 invalid", kUint8, 0xFF, std::nullopt},
      {"sint16", kSint16, static_cast<std::uint16_t>(-1234), -1234},
      {"sint16 invalid", kSint16, 0x7FFF, std::nullopt},
      {"uint16", kUint16, 60000, 60000},
      {"uint16 invalid", kUint16, 0xFFFF, std::nullopt},
      {"sint32", kSint32, static_cast<std::uint32_t>(-123456789), -123456789},
      {"sint32 invalid", kSint32, 0x7FFFFFFF, std::nullopt},
      {"uint32", kUint32, 4000000000u, 4000000000.0},
      {"uint32 invalid", kUint32, 0xFFFFFFFF, std::nullopt},
      {"float32", kFloat32, std::bit_cast<std::uint32_t>(1.5f), 1.5},
      {"float32 invalid", kFloat32, 0xFFFFFFFF, std::nullopt},
      {"float64", kFloat64, std::bit_cast<std::uint64_t>(-2.25), -2.25},
      {"float64 invalid", kFloat64, ~0ull, std::nullopt},
      {"uint8z", kUint8z, 7, 7},
      {"uint8z invalid", kUint8z, 0, std::nullopt},
      {"uint8z all ones", kUint8z, 0xFF, 255},
      {"uint16z", kUint16z, 513, 513},
      {"uint16z invalid", kUint16z, 0, std::nullopt},
      {"uint32z", kUint32z, 70000, 70000},
      {"uint32z invalid", kUint32z, 0, std::nullopt},
      {"byte", kByte, 0x42, 0x42},
      {"byte invalid", kByte, 0xFF, std::nullopt},
      {"sint64", kSint64, static_cast<std::uint64_t>(-(1ll << 40)), -1099511627776.0},
      {"sint64 invalid", kSint64, 0x7FFFFFFFFFFFFFFFull, std::nullopt},
      {"uint64", kUint64, 1ull << 60, 1152921504606846976.0},
      {"uint64 invalid", kUint64, ~0ull, std::nullopt},
      {"uint64z", kUint64z, 5, 5},
      {"uint64z invalid", kUint64z, 0, std::nullopt},
  };
  for (bool bigEndian : {false, true}) {
    std::vector<FitFieldDef> fields;
    std::vector<FitValue> values;
    for (const Case& c : cases) {
      // The field's number is the count of fields before the push, so field number, position in
      // the message and index in cases are the same.
      fields.push_back({static_cast<std::uint8_t>(fields.size()), static_cast<std::uint8_t>(FitBaseSize(c.type)), c.type});
      values.emplace_back(c.bits);
    }
    Decoded d = Decode(FitWriter().define(3, 0x1234, fields, bigEndian).data(3, values).file());
    ASSERT_TRUE(d.outcome.error.empty());
    EXPECT_TRUE(d.outcome.notes.empty());
    // Stops the test unless exactly one message came, since values[0] is read next; the size check
    // after it does the same for the loop's index.
    ASSERT_EQ(d.globals, std::vector<std::uint16_t>{0x1234});
    ASSERT_EQ(d.values[0].size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(d.values[0][i].second, cases[i].expected) << cases[i].name << (bigEndian ? " big" : " little");
  }
}

TEST(FitDecoderTest, StringsArraysAndFieldsThatAreNotWholeElements) {
  FitWriter w;
  // Fields 4 and 5 cannot be read as elements: three bytes do not make a uint32, and 0x1F is no
  // known type. Their 3 + 2 bytes must still be stepped over, or field 6 would start five bytes
  // early and not give 77.
  w.define(0, 1,
           {{1, 8, kString}, {2, 4, kString}, {3, 6, kUint16}, {4, 3, kUint32}, {5, 2, 0x1F}, {6, 2, kUint16}}, true);
  w.data(0, {FitValue::ofBytes("Run"), FitValue::ofBytes(""), std::vector<std::uint64_t>{1, 0xFFFF, 3},
             FitValue::ofBytes("abc"), FitValue::ofBytes("xy"), 77});
  // Only its size is used after the call, as the file is a temporary that is gone by then. Four
  // fields remain: 1, 2, 3 and 6. The empty string's field is kept although it has no text.
  std::vector<FitField> kept;
  std::vector<std::optional<double>> array;
  DecodeFit(w.file(), [&](const FitMessage& message) {
    kept.assign(message.fields.begin(), message.fields.end());
    // The loop goes one past count() on purpose: an index beyond the last element must give
    // nullopt, just as the invalid 0xFFFF in the middle does. Six bytes of uint16 are three
    // elements, so four values are collected.
    if (const FitField* f = message.find(3))
      for (std::size_t i = 0; i <= f->count(); ++i) array.push_back(f->asNumber(i));
    EXPECT_EQ(message.find(1)->asText(), "Run");
    EXPECT_EQ(message.find(2)->asText(), std::nullopt) << "an empty string is absent";
    EXPECT_EQ(message.find(1)->asNumber(), std::nullopt);
    EXPECT_EQ(message.find(4), nullptr) << "three bytes of a uint32";
    EXPECT_EQ(message.find(5), nullptr) << "an unknown base type";
    ASSERT_NE(message.find(6), nullptr);
    EXPECT_EQ(message.find(6)->asNumber(), 77) << "read after the fields passed over";
  });
  EXPECT_EQ(kept.size(), 4u);
  EXPECT_EQ(array, (std::vector<std::optional<double>>{1, std::nullopt, 3, std::nullopt}));
}

TEST(FitDecoderTest, CompressedTimestampsTakeTheLowBitsAndRollOver) {
  const std::uint32_t t = 0x3C00001C;  // low five bits 28
  FitWriter w;
  w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}}).define(1, 20, {{5, 4, kUint32}});
  // The header gives only the time's low five bits, and the decoder takes the first time not
  // before the last one that has them. From 28, 30 is 2 s on; from 30, 3 is (3 - 30) & 31 = 5 s
  // on, which makes t + 7; 3 again is no time on, not 32 s.
  w.data(0, {t, 100}).compressed(1, 30, {200}).compressed(1, 3, {300}).compressed(1, 3, {400});
  // A full timestamp sets the base anew. t + 100 ends in five zero bits (28 + 100 = 128), so the
  // offset here is 0 and must give t + 100 itself.
  w.data(0, {t + 100, 500}).compressed(1, (t + 100) & 0x1F, {600});
  Decoded d = Decode(w.file());
  EXPECT_TRUE(d.outcome.notes.empty());
  EXPECT_EQ(d.times, (std::vector<std::optional<std::uint32_t>>{t, t + 2, t + 7, t + 7, t + 100, t + 100}));
  ASSERT_EQ(d.values.size(), 6u);
  EXPECT_EQ(d.values[2][0].second, 300);
}

TEST(FitDecoderTest, ACompressedHeaderBeforeAnyTimeGivesNone) {
  FitWriter w;
  // Five bits alone fix no time without an earlier one to count from. The message is still handed
  // over, with its time absent.
  w.define(2, 20, {{5, 4, kUint32}}).compressed(2, 5, {1});
  Decoded d = Decode(w.file());
  EXPECT_EQ(d.times, (std::vector<std::optional<std::uint32_t>>{std::nullopt}));
}

TEST(FitDecoderTest, DeveloperFieldsAreSkippedByTheirSize) {
  FitWriter w;
  w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}}, false, {{0, 5, 0}, {1, 2, 0}});
  // The seven bytes are the 5 + 2 that the developer definitions announce. They are chosen to look
  // like definition headers: were they not skipped, 0x40 would be taken for the start of a new
  // definition and the second record would be lost.
  w.data(0, {1000, 250}, std::string(7, '\x40')).data(0, {1001, 260}, std::string(7, '\x41'));
  Decoded d = Decode(w.file());
  EXPECT_TRUE(d.outcome.notes.empty());
  ASSERT_EQ(d.values.size(), 2u);
  EXPECT_EQ(d.values[1], (std::vector<std::pair<int, std::optional<double>>>{{253, 1001}, {5, 260}}));
}

TEST(FitDecoderTest, ALocalTypeRedefinedReadsByItsNewDefinition) {
  FitWriter w;
  // The new definition changes the global number, the field's size and the byte order together.
  // Anything kept from the old one would show: 0x0102 read in the old byte order would be 0x0201.
  w.define(0, 20, {{5, 4, kUint32}}).data(0, {7}).define(0, 18, {{9, 2, kUint16}}, true).data(0, {0x0102});
  Decoded d = Decode(w.file());
  EXPECT_EQ(d.globals, (std::vector<std::uint16_t>{20, 18}));
  EXPECT_EQ(d.values[1][0].second, 0x0102);
}

// A file of two records and a session, damaged in the ways files are.
FitWriter ThreeMessagesWriter() {
  // Returned before file() is called, so a test can still add raw bytes or choose the header, and
  // the sizes and CRCs are worked out over the result.
  FitWriter w;
  w.define(0, 20, {{253, 4, kUint32}, {5, 4, kUint32}});
  w.data(0, {1000, 100}).data(0, {1010, 200});
  w.define(1, 18, {{253, 4, kUint32}, {9, 4, kUint32}}).data(1, {1020, 300});
  return w;
}
std::string ThreeMessages() { return ThreeMessagesWriter().file(); }

TEST(FitDecoderTest, DamagedFilesAreReadAsFarAsTheirMessagesAreWhole) {
  // Header 14 bytes, the records' definition 12, each record 9.
  const std::string whole = ThreeMessages();
  std::string badCrc = whole;
  // Changes the stored CRC alone; the messages it covers stay as written.
  badCrc.back() = static_cast<char>(badCrc.back() ^ 0x01);
  std::string badByte = whole;
  // Past the header, the definition, the record's header byte and its four-byte time, this is the
  // third byte of the distance. The 100 becomes 100 + 0x100000 = 1048676, a valid number, so only
  // the CRC can tell.
  badByte[14 + 12 + 1 + 4 + 2] ^= 0x10;  // the first record's distance: the messages still parse
  // A data header for local type 5, which nothing defined. Its length cannot be known, so reading
  // stops there, with the three messages before it kept.
  std::string undefined = ThreeMessagesWriter().raw("\x05").file();
  // The data ends inside a message, the CRC right for what the header says.
  std::string shortData = ThreeMessagesWriter().raw(std::string("\x00\x01\x02", 3)).file();
  std::string trailing = whole + "junk";
  struct Case {
    const char* name;
    std::string file;
    std::size_t messages;
    const char* note;  // empty for none
  } cases[] = {
      {"whole", whole, 3, ""},
      {"twelve-byte header", [] {
         // With a header of 12 bytes file() writes no header CRC, and the messages start two bytes
         // earlier.
         FitWriter w;
         w.define(0, 20, {{5, 4, kUint32}}).data(0, {1}).data(0, {2}).data(0, {3});
         return w.file(12);
       }(), 3, ""},
      {"header CRC left zero", ThreeMessagesWriter().file(14, 0), 3, ""},
      {"bad CRC", badCrc, 3, "CRC does not match its contents"},
      {"a damaged byte", badByte, 3, "CRC does not match its contents"},
      {"bad header CRC", ThreeMessagesWriter().file(14, 0x1234), 3, "CRC of its header"},
      {"cut off in the session", whole.substr(0, whole.size() - 5), 2, "cut off"},
      {"cut off in a definition", whole.substr(0, 14 + 2), 0, "cut off"},
      {"cut off in its CRC", whole.substr(0, whole.size() - 1), 3, "cut off"},
      {"header alone", whole.substr(0, 14), 0, "cut off"},
      {"undefined local type", undefined, 3, "which no definition before it gave"},
      {"data ends in a message", shortData, 3, "runs past the end of the file's data"},
      {"bytes after the end", trailing, 3, "4 bytes after its end"},
      {"many bytes after the end", whole + std::string(12345, 'x'), 3, "The 12,345 bytes after its end"},
      {"two files chained", whole + whole, 6, ""},
  };
  for (const Case& c : cases) {
    Decoded d = Decode(c.file);
    EXPECT_TRUE(d.outcome.error.empty()) << c.name;
    EXPECT_EQ(d.outcome.messages, static_cast<long long>(c.messages)) << c.name;
    EXPECT_EQ(d.globals.size(), c.messages) << c.name;
    // Each kind of damage gives exactly one note: a file cut short is not also reported for its
    // CRC. Stopping here also keeps notes[0] below from being read when there is none.
    ASSERT_EQ(d.outcome.notes.size(), *c.note ? 1u : 0u) << c.name;
    if (*c.note) {
      EXPECT_TRUE(HasNote(d.outcome, c.note)) << c.name << ": " << d.outcome.notes[0];
    }
  }
}

TEST(FitDecoderTest, AnyArchitectureByteButZeroIsBigEndian) {
  // A big-endian record and a session after it, the record definition's
  // architecture byte then set to each value in turn.
  FitWriter w;
  // Only this definition is big-endian. The session's stays little-endian, so the order must be
  // held for each definition and not for the file.
  DefineRecord(w, 0, true).data(0, {5000, 150000});
  DefineSession(w, 1).data(1, {5700, 5000, 1, 0, 700000, 600000, 150000});
  const std::string big = w.file();
  // The file's header, then the definition's header byte and its reserved byte. The check after
  // this one fails if the writer's layout moves.
  const std::size_t architecture = 14 + 2;
  ASSERT_EQ(big[architecture], '\x01');
  for (int byte : {2, 0x7F, 0x80, 0xFF}) {
    std::string file = big;
    file[architecture] = static_cast<char>(byte);
    // The file's CRC is made right again, low byte first, or each changed file would bring a note
    // about it. The header's CRC covers only the first 12 bytes and still holds.
    const std::uint16_t crc = WriterCrc(file.substr(0, file.size() - 2));
    file[file.size() - 2] = static_cast<char>(crc & 0xFF);
    file[file.size() - 1] = static_cast<char>(crc >> 8);
    Decoded d = Decode(file);
    // The streamed text is evaluated only when the check fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(d.outcome.notes.empty()) << byte << ": " << d.outcome.notes.front();
    ASSERT_EQ(d.globals, (std::vector<std::uint16_t>{20, 18})) << byte;
    // 5000 is 0x00001388; read in the wrong order it would be 0x88130000.
    EXPECT_EQ(d.times[0], 5000u) << byte;
    EXPECT_EQ(d.values[0][1], (std::pair<int, std::optional<double>>{5, 150000})) << byte;
  }
}

TEST(FitDecoderTest, BytesThatAreNotAFitFileAreRefused) {
  std::string whole = ThreeMessages();
  std::string wrongSize = whole;
  // Neither of the two header sizes, 12 and 14, while the mark after it is intact.
  wrongSize[0] = 13;
  std::string wrongMark = whole;
  // The mark .FIT stands at bytes 8 to 11, so this puts its F in lower case: the match is exact.
  wrongMark[9] = 'f';
  for (const std::string& file : {std::string(), std::string(".FIT"), whole.substr(0, 11), wrongSize, wrongMark,
                                  std::string("<?xml version=\"1.0\"?><gpx/>")}) {
    Decoded d = Decode(file);
    EXPECT_EQ(d.outcome.error, "It does not begin with the header of a FIT file.") << file.size();
    EXPECT_TRUE(d.globals.empty());
  }
}

TEST(FitActivityTest, SessionsAndRecordsGiveTheirFiguresInSecondsAndMeters) {
  FitWriter w;
  DefineRecord(w, 0, true);
  // The third record has neither time nor distance. It counts as a record but leaves the last time
  // at 5600 and the distance at 150000 cm, which is 1500 m.
  w.data(0, {5000, 0}).data(0, {5600, 150000}).data(0, {kNoValue32, kNoValue32});
  DefineSession(w, 1);
  // In the order of DefineSession: timestamp, start, sport, sub sport, elapsed and timer time in
  // ms, distance in cm. So 1900500 is 1900.5 s and 804672 is 8046.72 m.
  w.data(1, {5700, 5000, 1, 3, 1900500, 1805400, 804672});
  // Has a start and nothing else. Its invalid figures must come out absent and not as 0, which for
  // a sport would mean generic.
  w.data(1, {9000, 8000, kNoValue8, kNoValue8, kNoValue32, kNoValue32, kNoValue32});
  FitActivity a = ReadFitActivity(w.file());
  EXPECT_TRUE(a.error.empty());
  EXPECT_TRUE(a.notes.empty());
  EXPECT_EQ(a.records, 3);
  EXPECT_EQ(a.firstRecordTime, 5000u);
  EXPECT_EQ(a.lastRecordTime, 5600u);
  EXPECT_EQ(a.recordMeters, 1500.0) << "the last distance given";
  ASSERT_EQ(a.sessions.size(), 2u);
  const FitSession& s = a.sessions[0];
  EXPECT_EQ(s.startTime, 5000u);
  EXPECT_EQ(s.sport, 1);
  EXPECT_EQ(s.subSport, 3);
  EXPECT_DOUBLE_EQ(*s.elapsedSeconds, 1900.5);
  EXPECT_DOUBLE_EQ(*s.timerSeconds, 1805.4);
  EXPECT_DOUBLE_EQ(*s.meters, 8046.72);
  const FitSession& empty = a.sessions[1];
  EXPECT_EQ(empty.startTime, 8000u);
  EXPECT_FALSE(empty.sport || empty.subSport || empty.elapsedSeconds || empty.timerSeconds || empty.meters);
}

// A sport without a name is shown by its number, and a sub sport without a sport gives no text at
// all. Sub sport 0 adds nothing, and others appear only where the table has words for them: 45 is
// "indoor" after running but "indoor running" after generic.
TEST(FitActivityTest, SportsAsWords) {
  struct Case {
    std::optional<std::uint8_t> sport, subSport;
    const char* text;
  } cases[] = {
      {1, std::nullopt, "running"}, {1, 0, "running"},   {1, 1, "running (treadmill)"}, {1, 3, "running (trail)"},
      {1, 4, "running (track)"},    {2, 7, "cycling"},   {5, std::nullopt, "swimming"}, {0, std::nullopt, "generic"},
      {11, 0, "walking"},           {17, 0, "hiking"},   {18, 0, "multisport"},         {std::nullopt, 3, ""},
      // The table's ends and its gaps.
      {3, 0, "transition"},         {4, 15, "fitness equipment"},       {9, 0, "American football"},
      {37, 0, "stand-up paddleboarding"},                              {49, 0, "baseball"},
      {50, 0, "sport 50"},          {53, 0, "diving"},   {57, 0, "sport 57"},           {62, 0, "HIIT"},
      {66, 0, "wheelchair push run"},                   {88, 0, "canoeing"},           {89, 0, "sport 89"},
      {200, 0, "sport 200"},        {254, 0, "sport 254"},
      // Running's sub sports, wherever they stand; the others are not shown.
      {1, 2, "running (street)"},   {1, 45, "running (indoor)"},        {1, 59, "running (obstacle)"},
      {1, 67, "running (ultra)"},   {4, 1, "fitness equipment (treadmill)"},
      {0, 45, "generic (indoor running)"},              {11, 1, "walking (treadmill)"}, {2, 8, "cycling"},
  };
  for (const Case& c : cases) EXPECT_EQ(FitSportText(c.sport, c.subSport), c.text) << c.text;
}

// A sport message (12), laps (19) and events (21) of a file, in its order.
struct Held {
  std::vector<std::pair<std::uint8_t, std::uint8_t>> sportMessages, laps;  // sport and sub sport
  std::vector<std::uint8_t> events;
};

// Writes no session message, so the sport has to come from elsewhere. The definitions are written
// even when no message follows them, and the creation time is the same in every file.
std::string FileHolding(const Held& held) {
  FitWriter w;
  w.define(0, 0, {{0, 1, kEnum}, {4, 4, kUint32}}).data(0, {4, 1000000000});
  w.define(1, 12, {{0, 1, kEnum}, {1, 1, kEnum}, {3, 8, kString}});
  for (auto [sport, sub] : held.sportMessages) w.data(1, {sport, sub, FitValue::ofBytes("Mine")});
  w.define(2, 19, {{253, 4, kUint32}, {25, 1, kEnum}, {39, 1, kEnum}});
  for (auto [sport, sub] : held.laps) w.data(2, {5000, sport, sub});
  w.define(3, 21, {{253, 4, kUint32}, {0, 1, kEnum}, {1, 1, kEnum}});
  for (std::uint8_t event : held.events) w.data(3, {5000, event, 3});
  return w.file();
}

// The cases fix an order: a sport message, then the first lap with a sport, then a gear change
// (event 42 or 43), which means cycling with no sub sport. Generic, sport 0, gives way to any of
// the later ones and stands only when they are missing. Event 0 says nothing about the sport.
TEST(FitActivityTest, AFileWithoutSessionsTakesItsSportFromWhatItHolds) {
  // The invalid value of an enum, so a lap written with it has no sport and the next lap is asked.
  constexpr std::uint8_t kNone = kNoValue8;
  struct Case {
    const char* name;
    Held held;
    std::optional<std::uint8_t> sport, subSport;
  } cases[] = {
      {"nothing", {}, std::nullopt, std::nullopt},
      {"a sport message", {{{2, 7}}, {}, {}}, 2, 7},
      {"a sport message over laps and gears", {{{1, 3}}, {{2, 0}}, {43}}, 1, 3},
      {"laps", {{}, {{2, 8}, {1, 0}}, {}}, 2, 8},
      {"a generic sport message gives way to laps", {{{0, 0}}, {{1, 3}}, {}}, 1, 3},
      {"a generic lap gives way to the next", {{}, {{0, 0}, {2, 0}}, {}}, 2, 0},
      {"a lap without a sport", {{}, {{kNone, kNone}, {11, 0}}, {}}, 11, 0},
      {"a rear gear change", {{}, {}, {0, 43}}, 2, std::nullopt},
      {"a front gear change", {{}, {}, {42}}, 2, std::nullopt},
      {"gear changes over generic", {{{0, 0}}, {{0, 0}}, {42}}, 2, std::nullopt},
      {"generic alone", {{{0, 0}}, {}, {}}, 0, 0},
      {"timer events alone", {{}, {}, {0, 0}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    FitActivity a = ReadFitActivity(FileHolding(c.held));
    EXPECT_TRUE(a.error.empty()) << c.name;
    EXPECT_EQ(a.fileSport.sport, c.sport) << c.name;
    EXPECT_EQ(a.fileSport.subSport, c.subSport) << c.name;
    EXPECT_EQ(a.timeCreated, 1000000000u) << c.name;
  }
}

TEST(FitHeaderTest, TheFirstBytesOfAFitFile) {
  std::string file = ThreeMessages();
  EXPECT_TRUE(BeginsWithFitHeader(file));
  // Twelve bytes are enough even though this file's first byte announces 14: the mark ends at the
  // twelfth.
  EXPECT_TRUE(BeginsWithFitHeader(file.substr(0, 12)));
  EXPECT_FALSE(BeginsWithFitHeader(file.substr(0, 11)));
  // A size other than 12 or 14 is refused although the mark is still in its place.
  file[0] = 16;
  EXPECT_FALSE(BeginsWithFitHeader(file));
}

}  // namespace
}  // namespace stw
